#pragma once
// The small stream through which the XML reader reads a loose file or an archive entry alike.
// A keyed stream descrambles as it reads: each byte minus the key's byte at its position.

#include <memory>

#include "engine/core/types.h"
#include "src/kvString.h"

namespace KVG {

class StuffFile
{
public:
   enum Origin
   {
      kSeekSet = 0,
      kSeekCurrent = 1,
      kSeekEnd = 2,
   };

   virtual ~StuffFile() = default; // closing: frees the file, the key and the context

   // The new position, or -1 (nothing changes then).
   virtual S32 Seek(S32 offset, S32 origin) = 0;
   // Whole elements read; at the end 0, or -1 for an archive entry.
   virtual S32 Read(void* buffer, S32 elementSize, S32 elementCount) = 0;
};

typedef std::unique_ptr<StuffFile> StuffFilePtr;

// Descrambling helper shared by the streams: subtracts key[(position + i) mod length].
void Descramble(U8* bytes, S32 count, const String& key, S32 keyPosition);

// Bytes up to a NUL or the end of the stream; the NUL is consumed, not kept.
String ReadStreamString(StuffFile& stream);

// A loose file opened for binary reading; null when it cannot be opened. The keyed form
// descrambles from the start of the file.
StuffFilePtr OpenLoose(const String& path);
StuffFilePtr OpenLooseKeyed(const String& path, const String& key);

// A stream over bytes in memory (copied), for data that does not come from a file.
StuffFilePtr OpenMemory(const void* data, S32 size);

} // namespace KVG
