/*
 * Keeps each member in two containers that must agree: an ordered list, which gives the order and
 * the iteration, and a hash set, which answers membership tests without a scan. A third record
 * lies with the member, which is told when it joins or leaves so that it can take itself out when
 * it goes away. Adding and removing update both containers first and then notify the object.
 * Reordering touches the list alone, since membership stays the same.
 */
#include "engine/sim/simSet.h"

#include "engine/console/console.h"
#include "engine/core/stringFunctions.h"
#include "engine/sim/simGroup.h"

IMPLEMENT_CONOBJECT(SimSet);

SimSet::~SimSet()
{
   for (SimObject* obj : mObjectList)
      obj->removeSetMembership(this);
   forgetAllMembers();
}

void SimSet::appendMember(SimObject* obj)
{
   mObjectList.push_back(obj);
   mMembers.insert(obj);
}

// Members mostly leave from one end (clear, deletion in either order): look from both.
bool SimSet::dropMember(SimObject* obj)
{
   // The hash set is asked first, so a non-member costs no scan of the list.
   if (!mMembers.erase(obj))
      return false;
   for (U32 front = 0, back = mObjectList.size(); front < back;) {
      if (mObjectList[--back] == obj) {
         mObjectList.erase(back);
         break;
      }
      if (mObjectList[front] == obj) {
         mObjectList.erase(front);
         break;
      }
      ++front;
   }
   return true;
}

void SimSet::forgetAllMembers()
{
   mObjectList.clear();
   mMembers.clear();
}

void SimSet::onRemove()
{
   clear();
   Parent::onRemove();
}

void SimSet::addObject(SimObject* obj)
{
   // Refusing a present member keeps the list free of duplicates; dropMember erases one entry
   // only.
   if (!obj || obj == this || isMember(obj))
      return;
   appendMember(obj);
   obj->addSetMembership(this);
}

void SimSet::removeObject(SimObject* obj)
{
   if (!obj || !dropMember(obj))
      return;
   obj->removeSetMembership(this);
}

void SimSet::removeMemberRaw(SimObject* obj)
{
   dropMember(obj);
}

void SimSet::clear()
{
   // Each pass relies on removeObject, which is virtual, to shrink the list; an override that kept
   // the member would make this loop endless.
   while (!mObjectList.empty())
      removeObject(mObjectList.last());
}

void SimSet::pushObject(SimObject* obj)
{
   if (!obj)
      return;
   if (isMember(obj))
      pushObjectToBack(obj);
   else
      addObject(obj);
}

void SimSet::popObject()
{
   if (!mObjectList.empty())
      removeObject(mObjectList.last());
}

void SimSet::bringObjectToFront(SimObject* obj)
{
   if (!obj || !mObjectList.remove(obj))
      return;
   mObjectList.push_front(obj);
}

void SimSet::pushObjectToBack(SimObject* obj)
{
   if (!obj || !mObjectList.remove(obj))
      return;
   mObjectList.push_back(obj);
}

bool SimSet::isMember(const SimObject* obj) const
{
   return mMembers.count(obj) != 0;
}

SimSet::iterator SimSet::find(const SimObject* obj)
{
   for (iterator it = begin(); it != end(); ++it)
      if (*it == obj)
         return it;
   return end();
}

SimObject* SimSet::findObjectByName(const char* name) const
{
   if (!name || !*name)
      return nullptr;
   // The index is unsigned, so it is tested before the decrement; an empty list ends at once.
   for (U32 i = mObjectList.size(); i-- > 0;) {
      SimObject* o = mObjectList[i];
      if (o->getName() && !dStricmp(o->getName(), name))
         return o;
   }
   return nullptr;
}

Vector<SimObjectPtr<SimObject>> SimSet::snapshot() const
{
   Vector<SimObjectPtr<SimObject>> out;
   out.reserve(mObjectList.size());
   for (SimObject* o : mObjectList)
      out.push_back(SimObjectPtr<SimObject>(o));
   return out;
}
