/*
 * Carries packets between the two linked ends of a connection pair within one process: sendPacket
 * writes a BitStream, hands a copy to the remote end and has it read there before returning. A
 * server end tracks ghosted objects in numbered slots, and a client end holds its ghosts in a
 * table under the same numbers. Reader and writer share no framing beyond flags, fixed-width
 * integers and 32-bit lengths, so each write routine must match its read routine bit for bit.
 * Callbacks made along the way can free objects, events or a connection itself, which is why lists
 * are copied, slots are looked up again and connections are watched through SimObjectPtr.
 */
#include "engine/net/netConnection.h"

#include <algorithm>
#include <exception>
#include <functional>

#include "engine/console/console.h"
#include "engine/core/bitStream.h"
#include "engine/net/netEvent.h"
#include "engine/net/netObject.h"
#include "engine/sim/simBase.h"

IMPLEMENT_CONOBJECT(NetConnection);

namespace {

// Filled by the constructor and emptied by the destructor, so it also holds connections that were
// never registered. The pointers do not own anything.
std::vector<NetConnection*> gConnections;
// Shared by all connections. netObjectRemoved takes an object out before its pointer goes stale.
std::vector<NetObject*> gScopeAlwaysObjects;

// Bits for a class id of that net class type (at least 1).
S32 classIdBits(NetClassType type)
{
   // Finds the smallest width whose range covers the class count: with 5 classes, 2 and 4 values
   // are too few and 8 suffice, giving 3 bits. Writer and reader must see the same count, or every
   // field after the id shifts.
   const U32 count = AbstractClassRep::getClassCount(type);
   S32 bits = 1;
   // Stopping at 32 keeps the shift below the width of the type, where it would be undefined.
   while (bits < 32 && (1u << bits) < count)
      bits++;
   return bits;
}

// A record whose bit length precedes it, so a reader can skip it or check what it read.
class SizedWriter
{
public:
   // Reserves 32 bits for the length and remembers where the body begins. Built at bit 100, it
   // puts the length at 100 to 131 and the body at 132; if the body ends at 172, finish stores 40.
   explicit SizedWriter(BitStream* s) : mStream(s), mLenPos(s->getBitPosition())
   {
      s->writeInt(0, 32);
      mStart = s->getBitPosition();
   }
   // Goes back to fill in the length, then returns to the end so that later writes follow the
   // body. A record left without this call keeps length 0.
   void finish()
   {
      const U32 end = mStream->getBitPosition();
      mStream->setBitPosition(mLenPos);
      mStream->writeInt(S32(end - mStart), 32);
      mStream->setBitPosition(end);
   }

private:
   BitStream* mStream;
   U32 mLenPos;
   U32 mStart = 0;
};

// Pass null when the caller prints its own, more detailed warning.
void invalidPacket(const char* detail)
{
   Con::errorf("Invalid Packet.");
   if (detail)
      Con::warnf("NetConnection: %s", detail);
}

} // namespace

NetConnection::NetConnection()
{
   gConnections.push_back(this);
}

NetConnection::~NetConnection()
{
   // Covers a connection freed without passing through onRemove; after onRemove both calls find
   // nothing left to do. The queues are released separately because disconnect returns early when
   // there is no remote end.
   disconnect();
   releaseQueuedEvents();
   gConnections.erase(std::remove(gConnections.begin(), gConnections.end(), this), gConnections.end());
}

const std::vector<NetConnection*>& NetConnection::getConnectionList()
{
   return gConnections;
}

const std::vector<NetObject*>& NetConnection::getScopeAlwaysList()
{
   return gScopeAlwaysObjects;
}

bool NetConnection::onAdd()
{
   return Parent::onAdd();
}

void NetConnection::onRemove()
{
   disconnect();
   releaseQueuedEvents();
   Parent::onRemove();
}

//------------------------------------------------------------------------------
// The pair

bool NetConnection::connectPair(NetConnection* client, NetConnection* server)
{
   // All conditions are tested before anything is changed, so a refused pair stays as it was.
   // Linking does not start ghosting; activateGhosting does that afterwards.
   if (!client || !server || client == server || client->mRemote || server->mRemote)
      return false;
   if (!client->isProperlyAdded() || !server->isProperlyAdded())
      return false;
   client->mIsConnectionToServer = true;
   server->mIsConnectionToServer = false;
   client->mRemote = server;
   server->mRemote = client;
   // An earlier malformed packet would otherwise keep a reused connection from reading.
   client->mPacketError = server->mPacketError = false;
   return true;
}

