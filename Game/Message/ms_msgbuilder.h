#pragma once
// MsgBuilder: the factory of game messages, one operation per class, and one that builds a
// message of a given type from script argument texts. The router owns the one builder.
//
// Every factory answers a new message holding no reference, or null (a required argument is
// null, empty or does not resolve); the caller posts or sends it, or deletes it. An id
// already in a message's object list is not inserted again, so one object passed twice
// gives one entry.

#include "engine/core/mPoint.h"
#include "engine/core/stringTable.h"
#include "engine/core/types.h"

class NetConnection;

namespace KVG {

class KVGameObj;
class KVGameObjList;
class KVMsg;
class KVGameObjMsg;
class KVRequestCmdMsg;
struct TaskDlgFields;

class MsgBuilder
{
public:
   MsgBuilder() = default;
   virtual ~MsgBuilder() = default;

   KVGameObjMsg* BuildCreateMsg(KVGameObj* object) const;
   KVGameObjMsg* BuildCreateMsg(const KVGameObjList* list) const;
   KVGameObjMsg* BuildDestroyMsg(KVGameObj* object) const;
   KVGameObjMsg* BuildDestroyMsg(const KVGameObjList* list) const;
   KVGameObjMsg* BuildSelectMsg(const KVGameObjList* list) const;
   KVGameObjMsg* BuildUnselectMsg(const KVGameObjList* list) const;
   // Up to four zone names, each added in order, then the object or the list.
   KVGameObjMsg* BuildZoneMsg(const char* const* zoneNames, U32 nameCount, KVGameObj* object) const;
   KVGameObjMsg* BuildZoneMsg(const char* const* zoneNames, U32 nameCount, const KVGameObjList* list) const;
   // List (second, first).
   KVGameObjMsg* BuildEmployMsg(KVGameObj* first, KVGameObj* second) const;
   KVGameObjMsg* BuildQuitMsg(KVGameObj* first, KVGameObj* second) const;
   // List (first, second).
   KVGameObjMsg* BuildMoveMsg(S32 firstId, S32 secondId) const;
   KVGameObjMsg* BuildReformMsg(S32 firstId, S32 secondId) const;
   // The prop must have a prop component; the actor is a game object or a list of them: the
   // list is (prop, actor) or the prop and then the list's objects.
   KVGameObjMsg* BuildPropActionMsg(bool pickup, S32 propId, S32 actorOrListId) const;
   // The target is a game object; the repairer a game object or a list, as above.
   KVGameObjMsg* BuildRepairMsg(S32 targetId, S32 repairerOrListId) const;
   KVMsg* BuildTaskActiveMsg(const char* taskName, bool active) const;
   // The dialog's fields are copied; the object is kept when the id names a game object.
   KVMsg* BuildTaskDlgMsg(const TaskDlgFields* dialog, S32 objectId) const;
   KVGameObjMsg* BuildDialogDoneMsg(S32 objectId, S32 value) const;
   // Command ids outside 0..15 do not fit the message and build nothing. A null target gives
   // a request without target.
   KVRequestCmdMsg* BuildRequestCmdMsgForObject(S32 commandId, KVGameObj* target, const KVGameObjList* acting,
                                                bool respond, NetConnection* conn) const;
   KVRequestCmdMsg* BuildRequestCmdMsgForPoint(S32 commandId, const Point3F* target,
                                               const KVGameObjList* acting, bool respond,
                                               NetConnection* conn) const;
   KVMsg* BuildXpBuyMsg(const char* itemName) const;
   KVMsg* BuildToolUseMsg(S32 toolId, S32 firstObjectId, S32 secondObjectId) const;
   KVMsg* BuildToolPurchaseMsg(S32 toolId) const;
   KVMsg* BuildTimerFireMsg(StringTableEntry timerName) const;

   // A message of the type from script arguments (the message's own arguments, without the
   // type and route); null for a wrong argument count, arguments that do not resolve, and
   // the types that build nothing from script.
   KVMsg* BuildFromArgs(S32 messageType, S32 argc, const char* const* argv) const;
};

} // namespace KVG
