/*
 * Packs and unpacks the payload shared by the test messages, and registers the network classes
 * with their directions.
 */
#include "tests/Game/Message/msgTestSupport.h"

#include "Game/Message/ms_objref.h"
#include "engine/net/netConnection.h"
#include "engine/net/netObject.h"
#include "engine/sim/simBase.h"

namespace msgTest {

U32 CountedMsg::deletions = 0;

void CountedMsg::pack(NetConnection* conn, BitStream* stream)
{
   Parent::pack(conn, stream);
   stream->writeFlag(flag);
   stream->write(value);
   KVG::WriteObjectRef(conn, stream, object);
}

void CountedMsg::unpack(NetConnection* conn, BitStream* stream)
{
   // Reads must keep the order of pack, since the stream carries no field tags.
   Parent::unpack(conn, stream);
   flag = stream->readFlag();
   stream->read(&value);
   NetObject* obj = KVG::ReadObjectRef(conn, stream);
   object = obj ? obj->getId() : 0;
}

// SERVEREVENT classes travel from server to client, CLIENTEVENT ones from client to server.
IMPLEMENT_CO_SERVEREVENT(ToClientMsg);
IMPLEMENT_CO_SERVEREVENT(OrderedToClientMsg);
IMPLEMENT_CO_CLIENTEVENT(ToServerMsg);
IMPLEMENT_CO_NETEVENT(UndirectedMsg);
IMPLEMENT_CO_SERVEREVENT(TruncatedMsg);

} // namespace msgTest