void NetConnection::disconnect()
{
   NetConnection* remote = mRemote;
   if (!remote)
      return;
   // Both links are cut before any cleanup, so a disconnect called again from a callback returns
   // at once and postNetEvent refuses new events meanwhile.
   mRemote = nullptr;
   remote->mRemote = nullptr;
   for (NetConnection* end : {this, remote}) {
      if (end->mIsConnectionToServer)
         end->deleteLocalGhosts();
      else {
         // No deletions need to be sent, as the client end drops its whole table itself, and
         // onGhostDetached is not called.
         end->clearAllGhosts(false);
         end->mGhosting = false;
         end->mResetPending = false;
         end->mPendingScope.clear();
      }
      end->releaseQueuedEvents();
   }
}

void NetConnection::releaseQueuedEvents()
{
   while (!mSendQueue.empty()) {
      NetEvent* ev = mSendQueue.front();
      // Each event leaves its container before its reference is dropped, so code run by the
      // release cannot meet the same pointer again. The swap below serves the same purpose.
      mSendQueue.pop_front();
      ev->decRef();
   }
   std::vector<NetEvent*> sent;
   sent.swap(mSentEvents);
   for (NetEvent* ev : sent)
      ev->decRef();
}

//------------------------------------------------------------------------------
// Ghost bookkeeping, server end

void NetConnection::activateGhosting()
{
   if (mIsConnectionToServer || !mRemote || mGhosting)
      return;
   // Has to be set first, since addScopeReason refuses everything while ghosting is off.
   mGhosting = true;
   // Walks a copy, because onScopeMarked runs inside addScopeReason and may change the shared
   // list.
   for (NetObject* obj : std::vector<NetObject*>(gScopeAlwaysObjects))
      addScopeReason(obj, ScopedAlways);
   std::vector<SimObjectId> pending;
   pending.swap(mPendingScope);
   // Ids are kept instead of pointers, so an object deleted while ghosting was off is simply not
   // found and skipped.
   for (SimObjectId id : pending)
      if (NetObject* obj = Sim::findObject<NetObject>(id))
         addScopeReason(obj, ScopedLocal);
   onGhostingActivated();
}

void NetConnection::resetGhosting()
{
   if (mIsConnectionToServer)
      return;
   // Individual deletions are discarded because the reset flag makes the client drop its whole
   // table. That flag leads the ghost section, so if ghosting is activated again before the next
   // packet, the old ghosts go first and the new creations follow.
   clearAllGhosts(true);
   mKilledGhosts.clear();
   mPendingScope.clear();
   mGhosting = false;
   // The client deletes every ghost with the next packet.
   mResetPending = mRemote != nullptr;
}

void NetConnection::clearAllGhosts(bool callDetached)
{
   // Callbacks wait until the tables are empty, so onGhostDetached sees a finished state and may
   // scope objects again without disturbing the loop.
   std::vector<NetObject*> detached;
   for (S32 i = 0; i < mGhostHighWater; i++) {
      GhostInfo& info = mGhosts[i];
      if (!info.obj)
         continue;
      info.obj->removeGhostRef(this);
      detached.push_back(info.obj);
      info = GhostInfo();
   }
   mGhosts.clear();
   mFreeIndices.clear();
   mGhostHighWater = 0;
   mKilledGhosts.clear();
   if (callDetached)
      for (NetObject* obj : detached)
         obj->onGhostDetached(this);
}

S32 NetConnection::allocateGhostIndex()
{
   // Reuses the lowest freed index before opening a new one: with 3 and 7 free and a high water
   // mark of 10, the next three results are 3, 7 and 10.
   if (!mFreeIndices.empty()) {
      std::pop_heap(mFreeIndices.begin(), mFreeIndices.end(), std::greater<S32>());
      const S32 index = mFreeIndices.back();
      mFreeIndices.pop_back();
      return index;
   }
   // Indices run from 0 to 8191, which is exactly what the 13 bits on the wire can hold.
   if (mGhostHighWater >= MaxGhostCount)
      return -1;
   const S32 index = mGhostHighWater++;
   if (S32(mGhosts.size()) < mGhostHighWater)
      mGhosts.resize(mGhostHighWater);
   return index;
}

S32 NetConnection::findGhostInfo(const NetObject* obj) const
{
   if (!obj)
      return -1;
   // Searches the object's own references, not the slots, so the cost grows with the connections
   // that ghost it. This relies on addGhostRef and removeGhostRef being paired with every change
   // of a slot's owner.
   for (const NetObject::GhostRef& ref : obj->getGhostRefs())
      if (ref.connection == this)
         return ref.index;
   return -1;
}

void NetConnection::freeGhost(S32 index, bool callDetached)
{
   if (index < 0 || index >= mGhostHighWater || !mGhosts[index].obj)
      return;
   // Works from a copy, since the slot is wiped before the object hears about it.
   GhostInfo info = mGhosts[index];
   mGhosts[index] = GhostInfo();
   info.obj->removeGhostRef(this);
   // A ghost whose creation was never written is unknown to the client and needs no deletion. The
   // index can be reused at once, because a packet carries deletions ahead of creations.
   if (info.created)
      mKilledGhosts.push_back(index);
   mFreeIndices.push_back(index);
   std::push_heap(mFreeIndices.begin(), mFreeIndices.end(), std::greater<S32>());
   if (callDetached)
      info.obj->onGhostDetached(this);
}

