/*
 * Declares a Stream held in a byte vector, with a single position for reading and writing.
 */
#pragma once
#include <vector>

#include "engine/core/stream.h"

// A stream over memory it owns; writes past the end grow it.
class MemStream : public Stream
{
public:
   MemStream() = default;
   MemStream(const void* data, U32 size);

   bool read(U32 size, void* data) override;
   bool write(U32 size, const void* data) override;
   U32 getPosition() const override { return mPosition; }
   bool setPosition(U32 position) override;
   U32 getStreamSize() override { return U32(mData.size()); }

   using Stream::read;
   using Stream::write;

   // The pointer holds only until a write grows the buffer, since growing may move the bytes.
   const U8* getBuffer() const { return mData.data(); }
   const std::vector<U8>& getData() const { return mData; }

private:
   std::vector<U8> mData;
   U32 mPosition = 0;
};
