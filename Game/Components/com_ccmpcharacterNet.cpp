// What a settler sends to its client ghosts, and its record in a saved game.

#include "Game/Components/com_ccmpcharacter.h"
#include "Game/World/Object/go_gameobj.h"
#include "Game/World/ObjectSystem/os_isavedgame.h"
#include "engine/core/bitStream.h"
#include "engine/net/netConnection.h"
#include "engine/net/netObject.h"
#include "engine/sim/simBase.h"
#include "src/kvFileStream.h"

namespace KVG {

namespace {

// The eleven state bits a client reports one by one.
constexpr S32 kStateBitCount = 11;

// Turns a runtime link into an id that can be written to a saved game. A zero link, an object that
// is gone and a save id of 0 or less all give 0, which LoadedId reads back as no link.
S32 SaveIdOf(SimObjectId id)
{
   const KVGameObj* object = id ? GameObjectFromId(id) : nullptr;
   return object && object->GetSaveID() > 0 ? object->GetSaveID() : 0;
}

// The reverse of SaveIdOf. The object must already be findable in the saved game when the settler
// loads, otherwise the link becomes 0.
SimObjectId LoadedId(S32 savedId)
{
   const SimObject* object = savedId ? ISavedGame::Get().FindGameObject(savedId) : nullptr;
   return object ? object->getId() : 0;
}

// Four ids, the collecting flag, the hunger and the state bits.
constexpr S64 kRecordSize = 4 * 4 + 1 + 4 + 4;

} // namespace

// Writes one flag for "this link is dirty", a second for "a value follows", then the ghost index.
// A bit stays in retained only while the object has no ghost on this connection. For a dirty home
// with ghost index 12 the stream gets 1, 1, 12 and the bit is cleared; without a ghost it gets 1,
// 0 and the bit is kept.
void CCmpCharacter::PackLink(NetConnection* conn, BitStream* stream, SimObjectId& link, U32 bit,
                             U32& retained)
{
   if (!stream->writeFlag((retained & bit) != 0))
      return;
   // A link to an object that went away is cleared, so that no client keeps it.
   NetObject* object = link ? dynamic_cast<NetObject*>(GameObjectFromId(link)) : nullptr;
   if (link && !object)
      link = 0;
   // Both an empty link and an object without a ghost give -1; the test of object in the next flag
   // tells them apart.
   const S32 index = object ? conn->getGhostIndex(object) : -1;
   // The object has no ghost yet: it is sent later.
   if (!stream->writeFlag(!object || index >= 0))
      return;
   retained &= ~bit;
   stream->write(index);
}

// Mirrors PackLink and returns true only when a value arrived. The second flag is in the stream
// only after a set first one, so the short circuit is part of the format.
bool CCmpCharacter::UnpackLink(NetConnection* conn, BitStream* stream, SimObjectId& link)
{
   if (!stream->readFlag() || !stream->readFlag())
      return false;
   S32 index = -1;
   stream->read(&index);
   const NetObject* object = index >= 0 ? conn->resolveGhost(index) : nullptr;
   link = object ? object->getId() : 0;
   return true;
}

U32 CCmpCharacter::packUpdate(NetConnection* conn, U32 mask, BitStream* stream)
{
   U32 retained = Parent::packUpdate(conn, mask, stream);
   U32 links = mask & (HomeMask | WorkMask | CoverMask);
   PackLink(conn, stream, home, HomeMask, links);
   PackLink(conn, stream, work, WorkMask, links);
   PackLink(conn, stream, cover, CoverMask, links);
   // Links still waiting for a ghost go back in the returned mask, so a later update tries them
   // again.
   retained |= links;
   if (stream->writeFlag(mask & CollectingMask))
      stream->write(U8(collecting ? 1 : 0));
   if (stream->writeFlag(mask & StateMask))
      stream->write(characterState);
   if (stream->writeFlag(mask & HungerMask))
      stream->write(hunger);
   return retained;
}

void CCmpCharacter::unpackUpdate(NetConnection* conn, BitStream* stream)
{
   Parent::unpackUpdate(conn, stream);
   UnpackLink(conn, stream, home);
   const SimObjectId oldWork = work;
   // The old value is compared because a resent link may be the same. The first update reaches a
   // ghost before it is registered, so it calls no script.
   if (UnpackLink(conn, stream, work) && work != oldWork && isProperlyAdded())
      CallScript("onEmploymentChange", S32(work));
   UnpackLink(conn, stream, cover);
   if (stream->readFlag()) {
      U8 value = 0;
      stream->read(&value);
      collecting = value != 0;
   }
   if (stream->readFlag()) {
      U32 received = 0;
      stream->read(&received);
      // The exclusive or leaves just the bits that differ. Going from binary 0101 to 0110 gives
      // 0011, so the script hears that bit 1 became "0" and bit 2 became "1". The new state is
      // stored first, so the script already sees it.
      const U32 changed = received ^ characterState;
      characterState = received;
      if (isProperlyAdded())
         for (S32 i = 0; i < kStateBitCount; i++)
            if (changed & (1u << i))
               CallScript("onStateChange", S32(1u << i), (received & (1u << i)) ? "1" : "0");
   }
   if (stream->readFlag()) {
      stream->read(&hunger);
      if (isProperlyAdded())
         CallScript("onStateChange");
   }
}

bool CCmpCharacter::SaveToFile(FileStream& stream)
{
   stream.WriteInt(SaveIdOf(home));
   stream.WriteInt(SaveIdOf(work));
   stream.WriteInt(SaveIdOf(cover));
   stream.WriteInt(SaveIdOf(collectionProp));
   stream.WriteBool(collecting);
   stream.WriteFloat(hunger);
   stream.WriteInt(S32(characterState));
   CallScript("SaveToFile");
   return !stream.HasFailed();
}

bool CCmpCharacter::LoadFromFile(FileStream& stream)
{
   if (stream.BytesLeft() < kRecordSize)
      return false;
   // A braced list is evaluated from left to right, so the ids are read in the order SaveToFile
   // wrote them.
   const S32 ids[4] = {stream.ReadInt(), stream.ReadInt(), stream.ReadInt(), stream.ReadInt()};
   const bool loadedCollecting = stream.ReadBool();
   const F32 loadedHunger = stream.ReadFloat();
   const U32 loadedState = U32(stream.ReadInt());
   if (stream.HasFailed())
      return false;
   // No member is touched before this point, so a record that fails to read leaves the settler as
   // it was.
   home = LoadedId(ids[0]);
   work = LoadedId(ids[1]);
   cover = LoadedId(ids[2]);
   collectionProp = LoadedId(ids[3]);
   collecting = loadedCollecting;
   hunger = loadedHunger;
   characterState = loadedState;
   // Marks all replicated values as dirty, so that clients receive what was loaded.
   setMaskBits(HomeMask | WorkMask | CoverMask | CollectingMask | StateMask | HungerMask);
   CallScript("LoadFromFile");
   return true;
}

} // namespace KVG
