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
   // Ids of every registered object, in no order.
   void getIds(Vector<SimObjectId>& out) const;

private:
   SimPointerTable<SimObjectId, SimObject> mTable; // every script call finds its object here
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
