/*
 * Reads and writes untagged binary data through a stdio file, in one direction per stream. The
 * primitives funnel into Write or mostly into Read, and byteCount advances with them so that
 * WriteMarker and CheckMarker can detect a reader that has drifted from the writer's layout. Reads
 * must therefore repeat the order and types of the writes. The first write failure is remembered
 * and blocks later writes, so a saver can write everything and look at the result of Close alone.
 */
#include "src/kvFileStream.h"

#include <unistd.h>

#include <cstring>
#include <string>

#include "engine/platform/platformFiles.h"

namespace KVG {

namespace {

// Shared by all streams and used once: the next write stream that opens successfully takes the
// value and resets it.
S32 gInjectedFault = -1;

// The file layout is little-endian whatever the host; types.h asserts a little-endian host, so
// the bytes are copied as they are in memory.
template <typename T> T FromBytes(const U8* bytes)
{
   T value;
   std::memcpy(&value, bytes, sizeof(T));
   return value;
}

} // namespace

void FileStream::InjectWriteFault(S32 afterBytes)
{
   gInjectedFault = afterBytes;
}

FileStream::FileStream(const String& path, bool readMode)
   : readMode(readMode ? 1 : 0), byteCount(0), file(nullptr), failed(false), closeResult(false),
     faultAfter(-1), target(path)
{
   if (readMode) {
      file = Platform::fopen(path.CStr(), "rb");
      return;
   }
   temporary = path + ".tmp";
   file = Platform::fopen(temporary.CStr(), "wb");
   if (file) {
      faultAfter = gInjectedFault;
      gInjectedFault = -1;
   }
}

FileStream::~FileStream()
{
   // Close leaves file null, so after it there is nothing to do here. Otherwise a write stream
   // still has its temporary file, which is dropped.
   if (!file)
      return;
   std::fclose(file);
   file = nullptr;
   if (!readMode)
      Platform::deleteFile(temporary.CStr());
}

bool FileStream::IsOK() const
{
   // The end-of-file state is set by a read that tries to go past the end, so this still answers
   // true right after the last byte has been read.
   return file && !std::feof(file) && !failed;
}

bool FileStream::CanWrite() const
{
   return file && !readMode && !failed;
}

bool FileStream::CanRead() const
{
   return file && readMode && !std::feof(file);
}

S64 FileStream::BytesLeft() const
{
   // Seeking would clear the end-of-file state that IsOK reports.
   if (!file || std::feof(file))
      return 0;
   // Measures by seeking to the end and back, leaving the position as it was.
   const long here = std::ftell(file);
   if (here < 0 || std::fseek(file, 0, SEEK_END) != 0)
      return 0;
   const long end = std::ftell(file);
   std::fseek(file, here, SEEK_SET);
   return end > here ? S64(end - here) : 0;
}

bool FileStream::CountFits(S32 count, S32 elementSize) const
{
   if (count < 0 || elementSize < 0)
      return false;
   // The product is taken in 64 bits: 100000 elements of 100000 bytes would overflow 32 bits and
   // could pass as a small size.
   return S64(count) * S64(elementSize) <= BytesLeft();
}

S32 FileStream::Write(const void* data, S32 size)
{
   if (!CanWrite() || size <= 0)
      return 0;
   // The write that would cross the limit is refused whole. With a limit of 10 and 8 bytes
   // written, 2 more pass but 4 fail.
   if (faultAfter >= 0 && S64(byteCount) + size > faultAfter) {
      failed = true;
      return 0;
   }
   const std::size_t written = std::fwrite(data, 1, std::size_t(size), file);
   if (written != std::size_t(size) || std::ferror(file))
      failed = true;
   byteCount += S32(written);
   return S32(written);
}

S32 FileStream::WriteBool(bool value)
{
   const U8 byte = value ? 1 : 0;
   return Write(&byte, 1);
}

S32 FileStream::WriteChar(char value)
{
   return Write(&value, 1);
}

S32 FileStream::WriteInt(S32 value)
{
   return Write(&value, 4);
}

S32 FileStream::WriteFloat(F32 value)
{
   S32 bits;
   std::memcpy(&bits, &value, 4);
   return WriteInt(bits);
}

S32 FileStream::WriteString(const String& value)
{
   // The terminating NUL is written too, since ReadString uses it to find the end; an empty string
   // takes one byte.
   return Write(value.CStr(), value.GetLength() + 1);
}

S32 FileStream::WriteWString(const kvwstring& value)
{
   if (!CanWrite())
      return 0;
   // The stored count includes the terminator. "ab" is written as the count 3 and then 6 bytes, 10
   // in all.
   const S32 units = value.GetLength() + 1;
   std::string bytes(std::size_t(units) * 2, '\0');
   const UTF16* const text = value.CStr();
   for (S32 i = 0; i < units; ++i) {
      // Low byte first: the unit 0x1234 becomes the bytes 34 12.
      bytes[std::size_t(i) * 2] = char(text[i] & 0xFF);
      bytes[std::size_t(i) * 2 + 1] = char(text[i] >> 8);
   }
   const S32 head = WriteInt(units);
   return head ? head + Write(bytes.data(), S32(bytes.size())) : 0;
}

S32 FileStream::WriteBytes(const void* data, S32 size)
{
   return data ? Write(data, size) : 0;
}

S32 FileStream::WriteMarker()
{
   // The argument is evaluated before the write advances the count, so a marker at offset 20 holds
   // 20 and leaves the count at 24.
   return WriteInt(byteCount);
}

S32 FileStream::Read(void* data, S32 size)
{
   // Zeroing first gives a short read defined contents: the bytes that are missing read as 0.
   std::memset(data, 0, std::size_t(size));
   return S32(std::fread(data, 1, std::size_t(size), file));
}

bool FileStream::ReadBool()
{
   return ReadChar() != 0;
}

char FileStream::ReadChar()
{
   if (!CanRead())
      return 0;
   char c;
   Read(&c, 1);
   byteCount += 1;
   return c;
}

S32 FileStream::ReadInt()
{
   if (!CanRead())
      return 0;
   U8 bytes[4];
   Read(bytes, 4);
   // The count grows by the full size even when the file ended early, so it tracks the layout
   // expected, not the bytes received.
   byteCount += 4;
   return FromBytes<S32>(bytes);
}

F32 FileStream::ReadFloat()
{
   if (!CanRead())
      return 0.0f;
   U8 bytes[4];
   Read(bytes, 4);
   byteCount += 4;
   return FromBytes<F32>(bytes);
}

String FileStream::ReadString()
{
   if (!CanRead())
      return String();
   std::string text;
   for (;;) {
      const int c = std::fgetc(file);
      // Running out of file ends the text without counting a byte; a NUL found is counted but not
      // stored.
      if (c == EOF)
         break;
      ++byteCount;
      if (c == 0)
         break;
      text += char(c);
   }
   return String(text.c_str());
}

kvwstring FileStream::ReadWString()
{
   if (!CanRead())
      return kvwstring();
   const S32 n = ReadInt();
   if (n <= 0)
      return kvwstring();
   if (S64(n) * 2 > BytesLeft()) {
      // A length the file cannot hold: refuse it without reading, so the next marker fails.
      SkipToEnd();
      return kvwstring();
   }
   std::string bytes(std::size_t(n) * 2, '\0');
   Read(bytes.data(), n * 2);
   byteCount += n * 2;
   // All n units have been consumed by now, so stopping at a zero unit shortens the text without
   // upsetting the position or the count.
   std::u16string units;
   for (S32 i = 0; i < n; ++i) {
      const UTF16 unit = UTF16(U8(bytes[std::size_t(i) * 2]) | (U8(bytes[std::size_t(i) * 2 + 1]) << 8));
      if (unit == 0)
         break;
      units += unit;
   }
   return kvwstring(units.c_str());
}

void FileStream::SkipToEnd()
{
   // Taken before the seek, because it depends on the current position.
   const S64 left = BytesLeft();
   std::fseek(file, 0, SEEK_END);
   byteCount += S32(left);
   std::fgetc(file); // sets the end-of-file state, so IsOK answers false
}

S32 FileStream::ReadBytes(void* data, S32 size)
{
   if (!data || size <= 0)
      return 0;
   // At the end of the file the caller still gets zeroed data, but here the count does not move.
   if (!CanRead()) {
      std::memset(data, 0, std::size_t(size));
      return 0;
   }
   const S32 got = Read(data, size);
   byteCount += size;
   return got;
}

bool FileStream::CheckMarker()
{
   // Captured before the read, as the writer's marker does not count its own four bytes.
   const S32 expected = byteCount;
   if (!CanRead())
      return false;
   // A marker cut short by the end of the file never matches, whatever its low bytes say.
   U8 bytes[4];
   const bool whole = Read(bytes, 4) == 4;
   byteCount += 4;
   return whole && FromBytes<S32>(bytes) == expected;
}

bool FileStream::Close()
{
   // A repeated Close returns the first outcome; a stream that never opened gives false.
   if (!file)
      return closeResult;
   if (readMode) {
      std::fclose(file);
      file = nullptr;
      closeResult = true;
      return true;
   }
   bool ok = !failed;
   // On the disk before the rename: a power loss must not leave an empty file in its place.
   if (std::fflush(file) != 0 || std::ferror(file) || fsync(fileno(file)) != 0)
      ok = false;
   // Runs even after an earlier failure, so the handle is released before the temporary file is
   // renamed or deleted.
   if (std::fclose(file) != 0)
      ok = false;
   file = nullptr;
   if (ok)
      ok = Platform::renameFile(temporary.CStr(), target.CStr());
   if (!ok)
      Platform::deleteFile(temporary.CStr());
   closeResult = ok;
   return ok;
}

} // namespace KVG
