// MsgBuilder::BuildFromArgs: the script arguments of each message type.

#include "Game/Message/ms_cmdmsgs.h"
#include "Game/Message/ms_msgbuilder.h"
#include "Game/World/Object/go_gameobj.h"
#include "Game/World/Object/go_gameobjlist.h"
#include "engine/core/stringFunctions.h"
#include "engine/net/netConnection.h"
#include "engine/sim/simBase.h"

namespace KVG {

namespace {

// Takes numeric ids only. Text without a leading number reads as 0, so an object's name finds
// nothing here.
SimObject* FindById(const char* text)
{
   const S32 id = dAtoi(text);
   return id > 0 ? Sim::findObject(SimObjectId(id)) : nullptr;
}

KVGameObj* GameObjectById(const char* text)
{
   return KVGameObjList::ResolveGameObject(dAtoi(text));
}

KVGameObjList* ListById(const char* text)
{
   // The cast turns both an unknown id and an object of another class into null, which the list
   // factories answer with a null message.
   return dynamic_cast<KVGameObjList*>(FindById(text));
}

// Both bounds are included.
bool ArgCountIn(S32 argc, S32 least, S32 most)
{
   return argc >= least && argc <= most;
}

// The object or list the argument names; the factory of whichever it is.
template <typename ForObject, typename ForList>
KVMsg* ObjectOrList(SimObject* found, ForObject forObject, ForList forList)
{
   // A null found fails both casts and ends in null, so callers may pass a lookup's result
   // straight in.
   if (KVGameObj* object = dynamic_cast<KVGameObj*>(found))
      return forObject(object);
   if (KVGameObjList* list = dynamic_cast<KVGameObjList*>(found))
      return forList(list);
   return nullptr;
}

// Reads five texts in the order command, target, acting list, respond flag, connection. The caller
// must have checked that there are five.
KVMsg* RequestFromArgs(const MsgBuilder& builder, const char* const* argv)
{
   KVGameObjList* acting = Sim::findObject<KVGameObjList>(argv[2]);
   NetConnection* conn = Sim::findObject<NetConnection>(argv[4]);
   // The acting list and the connection are required, whereas a target that cannot be read still
   // gives a request.
   if (!acting || !conn)
      return nullptr;
   const S32 command = dAtoi(argv[0]);
   const bool respond = dAtob(argv[3]);
   // An object is tried first; only text that names no game object is read as a point.
   if (KVGameObj* target = KVGameObjList::FindGameObject(argv[1]))
      return builder.BuildRequestCmdMsgForObject(command, target, acting, respond, conn);
   Point3F point;
   // All three numbers are needed: "10 20.5 3" scans three and becomes a point, while "10 20"
   // scans two and gives a request without a target.
   const bool isPoint = dSscanf(argv[1], "%f %f %f", &point.x, &point.y, &point.z) == 3;
   return builder.BuildRequestCmdMsgForPoint(command, isPoint ? &point : nullptr, acting, respond, conn);
}

} // namespace

// Each case checks its argument count before it reads argv, since the console limits allow for the
// longest message and not for this one. Whether the values make sense is mostly left to the
// factories.
KVMsg* MsgBuilder::BuildFromArgs(S32 messageType, S32 argc, const char* const* argv) const
{
   // A null argv is accepted with a count of 0, because no case below takes fewer than one
   // argument and so none reads it.
   if (argc < 0 || (argc > 0 && !argv))
      return nullptr;
   switch (messageType) {
   case MSG_KVGOBJSELECT:
   case MSG_KVGOBJUNSELECT: {
      if (argc != 1)
         return nullptr;
      const KVGameObjList* list = ListById(argv[0]);
      return messageType == MSG_KVGOBJSELECT ? BuildSelectMsg(list) : BuildUnselectMsg(list);
   }
   case MSG_KVGOBJCREATE:
      if (argc != 1)
         return nullptr;
      return ObjectOrList(
         FindById(argv[0]), [&](KVGameObj* object) { return BuildCreateMsg(object); },
         [&](KVGameObjList* list) { return BuildCreateMsg(list); });
   case MSG_KVGOBJZONE:
      // One object or list and one to four zone names. The object comes first in script but last
      // in the factory: with argc 4, argv[0] is the object and the 3 names start at argv + 1.
      if (!ArgCountIn(argc, 2, 5))
         return nullptr;
      return ObjectOrList(
         FindById(argv[0]), [&](KVGameObj* object) { return BuildZoneMsg(argv + 1, U32(argc - 1), object); },
         [&](KVGameObjList* list) { return BuildZoneMsg(argv + 1, U32(argc - 1), list); });
   case MSG_KVGOBJEMPLOY:
   case MSG_KVGOBJQUIT: {
      if (argc != 2)
         return nullptr;
      // Failed lookups are not tested here; the factories refuse a null on either side.
      KVGameObj* first = GameObjectById(argv[0]);
      KVGameObj* second = GameObjectById(argv[1]);
      return messageType == MSG_KVGOBJEMPLOY ? BuildEmployMsg(first, second) : BuildQuitMsg(first, second);
   }
   case MSG_KVGOBJMOVE:
   case MSG_KVGOBJREFORM:
      if (argc != 2)
         return nullptr;
      // The numbers go on unresolved, so text that is not a number arrives in the message as id 0.
      return messageType == MSG_KVGOBJMOVE ? BuildMoveMsg(dAtoi(argv[0]), dAtoi(argv[1]))
                                           : BuildReformMsg(dAtoi(argv[0]), dAtoi(argv[1]));
   case MSG_KVGOBJDESTROY:
      if (argc != 1)
         return nullptr;
      // The general lookup: names and paths as well as ids.
      return ObjectOrList(
         Sim::findObject(argv[0]), [&](KVGameObj* object) { return BuildDestroyMsg(object); },
         [&](KVGameObjList* list) { return BuildDestroyMsg(list); });
   case MSG_KVGOBJPICKUP:
   case MSG_KVGOBJQUICKJOB:
      if (argc != 2)
         return nullptr;
      return BuildPropActionMsg(messageType == MSG_KVGOBJPICKUP, dAtoi(argv[0]), dAtoi(argv[1]));
   case MSG_KVGOBJREPAIR:
      if (argc != 2)
         return nullptr;
      return BuildRepairMsg(dAtoi(argv[0]), dAtoi(argv[1]));
   case MSG_TASKACTIVE:
      if (argc != 2)
         return nullptr;
      return BuildTaskActiveMsg(argv[0], dAtob(argv[1]));
   case MSG_DIALOGDONE:
      if (argc != 2)
         return nullptr;
      return BuildDialogDoneMsg(dAtoi(argv[0]), dAtoi(argv[1]));
   case MSG_CMDREQUEST:
      if (argc != 5)
         return nullptr;
      return RequestFromArgs(*this, argv);
   case MSG_XPBUY:
      if (argc != 1)
         return nullptr;
      return BuildXpBuyMsg(argv[0]);
   case MSG_TOOLUSE:
      if (!ArgCountIn(argc, 2, 3))
         return nullptr;
      // The second object is optional, and id 0 stands for its absence.
      return BuildToolUseMsg(dAtoi(argv[0]), dAtoi(argv[1]), argc == 3 ? dAtoi(argv[2]) : 0);
   case MSG_TOOLPURCHASE:
      if (argc != 1)
         return nullptr;
      return BuildToolPurchaseMsg(dAtoi(argv[0]));
   case MSG_TIMERFIRE:
      if (argc != 1)
         return nullptr;
      // The factory expects a string table entry, and the argument text need not live as long as
      // the message.
      return BuildTimerFireMsg(StringTable->insert(argv[0]));
   default:
      // Combat messages, fades, actions, team changes and command answers are raised by the
      // game alone; a task dialog from script needs the task system's dialog data.
      return nullptr;
   }
}

} // namespace KVG
