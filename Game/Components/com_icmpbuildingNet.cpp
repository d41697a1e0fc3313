// What a building sends to its client ghosts.

#include "Game/Components/com_icmpbuilding.h"
#include "engine/console/console.h"
#include "engine/core/bitStream.h"
#include "engine/net/netConnection.h"
#include "engine/net/netObject.h"
#include "engine/sim/simBase.h"

namespace KVG {

namespace {

// Writes a building's changed state into a ghost update and reads it back on the client, in the
// same order on both sides. packUpdate follows the dirty mask section by section, and a leading
// flag tells unpackUpdate whether a section's data follows, so a change to one method must be
// mirrored in the other. Settlers and the builder travel as ghost indices of the connection. Those
// that can't be named there yet keep their bits in the returned mask, which makes a later update
// try again.
NetObject* AsNet(const SimObjectPtr<SimObject>& entry)
{
   return dynamic_cast<NetObject*>(entry.getObject());
}

} // namespace

void ICmpBuilding::PackList(NetConnection* conn, BitStream* stream, const SettlerList& list, S32 count,
                            U32 bit, U32& remaining)
{
   if (!stream->writeFlag((remaining & bit) != 0))
      return;
   const S32 used = count < S32(list.size()) ? count : S32(list.size());
   bool allGhosted = true;
   for (S32 i = 0; i < used && allGhosted; i++) {
      NetObject* object = AsNet(list[i]);
      // An empty slot, or an object that isn't a NetObject, doesn't hold the list back; it is sent
      // as -1 below.
      allGhosted = !object || conn->getGhostIndex(object) >= 0;
   }
   // A list waits until every settler on it can be named on this connection.
   if (!stream->writeFlag(allGhosted))
      return;
   // The cleared bit tells packUpdate that the list went out. A list that has to wait keeps its
   // bit and ends up in the retained mask.
   remaining &= ~bit;
   stream->write(used);
   for (S32 i = 0; i < used; i++) {
      NetObject* object = AsNet(list[i]);
      stream->write(object ? conn->getGhostIndex(object) : S32(-1));
   }
}

void ICmpBuilding::UnpackList(NetConnection* conn, BitStream* stream, SettlerList& list, S32& count,
                              const char* callback)
{
   // The second flag is in the stream only if the first was true. The short-circuit matches this,
   // since PackList stops after a false first flag.
   if (!stream->readFlag() || !stream->readFlag())
      return;
   S32 received = 0;
   stream->read(&received);
   if (received < 0)
      received = 0;
   // The datablock bounds the list; entries past it are read and dropped.
   const S32 kept = received < S32(list.size()) ? received : S32(list.size());
   // The loop runs to received and not to kept: indices left in the stream would shift everything
   // read after them.
   for (S32 i = 0; i < received; i++) {
      S32 index = -1;
      stream->read(&index);
      if (i < kept)
         list[i] = index >= 0 ? conn->resolveGhost(index) : nullptr;
   }
   count = kept;
   // During the ghost's first update the object isn't registered yet, so the script isn't called.
   if (isProperlyAdded())
      CallScript(callback);
}

U32 ICmpBuilding::packUpdate(NetConnection* conn, U32 mask, BitStream* stream)
{
   U32 retained = Parent::packUpdate(conn, mask, stream);
   if (stream->writeFlag(mask & VulnerableMask))
      stream->writeFlag(vulnerable);
   if (stream->writeFlag(mask & ProduceMask)) {
      // The limit of 255 characters plus the NUL fills the 256 byte buffer of unpackUpdate
      // exactly.
      stream->writeString(GetProduce(), 255);
      stream->write(producingMask);
   }
   if (stream->writeFlag(mask & StateMask)) {
      // A forced state overwrites the ghost's current state. Otherwise only nextState is sent, and
      // the ghost's own Update makes the change with its exit and enter scripts.
      if (stream->writeFlag(mask & ForcedStateMask))
         stream->write(state);
      stream->write(nextState);
   }
   if (stream->writeFlag(IsAttached())) {
      U32 lists = mask & (HidersMask | TenantsMask | EmployeesMask);
      PackList(conn, stream, hiders, hiderCount, HidersMask, lists);
      PackList(conn, stream, tenants, tenantCount, TenantsMask, lists);
      PackList(conn, stream, employees, employeeCount, EmployeesMask, lists);
      retained |= lists;
   } else {
      // While the building isn't attached no list is written, so the list bits that were due are
      // kept for a later update.
      retained |= mask & (HidersMask | TenantsMask | EmployeesMask);
   }
   if (stream->writeFlag(mask & RepairMask))
      stream->writeFlag(underRepair);
   if (stream->writeFlag(mask & FireMask))
      stream->write(fireStrength);
   if (stream->writeFlag(mask & ValuesMask)) {
      // The first update of a ghost carries every value.
      const U8 dirty = mask == 0xFFFFFFFFu ? U8(0xFF) : valueDirtyBits;
      // The low four dirty bits stand for production and the high four for consumption: bit 6 is
      // consumption[2].
      for (S32 i = 0; i < 4; i++) {
         if (stream->writeFlag(dirty & (1u << i)))
            stream->write(production[i]);
         if (stream->writeFlag(dirty & (1u << (4 + i))))
            stream->write(consumption[i]);
      }
      valueDirtyBits = 0;
   }
   if (stream->writeFlag(mask & StatusMask))
      stream->write(status);
   if (stream->writeFlag(mask & BuilderMask)) {
      NetObject* object = builder ? dynamic_cast<NetObject*>(Sim::findObject(SimObjectId(builder))) : nullptr;
      // A builder without a ghost index is sent as set but unnamed. The client then holds 0 until
      // the retained bit brings the index.
      if (stream->writeFlag(builder != 0)) {
         const S32 index = object ? conn->getGhostIndex(object) : -1;
         if (stream->writeFlag(index >= 0))
            stream->write(index);
         else
            retained |= BuilderMask;
      }
   }
   return retained;
}

void ICmpBuilding::unpackUpdate(NetConnection* conn, BitStream* stream)
{
   Parent::unpackUpdate(conn, stream);
   if (stream->readFlag())
      vulnerable = stream->readFlag();
   if (stream->readFlag()) {
      char text[256];
      stream->readString(text);
      produce = StringTable->insert(text, true);
      stream->read(&producingMask);
   }
   if (stream->readFlag()) {
      if (stream->readFlag())
         stream->read(&state);
      stream->read(&nextState);
   }
   if (stream->readFlag()) {
      UnpackList(conn, stream, hiders, hiderCount, "onHiderChange");
      UnpackList(conn, stream, tenants, tenantCount, "onTenantChange");
      UnpackList(conn, stream, employees, employeeCount, "onEmployeeChange");
   }
   if (stream->readFlag())
      underRepair = stream->readFlag();
   if (stream->readFlag())
      stream->read(&fireStrength);
   if (stream->readFlag())
      for (S32 i = 0; i < 4; i++) {
         if (stream->readFlag()) {
            S32 value = 0;
            stream->read(&value);
            SetProductionValue(i, value);
         }
         if (stream->readFlag()) {
            S32 value = 0;
            stream->read(&value);
            SetConsumptionValue(i, value);
         }
      }
   if (stream->readFlag()) {
      U32 received = 0;
      stream->read(&received);
      // The old bits are still needed for the comparison, so status is assigned only after the
      // report.
      if (isProperlyAdded())
         ReportStatus(status, received);
      status = received;
   }
   if (stream->readFlag()) {
      builder = 0;
      if (stream->readFlag() && stream->readFlag()) {
         S32 index = -1;
         stream->read(&index);
         NetObject* object = conn->resolveGhost(index);
         // Object ids differ between server and client, so the ghost stores the id of its own copy
         // of the builder.
         builder = object ? S32(object->getId()) : 0;
      }
   }
}

} // namespace KVG
