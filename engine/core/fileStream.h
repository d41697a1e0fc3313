/*
 * Declares a Stream that owns one C file handle: open replaces the file already held, and the
 * destructor closes it. Copying is deleted because two owners would close the same handle twice.
 */
#pragma once
// The engine's file stream: opened through the platform's path resolver.

#include <cstdio>

#include "engine/core/stream.h"

class FileStream : public Stream
{
public:
   enum AccessMode
   {
      Read,
      Write,
      ReadWrite,
   };

   FileStream() = default;
   ~FileStream() override;
   FileStream(const FileStream&) = delete;
   FileStream& operator=(const FileStream&) = delete;

   bool open(const char* path, AccessMode mode);
   void close();
   bool isOpen() const { return mFile != nullptr; }

   bool read(U32 size, void* data) override;
   bool write(U32 size, const void* data) override;
   U32 getPosition() const override;
   bool setPosition(U32 position) override;
   U32 getStreamSize() override;

   using Stream::read;
   using Stream::write;

private:
   std::FILE* mFile = nullptr;
};
