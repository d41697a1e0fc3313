#pragma once
// The utility library's table of untyped values under unsigned 32-bit keys, kept sorted by key
// for binary search and grown in fixed steps. A text key is reduced to its hash; the text
// itself is not kept, so two texts with the same hash are the same key. The table owns its
// entries, never the values.

#include "engine/core/types.h"
#include "src/kvString.h"

namespace KVG {

struct HashtableEntry
{
   void* value;
   U32 key;
};

class Hashtable
{
public:
   static constexpr S32 kDefaultCapacity = 32;

   explicit Hashtable(S32 initialCapacity = kDefaultCapacity, bool clearOnFree = false);
   ~Hashtable();
   Hashtable(const Hashtable&) = delete;
   Hashtable& operator=(const Hashtable&) = delete;

   // Case-sensitive; bytes count as signed. The result is below 2^31.
   static U32 HashString(const char* text);

   // A key already present is refused: the table is unchanged and null is returned.
   HashtableEntry* Insert(const char* key, void* value);
   HashtableEntry* InsertByString(const String& key, void* value);
   HashtableEntry* InsertKey(U32 key, void* value);

   void* Find(const char* key) const;
   void* FindByString(const String& key) const;
   void* Find(U32 key) const;
   bool ContainsKey(U32 key) const;

   // The value with the smallest key; null when empty.
   void* First() const;

   // Nothing happens for a key that is absent.
   void RemoveKey(U32 key);
   void RemoveByString(const char* key);
   // Removes the first entry in key order holding value.
   void RemoveValue(const void* value);

   S32 GetCount() const { return count; }
   S32 GetCapacity() const { return capacity; }
   // In ascending key order; null outside 0..count-1.
   void* GetAt(S32 index) const;
   U32 GetKeyAt(S32 index) const;

private:
   // Index of the first entry whose key is not below key.
   S32 LowerBound(U32 key) const;
   S32 IndexOf(U32 key) const; // -1 when absent
   void RemoveAt(S32 index);
   void FreeEntry(HashtableEntry* entry);

   bool clearOnFree;
   HashtableEntry** entries;
   S32 count;
   S32 growStep;
   S32 capacity;
};

// Yields the values in ascending key order.
class HashtableIterator
{
public:
   explicit HashtableIterator(const Hashtable& table) : table(&table), index(0) {}

   bool HasNext() const { return index < table->GetCount(); }
   void* Next() { return table->GetAt(index++); }
   void Reset() { index = 0; }

private:
   const Hashtable* table;
   S32 index;
};

} // namespace KVG
