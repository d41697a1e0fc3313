/*
 * Keeps one entry per name in a hash table and hands them out through a cursor on that table, with
 * handedOut counting along. Rewind belongs after the last Add and before the first Next.
 */
#include "src/dataIndex.h"

#include "engine/core/memory.h"

namespace KVG {

DataIndex::DataIndex() : entries(32, false), cursor(entries), handedOut(0) {}

DataIndex::~DataIndex()
{
   for (S32 i = 0; i < entries.GetCount(); ++i)
      delete static_cast<DataIndexEntry*>(entries.GetAt(i));
}

bool DataIndex::Add(const String& name, bool isDirectory, S32 source)
{
   // Only the key is lower-cased. If "Map.xml" is added first, a later "map.xml" is refused and
   // the first spelling stays.
   const U32 key = Hashtable::HashString(name.ToLower().CStr());
   if (entries.ContainsKey(key))
      return false;
   entries.InsertKey(key, hwNew DataIndexEntry{name, isDirectory, source});
   return true;
}

void DataIndex::Rewind()
{
   cursor.Reset();
   handedOut = 0;
}

const DataIndexEntry* DataIndex::Next()
{
   if (!cursor.HasNext())
      return nullptr;
   ++handedOut;
   return static_cast<const DataIndexEntry*>(cursor.Next());
}

const DataIndexEntry* DataIndex::Find(const String& name) const
{
   return static_cast<const DataIndexEntry*>(entries.FindByString(name.ToLower()));
}

} // namespace KVG
