/*
 * Carries task state, task dialogs and dialog answers over a connection. Each pack writes its
 * parent's part first and the matching unpack reads the same fields in the same order, so a change
 * to one needs the same change in the other. A task dialog also resolves its object across both
 * ends of a local connection and counts its delivery attempts.
 */
#include "Game/Message/ms_taskmsgs.h"

#include "Game/Message/ms_objref.h"
#include "Game/World/Object/go_gameobj.h"
#include "engine/core/bitStream.h"
#include "engine/net/gameConnection.h"
#include "engine/net/netConnection.h"
#include "engine/sim/simBase.h"

namespace KVG {

//------------------------------------------------------------------------------------------
// Task active

KVTaskActiveMsg::KVTaskActiveMsg() : KVMsg(MSG_TASKACTIVE)
{
   setGuaranteeType(Guaranteed);
}

KVTaskActiveMsg::~KVTaskActiveMsg()
{
   NetStringTable::releaseHandle(taskName);
}

void KVTaskActiveMsg::SetTaskName(const char* name)
{
   NetStringHandle previous = taskName;
   // The old handle is released only after the new name is added, so setting the same name again
   // cannot drop its last reference in between.
   NetStringTable::addHandle(taskName, name);
   NetStringTable::releaseHandle(previous);
}

void KVTaskActiveMsg::pack(NetConnection* conn, BitStream* stream)
{
   Parent::pack(conn, stream);
   stream->writeFlag(active);
   conn->packStringHandle(stream, taskName);
}

void KVTaskActiveMsg::unpack(NetConnection* conn, BitStream* stream)
{
   Parent::unpack(conn, stream);
   active = stream->readFlag();
   // The held name is released before its handle is overwritten; the destructor releases whichever
   // one is held last.
   NetStringTable::releaseHandle(taskName);
   taskName = conn->unpackStringHandle(stream);
}

//------------------------------------------------------------------------------------------
// Task dialog fields

void TaskDlgFields::Pack(BitStream* stream) const
{
   for (S32 value : leading)
      stream->write(value);
   stream->write(S32(dialogKeys.size()));
   // A flag precedes each key, so two keys take a count, then flag, key, flag, key: 32 + 2 * 33 =
   // 98 bits.
   for (S32 key : dialogKeys) {
      stream->writeFlag(true);
      stream->write(key);
   }
   stream->writeFlag(onClickDlg);
   stream->write(acceptDlg);
   if (acceptDlg == 1) {
      stream->write(S32(acceptCosts.size()));
      for (const AcceptCost& cost : acceptCosts) {
         stream->writeFlag(true);
         stream->write(cost.resourceKind);
         stream->write(cost.amount);
      }
   }
   stream->write(dlgDataId);
   stream->write(image);
}

bool TaskDlgFields::Unpack(BitStream* stream)
{
   for (S32& value : leading)
      stream->read(&value);
   S32 count = 0;
   // An element may be just a clear flag, so 1 bit is the least it can take. Such an element is
   // skipped, and the list can end up shorter than the count.
   if (!ReadCount(stream, 1, count))
      return false;
   dialogKeys.clear();
   for (S32 i = 0; i < count; i++) {
      if (!stream->readFlag())
         continue;
      S32 key = 0;
      stream->read(&key);
      dialogKeys.push_back(key);
   }
   onClickDlg = stream->readFlag();
   stream->read(&acceptDlg);
   // Cleared before the test, so that costs from an earlier read do not remain when acceptDlg is
   // not 1.
   acceptCosts.clear();
   if (acceptDlg == 1) {
      // A refusal here comes after the earlier fields have been overwritten, so on false the
      // struct is only partly read and must not be used.
      if (!ReadCount(stream, 1, count))
         return false;
      for (S32 i = 0; i < count; i++) {
         if (!stream->readFlag())
            continue;
         AcceptCost cost;
         stream->read(&cost.resourceKind);
         stream->read(&cost.amount);
         acceptCosts.push_back(cost);
      }
   }
   stream->read(&dlgDataId);
   stream->read(&image);
   return true;
}

//------------------------------------------------------------------------------------------
// Task dialog

KVTaskDlgMsg::KVTaskDlgMsg() : KVGameObjMsg(MSG_TASKDLG)
{
   setGuaranteeType(GuaranteedOrdered);
}

void KVTaskDlgMsg::SetObject(KVGameObj* object)
{
   // Null leaves the list and the stored id as they were.
   if (!object)
      return;
   SetFirstObject(object);
   if (!object->isGhost())
      storedObjectId = S32(object->getId());
}

KVGameObj* KVTaskDlgMsg::GetObject() const
{
   if (KVGameObj* first = GetObjectAt(0))
      return first;
   KVGameObj* stored = KVGameObjList::ResolveGameObject(storedObjectId);
   if (!stored)
      return nullptr;
   // In a process that holds both ends, the stored id names the server's object. The server end
   // gives its ghost index, say 12, and the client end looks up ghost 12. With no ghost yet the
   // index is -1, which ResolveOnClient turns into null.
   GameConnection* client = GameConnection::getServerGameConnection();
   NetConnection* server = Sim::findObject<NetConnection>("LocalClientConnection");
   if (!client || !server)
      return stored;
   return dynamic_cast<KVGameObj*>(ResolveOnClient(client, server->getGhostIndex(stored)));
}

bool KVTaskDlgMsg::HasObjectRef() const
{
   // Stays true while the id is set but its object cannot be found or has no ghost yet, so a
   // caller can tell that case from a dialog about no object.
   return GetObject() != nullptr || storedObjectId != 0;
}

bool KVTaskDlgMsg::ObjectIdIsGameObj() const
{
   return KVGameObjList::ResolveGameObject(storedObjectId) != nullptr;
}

bool KVTaskDlgMsg::CountRetry()
{
   // The 100th call raises the count from 99 to 100 and returns true; the next returns false and
   // leaves it at 100. The count is not packed, so each end keeps its own.
   if (retryCount >= kMaxRetries)
      return false;
   retryCount++;
   return true;
}

void KVTaskDlgMsg::pack(NetConnection* conn, BitStream* stream)
{
   Parent::pack(conn, stream);
   stream->write(storedObjectId);
   if (stream->writeFlag(dialog.has_value()))
      dialog->Pack(stream);
}

void KVTaskDlgMsg::unpack(NetConnection* conn, BitStream* stream)
{
   Parent::unpack(conn, stream);
   stream->read(&storedObjectId);
   dialog.reset();
   if (!stream->readFlag())
      return;
   // Read into a temporary, so a refused message leaves no dialog data instead of half-read
   // fields.
   TaskDlgFields arrived;
   if (arrived.Unpack(stream))
      dialog = arrived;
}

//------------------------------------------------------------------------------------------
// Dialog done

KVDialogDoneMsg::KVDialogDoneMsg() : KVGameObjMsg(MSG_DIALOGDONE)
{
   setGuaranteeType(Guaranteed);
}

void KVDialogDoneMsg::pack(NetConnection* conn, BitStream* stream)
{
   Parent::pack(conn, stream);
   stream->write(value);
}

void KVDialogDoneMsg::unpack(NetConnection* conn, BitStream* stream)
{
   Parent::unpack(conn, stream);
   stream->read(&value);
}

void KVDialogDoneMsg::AppendArgs(CharStream& text)
{
   Parent::AppendArgs(text);
   AppendArgWord(text, value);
}

IMPLEMENT_CO_SERVEREVENT(KVTaskActiveMsg);
IMPLEMENT_CO_SERVEREVENT(KVTaskDlgMsg);
IMPLEMENT_CO_CLIENTEVENT(KVDialogDoneMsg);

} // namespace KVG