bool NetConnection::addScopeReason(NetObject* obj, U32 reason)
{
   if (!obj || mIsConnectionToServer || !mGhosting)
      return false;
   if (obj->isGhost() || !obj->isRegistered() || !obj->isProperlyAdded() || obj->isRemoved())
      return false;
   S32 index = findGhostInfo(obj);
   // An object already in a slot just gains the flag; its update bits and created state stay as
   // they are.
   if (index >= 0) {
      mGhosts[index].reasons |= reason;
      return true;
   }
   index = allocateGhostIndex();
   if (index < 0) {
      // insert reports true the first time only, so a scope pass that retries every packet logs
      // one error per object.
      if (mIndexRefused.insert(obj->getId()).second)
         Con::errorf("NetConnection: no ghost index left for %s %u.", obj->getClassName(), obj->getId());
      return false;
   }
   // Forgetting the id on success lets a later shortage be reported again.
   if (!mIndexRefused.empty())
      mIndexRefused.erase(obj->getId());
   GhostInfo& info = mGhosts[index];
   info.obj = obj;
   // All bits are set because the client knows nothing of the object yet.
   info.updateMask = 0xFFFFFFFF;
   info.reasons = reason;
   info.created = false;
   // One behind the current stamp, so markScoped below sees a difference and calls onScopeMarked
   // right away. At stamp 0 this wraps to 0xFFFFFFFF, which still differs.
   info.markStamp = mScopeStamp - 1;
   // Must come before markScoped, so that the callback can already find the object's slot.
   obj->addGhostRef(this, index);
   markScoped(index);
   return true;
}

void NetConnection::removeScopeReason(NetObject* obj, U32 reason)
{
   const S32 index = findGhostInfo(obj);
   if (index < 0)
      return;
   GhostInfo& info = mGhosts[index];
   // The ghost lives while some reason remains: with ScopedAlways and ScopedLocal set (3),
   // clearing ScopedAlways leaves 2 and keeps it, and clearing ScopedLocal then frees the slot.
   info.reasons &= ~reason;
   if (info.reasons == 0)
      freeGhost(index, true);
}

void NetConnection::markScoped(S32 index)
{
   GhostInfo& info = mGhosts[index];
   // Limits the callback to once per stamp value; scopePass raises the stamp once per packet.
   if (!info.obj || info.markStamp == mScopeStamp)
      return;
   info.markStamp = mScopeStamp;
   info.obj->onScopeMarked(this);
}

void NetConnection::objectInScope(NetObject* obj)
{
   objectLocalScopeAlways(obj);
}

void NetConnection::objectLocalScopeAlways(NetObject* obj)
{
   if (!obj || mIsConnectionToServer || obj->isGhost())
      return;
   // Before activation there are no slots, so the id is stored once and activateGhosting turns it
   // into a scope reason.
   if (!mGhosting) {
      if (obj->isProperlyAdded() &&
          std::find(mPendingScope.begin(), mPendingScope.end(), obj->getId()) == mPendingScope.end())
         mPendingScope.push_back(obj->getId());
      return;
   }
   addScopeReason(obj, ScopedLocal);
}

void NetConnection::objectLocalClearAlways(NetObject* obj)
{
   if (!obj)
      return;
   // The object may be waiting or already in a slot, so both places are cleared. Other scope
   // reasons keep the ghost alive.
   mPendingScope.erase(std::remove(mPendingScope.begin(), mPendingScope.end(), obj->getId()),
                       mPendingScope.end());
   removeScopeReason(obj, ScopedLocal);
}

void NetConnection::detachObject(NetObject* obj)
{
   // Unlike removeScopeReason, this frees the slot whatever reasons hold it. An object without a
   // slot gives index -1, which freeGhost ignores.
   if (!obj)
      return;
   mPendingScope.erase(std::remove(mPendingScope.begin(), mPendingScope.end(), obj->getId()),
                       mPendingScope.end());
   // Objects still in scope for another reason come back with a fresh ghost.
   freeGhost(findGhostInfo(obj), true);
}

void NetConnection::setGhostMaskBits(S32 index, U32 bits)
{
   // Bits gather here until writeGhosts next packs the slot; several changes between two packets
   // become one update.
   if (index >= 0 && index < mGhostHighWater && mGhosts[index].obj)
      mGhosts[index].updateMask |= bits;
}

void NetConnection::clearGhostMaskBits(S32 index, U32 bits)
{
   // Affects updates only: a creation is packed with the full mask whatever was cleared.
   if (index >= 0 && index < mGhostHighWater && mGhosts[index].obj)
      mGhosts[index].updateMask &= ~bits;
}

