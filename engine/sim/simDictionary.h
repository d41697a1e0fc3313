#pragma once
// The id dictionary and the name dictionary of registered objects. Names ignore case (they
// are interned that way) and many objects may share one; lookup gives the most recently
// named.

#include <unordered_map>

#include "engine/core/stringTable.h"
#include "engine/core/tVector.h"
#include "engine/sim/simObject.h"
#include "engine/sim/simPointerTable.h"

class SimIdDictionary
{
public:
   void insert(SimObject* obj);
   void remove(SimObject* obj);
   SimObject* find(SimObjectId id) const { return mTable.find(id); }
   U32 size() const { return U32(mTable.size()); }
   // Changes whenever an object leaves: a pointer found by id while it is unchanged is still
   // that object's, so a script's call and field sites keep what they found.
   // (There is one id dictionary, so the count is kept where reading it costs one load.)
   static U32 getRemovals() { return smRemovals; }
   // Ids of every registered object, in no order.
   void getIds(Vector<SimObjectId>& out) const;

private:
   SimPointerTable<SimObjectId, SimObject> mTable; // every script call finds its object here
   static U32 smRemovals;
};

class SimNameDictionary
{
public:
   void insert(SimObject* obj); // at the back: the most recent
   void remove(SimObject* obj);
   SimObject* find(StringTableEntry name) const;
   void findAll(StringTableEntry name, Vector<SimObject*>& out) const;

private:
   std::unordered_map<StringTableEntry, Vector<SimObject*>> mMap;
};

namespace Sim {
SimIdDictionary& idDictionary();
SimNameDictionary& nameDictionary();
} // namespace Sim
