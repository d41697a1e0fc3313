#pragma once
// A table of named item lists: items are filed under a name's hash. It owns its buckets and
// their names, never the items.

#include "engine/core/types.h"
#include "src/hashtable.h"
#include "src/kvString.h"
#include "src/list.h"

namespace KVG {

class List2D
{
public:
   List2D();
   virtual ~List2D();
   List2D(const List2D&) = delete;
   List2D& operator=(const List2D&) = delete;

   // Ignored for a null item or an empty name. Names with the same hash share one bucket,
   // which keeps the first name.
   void Add(void* item, const String& name);
   // Null when there is no bucket under the name.
   void* GetRandom(const String& name) const;
   // The item list of the i-th bucket in ascending key order; null outside the bucket count.
   List* GetListAt(S32 i) const;
   const String* GetNameAt(S32 i) const;
   S32 GetBucketCount() const { return buckets.GetCount(); }

private:
   struct Bucket
   {
      String name;
      List items;
   };

   Hashtable buckets;
};

} // namespace KVG