void NetConnection::objectDestroyed(NetObject* obj)
{
   if (!obj)
      return;
   // A ghost belongs to the client table of its owner, while a source object sits in server slots;
   // the two halves of this method cover one case each.
   if (obj->getGhostOwner() == this)
      ghostRemovedLocally(obj);
   const S32 index = findGhostInfo(obj);
   // The object is going away, so it gets no detach callback. When slot and reference disagree,
   // the else branch still removes the reference, which netObjectRemoved needs for its loop to
   // end.
   if (index >= 0 && index < mGhostHighWater && mGhosts[index].obj == obj)
      freeGhost(index, false);
   else
      obj->removeGhostRef(this);
}

void NetConnection::netObjectRemoved(NetObject* obj)
{
   gScopeAlwaysObjects.erase(std::remove(gScopeAlwaysObjects.begin(), gScopeAlwaysObjects.end(), obj),
                             gScopeAlwaysObjects.end());
   // Each objectDestroyed call removes that connection's reference, so the list shrinks until it
   // is empty.
   while (!obj->getGhostRefs().empty())
      obj->getGhostRefs().last().connection->objectDestroyed(obj);
   if (NetConnection* owner = obj->getGhostOwner())
      owner->ghostRemovedLocally(obj);
}

void NetConnection::scopeAlwaysObjectAdded(NetObject* obj)
{
   // Ghosts are kept out so that an object received from a server end is not offered for ghosting
   // in turn.
   if (!obj || obj->isGhost() || !obj->isScopeAlways() || !obj->isGhostable())
      return;
   // Each ghosting connection takes it in at its next scope pass.
   if (std::find(gScopeAlwaysObjects.begin(), gScopeAlwaysObjects.end(), obj) == gScopeAlwaysObjects.end())
      gScopeAlwaysObjects.push_back(obj);
}

void NetConnection::scopeAlwaysObjectCleared(NetObject* obj)
{
   // Does nothing while the object still qualifies, so the caller must change the flag before
   // calling.
   if (!obj || (obj->isScopeAlways() && obj->isGhostable()))
      return;
   gScopeAlwaysObjects.erase(std::remove(gScopeAlwaysObjects.begin(), gScopeAlwaysObjects.end(), obj),
                             gScopeAlwaysObjects.end());
   // Takes away this one reason, so an object also scoped locally keeps its ghost. The copy guards
   // against detach callbacks that create or free connections.
   for (NetConnection* conn : std::vector<NetConnection*>(gConnections))
      conn->removeScopeReason(obj, ScopedAlways);
}

S32 NetConnection::getGhostIndex(NetObject* obj) const
{
   if (!obj)
      return -1;
   if (mIsConnectionToServer)
      return obj->getGhostOwner() == this ? obj->getOwnGhostIndex() : -1;
   // While an object's first packUpdate runs, its slot is not yet marked created and the answer is
   // -1. Code that packs a reference to another object therefore gets an index only once that
   // object's creation has been written.
   const S32 index = findGhostInfo(obj);
   if (index < 0 || index >= mGhostHighWater || !mGhosts[index].created)
      return -1;
   return index;
}

NetObject* NetConnection::resolveGhost(S32 index) const
{
   if (index < 0 || index >= S32(mLocalGhosts.size()))
      return nullptr;
   return mLocalGhosts[index];
}

NetObject* NetConnection::resolveObjectFromGhostIndex(S32 index) const
{
   if (index < 0 || index >= mGhostHighWater)
      return nullptr;
   const GhostInfo& info = mGhosts[index];
   return info.created ? info.obj : nullptr;
}

//------------------------------------------------------------------------------
// Client end ghost table

void NetConnection::ghostRemovedLocally(NetObject* ghost)
{
   const S32 index = ghost->getOwnGhostIndex();
   // The entry is cleared only if it still holds this ghost, as a newer creation may have taken
   // the index.
   if (index >= 0 && index < S32(mLocalGhosts.size()) && mLocalGhosts[index] == ghost)
      mLocalGhosts[index] = nullptr;
   ghost->setGhostIdentity(nullptr, -1);
}

void NetConnection::deleteLocalGhosts()
{
   for (U32 i = 0; i < mLocalGhosts.size(); i++) {
      NetObject* ghost = mLocalGhosts[i];
      if (!ghost)
         continue;
      // Entry and identity are cleared before deleteObject, so the removal that follows finds no
      // owner and does not come back to this table. The loop rereads the size each round in case a
      // deletion alters it.
      mLocalGhosts[i] = nullptr;
      ghost->setGhostIdentity(nullptr, -1);
      ghost->deleteObject();
   }
   mLocalGhosts.clear();
}

//------------------------------------------------------------------------------
// Events

