// The AI manager's section of a saved game: the pending removals, the flocks, the disasters
// and the pending template switches, then a marker.

#include "Game/AI/AI_Manager.h"
#include "Game/AI/AI_ManagerDisasters.h"
#include "Game/AI/AI_SavedObjectIds.h"
#include "src/kvFileStream.h"

namespace KVG {

namespace {

// A count the rest of the stream can hold at elementSize bytes each.
bool ReadCount(FileStream& stream, S32 elementSize, S32& count)
{
   if (stream.BytesLeft() < 4)
      return false;
   count = stream.ReadInt();
   return stream.CountFits(count, elementSize);
}

} // namespace

bool AIMan::Save(FileStream& stream)
{
   bool ok = stream.WriteInt(S32(pendingRemovals.size())) == 4;
   for (const S32 id : pendingRemovals)
      ok = stream.WriteInt(SavedIdOfObject(SimObjectId(id))) == 4 && ok;
   ok = stream.WriteInt(S32(flocks.size())) == 4 && ok;
   for (const AI_Flock& flock : flocks)
      ok = flock.Save(stream) && ok;
   ok = stream.WriteInt(S32(disasters.size())) == 4 && ok;
   for (const SimObjectId id : disasters)
      ok = stream.WriteInt(IAIDisasters::Get().GetDisasterIndex(id)) == 4 && ok;
   ok = stream.WriteInt(S32(pendingClones.size())) == 4 && ok;
   for (const PendingClone& entry : pendingClones) {
      ok = stream.WriteInt(SavedIdOfObject(entry.objectId)) == 4 && ok;
      ok = stream.WriteString(entry.definition) > 0 && ok;
   }
   return stream.WriteMarker() == 4 && ok;
}

bool AIMan::Load(FileStream& stream)
{
   // Read whole before anything changes: a damaged record leaves the lists as they were.
   S32 count = 0;
   std::vector<S32> removals;
   if (!ReadCount(stream, 4, count))
      return false;
   for (S32 i = 0; i < count; ++i)
      removals.push_back(S32(ObjectIdOfSaved(stream.ReadInt())));

   std::vector<AI_Flock> loadedFlocks;
   if (!ReadCount(stream, 33, count))
      return false;
   for (S32 i = 0; i < count; ++i) {
      loadedFlocks.emplace_back(-1);
      if (!loadedFlocks.back().Load(stream))
         return false;
   }

   std::vector<SimObjectId> loadedDisasters;
   if (!ReadCount(stream, 4, count))
      return false;
   for (S32 i = 0; i < count; ++i)
      loadedDisasters.push_back(IAIDisasters::Get().GetDisasterID(stream.ReadInt()));

   std::vector<PendingClone> clones;
   if (!ReadCount(stream, 5, count))
      return false;
   for (S32 i = 0; i < count; ++i) {
      const SimObjectId id = ObjectIdOfSaved(stream.ReadInt());
      if (stream.BytesLeft() < 1)
         return false;
      clones.push_back({id, stream.ReadString()});
   }
   if (stream.BytesLeft() < 4 || !stream.CheckMarker())
      return false;

   pendingRemovals = std::move(removals);
   flocks = std::move(loadedFlocks);
   disasters = std::move(loadedDisasters);
   pendingClones = std::move(clones);
   return true;
}

} // namespace KVG
