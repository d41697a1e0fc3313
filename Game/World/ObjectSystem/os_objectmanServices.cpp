// The object manager's services that join two objects or span all of them: settlers employed,
// housed and hidden at buildings, the production boosters, the object strings, selection, the
// refresh of the player's production and the notice that the pathing grid changed.

#include <cstring>

#include "Game/Components/com_icmpbuilding.h"
#include "Game/Components/com_icmpcharacter.h"
#include "Game/Utilities/guard.h"
#include "Game/Utilities/kvStringTable.h"
#include "Game/World/ObjectSystem/os_iaicomponents.h"
#include "Game/World/ObjectSystem/os_igameobjects.h"
#include "Game/World/ObjectSystem/os_objectman.h"
#include "engine/console/console.h"
#include "engine/core/memory.h"
#include "engine/game/gameConstants.h"
#include "engine/game/shapeBase.h"
#include "engine/net/gameConnection.h"
#include "engine/net/netConnection.h"
#include "engine/sim/simBase.h"
#include "src/gameApp.h"
#include "src/xmlSettings.h"

namespace KVG {

namespace {

// Carries out the manager's work that joins two objects or walks over many. Links between settler
// and building are made through FindLinkPair and ended through EndLink, both of which act on
// server components alone. Employing and unemploying finish in UpdateBooster, which counts the
// player's producing buildings through CollectPlayerBuildings and sets the boost of the affected
// kind. The methods share the component database, the booster list and the string table; the last
// two have to be loaded before they give results.
constexpr const char* kFile = "Game/World/ObjectSystem/os_objectmanServices";
// A settler faded out at work comes back at once.
constexpr F32 kUnemployFadeTime = 0.0001f;

// The owner's kind when it is a server game object of the player's; 0 otherwise.
bool PlayerServerKind(SimObjectId id, U32& typeHash)
{
   // The hash is written only on success. On false the caller's variable keeps its value, and
   // CollectPlayerBuildings skips the entry.
   IGameObjects::OwnerInfo info;
   if (!IGameObjects::Get().GetOwnerInfo(id, info) || !info.server || info.team != kPlayerTeam)
      return false;
   typeHash = info.typeHash;
   return true;
}

// The id a selection holds for a server object: its ghost's on the local client.
SimObjectId SelectionIdOf(SimObjectId objectId)
{
   NetObject* object = Sim::findObject<NetObject>(objectId);
   // An id that names no net object, or one that is a ghost already, needs no translation and goes
   // back as it came.
   if (!object || object->isGhost())
      return objectId;
   GameConnection* server = GameConnection::getLocalGhostingConnection();
   GameConnection* client = GameConnection::getServerGameConnection();
   // Both ends of a connection know an object by the same ghost index, while its ids differ. If
   // server object 1500 has index 12, resolveGhost(12) on the client end gives the ghost, say with
   // id 2300, and 2300 is the id to look for in the selection. A negative index means no ghost;
   // the result is then 0, which the callers take as not selected.
   const S32 index = server ? server->getGhostIndex(object) : -1;
   NetObject* ghost = client && index >= 0 ? client->resolveGhost(index) : nullptr;
   return ghost ? ghost->getId() : 0;
}


// Ends a settler's link to a building on the server: the linked building is read, the
// character leaves it and the building drops the settler. False when nothing was done (after
// the error line when the character has no character component).
template <typename Linked, typename Leave, typename Drop>
bool EndLink(const ObjectMan& manager, SimObjectId character, const char* noCharacter, Linked linked,
             Leave leave, Drop drop, SimObjectId& buildingId)
{
   ICmpCharacter* component = dynamic_cast<ICmpCharacter*>(manager.FindInterface(character, IID_CHARACTER));
   if (!component) {
      Con::errorf("%s", noCharacter);
      return false;
   }
   // A ghost ends here without an error line, and buildingId keeps the caller's value.
   if (!ObjectMan::IsServerSide(component))
      return false;
   // Read before the character leaves, because leaving may clear the id that the lookup below and
   // the caller still need.
   buildingId = linked(*component);
   leave(*component);
   // Unlike FindLinkPair this does not ask whether the building is producing, so a settler can
   // also leave one that has stopped. If no building is found, the character's half of the link
   // has still been ended and the answer is true.
   if (ICmpBuilding* buildingComponent =
          dynamic_cast<ICmpBuilding*>(manager.FindInterface(buildingId, IID_BUILDING)))
      drop(*buildingComponent);
   return true;
}

} // namespace

// Both pointers can be set although FindLinkPair answers false, for example at a building that is
// not producing. Callers must go by the result, not by the pointers.
struct ObjectMan::LinkPair
{
   ICmpCharacter* character = nullptr;
   ICmpBuilding* building = nullptr;
};

//------------------------------------------------------------------------------------------
// Settlers at buildings

bool ObjectMan::FindLinkPair(SimObjectId character, SimObjectId building, const char* noCharacter,
                             const char* noBuilding, LinkPair& out) const
{
   // The character is looked up first and a failure returns at once, so a call prints at most one
   // error line.
   out.character = dynamic_cast<ICmpCharacter*>(FindInterface(character, IID_CHARACTER));
   if (!out.character) {
      Con::errorf("%s", noCharacter);
      return false;
   }
   out.building = dynamic_cast<ICmpBuilding*>(FindInterface(building, IID_BUILDING));
   if (!out.building) {
      Con::errorf("%s", noBuilding);
      return false;
   }
   // Only the server side links settlers, and only at a producing building.
   return IsServerSide(out.character) && IsServerSide(out.building) &&
          out.building->GetState() == GameConstants::Production;
}

void ObjectMan::EmployObject(SimObjectId character, SimObjectId building)
{
   WithContext("KVG::ObjectMan::EmployObject", kFile, [&] {
      LinkPair pair;
      if (!FindLinkPair(character, building, "Trying to employ an object without a character component",
                        "Trying to employ at an object without a building component", pair))
         return;
      // A full building refuses; the settler still records the work.
      pair.building->AddEmployee(character);
      pair.character->SetWork(building);
      Con::executef(pair.character, "endProtestingWork");
      // Must follow AddEmployee: a booster with places counts as staffed only once somebody works
      // there, so an earlier count would miss this settler.
      UpdateBooster(Sim::findObject(building));
   });
}

void ObjectMan::HouseObject(SimObjectId character, SimObjectId building)
{
   WithContext("KVG::ObjectMan::HouseObject", kFile, [&] {
      LinkPair pair;
      if (!FindLinkPair(character, building, "Trying to house an object without a character component",
                        "Trying to house at an object without a building component", pair))
         return;
      // The result is not looked at, so SetHome follows even when the building is full. No booster
      // update is needed, because the boost depends on employees and not on tenants.
      pair.building->AddTenant(character);
      pair.character->SetHome(building);
   });
}

void ObjectMan::HideObject(SimObjectId character, SimObjectId building)
{
   WithContext("KVG::ObjectMan::HideObject", kFile, [&] {
      LinkPair pair;
      if (!FindLinkPair(character, building, "Trying to hide an object without a character component",
                        "Trying to hide at an object without a building component", pair))
         return;
      // Sheltering is a link of its own: neither the work nor the home link is ended here.
      pair.building->AddHider(character);
      pair.character->SetCover(building);
   });
}

void ObjectMan::UnemployObject(SimObjectId character)
{
   WithContext("KVG::ObjectMan::UnemployObject", kFile, [&] {
      SimObjectId workId = 0;
      if (!EndLink(
             *this, character, "Trying to unemploy an object without a character component",
             [](ICmpCharacter& c) { return c.GetWorkId(); }, [](ICmpCharacter& c) { c.LeaveWork(); },
             [&](ICmpBuilding& b) { b.RemoveEmployee(character); }, workId))
         return;
      // Runs after the settler has been removed: if it was the only employee, the count is now 0
      // and the building no longer counts as staffed. Without a workplace the lookup gives null,
      // which UpdateBooster ignores.
      UpdateBooster(Sim::findObject(workId));

      // The link has ended by now; the rest only makes the settler visible and solid again, and is
      // skipped for an object that is no ShapeBase.
      ShapeBase* settler = Sim::findObject<ShapeBase>(character);
      if (!settler)
         return;
      settler->startFade(kUnemployFadeTime, 0.0f, false);
      settler->setShadowEnabled(true);
      GameConnection* connection = GameConnection::getLocalGhostingConnection();
      const S32 ghostIndex = connection ? connection->getGhostIndex(settler) : -1;
      // The script function gets the ghost index, since the server's id means nothing to the
      // client. With no connection or no ghost the index is negative and there is nothing to
      // switch.
      if (ghostIndex >= 0)
         Con::executef("EnableCollision", ghostIndex);
   });
}

void ObjectMan::UnhouseObject(SimObjectId character)
{
   WithContext("KVG::ObjectMan::UnhouseObject", kFile, [&] {
      // EndLink wants a place for the building's id; it is not used afterwards, as housing has no
      // effect on boosts.
      SimObjectId homeId = 0;
      EndLink(
         *this, character, "Trying to unhouse an object without a character component",
         [](ICmpCharacter& c) { return c.GetHomeId(); }, [](ICmpCharacter& c) { c.LeaveHome(); },
         [&](ICmpBuilding& b) { b.RemoveTenant(character); }, homeId);
   });
}

void ObjectMan::UnhideObject(SimObjectId character)
{
   WithContext("KVG::ObjectMan::UnhideObject", kFile, [&] {
      SimObjectId coverId = 0;
      EndLink(
         *this, character, "Trying to unhide an object without a character component",
         [](ICmpCharacter& c) { return c.GetCoverId(); }, [](ICmpCharacter& c) { c.LeaveCover(); },
         [&](ICmpBuilding& b) { b.RemoveHider(character); }, coverId);
   });
}

//------------------------------------------------------------------------------------------
// Boosters and production

void ObjectMan::LoadBoosters()
{
   WithContext("KVG::ObjectMan::LoadBoosters", kFile, [&] {
      // The settings are asked for only while the application exists. If they or the node are
      // missing, the booster list stays as it was.
      XMLSettings* settings = GameApp::GetInstance() ? XMLSettings::GetInstance() : nullptr;
      const XMLNode* node = settings ? settings->FindNode("boostlist") : nullptr;
      if (node)
         boosters.Load(*node);
   });
}

void ObjectMan::CollectPlayerBuildings(U32 typeHash, S32 state, Vector<ICmpBuilding*>& out) const
{
   out.clear();
   // Both building kinds answer to the building interface.
   for (const S32 componentId : database.GetInterfaceTypes(IID_BUILDING))
      for (const auto& entry : database.GetMap(componentId)) {
         // One type's map is walked to its end before the next begins, so the owner-id order holds
         // within each building type.
         ICmpBuilding* building = dynamic_cast<ICmpBuilding*>(entry.second);
         U32 ownerKind = 0;
         if (!building || !IsServerSide(building) || !PlayerServerKind(entry.first, ownerKind))
            continue;
         // A hash of 0 and a negative state each switch their test off: (0, -1) takes every server
         // building of the player, as RefreshPlayerProduction needs.
         if ((typeHash == 0 || ownerKind == typeHash) && (state < 0 || building->GetState() == state))
            out.push_back(building);
      }
}

void ObjectMan::UpdateBooster(SimObject* building)
{
   WithContext("KVG::ObjectMan::UpdateBooster", kFile, [&] {
      IGameObjects::OwnerInfo info;
      if (!building || !IGameObjects::Get().GetOwnerInfo(building->getId(), info) || !info.server)
         return;
      const BoosterEntry* entry = boosters.Find(info.typeHash);
      if (!entry)
         return;
      Vector<ICmpBuilding*> boosting;
      Vector<ICmpBuilding*> boosted;
      CollectPlayerBuildings(entry->boosterKey, GameConstants::Production, boosting);
      CollectPlayerBuildings(entry->boostedKey, GameConstants::Production, boosted);
      // Without a producing building of the boosted kind there is nothing to set, and boosted[0]
      // below would not exist.
      if (boosted.empty())
         return;
      S32 staffed = 0;
      // A booster without places for employees counts as staffed, any other needs at least one
      // employee. With four boosters, one without places, two with a worker each and one empty,
      // staffed is 3. A count of 0 is passed on too, so the boost is computed afresh when the last
      // worker leaves.
      for (const ICmpBuilding* booster : boosting)
         if (booster->GetEmployeeMax() == 0 || booster->GetEmployeeCount() > 0)
            staffed++;
      // The datablock is shared: the boost applies to every building of the kind.
      boosted[0]->SetProductionBoost(
         BoosterList::ComputeBoost(staffed, S32(boosted.size()), entry->boostValue));
   });
}

void ObjectMan::RefreshPlayerProduction()
{
   WithContext("KVG::ObjectMan::RefreshPlayerProduction", kFile, [&] {
      Vector<ICmpBuilding*> buildings;
      CollectPlayerBuildings(0, -1, buildings);
      // The buildings were gathered beforehand, so no component map is being walked while they
      // recompute.
      for (ICmpBuilding* building : buildings)
         building->UpdateProductionValues();
   });
}

//------------------------------------------------------------------------------------------
// Object strings, selection, pathing

void ObjectMan::LoadObjectStrings()
{
   WithContext("KVG::ObjectMan::LoadObjectStrings", kFile, [&] {
      if (objectStrings)
         return;
      // Made before the settings are looked up: without them the table exists but is empty, and a
      // later call returns at the test above without reading anything.
      objectStrings.reset(hwNew KVStringTable);
      XMLSettings* settings = GameApp::GetInstance() ? XMLSettings::GetInstance() : nullptr;
      if (const XMLNode* node = settings ? settings->FindNode("stringtable/objectstrings") : nullptr)
         objectStrings->LoadFromXML(node);
   });
}

bool ObjectMan::LookupObjectString(const char* key, String& out) const
{
   // The lookup writes to a local string, so out changes only when the key was found.
   String text;
   if (!objectStrings || !objectStrings->GetString(key ? key : "", text))
      return false;
   out = text;
   return true;
}

bool ObjectMan::IsSelected(SimObjectId objectId) const
{
   U32 size = 0;
   const SimObjectId id = SelectionIdOf(objectId);
   return id != 0 && IGameObjects::Get().IsInSelectedGroup(id, size);
}

bool ObjectMan::IsOnlySelected(SimObjectId objectId) const
{
   U32 size = 0;
   const SimObjectId id = SelectionIdOf(objectId);
   // IsInSelectedGroup has to come before the size test, because it fills size in. For one of
   // three selected objects the answer is false.
   return id != 0 && IGameObjects::Get().IsInSelectedGroup(id, size) && size == 1;
}

void ObjectMan::NotifyAIPathingChanged(const RectF& area)
{
   WithContext("KVG::ObjectMan::NotifyAIPathingChanged", kFile, [&] {
      Vector<IComponent*> components;
      for (const auto& entry : database.GetMap(CID_AI))
         components.push_back(entry.second);
      // Works on the copied list, so the database map is not being iterated while components
      // re-plan.
      for (IComponent* component : components) {
         // A component without an engine object, or whose object is not registered with the
         // simulation, is passed over, as is a client ghost.
         const NetObject* object = component->GetNetObject();
         if (object && object->isProperlyAdded() && IsServerSide(component))
            IAIComponents::Get().RepathAroundRect(component, area);
      }
   });
}

} // namespace KVG