bool NetConnection::postNetEvent(NetEvent* event)
{
   if (!event || !mRemote)
      return false;
   const AbstractClassRep* rep = event->getClassRep();
   // writeEvents sends the class id without testing it again, so an event that the far end could
   // not create has to be turned away here.
   if (!rep || rep->getNetClassType() != NetClassTypeEvent || rep->getClassId() < 0) {
      Con::errorf("NetConnection::postNetEvent: %s is not a registered network event class.",
                  rep ? rep->getClassName() : "(unknown)");
      return false;
   }
   event->incRef();
   mSendQueue.push_back(event);
   return true;
}

void NetConnection::writeEvents(BitStream* stream)
{
   const S32 bits = classIdBits(NetClassTypeEvent);
   // Runs until the queue is empty, so an event posted by another event's pack still travels in
   // this packet.
   while (!mSendQueue.empty()) {
      NetEvent* ev = mSendQueue.front();
      mSendQueue.pop_front();
      // Taken before the leading flag, so that rewinding after a failed pack removes the whole
      // record, flag included.
      const U32 recordStart = stream->getBitPosition();
      stream->writeFlag(true);
      stream->writeInt(ev->getClassRep()->getClassId(), bits);
      stream->writeInt(S32(ev->getGuaranteeType()), 2);
      SizedWriter sized(stream);
      try {
         ev->pack(this, stream);
      } catch (...) {
         // The event is dropped; what it wrote is overwritten.
         Con::reportException("NetEvent::pack", std::current_exception());
         stream->setBitPosition(recordStart);
         ev->decRef();
         continue;
      }
      sized.finish();
      ev->notifySent(this);
      // The reference taken by postNetEvent moves along with the event and is dropped after the
      // remote end has read the packet.
      mSentEvents.push_back(ev);
   }
   stream->writeFlag(false);
}

bool NetConnection::readEventRecord(BitStream* stream)
{
   // Returns false only when reading must stop: the packet is malformed or this connection is
   // gone. Any other bad record is skipped by its length and the next one is read.
   const S32 classId = stream->readInt(classIdBits(NetClassTypeEvent));
   const U32 guarantee = U32(stream->readInt(2));
   const U32 length = U32(stream->readInt(32));
   // Tested before the end is computed, so the end always lies inside the packet: a length of 500
   // with 300 bits left ends the reading.
   if (stream->hasError() || length > stream->getRemainingBits()) {
      setPacketError("an event record runs past the end of the packet");
      return false;
   }
   const U32 start = stream->getBitPosition();
   const U32 end = start + length;

   ConsoleObject* made = AbstractClassRep::create(NetClassTypeEvent, classId);
   NetEvent* ev = dynamic_cast<NetEvent*>(made);
   if (!ev) {
      delete made;
      invalidPacket("an event of an unknown class");
      stream->setBitPosition(end);
      return true;
   }
   // Events the client sends are accepted only from the local client's connection.
   const bool fromLocalPeer = mRemote && mRemote->isProperlyAdded();
   // The two guarantee bits are tested before they are cast to the enum. The event has not been
   // handed to anyone yet, so it is deleted directly.
   if (guarantee > NetEvent::Unguaranteed || !ev->canArriveAt(this) || !fromLocalPeer) {
      Con::errorf("Invalid Packet.");
      delete ev;
      stream->setBitPosition(end);
      return true;
   }
   ev->setGuaranteeType(NetEvent::GuaranteeType(guarantee));
   ev->setSourceId(getId());
   try {
      ev->unpack(this, stream);
   } catch (...) {
      Con::reportException("NetEvent::unpack", std::current_exception());
      delete ev;
      stream->setBitPosition(end);
      return true;
   }
   // An event must use exactly its own bits; one that reads 36 of 40 is dropped before process can
   // act on doubtful data. Clearing the error and moving to the end puts the next record back in
   // line.
   if (stream->getBitPosition() != end || stream->hasError()) {
      Con::errorf("Invalid Packet.");
      Con::warnf("NetConnection: %s read %u bits of its %u.", ev->getClassName(),
                 stream->getBitPosition() - start, length);
      delete ev;
      stream->clearError();
      stream->setBitPosition(end);
      return true;
   }

   // process may delete this connection, and the caller must then not touch its members.
   SimObjectPtr<NetConnection> self(this);
   const bool ordered = ev->isOrdered();
   // An ordered event is held across process; any other is processed unheld and released
   // once, so its process takes the reference it keeps.
   if (ordered)
      ev->incRef();
   try {
      ev->process(this);
   } catch (...) {
      Con::reportException("NetEvent::process", std::current_exception());
   }
   ev->decRef();
   return !self.isNull();
}

void NetConnection::readEvents(BitStream* stream)
{
   SimObjectPtr<NetConnection> self(this);
   while (stream->readFlag()) {
      // The order matters: mPacketError is a member and may be read only after self has shown that
      // the connection still exists.
      if (!readEventRecord(stream) || self.isNull() || mPacketError)
         return;
   }
}

