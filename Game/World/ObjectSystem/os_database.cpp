/*
 * Stores the type registry, the interface and message subscriptions and one owner-to-component map
 * per type, and keeps the scheduler's cursor usable while those maps change. The maps hold plain
 * pointers: Insert, Erase and ClearComponents neither delete a component nor call its Attach or
 * Detach.
 */
#include "Game/World/ObjectSystem/os_database.h"

#include "Game/World/ObjectSystem/os_component.h"
#include "engine/core/stringTable.h"
#include "engine/platform/platformTime.h"

namespace KVG {

//------------------------------------------------------------------------------------------
// KVGameObjDB

KVGameObjDB::KVGameObjDB() : counterFrequency(F64(Platform::getPerformanceFrequency()))
{
   ResetCursor();
}

void KVGameObjDB::SetTypeInfo(S32 componentId, ComponentCreateFn create, ComponentDestroyFn destroy,
                              const char* typeName)
{
   TypeInfo& info = types[componentId];
   info.create = create;
   info.destroy = destroy;
   info.nameHash = _StringTable::hashString(typeName ? typeName : "");
   info.registered = true;
}

S32 KVGameObjDB::FindTypeByName(const char* typeName) const
{
   if (!typeName || !*typeName)
      return CID_INVALID;
   const U32 hash = _StringTable::hashString(typeName);
   // Names are compared by hash alone and the scan runs upward, so of two registered types with
   // equal hashes the lower id wins.
   for (S32 id = 0; id < NUM_COMPONENT_IDS; id++)
      if (types[id].registered && types[id].nameHash == hash)
         return id;
   return CID_INVALID;
}

void KVGameObjDB::AddInterfaceType(S32 interfaceId, S32 componentId)
{
   interfaces[interfaceId].insert(componentId);
}

void KVGameObjDB::AddMessageType(S32 componentId, S32 messageType)
{
   const auto range = messageTypes.equal_range(messageType);
   for (auto it = range.first; it != range.second; ++it)
      if (it->second == componentId)
         return;
   messageTypes.emplace(messageType, componentId);
}

std::vector<S32> KVGameObjDB::GetTypesForMessage(S32 messageType) const
{
   // The multimap keeps equal keys in insertion order; the set sorts them, so types subscribed as
   // 7, then 2 come back as 2, 7.
   std::set<S32> found;
   const auto range = messageTypes.equal_range(messageType);
   for (auto it = range.first; it != range.second; ++it)
      found.insert(it->second);
   return std::vector<S32>(found.begin(), found.end());
}

std::vector<S32> KVGameObjDB::GetMessagesForType(S32 componentId) const
{
   std::vector<S32> found;
   // The walk is ordered by message type, so repeats are neighbours and comparing with the last
   // one found is enough.
   for (const auto& [message, type] : messageTypes)
      if (type == componentId && (found.empty() || found.back() != message))
         found.push_back(message);
   return found;
}

bool KVGameObjDB::Insert(SimObjectId ownerId, IComponent* component)
{
   if (!component || component->IsAttached())
      return false;
   const S32 id = component->GetComponentID();
   if (id < 0 || id >= NUM_COMPONENT_IDS)
      return false;
   ComponentMap& map = maps[id];
   // Must be read before the emplace. End iterators survive an insertion, so a cursor left there
   // would miss the new entry: with owners 5 and 9 already passed, inserting 7 sends it back to 5.
   const bool cursorAtEnd = cursor.type == id && cursor.position == map.end();
   if (!map.emplace(ownerId, component).second)
      return false;
   if (cursorAtEnd)
      cursor.position = map.begin();
   return true;
}

bool KVGameObjDB::Erase(SimObjectId ownerId, const IComponent* component)
{
   if (!component)
      return false;
   const S32 id = component->GetComponentID();
   if (id < 0 || id >= NUM_COMPONENT_IDS)
      return false;
   ComponentMap& map = maps[id];
   const auto it = map.find(ownerId);
   // The owner may hold a different component of this type; comparing pointers keeps that entry in
   // place.
   if (it == map.end() || it->second != component)
      return false;
   // Erasing invalidates only iterators to the erased entry, so the cursor steps off it first.
   // With owners 5, 7 and 9 and the cursor on 7, erasing 7 leaves it on 9.
   if (cursor.type == id && cursor.position == it)
      ++cursor.position;
   map.erase(it);
   return true;
}

IComponent* KVGameObjDB::Find(SimObjectId ownerId, S32 componentId) const
{
   if (componentId < 0 || componentId >= NUM_COMPONENT_IDS)
      return nullptr;
   const ComponentMap& map = maps[componentId];
   const auto it = map.find(ownerId);
   return it == map.end() ? nullptr : it->second;
}

void KVGameObjDB::ClearComponents()
{
   for (ComponentMap& map : maps)
      map.clear();
   // Clearing invalidates a cursor that stood on an entry, so it is set anew afterwards.
   ResetCursor();
}

void KVGameObjDB::ResetCursor()
{
   cursor.type = 0;
   cursor.position = maps[0].begin();
}

} // namespace KVG
