/*
 * Holds an array of pointers to heap-allocated entries in strictly ascending key order. Text keys
 * are hashed first and then take the same path as numeric ones, where LowerBound finds the slot
 * for lookups, insertions and removals alike. Inserting or removing shifts the pointers behind
 * that slot, so an index is good only until the next change.
 */
#include "src/hashtable.h"

#include <cstring>

#include "engine/core/memory.h"

namespace KVG {

Hashtable::Hashtable(S32 initialCapacity, bool clearOnFree)
   : clearOnFree(clearOnFree), entries(nullptr), count(0), growStep(0), capacity(0)
{
   // A step of 0 would never grow.
   const S32 step = initialCapacity > 0 ? initialCapacity : kDefaultCapacity;
   // The first capacity is also the growth step: a table made for 10 entries goes to 20, then 30.
   growStep = step;
   capacity = step;
   entries = hwNew HashtableEntry * [std::size_t(capacity)];
}

Hashtable::~Hashtable()
{
   for (S32 i = 0; i < count; ++i)
      FreeEntry(entries[i]);
   if (clearOnFree)
      std::memset(entries, 0, sizeof(HashtableEntry*) * std::size_t(capacity));
   delete[] entries;
}

void Hashtable::FreeEntry(HashtableEntry* entry)
{
   if (clearOnFree)
      *entry = HashtableEntry{nullptr, 0};
   delete entry;
}

// Each byte shifts the hash up four bits and is added, so "ab" gives 97 * 16 + 98 = 1650. Bits
// reaching the top four are folded into bits 4 to 7 and cleared, which keeps h below 2^28 and lets
// the next shift lose nothing. Null and the empty text both give 0 and so share a key.
U32 Hashtable::HashString(const char* text)
{
   U32 h = 0;
   if (!text)
      return 0;
   for (const char* p = text; *p; ++p) {
      h = (h << 4) + U32(S32(S8(*p)));
      const U32 g = h & 0xF0000000u;
      if (g)
         h = (h ^ (g >> 24)) & ~g;
   }
   return h & 0x7FFFFFFFu;
}

S32 Hashtable::LowerBound(U32 key) const
{
   // The answer stays within lo..hi. With keys 10, 20, 30 and key 25, mid 1 moves lo to 2, mid 2
   // moves hi to 2, and the result is 2. A key above all others gives count, which is not a
   // readable slot.
   S32 lo = 0, hi = count;
   while (lo < hi) {
      const S32 mid = lo + (hi - lo) / 2;
      if (entries[mid]->key < key)
         lo = mid + 1;
      else
         hi = mid;
   }
   return lo;
}

S32 Hashtable::IndexOf(U32 key) const
{
   const S32 i = LowerBound(key);
   return (i < count && entries[i]->key == key) ? i : -1;
}

HashtableEntry* Hashtable::Insert(const char* key, void* value)
{
   return InsertKey(HashString(key), value);
}

HashtableEntry* Hashtable::InsertByString(const String& key, void* value)
{
   return InsertKey(HashString(key.CStr()), value);
}

HashtableEntry* Hashtable::InsertKey(U32 key, void* value)
{
   const S32 at = LowerBound(key);
   // The refused value stays with the caller, who learns of it only from the null result.
   if (at < count && entries[at]->key == key)
      return nullptr;
   if (count == capacity) {
      const S32 grown = capacity + growStep;
      HashtableEntry** const larger = hwNew HashtableEntry * [std::size_t(grown)];
      std::memcpy(larger, entries, sizeof(HashtableEntry*) * std::size_t(count));
      if (clearOnFree)
         std::memset(entries, 0, sizeof(HashtableEntry*) * std::size_t(capacity));
      // Only the pointer array is replaced; the entries stay where they are, so entry pointers
      // handed out earlier survive growth.
      delete[] entries;
      entries = larger;
      capacity = grown;
   }
   HashtableEntry* const entry = hwNew HashtableEntry{value, key};
   // The ranges overlap, hence memmove. With count 5 and at 2, the pointers in 2..4 move to 3..5.
   std::memmove(entries + at + 1, entries + at, sizeof(HashtableEntry*) * std::size_t(count - at));
   entries[at] = entry;
   ++count;
   return entry;
}

void* Hashtable::Find(const char* key) const
{
   return Find(HashString(key));
}

void* Hashtable::FindByString(const String& key) const
{
   return Find(HashString(key.CStr()));
}

void* Hashtable::Find(U32 key) const
{
   const S32 i = IndexOf(key);
   return i < 0 ? nullptr : entries[i]->value;
}

// Tells an absent key from one stored with a null value, which Find cannot.
bool Hashtable::ContainsKey(U32 key) const
{
   return IndexOf(key) >= 0;
}

void* Hashtable::First() const
{
   return count ? entries[0]->value : nullptr;
}

void Hashtable::RemoveAt(S32 index)
{
   FreeEntry(entries[index]);
   std::memmove(entries + index, entries + index + 1,
                sizeof(HashtableEntry*) * std::size_t(count - index - 1));
   --count;
   entries[count] = nullptr;
}

void Hashtable::RemoveKey(U32 key)
{
   const S32 i = IndexOf(key);
   if (i >= 0)
      RemoveAt(i);
}

void Hashtable::RemoveByString(const char* key)
{
   RemoveKey(HashString(key));
}

// Values are not indexed, so this is a linear scan.
void Hashtable::RemoveValue(const void* value)
{
   for (S32 i = 0; i < count; ++i) {
      if (entries[i]->value == value) {
         RemoveAt(i);
         return;
      }
   }
}

void* Hashtable::GetAt(S32 index) const
{
   return (index >= 0 && index < count) ? entries[index]->value : nullptr;
}

U32 Hashtable::GetKeyAt(S32 index) const
{
   // 0 is also a possible key, so check the index against GetCount rather than the result.
   return (index >= 0 && index < count) ? entries[index]->key : 0;
}

} // namespace KVG
