// The AI's orders: the move and attack handlers and the orders script gives.

#include "Game/AI/Commands/AI_Commands.h"

#include "Game/AI/AI_Flock.h"
#include "Game/AI/AI_Manager.h"
#include "Game/AI/State/AI_Structures.h"
#include "Game/Components/com_ccmpcharacter.h"
#include "Game/Components/com_ccmpprop.h"
#include "Game/Components/com_icmpai.h"
#include "Game/Components/com_icmpbuilding.h"
#include "Game/Components/com_icmpcharacter.h"
#include "Game/Utilities/exception.h"
#include "Game/World/Command/cs_cmdconstants.h"
#include "Game/World/Command/cs_cmdinterpreter.h"
#include "Game/World/Command/cs_cmdmanager.h"
#include "Game/World/Command/cs_cmdstatedata.h"
#include "Game/World/Command/cs_cmdstatetracker.h"
#include "Game/World/Object/go_gameobj.h"
#include "Game/World/Object/go_gameobjdata.h"
#include "Game/World/Object/go_gameobjlist.h"
#include "Game/World/Object/go_linkobject.h"
#include "Game/World/ObjectSystem/os_objectman.h"
#include "engine/console/console.h"

namespace KVG {

namespace {

// Turns player and script orders into named actions that AI components perform. The two command
// handlers read a CmdStateData, while the other orders take object ids. Both kinds check their
// objects, pack a point and a target id into AIParams and hand them to Perform for each piece. A
// plain move is the exception: the whole selection goes to AI_Flock::GroupMove at once. Objects
// are looked up by id, and a 0 in a selection marks an entry whose object could not be fetched.
const char* const kFile = "AI_Commands";

// Null covers a missing object manager, id 0, a missing component and a component that is not a T,
// so callers need one test. T has to match interfaceId, because a mismatch looks just like an
// absent component.
template <class T> T* InterfaceOf(SimObjectId id, S32 interfaceId)
{
   const ObjectMan* const manager = ObjectMan::GetInstance();
   return manager && id ? dynamic_cast<T*>(manager->FindInterface(id, interfaceId)) : nullptr;
}

// A building's door point; false for an object without a building component.
bool DoorPoint(const KVGameObj& object, Point2F& out)
{
   const ICmpBuilding* const building = InterfaceOf<ICmpBuilding>(object.getId(), IID_BUILDING);
   if (!building)
      return false;
   // Only x and y are kept, since the actions are aimed at a point on the ground plane.
   const Point3F door = building->GetDoorPosition();
   out = Point2F(door.x, door.y);
   return true;
}

// A target of 0 means the action is aimed at the point alone, as for a move to a location or for
// dynamite.
AIParams Params(const Point2F& point, S32 target)
{
   AIParams params;
   params.x = point.x;
   params.y = point.y;
   params.target = target;
   return params;
}

Point2F PositionOf(const KVGameObj& object)
{
   const Point3F p = object.getPosition();
   return Point2F(p.x, p.y);
}

// Whether the object's AI took the action; false without an AI.
bool Perform(SimObjectId id, const char* action, const AIParams* params)
{
   ICmpAI* const ai = AIComponentOf(id);
   return ai && ai->PerformAction(action, params);
}

// An entry that cannot be fetched becomes 0 instead of being dropped, so positions hold: three
// entries with the second gone give {a, 0, c}, and front() still speaks for the first entry. A
// null list gives an empty vector, because the loop tests the list before its size.
std::vector<S32> SelectionOf(const KVGameObjList* list)
{
   std::vector<S32> ids;
   for (U32 i = 0; list && i < list->GetSize(); ++i) {
      KVGameObj* object = nullptr;
      ids.push_back(list->GetObjectAt(i, object) && object ? S32(object->getId()) : 0);
   }
   return ids;
}

// A new chain made from the ordered piece's chain: its head's datablock, length and angle at
// the head's place; its head, or its last piece when the ordered one is no head. Null when
// it cannot be registered.
KVGameObj* NewChainLike(KVLinkObj& ordered)
{
   KVLinkObj* const first = ordered.GetFirstLink();
   if (!first)
      return nullptr;
   KVLinkObj* const made = new KVLinkObj;
   // The copied values are set before registerObject, so the piece already has its datablock and
   // place when it joins the simulation.
   made->setDataBlock(first->getDataBlock());
   made->loadLength = first->loadLength;
   made->adjustAngle = first->adjustAngle;
   made->setPosition(first->getPosition());
   // Until registration succeeds nothing else owns the new piece, so a failure has to delete it
   // here.
   if (!made->registerObject()) {
      delete made;
      return nullptr;
   }
   KVLinkObj* const target = ordered.IsChainHead() ? made : made->GetLastLink();
   // The start direction comes from the ordered piece, unlike the other values, which come from
   // the chain's head.
   target->linkStartDirection = ordered.linkStartDirection;
   Con::executef("UpdateObjectToPlace", S32(target->getId()));
   return target;
}

// The order every listed object gets when the first one does the work: build or repair.
bool OrderFirstAtDoor(SimObjectId buildingId, const std::vector<S32>& workers, const char* action,
                      bool newChain = false)
{
   // The building, its door and the list are checked before a new chain is made, so a refused
   // order creates none. True means the order was handed out; whether the AI accepted it is not
   // reported.
   KVGameObj* building = GameObjectFromId(buildingId);
   Point2F door;
   if (workers.empty() || !building || !DoorPoint(*building, door))
      return false;
   // newChain has an effect only on link pieces; an ordinary building is worked on as it stands.
   if (KVLinkObj* const piece = dynamic_cast<KVLinkObj*>(building); piece && newChain) {
      building = NewChainLike(*piece);
      if (!building)
         return false;
      DoorPoint(*building, door); // the new chain's own door, when it has one
   }
   if (!GameObjectFromId(SimObjectId(workers.front())))
      return false;
   // The id is read from the building pointer and not from buildingId, because the pointer may now
   // be the new chain's piece.
   const AIParams params = Params(door, S32(building->getId()));
   Perform(SimObjectId(workers.front()), action, &params);
   return true;
}

} // namespace

bool AICmd_Move(CmdStateData* record, NetConnection*)
{
   if (!record)
      throw Exception::Create("KVG::AICmd_Move", kFile, __LINE__, "Move Command Data is NULL.",
                              kInvalidArgument);
   if (record->GetCommand() != CSC_MOVE || !record->HasTarget())
      return false;
   Point2F point(0.0f, 0.0f);
   S32 targetId = 0;
   const char* action = "move";
   if (record->HasLocTarget()) {
      const Point3F* const location = record->GetLocTarget();
      if (location)
         point = Point2F(location->x, location->y);
   } else if (const KVGameObj* const target = record->GetObjTarget()) {
      // A building is approached at its door, anything else at its own position.
      if (!DoorPoint(*target, point))
         point = PositionOf(*target);
      targetId = S32(target->getId());
      const KVGameObjData* const data = target->GetGameObjData();
      // The target's data may replace the action: with "pickup" there, a move order onto the
      // object becomes a pickup order. A null or empty entry keeps "move".
      if (data && data->aicmd_tar && *data->aicmd_tar)
         action = data->aicmd_tar;
   }
   const std::vector<S32> selection = SelectionOf(record->GetSelection());
   // Wrapping in String compares the text; two char pointers would compare by address.
   if (String(action) != "move") {
      const AIParams params = Params(point, targetId);
      for (const S32 id : selection)
         Perform(SimObjectId(id), action, &params);
   } else {
      // The group gets one call with the full selection, including any zeros.
      AI_Flock::GroupMove(selection, point, targetId);
   }
   return true;
}

bool AICmd_Attack(CmdStateData* record, NetConnection*)
{
   if (!record)
      throw Exception::Create("KVG::AICmd_Attack", kFile, __LINE__, "Move Command Data is NULL.",
                              kInvalidArgument);
   if (record->GetCommand() != CSC_ATTACK)
      return false;
   KVGameObj* const target = record->GetObjTarget();
   // Targets that cannot be damaged or that belong to no team are refused before any attacker is
   // looked at.
   if (!target || !target->CanDamage() || target->GetTeam() == KVGameObj::OST_NONE)
      return false;
   // A character has to have a combat component to be attacked. Targets that are not characters,
   // such as buildings, pass this test.
   if (InterfaceOf<IComponent>(target->getId(), IID_CHARACTER) &&
       !InterfaceOf<IComponent>(target->getId(), IID_COMBAT))
      return false;
   const AIParams params = Params(PositionOf(*target), S32(target->getId()));
   const std::vector<S32> selection = SelectionOf(record->GetSelection());
   for (const S32 id : selection) {
      const KVGameObj* const attacker = GameObjectFromId(SimObjectId(id));
      // Each attacker is judged alone, so a mixed selection sends its fighters and leaves out
      // teammates of the target and pieces without combat.
      if (attacker && attacker->GetTeam() != target->GetTeam() &&
          InterfaceOf<IComponent>(SimObjectId(id), IID_COMBAT))
         Perform(SimObjectId(id), "attack", &params);
   }
   // The first listed piece speaks for the group and decides the answer. If it no longer exists
   // the result is false, even though later pieces may already have their orders.
   KVGameObj* const first = selection.empty() ? nullptr : GameObjectFromId(SimObjectId(selection.front()));
   if (!first)
      return false;
   first->PlayVocal("ATT");
   return true;
}

void RegisterAICommands()
{
   CmdManager::Get().RegisterCommandHandler(CSC_MOVE, &AICmd_Move);
   CmdManager::Get().RegisterCommandHandler(CSC_ATTACK, &AICmd_Attack);
}

bool AICmd_Build(SimObjectId building, const std::vector<S32>& workers, bool newChain)
{
   return OrderFirstAtDoor(building, workers, "build", newChain);
}

// newChain keeps its default of false, so a repair always works on the ordered piece itself.
bool AICmd_Repair(SimObjectId building, const std::vector<S32>& workers)
{
   return OrderFirstAtDoor(building, workers, "repair");
}

bool AICmd_Employ(SimObjectId buildingId, const std::vector<S32>& workers)
{
   const KVGameObj* const building = buildingId ? GameObjectFromId(buildingId) : nullptr;
   if (!building || workers.empty())
      return false;
   Point2F door(0.0f, 0.0f);
   DoorPoint(*building, door);
   const AIParams params = Params(door, S32(buildingId));
   bool any = false;
   for (const S32 id : workers) {
      ICmpCharacter* const character = InterfaceOf<ICmpCharacter>(SimObjectId(id), IID_CHARACTER);
      // The workers must already be assigned to this building; the order sends them there and does
      // not hire. Someone with another work id is skipped.
      if (!character || character->GetWorkId() != buildingId || !AIComponentOf(SimObjectId(id)))
         continue;
      // The action must not see the settler as employed there already.
      character->SetWork(0);
      // Perform stands before the "||" so that it runs for each worker; the other way round, the
      // first success would stop the rest from being ordered.
      any = Perform(SimObjectId(id), "employ", &params) || any;
      // The assignment comes back whatever the action answered, so a worker whose AI refuses still
      // belongs to the building.
      character->SetWork(buildingId);
   }
   return any;
}

bool AICmd_QuitJob(SimObjectId object)
{
   if (!object || !GameObjectFromId(object) || !AIComponentOf(object))
      return false;
   // Here the AI's own answer is returned, and the action gets no parameters.
   return Perform(object, "quitjob", nullptr);
}

bool AICmd_Pickup(SimObjectId objectId, const std::vector<S32>& collectors)
{
   const KVGameObj* const target = objectId ? GameObjectFromId(objectId) : nullptr;
   if (!target || collectors.empty())
      return false;
   const CCmpProp* const prop = InterfaceOf<CCmpProp>(objectId, IID_PROP);
   const bool jobProp = prop && prop->IsJobProp();
   const AIParams params = Params(PositionOf(*target), S32(objectId));
   bool any = false;
   for (const S32 id : collectors) {
      const CCmpCharacter* const character = InterfaceOf<CCmpCharacter>(SimObjectId(id), IID_CHARACTER);
      const bool hero = character && character->HasDataFlag(CCmpCharacterData::FlagIsHero);
      // A job prop is closed to fighters unless they carry the hero flag. Such a fighter triggers
      // the HUD message and is skipped, while the others listed are still sent.
      if (jobProp && InterfaceOf<IComponent>(SimObjectId(id), IID_COMBAT) && !hero) {
         Con::executef("SendCombatQuickJobErrorHudMessage");
         continue;
      }
      any = Perform(SimObjectId(id), "pickup", &params) || any;
   }
   return any;
}

bool AICmd_Dynamite(SimObjectId object, F32 x, F32 y)
{
   if (!object || !GameObjectFromId(object))
      return false;
   const AIParams params = Params(Point2F(x, y), 0);
   // The blast is aimed at the point, so no target id is given, and the AI's answer does not
   // change the result.
   Perform(object, "dynamite", &params);
   return true;
}

bool AICmd_FightFire(SimObjectId buildingId, const std::vector<S32>& workers)
{
   const KVGameObj* const building = GameObjectFromId(buildingId);
   Point2F door;
   if (workers.empty() || !building || !DoorPoint(*building, door))
      return false;
   const AIParams params = Params(door, S32(buildingId));
   for (const S32 id : workers) {
      // A 0 ends the order at that entry: {12, 0, 15} sends 12, never reaches 15 and answers
      // false.
      if (!id)
         return false;
      Perform(SimObjectId(id), "fightfire", &params);
   }
   return true;
}

bool AICmd_ReformDrunk(SimObjectId firstId, SimObjectId secondId)
{
   const KVGameObj* const first = firstId ? GameObjectFromId(firstId) : nullptr;
   const KVGameObj* const second = secondId ? GameObjectFromId(secondId) : nullptr;
   if (!first || !second)
      return false;
   // Each character receives the other's place and id: with first 40 and second 41, 41 performs
   // "reformdrunk" on 40, then 40 performs "reformself" with 41 as its target.
   const AIParams toFirst = Params(PositionOf(*first), S32(firstId));
   Perform(secondId, "reformdrunk", &toFirst);
   const AIParams toSecond = Params(PositionOf(*second), S32(secondId));
   Perform(firstId, "reformself", &toSecond);
   return true;
}

} // namespace KVG
