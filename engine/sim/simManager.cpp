// The registry's global state: ids, fixed groups, lookup, start and shutdown.

#include <algorithm>
#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/console/console.h"
#include "engine/core/stringFunctions.h"
#include "engine/sim/simBase.h"
#include "engine/sim/simDictionary.h"
#include "engine/sim/simManagerInternal.h"

namespace {

struct SimState
{
   SimObjectId nextObjectId = Sim::DynamicObjectIdFirst;
   SimObjectId nextDataBlockId = Sim::DataBlockObjectIdFirst;
   bool initialized = false;
   bool shuttingDown = false;
   SimGroup* rootGroup = nullptr;
   SimGroup* dataBlockGroup = nullptr;
   SimGroup* clientGroup = nullptr;
   SimGroup* guiGroup = nullptr;
   SimSet* activeActionMapSet = nullptr;
   Sim::WriteFilter writeFilter = nullptr;
   // Objects to delete at the end of the advance, in order; an object takes itself off when
   // freed, leaving a null slot. The index finds its slot without a scan.
   std::vector<SimObject*> deferredDeletes;
   std::unordered_map<const SimObject*, std::size_t> deferredSlots;
};

SimState& state()
{
   static SimState* s = new SimState;
   return *s;
}

bool isDecimalId(const char* text)
{
   if (!*text)
      return false;
   for (const char* p = text; *p; p++)
      if (!dIsdigit(*p))
         return false;
   return true;
}

SimObject* findByIdOrName(const char* text)
{
   if (isDecimalId(text)) {
      // Ten digits hold the largest id, 4294967295. A longer text is tried only as a name, and so
      // is a number that no registered object has.
      if (std::strlen(text) <= 10) {
         const unsigned long long id = std::strtoull(text, nullptr, 10);
         if (id <= U32_MAX)
            if (SimObject* obj = Sim::findObject(SimObjectId(id)))
               return obj;
      }
   }
   StringTableEntry name = StringTable->lookup(text);
   return name ? Sim::nameDictionary().find(name) : nullptr;
}

template <typename T> T* makeFixed(SimObjectId id, const char* name)
{
   T* obj = hwNew T;
   obj->assignName(name);
   // Id 0 leaves the choice to registerObject. The name is already set by then.
   if (id ? !obj->registerObject(id) : !obj->registerObject()) {
      delete obj;
      return nullptr;
   }
   return obj;
}

} // namespace

