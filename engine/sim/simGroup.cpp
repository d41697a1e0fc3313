#include "engine/sim/simGroup.h"

#include <algorithm>

#include "engine/console/console.h"
#include "engine/sim/simBase.h"
#include "engine/sim/simManagerInternal.h"

IMPLEMENT_CONOBJECT(SimGroup);

SimGroup::~SimGroup()
{
   // The group owns its members: they are freed with it (already unregistered by onRemove).
   while (!mObjectList.empty()) {
      SimObject* obj = mObjectList.last();
      dropMember(obj);
      obj->setGroupInternal(nullptr);
      obj->deleteObject();
   }
}

void SimGroup::addObject(SimObject* obj)
{
   if (!obj || obj == this || obj->getGroup() == this)
      return;
   // A fixed object lives in the root group or in none: in any other group it would be deleted
   // with that group, and DataBlockGroup with every datablock in it.
   if (Sim::isFixedObject(obj) && this != Sim::getRootGroup()) {
      Con::errorf("SimGroup::addObject: the fixed group %s cannot be moved.",
                  obj->getName() ? obj->getName() : "");
      return;
   }
   for (SimGroup* g = this; g; g = g->getGroup()) {
      if (g == obj) {
         Con::errorf("SimGroup::addObject: a group cannot be added to its own child.");
         return;
      }
   }
   if (SimGroup* old = obj->getGroup())
      old->removeObject(obj);
   appendMember(obj);
   obj->setGroupInternal(this);
   obj->onGroupAdd();
}

void SimGroup::removeObject(SimObject* obj)
{
   if (!obj || obj->getGroup() != this)
      return;
   if (Sim::isFixedObject(obj) && !obj->isRemoved()) {
      Con::errorf("SimGroup::removeObject: the fixed group %s cannot be removed.",
                  obj->getName() ? obj->getName() : "");
      return;
   }
   dropMember(obj);
   obj->setGroupInternal(nullptr);
   obj->onGroupRemove();
}

void SimGroup::clear()
{
   while (!mObjectList.empty())
      removeObject(mObjectList.last());
}

void SimGroup::onRemove()
{
   // Members are sorted by id and unregistered from the last to the first; each is told first
   // that it leaves the group. They stay members until the group is freed.
   mRemovingMembers = true;
   Vector<SimObjectPtr<SimObject>> members = snapshot();
   std::stable_sort(members.begin(), members.end(),
                    [](const SimObjectPtr<SimObject>& a, const SimObjectPtr<SimObject>& b) {
                       return a->getId() < b->getId();
                    });
   for (U32 i = members.size(); i-- > 0;) {
      SimObject* obj = members[i];
      if (!obj || !obj->isRegistered() || obj->isRemoved() || obj->getGroup() != this)
         continue;
      obj->onGroupRemove();
      obj->unregisterAsGroupMember();
   }
   for (U32 i = members.size(); i-- > 0;) {
      SimObject* obj = members[i];
      if (obj && obj->isRegistered() && obj->getGroup() == this)
         obj->unregisterObject();
   }
   mRemovingMembers = false;
   // SimSet::onRemove would drop the members; a group keeps them to free them.
   SimObject::onRemove();
}
