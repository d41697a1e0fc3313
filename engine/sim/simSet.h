#pragma once
// SimSet: an ordered list of objects it does not own. A member that is unregistered or freed
// leaves by itself.

#include <unordered_set>

#include "engine/sim/simObject.h"
#include "engine/sim/simObjectPtr.h"

class SimSet : public SimObject
{
public:
   typedef SimObject Parent;
   typedef Vector<SimObject*>::iterator iterator;
   typedef Vector<SimObject*>::const_iterator const_iterator;

   SimSet() = default;
   ~SimSet() override;
   DECLARE_CONOBJECT(SimSet);

   void onRemove() override;

   // A no-op for a member already in (add) or a non-member (remove).
   virtual void addObject(SimObject* obj);
   virtual void removeObject(SimObject* obj);
   // Removes every member.
   virtual void clear();
   void pushObject(SimObject* obj); // add at the back (moving a member there)
   void popObject();                // remove the last member
   void bringObjectToFront(SimObject* obj);
   void pushObjectToBack(SimObject* obj);

   U32 size() const { return mObjectList.size(); }
   bool empty() const { return mObjectList.empty(); }
   SimObject* at(U32 i) const { return i < mObjectList.size() ? mObjectList[i] : nullptr; }
   SimObject* first() const { return mObjectList.empty() ? nullptr : mObjectList.first(); }
   SimObject* last() const { return mObjectList.empty() ? nullptr : mObjectList.last(); }
   bool isMember(const SimObject* obj) const;
   iterator find(const SimObject* obj);
   // The most recently added member of that name (ignoring case), or null.
   SimObject* findObjectByName(const char* name) const;

   iterator begin() { return mObjectList.begin(); }
   iterator end() { return mObjectList.end(); }
   const_iterator begin() const { return mObjectList.begin(); }
   const_iterator end() const { return mObjectList.end(); }

   // Iteration that tolerates deletion: the members at the time of the call; entries of
   // members freed meanwhile read null.
   Vector<SimObjectPtr<SimObject>> snapshot() const;

   void write(Stream& stream, U32 tabStop, U32 flags = 0) override;

   // Internal: drop a member without notifications (the member is going away).
   void removeMemberRaw(SimObject* obj);

protected:
   // Every change of membership goes through these two, so that the member set stays exact.
   void appendMember(SimObject* obj);
   bool dropMember(SimObject* obj);
   void forgetAllMembers();

   Vector<SimObject*> mObjectList;

private:
   std::unordered_set<const SimObject*> mMembers; // the same objects, for a test without a scan
};