namespace Sim {

void init()
{
   SimState& s = state();
   if (s.initialized)
      return;
   // Set before the groups are made, so that an init reached from here returns at once.
   s.initialized = true;
   s.rootGroup = makeFixed<SimGroup>(RootGroupId, "RootGroup");
   s.dataBlockGroup = makeFixed<SimGroup>(DataBlockGroupId, "DataBlockGroup");
   s.clientGroup = makeFixed<SimGroup>(0, "ClientGroup");
   s.guiGroup = makeFixed<SimGroup>(0, "GuiGroup");
   s.activeActionMapSet = makeFixed<SimSet>(0, "ActiveActionMapSet");
   // DataBlockGroup is not put in the root group; the other three are, which addObject allows for
   // fixed objects.
   if (s.rootGroup) {
      s.rootGroup->addObject(s.clientGroup);
      s.rootGroup->addObject(s.guiGroup);
      s.rootGroup->addObject(s.activeActionMapSet);
   }
}

void shutdown()
{
   SimState& s = state();
   if (!s.initialized)
      return;
   // From here isFixedObject answers false, so groups no longer refuse to let the fixed ones go.
   // The deferred lists are dropped because the pass below reaches those objects by id.
   s.shuttingDown = true;
   s.deferredDeletes.clear();
   s.deferredSlots.clear();
   // Every registered object, in descending id order (objects freed on the way are skipped).
   Vector<SimObjectId> ids;
   idDictionary().getIds(ids);
   std::sort(ids.begin(), ids.end(), [](SimObjectId a, SimObjectId b) { return a > b; });
   // Ids are walked, not pointers, because deleting a group also frees its members. DataBlockGroup
   // (2) and RootGroup (1) come last, after the datablocks and the dynamic objects.
   for (SimObjectId id : ids)
      if (SimObject* obj = findObject(id))
         obj->deleteObject();
   // After the deletions, so that events posted during them are dropped too.
   clearEvents();
   s.rootGroup = s.dataBlockGroup = s.clientGroup = s.guiGroup = nullptr;
   s.activeActionMapSet = nullptr;
   s.shuttingDown = false;
   // The id counters are not reset: a later init goes on above the ids already given.
   s.initialized = false;
}

bool isInitialized()
{
   return state().initialized;
}

bool isShuttingDown()
{
   return state().shuttingDown;
}

bool isFixedObject(const SimObject* obj)
{
   const SimState& s = state();
   if (s.shuttingDown || !obj)
      return false;
   return obj == s.rootGroup || obj == s.dataBlockGroup || obj == s.clientGroup || obj == s.guiGroup ||
          obj == s.activeActionMapSet;
}

SimObjectId allocateObjectId(bool dataBlock)
{
   SimState& s = state();
   if (dataBlock) {
      // Steps over ids registered explicitly. Once 4098 is given the counter stands at 4099, and
      // further calls return 0.
      while (s.nextDataBlockId <= DataBlockObjectIdLast && idDictionary().find(s.nextDataBlockId))
         s.nextDataBlockId++;
      if (s.nextDataBlockId > DataBlockObjectIdLast)
         return 0;
      return s.nextDataBlockId++;
   }
   while (idDictionary().find(s.nextObjectId))
      s.nextObjectId++;
   return s.nextObjectId++;
}

SimObjectId peekNextObjectId()
{
   // The counter as it stands; allocateObjectId may give a higher id if this one is in use.
   return state().nextObjectId;
}

// Checks an explicit id and moves the counter of its range past it: with 4099 next, claiming 5000
// makes 5001 next. Ids 1 and 2 move neither counter. False for 0 or an id in use.
bool claimObjectId(SimObjectId id)
{
   if (id == 0 || idDictionary().find(id))
      return false;
   SimState& s = state();
   // Automatic ids never come back below an explicit one.
   if (id >= DynamicObjectIdFirst && id >= s.nextObjectId)
      s.nextObjectId = id + 1;
   else if (id >= DataBlockObjectIdFirst && id <= DataBlockObjectIdLast && id >= s.nextDataBlockId)
      s.nextDataBlockId = id + 1;
   return true;
}

SimObject* findObject(SimObjectId id)
{
   return id ? idDictionary().find(id) : nullptr;
}

SimObject* findObject(const char* text)
{
   if (!text || !*text)
      return nullptr;
   if (!std::strchr(text, '/'))
      return findByIdOrName(text);

   // "a/b/c": the first part by id or name (a leading '/' starts at RootGroup), then children
   // of groups by name.
   std::string path(text);
   // For "/ClientGroup/7" the walk starts at RootGroup, finds the child ClientGroup, then a child
   // named "7": only the first part of a path without a leading slash may be an id.
   size_t pos = 0;
   SimObject* current = nullptr;
   if (path[0] == '/') {
      current = getRootGroup();
      pos = 1;
   }
   while (pos <= path.size()) {
      size_t end = path.find('/', pos);
      if (end == std::string::npos)
         end = path.size();
      const std::string part = path.substr(pos, end - pos);
      pos = end + 1;
      // Empty parts are skipped, so "a//b" equals "a/b", "a/" gives a, and "/" alone gives
      // RootGroup.
      if (part.empty()) {
         if (end == path.size())
            break;
         continue;
      }
      if (!current) {
         current = findByIdOrName(part.c_str());
      } else {
         SimSet* set = dynamic_cast<SimSet*>(current);
         current = set ? set->findObjectByName(part.c_str()) : nullptr;
      }
      if (!current)
         return nullptr;
   }
   return current;
}

SimDataBlock* findDataBlock(const char* nameOrId, const AbstractClassRep* classRep)
{
   SimObject* obj = findObject(nameOrId);
   if (!obj || !obj->isDataBlock())
      return nullptr;
   if (classRep && !(obj->getClassRep() && obj->getClassRep()->isClass(classRep)))
      return nullptr;
   // The cast relies on isDataBlock() being true only for SimDataBlock and classes derived from
   // it.
   return static_cast<SimDataBlock*>(obj);
}

void findObjectsByName(const char* name, Vector<SimObject*>& out)
{
   out.clear();
   StringTableEntry key = (name && *name) ? StringTable->lookup(name) : nullptr;
   if (key)
      nameDictionary().findAll(key, out);
}

U32 getRegisteredObjectCount()
{
   return idDictionary().size();
}

SimGroup* getRootGroup()
{
   return state().rootGroup;
}
SimGroup* getDataBlockGroup()
{
   return state().dataBlockGroup;
}
SimGroup* getClientGroup()
{
   return state().clientGroup;
}
SimGroup* getGuiGroup()
{
   return state().guiGroup;
}
SimSet* getActiveActionMapSet()
{
   return state().activeActionMapSet;
}

void addDeferredDelete(SimObject* obj)
{
   SimState& s = state();
   // A second request keeps the object's first place in the order.
   if (!obj || s.deferredSlots.count(obj))
      return;
   s.deferredSlots.emplace(obj, s.deferredDeletes.size());
   s.deferredDeletes.push_back(obj);
}

void forgetDeferredDelete(SimObject* obj)
{
   SimState& s = state();
   const auto it = s.deferredSlots.find(obj);
   if (it == s.deferredSlots.end())
      return;
   // The slot is emptied, not erased, since the other objects' stored indexes must keep pointing
   // at their own slots.
   s.deferredDeletes[it->second] = nullptr;
   s.deferredSlots.erase(it);
}

void processDeferredDeletes()
{
   // One at a time: freeing one may free others on the list (group members), which then
   // take themselves off it, or add more at the end.
   SimState& s = state();
   // Indexed, with the size read anew each round, because a deletion may append and move the
   // vector's storage.
   for (std::size_t i = 0; i < s.deferredDeletes.size(); ++i) {
      SimObject* obj = s.deferredDeletes[i];
      if (!obj)
         continue;
      // Off the list before deletion, so that forgetDeferredDelete finds nothing left to do for
      // this object.
      s.deferredDeletes[i] = nullptr;
      s.deferredSlots.erase(obj);
      obj->deleteObject();
   }
   s.deferredDeletes.clear();
}

void setWriteFilter(WriteFilter filter)
{
   state().writeFilter = filter;
}

WriteFilter getWriteFilter()
{
   return state().writeFilter;
}

} // namespace Sim
