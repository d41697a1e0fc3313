/*
 * Parses declared item lines and looks items up by their position among those fitting a gender;
 * NameOf and MountOf both go through Find, so they agree on the item.
 */
#include "Game/Components/com_workitems.h"

#include "engine/core/stringFunctions.h"

namespace KVG {

void WorkItemList::Add(const char* text)
{
   WorkItem item;
   char gender[256] = {};
   dSscanf(text ? text : "", "%31s %d %255s", item.name, &item.mount, gender);
   item.gender = dStricmp(gender, "female") == 0 ? 2 : dStricmp(gender, "male") == 0 ? 1 : 0;
   items.push_back(item);
}

const WorkItem* WorkItemList::Find(S32 index, S32 gender) const
{
   if (index < 0)
      return nullptr;
   S32 seen = 0;
   // Only fitting items advance seen: for items male, both, female and gender 2, index 0 is the
   // second item.
   for (const WorkItem& item : items)
      if (gender == 0 || item.gender == gender || item.gender == 0)
         if (seen++ == index)
            return &item;
   return nullptr;
}

const char* WorkItemList::NameOf(S32 index, S32 gender) const
{
   const WorkItem* item = Find(index, gender);
   return item ? item->name : "";
}

S32 WorkItemList::MountOf(S32 index, S32 gender) const
{
   const WorkItem* item = Find(index, gender);
   return item ? item->mount : 0;
}

} // namespace KVG
