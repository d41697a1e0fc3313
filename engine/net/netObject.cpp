/*
 * Keeps an object's networking state: whether it is a ghost, whether it is scoped to everyone, and
 * which connections hold ghosts of it. The flag setters and onAdd share one rule: NetConnection
 * hears of an addition only when the object is registered and both ScopeAlways and Ghostable are
 * set. Dirty bits are not stored here but passed to each connection in mGhostRefs under the index
 * used there. Two file-level flags let the ghost factory mark an object during its construction.
 */
#include "engine/net/netObject.h"

#include "engine/console/console.h"
#include "engine/console/consoleFunctions.h"
#include "engine/net/netConnection.h"
#include "engine/sim/simBase.h"

IMPLEMENT_CO_NETOBJECT(NetObject);

namespace {
bool gConstructingGhost = false;
bool gGhostMarked = false; // the ghost under construction has been marked
} // namespace

NetObject::NetObject()
{
   // The ghost factory is constructing this object: it is a ghost before any class
   // constructor body runs. Only the outermost object; one it makes itself is not.
   if (gConstructingGhost && !gGhostMarked) {
      mNetFlags |= IsGhost;
      gGhostMarked = true;
   }
}

NetObject::~NetObject()
{
   // Also covers an object destroyed without going through onRemove. Derived parts are already
   // gone here, so virtual calls on this object reach NetObject's own versions.
   NetConnection::netObjectRemoved(this);
}

bool NetObject::onAdd()
{
   if (!Parent::onAdd())
      return false;
   // The setters report nothing before registration, so flags set earlier are reported here.
   if (isServerObject() && isScopeAlways() && isGhostable())
      NetConnection::scopeAlwaysObjectAdded(this);
   return true;
}

void NetObject::onRemove()
{
   // Every connection ghosting this object drops it; the ghosts go with the next packet.
   NetConnection::netObjectRemoved(this);
   Parent::onRemove();
}

void NetObject::setScopeAlways()
{
   if (isGhost())
      return;
   // Only the change from unset to set is reported; repeated calls do nothing more.
   const bool was = isScopeAlways();
   mNetFlags |= ScopeAlways;
   if (!was && isGhostable() && isProperlyAdded())
      NetConnection::scopeAlwaysObjectAdded(this);
}

void NetObject::clearScopeAlways()
{
   if (!isScopeAlways())
      return;
   // Cleared before the call, so isScopeAlways() is already false inside it.
   mNetFlags &= ~U32(ScopeAlways);
   if (isProperlyAdded())
      NetConnection::scopeAlwaysObjectCleared(this);
}

void NetObject::setGhostable()
{
   if (isGhost())
      return;
   const bool was = isGhostable();
   mNetFlags |= Ghostable;
   // On a registered object, whichever of the two flags is set second makes the report: Ghostable
   // first and ScopeAlways later reports from setScopeAlways, the reverse order from here.
   if (!was && isScopeAlways() && isProperlyAdded())
      NetConnection::scopeAlwaysObjectAdded(this);
}

void NetObject::clearGhostable()
{
   if (!isGhostable())
      return;
   mNetFlags &= ~U32(Ghostable);
   if (isProperlyAdded())
      NetConnection::scopeAlwaysObjectCleared(this);
}

void NetObject::setClientOnly()
{
   // For example, flags 10 (ScopeAlways and Ghostable) become 1 (IsGhost). From then on
   // setScopeAlways and setGhostable return early.
   mNetFlags = (mNetFlags & ~U32(ScopeAlways | Ghostable | ScopeLocal)) | IsGhost;
}

bool NetObject::isConstructingGhost()
{
   return gConstructingGhost;
}

void NetObject::setConstructingGhost(bool constructing)
{
   gConstructingGhost = constructing;
   // Reset at every call, so the next construction can mark its outermost object again.
   gGhostMarked = false;
}

void NetObject::setMaskBits(U32 orMask)
{
   // Without ghosts the loop does nothing, and the change is not remembered.
   for (const GhostRef& ref : mGhostRefs)
      ref.connection->setGhostMaskBits(ref.index, orMask);
}

void NetObject::clearMaskBits(U32 andNotMask)
{
   for (const GhostRef& ref : mGhostRefs)
      ref.connection->clearGhostMaskBits(ref.index, andNotMask);
}

U32 NetObject::packUpdate(NetConnection*, U32, BitStream*)
{
   return 0;
}

void NetObject::unpackUpdate(NetConnection*, BitStream*) {}

void NetObject::onScopeMarked(NetConnection*) {}

void NetObject::onGhostDetached(NetConnection*) {}

void NetObject::onCameraScopeQuery(NetConnection*, CameraScopeQuery*) {}

void NetObject::writePacketData(GameConnection*, BitStream*) {}

void NetObject::readPacketData(GameConnection*, BitStream*) {}

void NetObject::addGhostRef(NetConnection* conn, S32 index)
{
   // One entry per connection: adding the same connection again replaces its index.
   for (GhostRef& ref : mGhostRefs)
      if (ref.connection == conn) {
         ref.index = index;
         return;
      }
   mGhostRefs.push_back(GhostRef{conn, index});
}

void NetObject::removeGhostRef(NetConnection* conn)
{
   for (U32 i = 0; i < mGhostRefs.size(); i++)
      if (mGhostRefs[i].connection == conn) {
         // Returning at once is fine because a connection has at most one entry.
         mGhostRefs.erase(i);
         return;
      }
}

void NetObject::setGhostIdentity(NetConnection* conn, S32 index)
{
   mGhostOwner = conn;
   mOwnGhostIndex = index;
}

//------------------------------------------------------------------------------
// Script methods

namespace {
NetConnection* findConnection(const char* text, const char* method)
{
   // Null or empty text skips the lookup and gets the same error message.
   NetConnection* conn = text && *text ? Sim::findObject<NetConnection>(text) : nullptr;
   if (!conn)
      Con::errorf("%s: \"%s\" is no connection.", method, text ? text : "");
   return conn;
}
} // namespace

ConsoleMethod(NetObject, scopeToClient, void, 3, 3,
              "obj.scopeToClient(connection): ghost it to that connection")
{
   if (NetConnection* conn = findConnection(argv[2], "scopeToClient"))
      conn->objectLocalScopeAlways(object);
}

ConsoleMethod(NetObject, clearScopeToClient, void, 3, 3, "obj.clearScopeToClient(connection)")
{
   if (NetConnection* conn = findConnection(argv[2], "clearScopeToClient"))
      conn->objectLocalClearAlways(object);
}

ConsoleMethod(NetObject, setScopeAlways, void, 2, 2, "obj.setScopeAlways()")
{
   object->setScopeAlways();
}

ConsoleMethod(NetObject, isServerObject, bool, 2, 2, "obj.isServerObject()")
{
   return object->isServerObject();
}

ConsoleMethod(NetObject, isClientObject, bool, 2, 2, "obj.isClientObject()")
{
   return object->isClientObject();
}
