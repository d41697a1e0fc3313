/*
 * Finds registered objects by id and by interned name. An id leads to one object, a name to a list
 * in naming order whose last element wins, so removing the newest bearer brings back the one
 * before it. Both dictionaries are single instances made on first use.
 */
#include "engine/sim/simDictionary.h"

U32 SimIdDictionary::smRemovals = 0;

void SimIdDictionary::insert(SimObject* obj)
{
   // Inserting the same object again leaves the count alone, so pointers kept by call sites stay
   // good.
   SimObject* const before = mTable.find(obj->getId());
   if (before && before != obj)
      ++smRemovals; // the id now names another object
   mTable.set(obj->getId(), obj);
}

void SimIdDictionary::remove(SimObject* obj)
{
   // The id may have passed to another object, whose entry must stay.
   if (mTable.find(obj->getId()) == obj)
      mTable.remove(obj->getId());
   ++smRemovals;
}

void SimIdDictionary::getIds(Vector<SimObjectId>& out) const
{
   out.clear();
   out.reserve(U32(mTable.size()));
   mTable.forEach([&](SimObjectId id, SimObject*) { out.push_back(id); });
}

void SimNameDictionary::insert(SimObject* obj)
{
   if (obj->getName())
      mMap[obj->getName()].push_back(obj);
}

void SimNameDictionary::remove(SimObject* obj)
{
   if (!obj->getName())
      return;
   auto it = mMap.find(obj->getName());
   if (it == mMap.end())
      return;
   Vector<SimObject*>& list = it->second;
   // Searched from the back, where the recently named objects are.
   for (U32 i = list.size(); i-- > 0;) {
      if (list[i] == obj) {
         list.erase(i);
         break;
      }
   }
   if (list.empty())
      mMap.erase(it);
}

SimObject* SimNameDictionary::find(StringTableEntry name) const
{
   if (!name)
      return nullptr;
   auto it = mMap.find(name);
   return (it == mMap.end() || it->second.empty()) ? nullptr : it->second.last();
}

void SimNameDictionary::findAll(StringTableEntry name, Vector<SimObject*>& out) const
{
   out.clear();
   auto it = mMap.find(name);
   if (it != mMap.end())
      out = it->second;
}

namespace Sim {
SimIdDictionary& idDictionary()
{
   // Not deleted at exit, so it outlives static destructors.
   static SimIdDictionary* d = new SimIdDictionary;
   return *d;
}
SimNameDictionary& nameDictionary()
{
   static SimNameDictionary* d = new SimNameDictionary;
   return *d;
}
} // namespace Sim
