/*
 * Maps the hash of a name to a heap-allocated bucket holding that name and its items. Add makes
 * the bucket on first use; the lookups hand out pointers into it, which stay good until the table
 * is destroyed.
 */
#include "src/list2D.h"

#include "engine/core/memory.h"

namespace KVG {

List2D::List2D() : buckets(32, false) {}

List2D::~List2D()
{
   // Takes the entry out of the table before freeing its bucket, and relies on First and
   // GetKeyAt(0) meaning the same entry.
   while (buckets.GetCount() > 0) {
      Bucket* const bucket = static_cast<Bucket*>(buckets.First());
      buckets.RemoveKey(buckets.GetKeyAt(0));
      delete bucket;
   }
}

void List2D::Add(void* item, const String& name)
{
   if (!item || name.IsEmpty())
      return;
   const U32 key = Hashtable::HashString(name.CStr());
   Bucket* bucket = static_cast<Bucket*>(buckets.Find(key));
   if (!bucket) {
      bucket = hwNew Bucket{name, List()};
      buckets.InsertKey(key, bucket);
   }
   bucket->items.Add(item);
}

void* List2D::GetRandom(const String& name) const
{
   const Bucket* const bucket = static_cast<const Bucket*>(buckets.FindByString(name));
   return bucket ? bucket->items.GetRandom() : nullptr;
}

List* List2D::GetListAt(S32 i) const
{
   Bucket* const bucket = static_cast<Bucket*>(buckets.GetAt(i));
   return bucket ? &bucket->items : nullptr;
}

const String* List2D::GetNameAt(S32 i) const
{
   const Bucket* const bucket = static_cast<const Bucket*>(buckets.GetAt(i));
   return bucket ? &bucket->name : nullptr;
}

} // namespace KVG