//------------------------------------------------------------------------------
// Ghost packets

void NetConnection::scopePass()
{
   // Repeated for every packet, which brings in objects registered since the last one and those
   // dropped by detachObject.
   for (NetObject* obj : std::vector<NetObject*>(gScopeAlwaysObjects))
      addScopeReason(obj, ScopedAlways);
   scopeObjects();
   // The new stamp makes every occupied slot due for onScopeMarked again.
   mScopeStamp++;
   for (S32 i = 0; i < mGhostHighWater; i++)
      markScoped(i);
}

void NetConnection::writeGhosts(BitStream* stream)
{
   // Sent once and then cleared. The section is this flag, then the deletions, then the records;
   // each entry is led by a 1 bit and each list is closed by a 0 bit.
   stream->writeFlag(mResetPending);
   mResetPending = false;

   for (S32 index : mKilledGhosts) {
      stream->writeFlag(true);
      stream->writeInt(index, GhostIndexBitSize);
   }
   mKilledGhosts.clear();
   stream->writeFlag(false);

   // The indices are collected first, because packUpdate may add or free slots while the records
   // are written. Objects scoped during packing wait for the next packet.
   std::vector<S32> order;
   for (S32 i = 0; i < mGhostHighWater; i++) {
      const GhostInfo& info = mGhosts[i];
      if (info.obj && !info.refused && (!info.created || info.updateMask))
         order.push_back(i);
   }
   // Slot numbers are reused and say nothing about age, so the order comes from object ids. An
   // object with a lower id is thus created earlier in the packet than one that refers to it by
   // ghost index.
   std::sort(order.begin(), order.end(),
             [this](S32 a, S32 b) { return mGhosts[a].obj->getId() < mGhosts[b].obj->getId(); });

   const S32 classBits = classIdBits(NetClassTypeObject);
   U32 creates = 0;
   for (S32 index : order) {
      GhostInfo& info = mGhosts[index];
      NetObject* obj = info.obj;
      if (!obj)
         continue; // dropped while packing an earlier ghost
      const bool create = !info.created;
      // Updates are not limited. With a limit of 2 and five new objects, creations go out as 2, 2
      // and 1 over three packets, since a skipped slot stays uncreated.
      if (create && mMaxGhostCreatesPerPacket && creates >= mMaxGhostCreatesPerPacket)
         continue;
      const AbstractClassRep* rep = obj->getClassRep();
      if (create && (!rep || rep->getNetClassType() != NetClassTypeObject || rep->getClassId() < 0)) {
         Con::errorf("NetConnection: %s cannot be ghosted (not a network object class).",
                     obj->getClassName());
         info.updateMask = 0;
         info.created = true; // nothing was sent; never try again
         continue;
      }
      const U32 recordStart = stream->getBitPosition();
      stream->writeFlag(true);
      stream->writeInt(index, GhostIndexBitSize);
      stream->writeFlag(create);
      if (create)
         stream->writeInt(rep->getClassId(), classBits);
      const U32 pending = info.updateMask;
      const U32 mask = create ? 0xFFFFFFFF : pending;
      // Cleared before packing, so bits set while packUpdate runs survive for the next packet.
      info.updateMask = 0;
      SizedWriter sized(stream);
      U32 retained = 0;
      try {
         retained = obj->packUpdate(this, mask, stream);
      } catch (...) {
         // The record is dropped; its bits stay set, so the next packet carries that state (a
         // creation is tried again).
         Con::reportException("NetObject::packUpdate", std::current_exception());
         stream->setBitPosition(recordStart);
         // The slot may have been freed or given to another object during packing, and mGhosts may
         // have been resized, so it is looked up afresh and not through info.
         if (index < mGhostHighWater && mGhosts[index].obj == obj)
            mGhosts[index].updateMask |= pending;
         continue;
      }
      sized.finish();
      if (index < mGhostHighWater && mGhosts[index].obj == obj) {
         // Bits returned by packUpdate were not sent in full and stay pending: a mask of 6 with 2
         // returned leaves 2 for the next packet.
         mGhosts[index].updateMask |= retained;
         mGhosts[index].created = true;
      }
      if (create)
         creates++;
   }
   stream->writeFlag(false);
}

