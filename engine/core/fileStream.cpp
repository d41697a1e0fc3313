/*
 * Implements a Stream over a C file handle, with a null mFile meaning closed. While closed,
 * transfers and seeks fail and the size and position read as 0. Failed transfers on an open file
 * record a status, which a successful seek sets back to Ok.
 */
#include "engine/core/fileStream.h"

#include <cstring>

#include "engine/platform/platformFiles.h"

FileStream::~FileStream()
{
   close();
}

bool FileStream::open(const char* path, AccessMode mode)
{
   close();
   // Indexed by AccessMode, so the order must match the enum. "wb" empties an existing file; "r+b"
   // needs one and keeps its contents.
   static const char* const modes[] = {"rb", "wb", "r+b"};
   mFile = Platform::fopen(path, modes[mode]);
   setStatus(mFile ? Ok : IOError);
   return mFile != nullptr;
}

void FileStream::close()
{
   if (mFile)
      std::fclose(mFile);
   mFile = nullptr;
   setStatus(Closed);
}

bool FileStream::read(U32 size, void* data)
{
   if (!mFile) {
      std::memset(data, 0, size);
      return false;
   }
   const std::size_t got = std::fread(data, 1, size, mFile);
   if (got < size) {
      // Zero the part not read: asking for 8 bytes with 5 left clears the last 3.
      std::memset(static_cast<U8*>(data) + got, 0, size - got);
      setStatus(std::ferror(mFile) ? IOError : EOS);
      return false;
   }
   return true;
}

bool FileStream::write(U32 size, const void* data)
{
   if (!mFile)
      return false;
   if (std::fwrite(data, 1, size, mFile) != size) {
      setStatus(IOError);
      return false;
   }
   return true;
}

U32 FileStream::getPosition() const
{
   if (!mFile)
      return 0;
   const long p = std::ftell(mFile);
   return p < 0 ? 0 : U32(p);
}

bool FileStream::setPosition(U32 position)
{
   if (!mFile || std::fseek(mFile, long(position), SEEK_SET) != 0)
      return false;
   setStatus(Ok);
   return true;
}

U32 FileStream::getStreamSize()
{
   if (!mFile)
      return 0;
   const long here = std::ftell(mFile);
   std::fseek(mFile, 0, SEEK_END);
   const long size = std::ftell(mFile);
   std::fseek(mFile, here, SEEK_SET);
   return size < 0 ? 0 : U32(size);
}
