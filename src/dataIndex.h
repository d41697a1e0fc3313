#pragma once
// What the data root holds, for loading the settings one file per call: the loose names of
// the data root (one level) and the archive entries below it, each name once. Entries are
// handed out in ascending order of the hash of their lower-cased name.

#include "engine/core/types.h"
#include "src/hashtable.h"
#include "src/kvString.h"

namespace KVG {

struct DataIndexEntry
{
   enum Source
   {
      kLoose = 0,
      kArchive = 1,
   };

   String name; // as found
   bool isDirectory;
   S32 source;
};

class DataIndex
{
public:
   DataIndex();
   ~DataIndex();
   DataIndex(const DataIndex&) = delete;
   DataIndex& operator=(const DataIndex&) = delete;

   // False, and nothing added, when the lower-cased name is present already.
   bool Add(const String& name, bool isDirectory, S32 source);
   // Back to the first entry; nothing handed out.
   void Rewind();

   // The next entry, or null when all have been handed out.
   const DataIndexEntry* Next();
   S32 GetCount() const { return entries.GetCount(); }
   S32 GetHandedOut() const { return handedOut; }
   const DataIndexEntry* Find(const String& name) const;

private:
   Hashtable entries;
   HashtableIterator cursor;
   S32 handedOut;
};

} // namespace KVG