bool NetConnection::readGhostRecord(BitStream* stream)
{
   const S32 index = stream->readInt(GhostIndexBitSize);
   const bool create = stream->readFlag();
   S32 classId = -1;
   if (create)
      classId = stream->readInt(classIdBits(NetClassTypeObject));
   const U32 length = U32(stream->readInt(32));
   if (stream->hasError() || length > stream->getRemainingBits()) {
      setPacketError("a ghost record runs past the end of the packet");
      return false;
   }
   const U32 start = stream->getBitPosition();
   const U32 end = start + length;
   // The table grows to fit the index: with 8 entries, index 20 extends it to 21 and the new ones
   // are null.
   if (S32(mLocalGhosts.size()) <= index)
      mLocalGhosts.resize(index + 1, nullptr);

   NetObject* ghost = mLocalGhosts[index];
   if (create) {
      if (ghost) {
         // A creation over a live ghost: the old one is stale.
         mLocalGhosts[index] = nullptr;
         ghost->setGhostIdentity(nullptr, -1);
         ghost->deleteObject();
      }
      NetObject::setConstructingGhost(true);
      ConsoleObject* made = AbstractClassRep::create(NetClassTypeObject, classId);
      NetObject::setConstructingGhost(false);
      ghost = dynamic_cast<NetObject*>(made);
      if (!ghost) {
         delete made;
         invalidPacket("a ghost of an unknown class");
         // The entry stays null, so later updates for this index are skipped by the branch below.
         stream->setBitPosition(end);
         return true;
      }
      ghost->setGhostFlagFromFactory();
      // Set before unpackUpdate, so the object can already be found by its index while it reads
      // its state.
      ghost->setGhostIdentity(this, index);
      mLocalGhosts[index] = ghost;
   } else if (!ghost) {
      // Its creation failed earlier; nothing to apply the update to.
      stream->setBitPosition(end);
      return true;
   }

   SimObjectPtr<NetConnection> self(this);
   bool failed = false;
   try {
      ghost->unpackUpdate(this, stream);
   } catch (...) {
      Con::reportException("NetObject::unpackUpdate", std::current_exception());
      failed = true;
   }
   if (self.isNull())
      return false;
   // A wrong bit count is only reported, and the ghost stays, in contrast to events, which are
   // dropped. The stream is moved to the recorded end either way.
   if (!failed && (stream->getBitPosition() != end || stream->hasError())) {
      invalidPacket(nullptr);
      Con::warnf("NetConnection: %s read %u bits of its %u-bit update.", ghost->getClassName(),
                 stream->getBitPosition() - start, length);
   }
   stream->clearError();
   stream->setBitPosition(end);

   if (create) {
      // Registration follows the first unpack, so the object has its received state when it is
      // added. On failure the index goes back to the server end with this end's next packet.
      if (failed || !ghost->registerObject()) {
         Con::errorf("NetConnection: the ghost of a %s could not be added.", ghost->getClassName());
         mRefusedGhosts.push_back(index);
         if (index < S32(mLocalGhosts.size()) && mLocalGhosts[index] == ghost)
            mLocalGhosts[index] = nullptr;
         ghost->setGhostIdentity(nullptr, -1);
         ghost->deleteObject();
      }
   }
   return !self.isNull();
}

void NetConnection::writeGhostRefusals(BitStream* stream)
{
   for (S32 index : mRefusedGhosts) {
      stream->writeFlag(true);
      stream->writeInt(index, GhostIndexBitSize);
   }
   mRefusedGhosts.clear();
   stream->writeFlag(false);
}

void NetConnection::readGhostRefusals(BitStream* stream)
{
   while (stream->readFlag()) {
      const S32 index = stream->readInt(GhostIndexBitSize);
      // Tested after every index, so a truncated list cannot apply a value that was not really
      // there.
      if (stream->hasError()) {
         setPacketError("a ghost refusal runs past the end of the packet");
         return;
      }
      // The server end stops sending to that index; the object keeps it while in scope, so it
      // is not offered again under another.
      if (index < 0 || index >= mGhostHighWater || !mGhosts[index].obj || mGhosts[index].refused)
         continue;
      GhostInfo& info = mGhosts[index];
      // writeGhosts passes over refused slots from now on, even if new mask bits arrive. Since
      // created is left alone, freeing the slot later still queues a deletion.
      info.refused = true;
      info.updateMask = 0;
      Con::errorf("NetConnection: the client could not add the ghost of %s %u; it is no longer sent.",
                  info.obj->getClassName(), info.obj->getId());
   }
}

void NetConnection::readGhosts(BitStream* stream)
{
   // Reads in the order of writeGhosts: reset, deletions, then records, so an index freed and
   // reused between packets loses its old ghost before the new one arrives.
   if (stream->readFlag())
      deleteLocalGhosts();
   while (stream->readFlag()) {
      const S32 index = stream->readInt(GhostIndexBitSize);
      if (index < S32(mLocalGhosts.size()))
         if (NetObject* ghost = mLocalGhosts[index]) {
            mLocalGhosts[index] = nullptr;
            ghost->setGhostIdentity(nullptr, -1);
            ghost->deleteObject();
         }
   }
   SimObjectPtr<NetConnection> self(this);
   while (stream->readFlag())
      if (!readGhostRecord(stream) || self.isNull() || mPacketError)
         return;
}

//------------------------------------------------------------------------------
// Packets

void NetConnection::writePacketHead(BitStream*) {}

