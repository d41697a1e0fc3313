// Flocks: members, arrival and the saved record.

#include "Game/AI/AI_Flock.h"

#include <algorithm>

#include "Game/AI/AI_Manager.h"
#include "Game/AI/AI_SavedObjectIds.h"
#include "Game/AI/Pathing/AI_Pathing.h"
#include "src/kvFileStream.h"

namespace KVG {

// Membership lives in two places, the list here and the flock id in each member's pathing, and
// AddMember and RemoveMember change both. HasArrived then asks those pathings whether anyone still
// moves. Save and Load carry the list, parameters, id and flag in one fixed order.
AI_Flock::AI_Flock(S32 id) : flockId(id) {}

void AI_Flock::AddMember(S32 objectId)
{
   AIPathing* const pathing = AIPathingOf(SimObjectId(objectId));
   if (!pathing)
      return;
   pathing->SetFlockId(flockId);
   members.push_back(objectId);
}

void AI_Flock::RemoveMember(S32 objectId)
{
   AIPathing* const pathing = AIPathingOf(SimObjectId(objectId));
   if (!pathing)
      return;
   pathing->SetFlockId(-1);
   const auto it = std::find(members.begin(), members.end(), objectId);
   if (it != members.end())
      members.erase(it);
}

void AI_Flock::RemoveAllMembers()
{
   // A member that lost its AI cannot be taken out through it; it is dropped all the same.
   while (!members.empty()) {
      const size_t before = members.size();
      RemoveMember(members.front());
      if (members.size() == before)
         members.erase(members.begin());
   }
}

bool AI_Flock::HasArrived() const
{
   if (!active)
      return false;
   // A member whose pathing is gone is skipped, so it cannot hold the flock back; an active flock
   // without members counts as arrived.
   for (const S32 member : members)
      if (const AIPathing* const pathing = AIPathingOf(SimObjectId(member)))
         if (pathing->IsFollowingPath())
            return false;
   return true;
}

bool AI_Flock::Save(FileStream& stream) const
{
   bool ok = stream.WriteInt(S32(members.size())) == 4;
   // The write stands left of "&& ok" so that it still runs after an earlier failure.
   for (const S32 member : members)
      ok = stream.WriteInt(SavedIdOfObject(SimObjectId(member))) == 4 && ok;
   for (const F32 param : params)
      ok = stream.WriteFloat(param) == 4 && ok;
   ok = stream.WriteInt(flockId) == 4 && ok;
   ok = stream.WriteBool(active) == 1 && ok;
   return ok;
}

bool AI_Flock::Load(FileStream& stream)
{
   if (stream.BytesLeft() < 4)
      return false;
   // With 3 members the rest must hold 3 * 4 + 29 = 41 bytes. The product is taken in 64 bits
   // because a huge count would overflow 32.
   const S32 count = stream.ReadInt();
   // Each member takes 4 bytes, then six parameters, the id and the flag.
   if (count < 0 || stream.BytesLeft() < S64(count) * 4 + 29)
      return false;
   std::vector<S32> loaded;
   for (S32 i = 0; i < count; ++i)
      loaded.push_back(S32(ObjectIdOfSaved(stream.ReadInt())));
   for (F32& param : params)
      param = stream.ReadFloat();
   flockId = stream.ReadInt();
   active = stream.ReadBool();
   members = std::move(loaded);
   return true;
}

} // namespace KVG
