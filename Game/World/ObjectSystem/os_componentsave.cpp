// The saved-game section that holds every component of every saved game object: per component
// type a count, then per component its owner's saved id, for AI components the template name,
// the component's own record and a marker; a final marker closes the section.

#include "Game/World/ObjectSystem/os_datacomponent.h"
#include "Game/World/ObjectSystem/os_iaicomponents.h"
#include "Game/World/ObjectSystem/os_igameobjects.h"
#include "Game/World/ObjectSystem/os_ilinkchain.h"
#include "Game/World/ObjectSystem/os_isavedgame.h"
#include "Game/World/ObjectSystem/os_objectman.h"
#include "engine/console/console.h"
#include "engine/core/stringFunctions.h"
#include "engine/net/netObject.h"
#include "engine/sim/simBase.h"
#include "engine/sim/simSet.h"
#include "src/kvFileStream.h"

namespace KVG {

namespace {

// The groups whose members are saved, in the order they are asked.
constexpr const char* kSavedGroups[] = {"MissionGroup", "CameraGroup", "BuildingGroup", "CharacterGroup",
                                        "PropGroup"};
// The least an entry takes on file: the saved id and the marker.
constexpr S32 kEntryBytes = 8;

bool IsLive(const SimObject* object)
{
   return object && object->isProperlyAdded() && !object->isRemoved();
}

bool InSavedGroup(const Vector<SimObject*>& groups, SimObjectId ownerId)
{
   for (SimObject* group : groups)
      if (dAtob(Con::executef(group, "isMember", S32(ownerId))))
         return true;
   return false;
}

// Of a chain of linked pieces only the head's building is saved.
bool IsSavedPiece(const SimObject& owner, S32 componentId)
{
   const ILinkChainMember* piece = dynamic_cast<const ILinkChainMember*>(&owner);
   return componentId != CID_BUILDING || !piece || piece->IsChainHead();
}

struct SavedComponent
{
   IComponent* component;
   S32 saveId;
};

void CollectSaved(const KVGameObjDB& database, S32 componentId, const Vector<SimObject*>& groups,
                  Vector<SavedComponent>& out)
{
   out.clear();
   for (const auto& entry : database.GetMap(componentId)) {
      IComponent* component = entry.second;
      const SimObject* owner = Sim::findObject(entry.first);
      IGameObjects::OwnerInfo info;
      if (!IsLive(component->GetNetObject()) || !IsLive(owner) ||
          !IGameObjects::Get().GetOwnerInfo(entry.first, info) || !info.server)
         continue;
      if (info.saveId < 1 || !IsSavedPiece(*owner, componentId) || !InSavedGroup(groups, entry.first))
         continue;
      out.push_back({component, info.saveId});
   }
}

// The owner's first component datablock of the kind, made and attached.
bool RecreateComponent(ObjectMan& manager, S32 componentId, S32 saveId)
{
   SimObject* object = ISavedGame::Get().FindGameObject(saveId);
   Vector<SimObjectId> componentData;
   if (object)
      IGameObjects::Get().GetComponentData(object->getId(), componentData);
   const char* typeName = GetComponentTypeName(componentId);
   for (const SimObjectId id : componentData) {
      IDataComponentData* componentData = Sim::findObject<IDataComponentData>(id);
      if (!componentData || dStricmp(componentData->GetComponentName(), typeName) != 0)
         continue;
      IComponent* component = manager.CreateComponent(componentData);
      if (!component)
         return false;
      if (!manager.AddComponentToObject(object->getId(), component)) {
         manager.DestroyComponent(component);
         return false;
      }
      return true;
   }
   return false;
}

} // namespace

bool ObjectMan::SaveComponents(FileStream& stream)
{
   Vector<SimObject*> groups;
   for (const char* name : kSavedGroups)
      if (SimObject* group = Sim::findObject<SimSet>(name))
         groups.push_back(group);

   Vector<SavedComponent> saved;
   for (S32 componentId = 0; componentId < NUM_COMPONENT_IDS; componentId++) {
      CollectSaved(database, componentId, groups, saved);
      stream.WriteInt(S32(saved.size()));
      for (const SavedComponent& entry : saved) {
         stream.WriteInt(entry.saveId);
         if (componentId == CID_AI)
            stream.WriteString(IAIComponents::Get().GetTemplateName(entry.component));
         // A component that cannot be saved fails the whole save.
         if (!entry.component->SaveToFile(stream))
            return false;
         stream.WriteMarker();
      }
   }
   stream.WriteMarker();
   return true;
}

bool ObjectMan::LoadComponents(FileStream& stream)
{
   for (S32 componentId = 0; componentId < NUM_COMPONENT_IDS; componentId++) {
      const S32 count = stream.ReadInt();
      if (count <= 0)
         continue;
      if (!stream.CountFits(count, kEntryBytes))
         return false;
      for (S32 i = 0; i < count; i++) {
         const S32 saveId = stream.ReadInt();
         IComponent* component = ISavedGame::Get().FindComponent(componentId, saveId);
         if (!component) {
            if (!RecreateComponent(*this, componentId, saveId))
               return false;
            component = ISavedGame::Get().FindComponent(componentId, saveId);
            if (!component)
               return false;
         }
         if (componentId == CID_AI) {
            const String name = stream.ReadString();
            if (dStrcmp(name.CStr(), IAIComponents::Get().GetTemplateName(component)) != 0)
               IAIComponents::Get().CopyTemplate(component, name.CStr());
         }
         if (!component->LoadFromFile(stream) || !stream.CheckMarker())
            return false;
      }
   }
   return stream.CheckMarker();
}

} // namespace KVG
