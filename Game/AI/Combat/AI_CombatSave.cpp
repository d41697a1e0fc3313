// The records of combat in a saved game. Objects are written as their saved ids and read back
// through the saved game's map; an id that names no object gives 0. A count the rest of the
// file cannot hold is damage.

#include "Game/AI/AI_SavedObjectIds.h"
#include "Game/AI/Combat/AI_CombatBattle.h"
#include "src/kvFileStream.h"

namespace KVG {

namespace {

constexpr S32 kAttackerRecord = 4 + 1 + 4;
constexpr S32 kMinimumDefenderRecord = 4 + 4;
// The six floats and the three names' NULs.
constexpr S32 kBattleTail = 6 * 4 + 3;

} // namespace

bool Combat_Attacker::Save(FileStream& stream) const
{
   stream.WriteFloat(timeAccumulator);
   stream.WriteBool(reserved);
   stream.WriteInt(SavedIdOfObject(attackerId));
   return !stream.HasFailed();
}

bool Combat_Attacker::Load(FileStream& stream)
{
   if (stream.BytesLeft() < kAttackerRecord)
      return false;
   timeAccumulator = stream.ReadFloat();
   reserved = stream.ReadBool();
   attackerId = ObjectIdOfSaved(stream.ReadInt());
   return true;
}

bool Combat_Defender::Save(FileStream& stream) const
{
   stream.WriteInt(S32(attackers.size()));
   for (const std::unique_ptr<Combat_Attacker>& attacker : attackers)
      attacker->Save(stream);
   stream.WriteInt(SavedIdOfObject(defenderId));
   return !stream.HasFailed();
}

bool Combat_Defender::Load(FileStream& stream)
{
   const S32 count = stream.ReadInt();
   if (!stream.CountFits(count, kAttackerRecord) || S64(count) * kAttackerRecord + 4 > stream.BytesLeft())
      return false;
   std::vector<std::unique_ptr<Combat_Attacker>> read;
   for (S32 i = 0; i < count; i++) {
      read.push_back(std::make_unique<Combat_Attacker>());
      if (!read.back()->Load(stream))
         return false;
   }
   if (stream.BytesLeft() < 4)
      return false;
   defenderId = ObjectIdOfSaved(stream.ReadInt());
   attackers.swap(read);
   return true;
}

bool Combat_Battle::Save(FileStream& stream) const
{
   stream.WriteInt(S32(defenders.size()));
   for (const std::unique_ptr<Combat_Defender>& defender : defenders)
      defender->Save(stream);
   for (const F32 value : reserved)
      stream.WriteFloat(value);
   stream.WriteFloat(clockPeriod);
   stream.WriteFloat(clock);
   stream.WriteString(name);
   stream.WriteString(location);
   stream.WriteString(size);
   return !stream.HasFailed();
}

bool Combat_Battle::Load(FileStream& stream)
{
   const S32 count = stream.ReadInt();
   if (!stream.CountFits(count, kMinimumDefenderRecord) ||
       S64(count) * kMinimumDefenderRecord + kBattleTail > stream.BytesLeft())
      return false;
   std::vector<std::unique_ptr<Combat_Defender>> read;
   for (S32 i = 0; i < count; i++) {
      read.push_back(std::make_unique<Combat_Defender>());
      if (!read.back()->Load(stream))
         return false;
   }
   if (stream.BytesLeft() < kBattleTail)
      return false;
   F32 values[6];
   for (F32& value : values)
      value = stream.ReadFloat();
   const String readName = stream.ReadString();
   const String readLocation = stream.ReadString();
   const String readSize = stream.ReadString();
   // A name cut off by the end of the file.
   if (!stream.IsOK())
      return false;
   std::copy(values, values + 4, reserved);
   clockPeriod = values[4];
   clock = values[5];
   name = readName;
   location = readLocation;
   size = readSize;
   defenders.swap(read);
   return true;
}

} // namespace KVG
