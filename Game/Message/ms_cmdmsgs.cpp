/*
 * Carries a player's command to the server and a success flag back. A request holds one target at
 * a time, an object or a point, and targetKind says which. pack turns an object's id into a ghost
 * index for the connection, and unpack turns that back into the server's own id. Each pack and
 * unpack pair must handle the same fields in the same order.
 */
#include "Game/Message/ms_cmdmsgs.h"

#include "Game/Message/ms_objref.h"
#include "engine/core/bitStream.h"
#include "engine/net/netConnection.h"
#include "engine/net/netObject.h"
#include "engine/sim/simBase.h"

namespace KVG {

//------------------------------------------------------------------------------------------
// Command request

KVRequestCmdMsg::KVRequestCmdMsg() : KVGameObjMsg(MSG_CMDREQUEST)
{
   setGuaranteeType(Guaranteed);
}

void KVRequestCmdMsg::SetTargetObject(SimObject* object)
{
   targetPoint.reset();
   targetKind = object ? kTargetObject : kTargetNone;
   targetId = object ? S32(object->getId()) : 0;
}

void KVRequestCmdMsg::SetTargetPoint(const Point3F* point)
{
   targetId = 0;
   targetKind = point ? kTargetPoint : kTargetNone;
   if (point)
      targetPoint = *point;
   else
      targetPoint.reset();
}

SimObject* KVRequestCmdMsg::GetTargetObject() const
{
   // The id is looked up on each call, so an object deleted since gives null. Id 0 is what unpack
   // leaves for one that did not resolve.
   return targetKind == kTargetObject && targetId > 0 ? Sim::findObject(SimObjectId(targetId)) : nullptr;
}

const Point3F* KVRequestCmdMsg::GetTargetPoint() const
{
   return targetKind == kTargetPoint && targetPoint ? &*targetPoint : nullptr;
}

void KVRequestCmdMsg::pack(NetConnection* conn, BitStream* stream)
{
   Parent::pack(conn, stream);
   stream->writeInt(command, 4);
   stream->writeInt(targetKind, 2);
   if (targetKind == kTargetObject) {
      const S32 index = GetObjectGhostIndex(conn, SimObjectId(targetId));
      // An object with no ghost on this connection sends a cleared flag; the receiver then has
      // kind kTargetObject with id 0.
      if (stream->writeFlag(index != -1))
         stream->write(index);
   } else if (targetKind == kTargetPoint) {
      // The scale must equal the one in unpack, or the point decodes wrongly.
      if (stream->writeFlag(targetPoint.has_value()))
         stream->writeCompressedPoint(*targetPoint, 0.01f);
   }
   stream->writeFlag(respond);
}

void KVRequestCmdMsg::unpack(NetConnection* conn, BitStream* stream)
{
   Parent::unpack(conn, stream);
   command = stream->readInt(4);
   // Two bits can also yield 3, which is no TargetKind: no target is read and both target getters
   // return null.
   targetKind = stream->readInt(2);
   targetId = 0;
   targetPoint.reset();
   if (targetKind == kTargetObject) {
      if (stream->readFlag()) {
         S32 index = -1;
         stream->read(&index);
         // This message only travels to the server end.
         if (NetObject* object = ResolveOnServer(conn, index))
            targetId = S32(object->getId());
      }
   } else if (targetKind == kTargetPoint) {
      if (stream->readFlag()) {
         Point3F point;
         stream->readCompressedPoint(&point, 0.01f);
         targetPoint = point;
      }
   }
   respond = stream->readFlag();
}

void KVRequestCmdMsg::process(NetConnection* conn)
{
   Parent::process(conn);
   // Held through a SimObjectPtr, so GetConnection gives null once the connection is deleted.
   connection.reset(conn);
}

//------------------------------------------------------------------------------------------
// Command response

KVCmdResponseMsg::KVCmdResponseMsg() : KVMsg(MSG_CMDRESPONSE)
{
   setGuaranteeType(Guaranteed);
}

void KVCmdResponseMsg::pack(NetConnection* conn, BitStream* stream)
{
   Parent::pack(conn, stream);
   stream->writeFlag(success);
}

void KVCmdResponseMsg::unpack(NetConnection* conn, BitStream* stream)
{
   Parent::unpack(conn, stream);
   success = stream->readFlag();
}

IMPLEMENT_CO_CLIENTEVENT(KVRequestCmdMsg);
IMPLEMENT_CO_SERVEREVENT(KVCmdResponseMsg);

} // namespace KVG