// The base head is empty and has length 0. A subclass must read exactly the bits it wrote, or
// readPacket reports a mismatch.
void NetConnection::readPacketHead(BitStream*) {}

void NetConnection::setPacketError(const char* why)
{
   invalidPacket(why);
   // Stays set until connectPair links the connection again. It stops reading at this end, while
   // sendPacket is unaffected.
   mPacketError = true;
}

void NetConnection::sendPacket()
{
   if (!mRemote)
      return;
   SimObjectPtr<NetConnection> self(this);
   beginPacket();
   // beginPacket is a subclass hook and may have closed or freed the connection.
   if (self.isNull() || !mRemote)
      return;
   // Scoping comes before writing, so objects that enter scope now are created in this same
   // packet.
   if (isGhostingTo())
      scopePass();

   BitStream out;
   {
      SizedWriter head(&out);
      writePacketHead(&out);
      head.finish();
   }
   // The flag tells the reader which of the two sections follows, and readPacket compares it with
   // its own role.
   const bool ghosts = !mIsConnectionToServer;
   out.writeFlag(ghosts);
   if (ghosts)
      writeGhosts(&out);
   else
      writeGhostRefusals(&out);
   writeEvents(&out);

   // Through the pipe: the far end reads its own copy of the bytes.
   BitStream in(out.getBuffer(), out.getByteSize());
   NetConnection* remote = mRemote;
   // Reading runs game code at the far end, which may free either connection. If this one is gone,
   // nothing more is touched here.
   SimObjectPtr<NetConnection> remotePtr(remote);
   remote->readPacket(&in);
   if (self.isNull())
      return;

   std::vector<NetEvent*> sent;
   // Swapped out first, so callbacks that disconnect do not release these events a second time.
   // Delivery is reported as false when the remote end was freed during the read.
   sent.swap(mSentEvents);
   for (NetEvent* ev : sent) {
      ev->notifyDelivered(this, !remotePtr.isNull());
      ev->decRef();
   }
   endPacket();
}

void NetConnection::readPacket(BitStream* stream)
{
   if (mPacketError)
      return;
   SimObjectPtr<NetConnection> self(this);

   const U32 headLength = U32(stream->readInt(32));
   if (stream->hasError() || headLength > stream->getRemainingBits()) {
      setPacketError("the packet head runs past the end");
      return;
   }
   const U32 headStart = stream->getBitPosition();
   try {
      readPacketHead(stream);
   } catch (...) {
      Con::reportException("NetConnection::readPacketHead", std::current_exception());
   }
   if (self.isNull())
      return;
   // Not fatal, unlike a bad length: the recorded length shows where the head ends, so ghosts and
   // events can still be read even after an exception in the head.
   if (stream->getBitPosition() != headStart + headLength)
      invalidPacket("the packet head was not read as written");
   stream->clearError();
   stream->setBitPosition(headStart + headLength);

   const bool ghosts = stream->readFlag();
   if (ghosts) {
      // A server end has no ghost table to fill, and a client end has no slots to refuse, so a
      // section of the wrong kind ends the reading.
      if (!mIsConnectionToServer) {
         setPacketError("ghosts sent to a server end");
         return;
      }
      readGhosts(stream);
      if (self.isNull() || mPacketError)
         return;
   } else {
      if (mIsConnectionToServer) {
         setPacketError("ghost refusals sent to a client end");
         return;
      }
      readGhostRefusals(stream);
      if (mPacketError)
         return;
   }
   readEvents(stream);
}

//------------------------------------------------------------------------------
// Network steps

namespace {
void stepEnds(bool clientEnds)
{
   // The ends are gathered before any packet is sent, because sending may create or free
   // connections. One freed meanwhile reads as null, and one linked meanwhile waits for the next
   // step.
   std::vector<SimObjectPtr<NetConnection>> ends;
   for (NetConnection* conn : NetConnection::getConnectionList())
      if (conn->isEstablished() && conn->isConnectionToServer() == clientEnds && conn->isProperlyAdded())
         ends.emplace_back(conn);
   for (SimObjectPtr<NetConnection>& conn : ends)
      if (!conn.isNull())
         conn->sendPacket();
}
} // namespace

void NetConnection::serverStep()
{
   stepEnds(false);
}

void NetConnection::clientStep()
{
   stepEnds(true);
}

void NetConnection::packStringHandle(BitStream* stream, const NetStringHandle& handle)
{
   const char* text = handle.getString();
   // Null and empty text both cost a single 0 bit and arrive as a default handle.
   if (stream->writeFlag(text && *text))
      stream->writeString(text);
}

NetStringHandle NetConnection::unpackStringHandle(BitStream* stream)
{
   NetStringHandle handle;
   if (stream->readFlag()) {
      char buf[256];
      stream->readString(buf);
      NetStringTable::addHandle(handle, buf);
   }
   return handle;
}
