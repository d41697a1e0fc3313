#pragma once
// What the AI manager asks of the disaster manager about the disasters handed to it: whether an
// id is a disaster and of which kind, a bandit attack's bandits, and the live list's indexes
// for saved games. Until the disaster manager installs itself, a stand-in knows no disaster.

#include "Game/Utilities/service.h"
#include "engine/core/types.h"
#include "engine/sim/simBase.h"

namespace KVG {

class IAIDisasters : public Service<IAIDisasters>
{
public:
   static constexpr S32 kBanditAttack = 3;
   static constexpr S32 kAnimalAttack = 4;

   virtual ~IAIDisasters() = default;
   // Whether the object is a disaster, ended or not.
   virtual bool IsDisaster(SimObjectId) { return false; }
   // The kind index of a live disaster; -1 for anything else.
   virtual S32 GetLiveKind(SimObjectId) { return -1; }
   // The bandits of a live bandit attack, by index; 0 for a bandit whose object is gone.
   virtual S32 GetBanditCount(SimObjectId /*attack*/) { return 0; }
   virtual SimObjectId GetBandit(SimObjectId /*attack*/, S32 /*index*/) { return 0; }
   // Drops the bandit at the index; false when that was the last and the attack ended and went.
   virtual bool DropBandit(SimObjectId /*attack*/, S32 /*index*/) { return false; }
   // Every bandit leaves the attack, which ends it.
   virtual void RemoveAllBandits(SimObjectId /*attack*/) {}
   // The attack's theft of the player's gold.
   virtual void StealGold(SimObjectId /*attack*/) {}
   // The id of the attack's datablock, 0 for none.
   virtual SimObjectId GetDataBlockId(SimObjectId /*attack*/) { return 0; }
   // The position in the live list, -1 when absent, and back (0 out of range).
   virtual S32 GetDisasterIndex(SimObjectId) { return -1; }
   virtual SimObjectId GetDisasterID(S32 /*index*/) { return 0; }
};

template <> IAIDisasters& Service<IAIDisasters>::StandIn();

} // namespace KVG
