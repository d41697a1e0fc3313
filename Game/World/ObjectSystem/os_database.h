#pragma once
// KVGameObjDB: the object manager's component database. It holds the registry of the nine
// component types (callbacks and name hash), which types implement which interface, which
// types want which message types, one map owner id -> component per type, and the
// scheduler's cursor into those maps.
//
// The cursor stays valid however the maps change: an insert into the cursor's type while
// the cursor stands at that map's end moves it to the map's beginning, and erasing the entry
// under the cursor first moves the cursor on by one.

#include <map>
#include <set>
#include <vector>

#include "Game/Utilities/valueRange.h"
#include "Game/World/ObjectSystem/os_componentids.h"
#include "engine/core/types.h"
#include "engine/sim/simObject.h"

namespace KVG {

class IComponent;
class IDataComponentData;

// Makes a new, registered component (given its datablock or null); null when it cannot.
typedef IComponent* (*ComponentCreateFn)(IDataComponentData* data);
// Deletes a component; the result is handed back to the caller of DestroyComponent.
typedef S32 (*ComponentDestroyFn)(IComponent* component);

// Components listed in owner-id order, read with GetNext.
class KVGObjDBCmps : public ValueRange<IComponent*>
{};

class KVGameObjDB
{
public:
   typedef std::map<SimObjectId, IComponent*> ComponentMap;

   struct TypeInfo
   {
      ComponentCreateFn create = nullptr;
      ComponentDestroyFn destroy = nullptr;
      U32 nameHash = 0;
      bool registered = false;
   };

   // The scheduler's place: a component type and a position in that type's map.
   struct Cursor
   {
      S32 type = 0;
      ComponentMap::iterator position;
   };

   // Reads the performance counter's frequency.
   KVGameObjDB();
   KVGameObjDB(const KVGameObjDB&) = delete;
   KVGameObjDB& operator=(const KVGameObjDB&) = delete;

   //--- registry; ids are checked by the caller
   void SetTypeInfo(S32 componentId, ComponentCreateFn create, ComponentDestroyFn destroy,
                    const char* typeName);
   const TypeInfo& GetTypeInfo(S32 componentId) const { return types[componentId]; }
   // The type whose name hashes like this one (letter case does not matter); CID_INVALID
   // when none. An empty or null name matches nothing.
   S32 FindTypeByName(const char* typeName) const;

   void AddInterfaceType(S32 interfaceId, S32 componentId);
   const std::set<S32>& GetInterfaceTypes(S32 interfaceId) const { return interfaces[interfaceId]; }

   // A pair given twice is kept once.
   void AddMessageType(S32 componentId, S32 messageType);
   // Distinct component types subscribed to the message type, ascending.
   std::vector<S32> GetTypesForMessage(S32 messageType) const;
   // Distinct message types the component type is subscribed to, ascending.
   std::vector<S32> GetMessagesForType(S32 componentId) const;

   //--- components
   // False when the component is null or attached, its id is out of range, or the owner
   // already has a component of that type.
   bool Insert(SimObjectId ownerId, IComponent* component);
   // Removes the owner's entry of the component's type when that entry is this component.
   bool Erase(SimObjectId ownerId, const IComponent* component);
   IComponent* Find(SimObjectId ownerId, S32 componentId) const;
   const ComponentMap& GetMap(S32 componentId) const { return maps[componentId]; }
   ComponentMap& GetMap(S32 componentId) { return maps[componentId]; }
   // Empties every map; the registry stays.
   void ClearComponents();

   //--- scheduler
   Cursor& GetCursor() { return cursor; }
   // Back to the beginning of type 0.
   void ResetCursor();
   // Performance-counter ticks per second, as read at construction.
   F64 GetCounterFrequency() const { return counterFrequency; }

private:
   TypeInfo types[NUM_COMPONENT_IDS];
   std::set<S32> interfaces[NUM_INTERFACE_IDS];
   ComponentMap maps[NUM_COMPONENT_IDS];
   std::multimap<S32, S32> messageTypes; // message type -> component type
   Cursor cursor;
   F64 counterFrequency = 0.0;
};

} // namespace KVG
