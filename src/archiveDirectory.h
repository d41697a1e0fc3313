#pragma once
// The "*.data" archives: one directory of every entry of every mounted archive, keyed by the
// hash of the lower-cased entry name. An archive is
//    int32 magic 56492, int32 entry count N, then N records: name, NUL, int32 offset, int32 size
// (little-endian), with each entry's bytes wherever its record points. A name mounted again
// replaces the earlier entry, so of several archives the one mounted last wins.

#include "engine/core/types.h"
#include "src/hashtable.h"
#include "src/kvString.h"
#include "src/stuffFile.h"

namespace KVG {

struct ArchiveEntry
{
   String archiveName; // the archive's file name as found
   String entryName;   // lower-cased
   S32 offset;
   S32 size;
};

class ArchiveDirectory
{
public:
   static constexpr S32 kMagic = 56492;

   enum MountResult
   {
      kMounted = 0,
      kCannotOpen = 1,
      kWrongMagic = 3,
   };

   ArchiveDirectory();
   ~ArchiveDirectory();
   ArchiveDirectory(const ArchiveDirectory&) = delete;
   ArchiveDirectory& operator=(const ArchiveDirectory&) = delete;

   // Opens directoryPrefix + archiveName and reads its directory.
   S32 Mount(const String& archiveName, const String& directoryPrefix);
   // Reads a directory from a stream standing at the archive's first byte.
   S32 MountStream(StuffFile& stream, const String& archiveName);

   // A stream on the entry whose name has the same hash as name, reading the archive at
   // directoryPrefix + its archive name; null when there is none or it cannot be opened.
   StuffFilePtr OpenEntry(const String& directoryPrefix, const String& name) const;
   StuffFilePtr OpenEntryKeyed(const String& directoryPrefix, const String& name, const String& key) const;

   const ArchiveEntry* FindEntry(const String& name) const;
   S32 GetCount() const { return entries.GetCount(); }
   // In ascending key order.
   const ArchiveEntry* GetEntryAt(S32 i) const;

private:
   StuffFilePtr Open(const String& directoryPrefix, const String& name, const String& key, bool keyed) const;

   Hashtable entries;
};

} // namespace KVG
