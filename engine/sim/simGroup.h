#pragma once
// SimGroup: a set that owns its members. An object is in at most one group; adding it to
// another moves it. Removing a group unregisters its members (sorted by id, from the last to
// the first: onGroupRemove, then unregisterAsGroupMember); freeing it frees them.

#include "engine/sim/simSet.h"

class SimGroup : public SimSet
{
public:
   typedef SimSet Parent;

   SimGroup() = default;
   ~SimGroup() override;
   DECLARE_CONOBJECT(SimGroup);

   void addObject(SimObject* obj) override;
   void removeObject(SimObject* obj) override;
   void clear() override;
   void onRemove() override;

   // True while the group unregisters its members (they stay members until it is freed).
   bool isRemovingMembers() const { return mRemovingMembers; }

   void write(Stream& stream, U32 tabStop, U32 flags = 0) override;

private:
   bool mRemovingMembers = false;
};
