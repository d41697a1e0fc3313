/*
 * Every message here is made by Make: it allocates, runs a small fill function on the new object
 * and hands the message over only when the fill succeeds. The helpers between Make and the public
 * factories cover the recurring shapes, such as one object, a list, two ids, or zone names
 * followed by objects. Factories with required arguments test them first, so most refusals cost no
 * allocation. Null is the one failure signal, and nothing is remembered from one call to the next.
 */
#include "Game/Message/ms_msgbuilder.h"

#include <memory>

#include "Game/Message/ms_cmdmsgs.h"
#include "Game/Message/ms_gameobjmsg.h"
#include "Game/Message/ms_taskmsgs.h"
#include "Game/Message/ms_timermsg.h"
#include "Game/Message/ms_toolmsgs.h"
#include "Game/World/Object/go_gameobj.h"
#include "Game/World/Object/go_gameobjlist.h"
#include "Game/World/ObjectSystem/os_objectman.h"
#include "engine/core/memory.h"
#include "engine/sim/simBase.h"

namespace KVG {

namespace {

// A message made and filled in one go: null when it cannot be allocated or filling it fails.
// The caller only learns that there is no message, so nothing is reported.
template <typename Msg, typename Fill, typename... Args> Msg* Make(Fill fill, Args... args)
{
   // The try spans the constructor and the fill, so whatever either throws ends as null. The
   // unique_ptr deletes a half-filled message on the way out.
   try {
      // Plain deletion fits here because the message holds no reference yet; decRef would have
      // nothing to give back.
      std::unique_ptr<Msg> message(hwNewNothrow Msg(args...));
      // Allocation is tested first, so a fill can rely on getting a real message.
      if (!message || !fill(*message))
         return nullptr;
      return message.release();
   } catch (...) {
      return nullptr;
   }
}

template <typename Msg> Msg* WithObject(KVGameObj* object)
{
   if (!object)
      return nullptr;
   // Capturing by reference works because Make runs the fill before it returns and keeps no copy
   // of it.
   return Make<Msg>([&](Msg& message) {
      message.SetFirstObject(object);
      return true;
   });
}

template <typename Msg> Msg* WithList(const KVGameObjList* list)
{
   if (!list)
      return nullptr;
   return Make<Msg>([&](Msg& message) {
      message.CopyObjects(list);
      return true;
   });
}

// The ids go in as given, without a lookup, and their order is the order of the message's list.
// Equal ids collapse: (7, 7) leaves the single entry 7.
template <typename Msg> Msg* WithPair(S32 first, S32 second)
{
   return Make<Msg>([&](Msg& message) {
      message.AddObjectId(first);
      message.AddObjectId(second);
      return true;
   });
}

// The sign is tested before the cast, so zero and negative ids never reach the lookup.
const KVGameObjList* FindList(S32 id)
{
   return id > 0 ? Sim::findObject<KVGameObjList>(SimObjectId(id)) : nullptr;
}

// The head object followed by the other (a game object) or by every object of it (a list);
// false when the other is neither.
bool AddHeadAndOthers(KVGameObjMsg& message, S32 headId, S32 otherId)
{
   // The head goes in before the other is known to resolve. That is harmless: on false, Make
   // deletes the whole message.
   message.AddObjectId(headId);
   if (KVGameObjList::ResolveGameObject(otherId)) {
      message.AddObjectId(otherId);
      return true;
   }
   // Repeats of the head vanish: head 12 with a list of 12, 31 and 32 gives 12, 31, 32.
   if (const KVGameObjList* list = FindList(otherId)) {
      message.AddObjectIds(list);
      return true;
   }
   return false;
}

// The names in order, then the objects.
template <typename AddObjects>
KVGameObjZoneMsg* ZoneMsg(const char* const* zoneNames, U32 nameCount, AddObjects addObjects)
{
   // zoneNames must hold at least nameCount entries; the count is not checked here. With a count
   // of 0 the array is not read and the message carries objects only.
   return Make<KVGameObjZoneMsg>([&](KVGameObjZoneMsg& message) {
      for (U32 i = 0; i < nameCount; i++)
         message.AddZoneName(zoneNames[i]);
      addObjects(message);
      return true;
   });
}

// Both ends are included: with a highest id of 15, 0 and 15 pass while -1 and 16 are refused.
bool IsCommandId(S32 commandId)
{
   return commandId >= 0 && commandId <= KVRequestCmdMsg::kMaxCommandId;
}

// The part shared by both request factories. The target is left unset, since only the caller knows
// whether it is an object or a point.
KVRequestCmdMsg* MakeRequest(S32 commandId, const KVGameObjList* acting, bool respond, NetConnection* conn)
{
   if (!IsCommandId(commandId))
      return nullptr;
   return Make<KVRequestCmdMsg>([&](KVRequestCmdMsg& message) {
      message.SetCommand(commandId);
      message.CopyObjects(acting);
      message.SetRespond(respond);
      message.SetConnection(conn);
      return true;
   });
}

} // namespace

KVGameObjMsg* MsgBuilder::BuildCreateMsg(KVGameObj* object) const
{
   return WithObject<KVGameObjCreateMsg>(object);
}

KVGameObjMsg* MsgBuilder::BuildCreateMsg(const KVGameObjList* list) const
{
   return WithList<KVGameObjCreateMsg>(list);
}

KVGameObjMsg* MsgBuilder::BuildDestroyMsg(KVGameObj* object) const
{
   return WithObject<KVGameObjDestroyMsg>(object);
}

KVGameObjMsg* MsgBuilder::BuildDestroyMsg(const KVGameObjList* list) const
{
   return WithList<KVGameObjDestroyMsg>(list);
}

KVGameObjMsg* MsgBuilder::BuildSelectMsg(const KVGameObjList* list) const
{
   return WithList<KVGameObjSelectMsg>(list);
}

KVGameObjMsg* MsgBuilder::BuildUnselectMsg(const KVGameObjList* list) const
{
   return WithList<KVGameObjUnselectMsg>(list);
}

KVGameObjMsg* MsgBuilder::BuildZoneMsg(const char* const* zoneNames, U32 nameCount, KVGameObj* object) const
{
   // Tested here because ZoneMsg sees only a callback and cannot tell that the object is missing.
   if (!object)
      return nullptr;
   return ZoneMsg(zoneNames, nameCount, [&](KVGameObjZoneMsg& message) { message.SetFirstObject(object); });
}

KVGameObjMsg* MsgBuilder::BuildZoneMsg(const char* const* zoneNames, U32 nameCount,
                                       const KVGameObjList* list) const
{
   if (!list)
      return nullptr;
   return ZoneMsg(zoneNames, nameCount, [&](KVGameObjZoneMsg& message) { message.CopyObjects(list); });
}

KVGameObjMsg* MsgBuilder::BuildEmployMsg(KVGameObj* first, KVGameObj* second) const
{
   // Both pointers must be tested before getId is called on them below.
   if (!first || !second)
      return nullptr;
   // The order is turned round: first with id 5 and second with id 9 give the list (9, 5). Code
   // reading the list by position depends on this.
   return WithPair<KVGameObjEmployMsg>(S32(second->getId()), S32(first->getId()));
}

KVGameObjMsg* MsgBuilder::BuildQuitMsg(KVGameObj* first, KVGameObj* second) const
{
   if (!first || !second)
      return nullptr;
   return WithPair<KVGameObjQuitMsg>(S32(second->getId()), S32(first->getId()));
}

// Unlike the employ and quit factories this takes bare ids, keeps their order and resolves
// neither, so an id that names nothing still gives a message.
KVGameObjMsg* MsgBuilder::BuildMoveMsg(S32 firstId, S32 secondId) const
{
   return WithPair<KVGameObjMoveMsg>(firstId, secondId);
}

KVGameObjMsg* MsgBuilder::BuildReformMsg(S32 firstId, S32 secondId) const
{
   return WithPair<KVGameObjReformMsg>(firstId, secondId);
}

KVGameObjMsg* MsgBuilder::BuildPropActionMsg(bool pickup, S32 propId, S32 actorOrListId) const
{
   const ObjectMan* manager = ObjectMan::GetInstance();
   // The tests run from left to right: the id is known to be positive before the cast, and the
   // manager to exist before it is asked. Without a manager no prop action can be built.
   if (propId <= 0 || !manager || !manager->IsProp(SimObjectId(propId)))
      return nullptr;
   // pickup is passed on to the message's constructor, not set by the fill. BuildFromArgs gives
   // true for MSG_KVGOBJPICKUP and false for MSG_KVGOBJQUICKJOB.
   return Make<KVGameObjPropActionMsg>(
      [&](KVGameObjPropActionMsg& message) { return AddHeadAndOthers(message, propId, actorOrListId); },
      pickup);
}

KVGameObjMsg* MsgBuilder::BuildRepairMsg(S32 targetId, S32 repairerOrListId) const
{
   // The target needs its own test, because AddHeadAndOthers looks up only the other id.
   if (!KVGameObjList::ResolveGameObject(targetId))
      return nullptr;
   return Make<KVGameObjRepairMsg>(
      [&](KVGameObjRepairMsg& message) { return AddHeadAndOthers(message, targetId, repairerOrListId); });
}

KVMsg* MsgBuilder::BuildTaskActiveMsg(const char* taskName, bool active) const
{
   if (!taskName || !*taskName)
      return nullptr;
   return Make<KVTaskActiveMsg>([&](KVTaskActiveMsg& message) {
      message.SetTaskName(taskName);
      message.SetActive(active);
      return true;
   });
}

KVMsg* MsgBuilder::BuildTaskDlgMsg(const TaskDlgFields* dialog, S32 objectId) const
{
   if (!dialog)
      return nullptr;
   return Make<KVTaskDlgMsg>([&](KVTaskDlgMsg& message) {
      message.SetDialogData(*dialog);
      // An id that resolves to nothing does not stop the build, in contrast to the repair target.
      message.SetObject(KVGameObjList::ResolveGameObject(objectId));
      return true;
   });
}

KVGameObjMsg* MsgBuilder::BuildDialogDoneMsg(S32 objectId, S32 value) const
{
   return Make<KVDialogDoneMsg>([&](KVDialogDoneMsg& message) {
      message.AddObjectId(objectId);
      message.SetValue(value);
      return true;
   });
}

KVRequestCmdMsg* MsgBuilder::BuildRequestCmdMsgForObject(S32 commandId, KVGameObj* target,
                                                         const KVGameObjList* acting, bool respond,
                                                         NetConnection* conn) const
{
   KVRequestCmdMsg* message = MakeRequest(commandId, acting, respond, conn);
   // Null means that the command id was refused or the message could not be made. A null target is
   // passed on all the same.
   if (message)
      message->SetTargetObject(target);
   return message;
}

KVRequestCmdMsg* MsgBuilder::BuildRequestCmdMsgForPoint(S32 commandId, const Point3F* target,
                                                        const KVGameObjList* acting, bool respond,
                                                        NetConnection* conn) const
{
   KVRequestCmdMsg* message = MakeRequest(commandId, acting, respond, conn);
   if (message)
      message->SetTargetPoint(target);
   return message;
}

KVMsg* MsgBuilder::BuildXpBuyMsg(const char* itemName) const
{
   if (!itemName || !*itemName)
      return nullptr;
   return Make<KVXpBuyMsg>([&](KVXpBuyMsg& message) {
      // The string table's copy outlives the caller's text, which may be a short-lived script
      // argument.
      message.SetItemName(StringTable->insert(itemName));
      return true;
   });
}

KVMsg* MsgBuilder::BuildToolUseMsg(S32 toolId, S32 firstObjectId, S32 secondObjectId) const
{
   return Make<KVToolUseMsg>([&](KVToolUseMsg& message) {
      message.SetToolId(toolId);
      message.SetFirstObject(SimObjectId(firstObjectId));
      message.SetSecondObject(SimObjectId(secondObjectId));
      return true;
   });
}

KVMsg* MsgBuilder::BuildToolPurchaseMsg(S32 toolId) const
{
   return Make<KVToolPurchaseMsg>([&](KVToolPurchaseMsg& message) {
      message.SetToolId(toolId);
      return true;
   });
}

KVMsg* MsgBuilder::BuildTimerFireMsg(StringTableEntry timerName) const
{
   return Make<KVTimerFireMsg>([&](KVTimerFireMsg& message) {
      // The name is stored as it comes, so the caller must have put it in the string table
      // already, as BuildFromArgs does.
      message.SetTimerName(timerName);
      return true;
   });
}

} // namespace KVG
