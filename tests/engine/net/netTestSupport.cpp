/*
 * Implements the test objects and events that a connected pair of connections sends across. Beacon
 * packs three independent groups of state, each behind a flag, and unpackUpdate reads them in the
 * same order. The derived classes run the Beacon step first and then add one twist: surplus bits,
 * a part that follows its owner, or an exception. What happened is gathered in the journal, in
 * counters and in static lists shared by the whole process, so PairTest clears the journal and the
 * event lists before each test.
 */
#include "tests/engine/net/netTestSupport.h"

#include <stdexcept>

namespace netTest {

std::vector<std::string>& journal()
{
   static std::vector<std::string> sJournal;
   return sJournal;
}

//--- Beacon

U32 Beacon::liveCount = 0;
bool Beacon::makeHelperInConstructor = false;
// Starts as true, so a reading of false shows that a helper really was built during a ghost's
// construction.
bool Beacon::helperWasGhost = true;

Beacon::Beacon()
{
   mNetFlags |= Ghostable | ScopeAlways;
   constructedAsGhost = NetObject::isConstructingGhost();
   // Read inside the constructor to show whether the object already counts as a ghost before it is
   // registered.
   ghostInConstructor = isGhost();
   // An object made while constructing is no ghost itself.
   if (constructedAsGhost && makeHelperInConstructor) {
      NetObject helper;
      helperWasGhost = helper.isGhost();
   }
   liveCount++;
}

Beacon::~Beacon()
{
   liveCount--;
}

bool Beacon::onAdd()
{
   // A failed add returns before the journal line, so the journal holds successful adds alone.
   if (!Parent::onAdd())
      return false;
   journal().push_back(std::string(isGhost() ? "add ghost" : "add server") + " light " +
                       std::to_string(light));
   return true;
}

U32 Beacon::packUpdate(NetConnection* conn, U32 mask, BitStream* stream)
{
   // The three flags are written even for groups that are not in the mask, because the reader
   // takes them unconditionally. With mask = LightMask the parent's data is followed by 1, the
   // light value, 0, 0.
   U32 retained = Parent::packUpdate(conn, mask, stream);
   if (stream->writeFlag(mask & LightMask))
      stream->write(light);
   if (stream->writeFlag(mask & ColourMask))
      stream->write(colour);
   if (stream->writeFlag(mask & LinkMask)) {
      NetObject* target = link.getObject();
      // -1 goes out both when there is no target and when the target has no ghost yet. Only the
      // second case keeps LinkMask in the returned mask; a cleared link is finished once sent.
      const S32 index = target ? conn->getGhostIndex(target) : -1;
      stream->write(index);
      // The target's ghost does not exist yet: send the link again later.
      if (target && index < 0)
         retained |= LinkMask;
   }
   return retained;
}

void Beacon::unpackUpdate(NetConnection* conn, BitStream* stream)
{
   Parent::unpackUpdate(conn, stream);
   if (stream->readFlag()) {
      stream->read(&light);
      lightReads++;
   }
   if (stream->readFlag()) {
      stream->read(&colour);
      colourReads++;
   }
   if (stream->readFlag()) {
      stream->read(&linkIndex);
      linkGhost = conn->resolveGhost(linkIndex);
   }
}

void Beacon::onScopeMarked(NetConnection*)
{
   scopeMarks++;
}

void Beacon::onGhostDetached(NetConnection*)
{
   detaches++;
}

U32 SloppyBeacon::packUpdate(NetConnection* conn, U32 mask, BitStream* stream)
{
   const U32 retained = Parent::packUpdate(conn, mask, stream);
   stream->writeInt(0x5A5A, 16); // never read back
   return retained;
}

void Keeper::onScopeMarked(NetConnection* conn)
{
   Parent::onScopeMarked(conn);
   if (NetObject* p = part.getObject())
      conn->objectInScope(p);
}

void Keeper::onGhostDetached(NetConnection* conn)
{
   Parent::onGhostDetached(conn);
   if (NetObject* p = part.getObject())
      conn->detachObject(p);
}

bool BrittleBeacon::failing = false;

U32 BrittleBeacon::packUpdate(NetConnection* conn, U32 mask, BitStream* stream)
{
   // The parent packs first, so a partly written update is already in the stream when the
   // exception leaves.
   const U32 retained = Parent::packUpdate(conn, mask, stream);
   if (failing)
      throw std::runtime_error("pack failed");
   return retained;
}

//--- events

U32 TallyEvent::deletions = 0;
bool TallyEvent::balanceUnordered = true;
std::vector<TallyEvent*> TallyEvent::kept;
std::vector<TallyEvent::Arrival> TallyEvent::arrivals;

void TallyEvent::reset()
{
   deletions = 0;
   balanceUnordered = true;
   // Clearing drops the pointers without a decRef. References still held here have to be given
   // back first, as PairTest::TearDown does.
   kept.clear();
   arrivals.clear();
}

void TallyEvent::process(NetConnection* conn)
{
   if (!isOrdered() && balanceUnordered)
      incRef();
   if (keep) {
      // This reference belongs to `kept` and keeps the stored pointer valid after the connection
      // lets go of the event.
      incRef();
      kept.push_back(this);
   }
   // The count is read after the increments above: an unordered event with `keep` set is recorded
   // two references higher than it arrived, unless balanceUnordered is off.
   arrivals.push_back({value, conn->isConnectionToServer(), getRefCount(), getSourceId()});
}

std::vector<LinkEvent::Resolution> LinkEvent::resolved;

IMPLEMENT_CO_NETOBJECT(Beacon);
IMPLEMENT_CO_SERVEREVENT(LinkEvent);
IMPLEMENT_CO_NETOBJECT(SloppyBeacon);
IMPLEMENT_CO_NETOBJECT(Keeper);
IMPLEMENT_CO_NETOBJECT(BrittleBeacon);
IMPLEMENT_CO_NETEVENT(TallyEvent);
IMPLEMENT_CO_SERVEREVENT(ToClientEvent);
IMPLEMENT_CO_CLIENTEVENT(ToServerEvent);

} // namespace netTest
