#pragma once
// The work items a building or a prop lends the settlers who work there: an item name, the
// mount it goes on and the gender it is meant for, declared one "itemName mountNumber [gender]"
// line at a time.

#include "engine/core/tVector.h"
#include "engine/core/types.h"

namespace KVG {

struct WorkItem
{
   char name[32] = {};
   S32 mount = 0;
   S32 gender = 0; // 0 both, 1 male, 2 female
};

class WorkItemList
{
public:
   // Appends the item the text declares; a third word "female" or "male" sets its gender.
   void Add(const char* text);
   // With gender 0 the index-th item; otherwise the index-th of those for that gender or both.
   const WorkItem* Find(S32 index, S32 gender) const;
   // The item's name, or empty.
   const char* NameOf(S32 index, S32 gender) const;
   // The item's mount, or 0.
   S32 MountOf(S32 index, S32 gender) const;
   S32 GetCount() const { return S32(items.size()); }

private:
   Vector<WorkItem> items;
};

} // namespace KVG
