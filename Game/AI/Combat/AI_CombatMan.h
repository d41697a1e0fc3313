#pragma once
// CombatMan: resolves all fighting. Scripts start and end attack loops with combat messages;
// the manager groups attacker and target pairs into battles by place, lets every attacker fire
// on its own rate each tick, plays the battles' voices, gunshots and music, and announces each
// battle's end to the other side of the connection.

#include <memory>
#include <vector>

#include "Game/AI/Combat/AI_CombatBattle.h"
#include "Game/AI/Combat/AI_ICombatManager.h"
#include "Game/Message/ms_msgsys.h"
#include "Game/Utilities/singleton.h"

namespace KVG {

class FileStream;
class KVMsg;

class CombatMan : public Singleton<CombatMan, ICombatMan>, public KVMsgHandler
{
public:
   CombatMan() = default;
   ~CombatMan() override = default;

   // The process's manager: the current singleton instance, else the static one.
   static CombatMan& Shared();

   // Registers for the combat messages, then reads the sound settings that are present.
   void Init() override;
   // Leaves the message lists and drops every battle.
   void Destroy() override;
   // The queued messages, then every battle; the battles found over are recorded. Nothing
   // while dt is 0 (the messages wait).
   void Update(F32 dt) override;

   void RegisterForMsgs() override;
   void HandleMsg(KVMsg* message) override;
   void ReceiveMsg(KVMsg* message) override;

   bool IsUnderAttack(SimObjectId object) const override;
   bool IsAttacking(SimObjectId attacker, SimObjectId target) const override;
   SimObjectId GetRandomAttacker(SimObjectId object) const override;
   SimObjectId GetTarget(SimObjectId attacker) const override;

   // The battles, then a marker.
   virtual bool Save(FileStream& stream) const;
   // Replaces the battles when the section reads cleanly up to a matching marker; false, with
   // the battles as they were, otherwise.
   virtual bool Load(FileStream& stream);

   const CombatSettings& GetSettings() const { return settings; }
   const std::vector<std::unique_ptr<Combat_Battle>>& GetBattles() const { return active; }

private:
   void HandleStartCombat(KVMsg* message);
   void HandleEndCombat(KVMsg* message);
   // Deletes the battle, brings back the mission's music after the last one and posts the
   // battle's end to the other side.
   void RecordBattle(Combat_Battle* battle);
   static bool LoadBattles(FileStream& stream, const CombatSettings& settings,
                           std::vector<std::unique_ptr<Combat_Battle>>& out);

   std::vector<std::unique_ptr<Combat_Battle>> active;
   // Never filled; kept for the saved game's layout.
   std::vector<std::unique_ptr<Combat_Battle>> archived;
   CombatSettings settings;
   // Raised while the manager works through its battles: a message handed in meanwhile waits.
   bool busy = false;
};

} // namespace KVG
