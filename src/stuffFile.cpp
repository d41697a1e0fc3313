/*
 * Provides two streams behind one interface, one over a C file and one over a private copy of
 * bytes in memory. The Open functions check their input and return the stream as an owning
 * pointer, or null on failure. The file stream can descramble what it reads, which ties each byte
 * to its absolute position, so seeking and reading must both keep the key position current.
 */
#include "src/stuffFile.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "engine/core/memory.h"
#include "engine/platform/platformFiles.h"

namespace KVG {

namespace {

class LooseStuffFile : public StuffFile
{
public:
   // Takes over the open file, which the destructor closes.
   LooseStuffFile(std::FILE* file, const String& key)
      : key(key), keyPosition(0), keyed(key.GetLength() > 0), file(file)
   {
   }
   ~LooseStuffFile() override { std::fclose(file); }

   S32 Seek(S32 offset, S32 origin) override
   {
      int whence;
      switch (origin) {
      case kSeekSet: whence = SEEK_SET; break;
      case kSeekCurrent: whence = SEEK_CUR; break;
      case kSeekEnd: whence = SEEK_END; break;
      default: return -1;
      }
      if (std::fseek(file, offset, whence) != 0)
         return -1;
      const long position = std::ftell(file);
      if (position < 0 || position > S32_MAX)
         return -1;
      // The key follows the file position, so reading after a jump must resume at the key byte for
      // the new place.
      keyPosition = S32(position);
      return S32(position);
   }

   S32 Read(void* buffer, S32 elementSize, S32 elementCount) override
   {
      if (!buffer || elementSize <= 0 || elementCount <= 0)
         return 0;
      // Multiplied in 64 bits, since a product such as 65536 * 65536 does not fit in 32.
      const S64 wanted = S64(elementSize) * elementCount;
      if (wanted > S32_MAX)
         return 0;
      const S32 got = S32(std::fread(buffer, 1, std::size_t(wanted), file));
      if (keyed)
         Descramble(static_cast<U8*>(buffer), got, key, keyPosition);
      keyPosition += got;
      // Leftover bytes of a partial element are in the buffer and consumed, but not counted:
      // asking for three 4-byte elements with 10 bytes left returns 2 and moves on by 10.
      return got / elementSize;
   }

private:
   String key;
   S32 keyPosition;
   bool keyed;
   std::FILE* file;
};

class MemoryStuffFile : public StuffFile
{
public:
   MemoryStuffFile(const void* data, S32 size)
      : bytes(static_cast<const char*>(data), std::size_t(size)), position(0)
   {
   }

   S32 Seek(S32 offset, S32 origin) override
   {
      S64 base;
      switch (origin) {
      case kSeekSet: base = 0; break;
      case kSeekCurrent: base = position; break;
      case kSeekEnd: base = S64(bytes.size()); break;
      default: return -1;
      }
      const S64 next = base + offset;
      // A position past the end is accepted, as with a C file; Read then returns 0.
      if (next < 0 || next > S32_MAX)
         return -1;
      position = next;
      return S32(next);
   }

   S32 Read(void* buffer, S32 elementSize, S32 elementCount) override
   {
      if (!buffer || elementSize <= 0 || elementCount <= 0)
         return 0;
      const S64 size = S64(bytes.size());
      if (position >= size)
         return 0;
      // Only whole elements are copied and consumed: with 10 bytes left and 4-byte elements, 8 are
      // taken and the position stays 2 short of the end.
      const S64 elements = std::min<S64>(elementCount, (size - position) / elementSize);
      const S64 n = elements * elementSize;
      std::memcpy(buffer, bytes.data() + position, std::size_t(n));
      position += n;
      return S32(elements);
   }

private:
   std::string bytes;
   S64 position;
};

} // namespace

void Descramble(U8* bytes, S32 count, const String& key, S32 keyPosition)
{
   const S32 length = key.GetLength();
   if (length == 0 || keyPosition < 0)
      return;
   const U8* const k = reinterpret_cast<const U8*>(key.CStr());
   // For a key of length 3 and position 7 the first byte uses k[1], then k[2], then k[0]. The
   // subtraction wraps within a byte: 5 - 16 gives 245.
   S32 at = keyPosition % length;
   for (S32 i = 0; i < count; ++i) {
      bytes[i] = U8(bytes[i] - k[at]);
      if (++at == length)
         at = 0;
   }
}

String ReadStreamString(StuffFile& stream)
{
   std::string text;
   char c;
   // A result of 0 or -1 also ends the string, so the caller cannot tell a missing NUL from a
   // present one. After a NUL the stream stands at the next byte, ready for another call.
   while (stream.Read(&c, 1, 1) == 1 && c != 0)
      text += c;
   return String(text.c_str());
}

StuffFilePtr OpenLoose(const String& path)
{
   return OpenLooseKeyed(path, String());
}

StuffFilePtr OpenLooseKeyed(const String& path, const String& key)
{
   std::FILE* const file = Platform::fopen(path.CStr(), "rb");
   if (!file)
      return nullptr;
   return StuffFilePtr(hwNew LooseStuffFile(file, key));
}

StuffFilePtr OpenMemory(const void* data, S32 size)
{
   if (size < 0 || (!data && size > 0))
      return nullptr;
   return StuffFilePtr(hwNew MemoryStuffFile(data ? data : "", size));
}

} // namespace KVG
