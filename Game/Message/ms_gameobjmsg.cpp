/*
 * Carries lists of game objects across a connection and describes them to script callbacks. The
 * constructor registers a list, builders fill it through the Insert and Add methods, pack writes
 * references for the connection, and unpack refills the list with the receiver's own ids. The list
 * pointer goes null when a script deletes the list, so methods test it before use. Most subclasses
 * only choose a type; the team change and zone messages add argument words after the list id.
 */
#include "Game/Message/ms_gameobjmsg.h"

#include "Game/Message/ms_msgsys.h"
#include "Game/Message/ms_objref.h"
#include "Game/World/Object/go_gameobj.h"
#include "Game/World/Object/go_gameobjlist.h"
#include "engine/core/bitStream.h"
#include "engine/core/memory.h"
#include "engine/net/netConnection.h"

namespace KVG {

//------------------------------------------------------------------------------------------
// Object message

KVGameObjMsg::KVGameObjMsg(S32 messageType) : KVMsg(messageType)
{
   // Registered so that scripts can be handed its id. A script may delete it; the message
   // then has no list.
   KVGameObjList* made = hwNewNothrow KVGameObjList;
   // An object that failed to register is freed with plain delete, while a registered one must go
   // through deleteObject, as in the destructor. A failed allocation also reaches the delete,
   // which does nothing on null.
   if (made && made->registerObject())
      list.reset(made);
   else
      delete made;
}

KVGameObjMsg::~KVGameObjMsg()
{
   // Null here means that a script has already deleted the list, so it is not deleted twice.
   if (KVGameObjList* held = list.getObject())
      held->deleteObject();
}

KVGameObj* KVGameObjMsg::GetObjectAt(U32 index) const
{
   KVGameObj* object = nullptr;
   return list && list->GetObjectAt(index, object) ? object : nullptr;
}

U32 KVGameObjMsg::GetObjectCount() const
{
   return list ? list->GetSize() : 0;
}

void KVGameObjMsg::InsertObjectId(S32 id, U32 index)
{
   if (list)
      list->InsertIdAt(id, index);
}

void KVGameObjMsg::SetFirstObject(KVGameObj* object)
{
   // Call this before adding other ids: an id the list already holds is not moved to the front.
   if (object)
      InsertObjectId(S32(object->getId()), 0);
}

void KVGameObjMsg::AddObjectId(S32 id)
{
   if (list)
      list->AddId(id);
}

void KVGameObjMsg::AddObjectIds(const KVGameObjList* other)
{
   if (!other)
      return;
   for (S32 id : other->GetIds())
      AddObjectId(id);
}

void KVGameObjMsg::CopyObjects(const KVGameObjList* other)
{
   if (!other || !list)
      return;
   list->Clear();
   AddObjectIds(other);
}

void KVGameObjMsg::pack(NetConnection* conn, BitStream* stream)
{
   Parent::pack(conn, stream);
   // A missing list counts as 0, so the loop below, which uses the list without a test, runs only
   // when there is one.
   const S32 count = S32(GetObjectCount());
   stream->write(count);
   for (S32 i = 0; i < count; i++)
      WriteObjectRef(conn, stream, SimObjectId(list.getObject()->GetIds()[i]));
}

void KVGameObjMsg::unpack(NetConnection* conn, BitStream* stream)
{
   Parent::unpack(conn, stream);
   S32 count = 0;
   // When ReadCount refuses the count, no references are read and the list stays as it was.
   if (!ReadCount(stream, 32, count))
      return;
   for (S32 i = 0; i < count; i++) {
      // The reference is read whether or not it resolves, which keeps the stream in step; the cast
      // then drops nulls and objects of other classes. If the second of three does not resolve,
      // the list gets the first and third.
      if (KVGameObj* object = dynamic_cast<KVGameObj*>(ReadObjectRef(conn, stream)))
         AddObjectId(S32(object->getId()));
   }
}

void KVGameObjMsg::AppendArgs(CharStream& text)
{
   // A 0 stands in for a deleted list, so the words that subclasses append keep their positions.
   AppendArgWord(text, list ? S32(list.getObject()->getId()) : 0);
}

//------------------------------------------------------------------------------------------
// Classes that add nothing

KVGameObjSelectMsg::KVGameObjSelectMsg() : KVGameObjMsg(MSG_KVGOBJSELECT)
{
   setGuaranteeType(Guaranteed);
}

KVGameObjUnselectMsg::KVGameObjUnselectMsg() : KVGameObjMsg(MSG_KVGOBJUNSELECT)
{
   setGuaranteeType(Guaranteed);
}

KVGameObjCreateMsg::KVGameObjCreateMsg() : KVGameObjMsg(MSG_KVGOBJCREATE)
{
   setGuaranteeType(Guaranteed);
}

KVGameObjEmployMsg::KVGameObjEmployMsg() : KVGameObjMsg(MSG_KVGOBJEMPLOY)
{
   setGuaranteeType(Guaranteed);
}

KVGameObjMoveMsg::KVGameObjMoveMsg() : KVGameObjMsg(MSG_KVGOBJMOVE)
{
   setGuaranteeType(Guaranteed);
}

KVGameObjDestroyMsg::KVGameObjDestroyMsg() : KVGameObjMsg(MSG_KVGOBJDESTROY)
{
   setGuaranteeType(Guaranteed);
}

KVGameObjQuitMsg::KVGameObjQuitMsg() : KVGameObjMsg(MSG_KVGOBJQUIT)
{
   setGuaranteeType(Guaranteed);
}

KVGameObjPropActionMsg::KVGameObjPropActionMsg(bool pickup)
   : KVGameObjMsg(pickup ? MSG_KVGOBJPICKUP : MSG_KVGOBJQUICKJOB)
{
   setGuaranteeType(Guaranteed);
}

KVGameObjRepairMsg::KVGameObjRepairMsg() : KVGameObjMsg(MSG_KVGOBJREPAIR)
{
   setGuaranteeType(Guaranteed);
}

KVGameObjReformMsg::KVGameObjReformMsg() : KVGameObjMsg(MSG_KVGOBJREFORM)
{
   setGuaranteeType(Guaranteed);
}

//------------------------------------------------------------------------------------------
// Team change

KVGameObjTeamChangeMsg::KVGameObjTeamChangeMsg() : KVGameObjMsg(MSG_KVGOBJTEAMCHANGE)
{
   setGuaranteeType(Guaranteed);
}

void KVGameObjTeamChangeMsg::Raise(KVGameObj* object, S32 previousTeam)
{
   if (!object)
      return;
   KVGameObjTeamChangeMsg* message = hwNewNothrow KVGameObjTeamChangeMsg;
   if (!message)
      return;
   message->SetPreviousTeam(previousTeam);
   message->SetFirstObject(object);
   // The new team is read from the object, so the caller must change the team first and pass the
   // old value in.
   message->SetNewTeam(object->GetTeam());
   // Handlers run inside this call, so every field is filled in before it.
   KVMsgRouter::Get().SendMsg(message, MRT_LOCAL);
}

void KVGameObjTeamChangeMsg::AppendArgs(CharStream& text)
{
   // For list 1500 and a change from team 1 to team 2, the text becomes "1500 1 2".
   Parent::AppendArgs(text);
   AppendArgWord(text, previousTeam);
   AppendArgWord(text, newTeam);
}

//------------------------------------------------------------------------------------------
// Zones

KVGameObjZoneMsg::KVGameObjZoneMsg() : KVGameObjMsg(MSG_KVGOBJZONE)
{
   setGuaranteeType(Guaranteed);
}

KVGameObjZoneMsg::~KVGameObjZoneMsg()
{
   ReleaseNames();
}

void KVGameObjZoneMsg::ReleaseNames()
{
   // Each handle stands for one string table reference, so all are released before the vector
   // forgets them.
   for (NetStringHandle& name : zoneNames)
      NetStringTable::releaseHandle(name);
   zoneNames.clear();
}

void KVGameObjZoneMsg::AddZoneName(const char* name)
{
   NetStringHandle handle;
   NetStringTable::addHandle(handle, name);
   zoneNames.push_back(handle);
}

const char* KVGameObjZoneMsg::GetZoneName(U32 index) const
{
   return index < zoneNames.size() ? zoneNames[index].getString() : "";
}

void KVGameObjZoneMsg::pack(NetConnection* conn, BitStream* stream)
{
   Parent::pack(conn, stream);
   // writeFlag returns the value it wrote, so a message without names costs one bit and sends no
   // count.
   if (!stream->writeFlag(!zoneNames.empty()))
      return;
   stream->write(S32(zoneNames.size()));
   for (const NetStringHandle& name : zoneNames)
      conn->packStringHandle(stream, name);
}

void KVGameObjZoneMsg::unpack(NetConnection* conn, BitStream* stream)
{
   Parent::unpack(conn, stream);
   // Names already held are released before the flag is read, so unpacking into a used message
   // neither leaks references nor keeps old names when none arrive.
   ReleaseNames();
   if (!stream->readFlag())
      return;
   S32 count = 0;
   // A refused count leaves the message without names, but the objects read by the parent stay.
   if (!ReadCount(stream, 1, count))
      return;
   for (S32 i = 0; i < count; i++)
      zoneNames.push_back(conn->unpackStringHandle(stream));
}

void KVGameObjZoneMsg::AppendArgs(CharStream& text)
{
   Parent::AppendArgs(text);
   // The count tells the callback how many name words follow: list 1500 with zones "north" and
   // "ford" gives "1500 2 north ford".
   AppendArgWord(text, S32(zoneNames.size()));
   for (const NetStringHandle& name : zoneNames)
      AppendArgWord(text, name.getString());
}

IMPLEMENT_CO_CLIENTEVENT(KVGameObjSelectMsg);
IMPLEMENT_CO_CLIENTEVENT(KVGameObjUnselectMsg);
IMPLEMENT_CO_CLIENTEVENT(KVGameObjCreateMsg);
IMPLEMENT_CO_CLIENTEVENT(KVGameObjZoneMsg);
IMPLEMENT_CO_SERVEREVENT(KVGameObjEmployMsg);
IMPLEMENT_CO_SERVEREVENT(KVGameObjMoveMsg);
IMPLEMENT_CO_SERVEREVENT(KVGameObjDestroyMsg);
IMPLEMENT_CO_SERVEREVENT(KVGameObjQuitMsg);
IMPLEMENT_CO_SERVEREVENT(KVGameObjPropActionMsg);
IMPLEMENT_CO_SERVEREVENT(KVGameObjRepairMsg);
IMPLEMENT_CO_SERVEREVENT(KVGameObjReformMsg);
IMPLEMENT_CO_SERVEREVENT(KVGameObjTeamChangeMsg);

} // namespace KVG
