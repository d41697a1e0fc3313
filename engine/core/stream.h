#pragma once
// Byte streams of the engine (terrain files, resources). Little-endian on disk, like the host.

#include "engine/core/types.h"

class Stream
{
public:
   enum Status
   {
      Ok = 0,
      EOS,
      IOError,
      Closed,
   };

   virtual ~Stream() = default;

   Status getStatus() const { return mStatus; }
   bool isOk() const { return mStatus == Ok; }

   // Both answer whether all `size` bytes moved; a short read fills the rest with zeros.
   virtual bool read(U32 size, void* data) = 0;
   virtual bool write(U32 size, const void* data) = 0;
   virtual U32 getPosition() const = 0;
   virtual bool setPosition(U32 position) = 0;
   virtual U32 getStreamSize() = 0;

   bool read(U8* v) { return read(1, v); }
   bool read(S8* v) { return read(1, v); }
   bool read(U16* v) { return read(2, v); }
   bool read(S16* v) { return read(2, v); }
   bool read(U32* v) { return read(4, v); }
   bool read(S32* v) { return read(4, v); }
   bool read(F32* v) { return read(4, v); }
   bool read(bool* v)
   {
      U8 b = 0;
      const bool ok = read(1, &b);
      *v = b != 0;
      return ok;
   }
   bool write(U8 v) { return write(1, &v); }
   bool write(S8 v) { return write(1, &v); }
   bool write(U16 v) { return write(2, &v); }
   bool write(S16 v) { return write(2, &v); }
   bool write(U32 v) { return write(4, &v); }
   bool write(S32 v) { return write(4, &v); }
   bool write(F32 v) { return write(4, &v); }
   bool write(bool v)
   {
      const U8 b = v ? 1 : 0;
      return write(1, &b);
   }

   // An 8-bit length, then at most 255 bytes. `buffer` holds at least 256 bytes.
   bool readString(char buffer[256]);
   bool writeString(const char* text, S32 maxLength = 255);

   U32 bytesLeft()
   {
      const U32 size = getStreamSize();
      const U32 pos = getPosition();
      return pos < size ? size - pos : 0;
   }

protected:
   void setStatus(Status s) { mStatus = s; }

private:
   Status mStatus = Ok;
};
