#pragma once
// The binary stream of saved games and profile files: little-endian primitives with no tags,
// and a running byte count that loaders compare with the section markers the savers wrote.
//
// A write stream writes to path + ".tmp" and puts it in place of path only when Close finds
// that every write and the close itself succeeded, so a failed save leaves the previous file
// as it was. A stream that could not be opened does nothing; check IsOK after opening.

#include <cstdio>

#include "engine/core/types.h"
#include "src/kvString.h"
#include "src/kvwString.h"

namespace KVG {

class FileStream
{
public:
   FileStream(const String& path, bool readMode);
   // An open write stream that was never closed is abandoned: the target is left untouched.
   ~FileStream();
   FileStream(const FileStream&) = delete;
   FileStream& operator=(const FileStream&) = delete;

   // Open, not at the end of the file, and no write has failed.
   bool IsOK() const;
   bool IsReadMode() const { return readMode != 0; }
   bool HasFailed() const { return failed; }
   S32 GetByteCount() const { return byteCount; }
   // File size minus position; 0 when closed.
   S64 BytesLeft() const;
   // Whether a count read from the file can be real: not negative, and count elements of at
   // least elementSize bytes each fit in what is left of the file.
   bool CountFits(S32 count, S32 elementSize) const;

   // Each gives the bytes written (0 when nothing was written) and adds them to the count.
   S32 WriteBool(bool value);
   S32 WriteChar(char value);
   S32 WriteInt(S32 value);
   S32 WriteFloat(F32 value); // the float's bits through WriteInt
   S32 WriteString(const String& value);
   S32 WriteWString(const kvwstring& value);
   S32 WriteBytes(const void* data, S32 size);
   // The section marker: the byte count before it.
   S32 WriteMarker();

   bool ReadBool();
   char ReadChar();
   S32 ReadInt();
   F32 ReadFloat();
   // Up to and including the next NUL (or the end of the file).
   String ReadString();
   kvwstring ReadWString();
   // The bytes actually read; the rest of data is zeroed. The count grows by size.
   S32 ReadBytes(void* data, S32 size);
   // Reads a marker and compares it with the byte count before it.
   bool CheckMarker();

   // Read mode: closes. Write mode: flushes, closes and, when nothing failed, renames the
   // temporary file over the target; otherwise deletes it. True when the file is in place.
   bool Close();

   // Test seam: in the next write stream opened, writes fail once this many bytes have gone
   // through (negative turns it off). Used to show that a failed save keeps the old file.
   static void InjectWriteFault(S32 afterBytes);

private:
   bool CanWrite() const;
   bool CanRead() const;
   S32 Write(const void* data, S32 size);
   // Reads up to size bytes, zero-filling the rest; gives the bytes read.
   S32 Read(void* data, S32 size);
   void SkipToEnd();

   S32 readMode;
   S32 byteCount;
   std::FILE* file;
   bool failed;
   bool closeResult;
   S32 faultAfter; // -1: no injected fault
   String target;
   String temporary;
};

} // namespace KVG
