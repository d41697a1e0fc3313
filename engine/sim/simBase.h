#pragma once
// The simulation's object registry and clock: SimObject, SimSet, SimGroup, SimDataBlock and
// the Sim functions.

#include "engine/sim/scriptObject.h"
#include "engine/sim/simDatablock.h"
#include "engine/sim/simEvents.h"
#include "engine/sim/simGroup.h"
#include "engine/sim/simObject.h"
#include "engine/sim/simObjectPtr.h"
#include "engine/sim/simSet.h"

class AbstractClassRep;

namespace Sim {

// Id ranges: RootGroup 1, DataBlockGroup 2, datablocks 3..4098, the rest from 4099. A
// datablock id travels as id - 3 in DataBlockObjectIdBitSize bits, which is what bounds the range.
enum : SimObjectId
{
   RootGroupId = 1,
   DataBlockGroupId = 2,
   DataBlockObjectIdFirst = 3,
   DataBlockObjectIdBitSize = 12,
   DataBlockObjectIdLast = DataBlockObjectIdFirst + (1u << DataBlockObjectIdBitSize) - 1,
   DynamicObjectIdFirst = DataBlockObjectIdLast + 1,
};
static_assert(DataBlockObjectIdLast == 4098 && DynamicObjectIdFirst == 4099);

// Con::init and Con::shutdown call these.
void init();
// Deletes every registered object in descending id order, drops every event.
void shutdown();
bool isInitialized();

// By id; by text: decimal id first, then "a/b/c" (children of groups by name), then a name.
SimObject* findObject(SimObjectId id);
SimObject* findObject(const char* idOrNameOrPath);
template <typename T> T* findObject(const char* idOrNameOrPath)
{
   return dynamic_cast<T*>(findObject(idOrNameOrPath));
}
template <typename T> T* findObject(SimObjectId id)
{
   return dynamic_cast<T*>(findObject(id));
}
template <typename T> bool findObject(const char* idOrNameOrPath, T*& out)
{
   out = findObject<T>(idOrNameOrPath);
   return out != nullptr;
}
template <typename T> bool findObject(SimObjectId id, T*& out)
{
   out = findObject<T>(id);
   return out != nullptr;
}

// A datablock by name or id whose class is classRep or derived from it (null: any class).
SimDataBlock* findDataBlock(const char* nameOrId, const AbstractClassRep* classRep = nullptr);
template <typename T> T* findDataBlock(const char* nameOrId)
{
   return dynamic_cast<T*>(findDataBlock(nameOrId, nullptr));
}

// The registered objects of that name, the most recently named last.
void findObjectsByName(const char* name, Vector<SimObject*>& out);
U32 getRegisteredObjectCount();

// Fixed groups.
SimGroup* getRootGroup();
SimGroup* getDataBlockGroup();
SimGroup* getClientGroup();
SimGroup* getGuiGroup();
SimSet* getActiveActionMapSet();

// Id allocation (never reused); 0 when the datablock range is used up.
SimObjectId allocateObjectId(bool dataBlock);
SimObjectId peekNextObjectId();

//--- the virtual clock and events
SimTime getCurrentTime();
// The event id (never 0); 0 when refused (a deleted object). The time is absolute (clamped
// to now); Sim takes ownership of the event.
U32 postEvent(SimObject* obj, SimEvent* event, SimTime time);
inline U32 postEvent(SimObjectId id, SimEvent* event, SimTime time)
{
   return postEvent(findObject(id), event, time);
}
U32 postCurrentEvent(SimObject* obj, SimEvent* event);
void cancelEvent(U32 eventId);
bool isEventPending(U32 eventId);
// ms until it fires; 0 when not pending.
U32 getEventTimeLeft(U32 eventId);
U32 getEventTotalTime(U32 eventId);
U32 getPendingEventCount();
void cancelPendingEvents(SimObject* obj);
// Fires the due events in time order (within one time in posting order), then the deferred
// deletions.
void advanceTime(SimTime delta);
// Moves the clock to an absolute time.
void advanceToTime(SimTime target);
void addDeferredDelete(SimObject* obj);

//--- the writer's filter, asked only for objects whose usesWriteFilter() is true
typedef bool (*WriteFilter)(SimObject* obj, U32 flags);
void setWriteFilter(WriteFilter filter);
WriteFilter getWriteFilter();

} // namespace Sim
