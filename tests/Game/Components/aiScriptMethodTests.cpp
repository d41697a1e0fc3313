// The AI component's script methods: the queue queries, the switches, what the combat and AI
// managers know of the owner, and the allies and enemies around a settler.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "Game/AI/AI_IManager.h"
#include "Game/AI/Combat/AI_ICombatManager.h"
#include "tests/Game/AI/aiScriptTestSupport.h"
#include "tests/support/scopedService.h"

namespace {

using aiScriptTest::AIScriptTest;

class FakeCombat : public KVG::ICombatMan
{
public:
   void Update(F32) override {}
   void Destroy() override {}
   bool IsUnderAttack(SimObjectId id) const override { return attacked.count(id) != 0; }
   SimObjectId GetRandomAttacker(SimObjectId id) const override { return id + 1000; }
   SimObjectId GetTarget(SimObjectId id) const override { return id + 2000; }
   std::set<SimObjectId> attacked;
};

// Reports a pending definition for one id and one definition name only, so a query with another
// name or for another object gets false.
class FakeAIMan : public KVG::IAIMan
{
public:
   void Update(F32) override {}
   void ClearAll() override {}
   void Destroy() override {}
   bool HasPendingClone(SimObjectId id, const char* definition) const override
   {
      return id == pending && std::string(definition) == "com_drunk";
   }
   SimObjectId pending = 0;
};

TEST_F(AIScriptTest, QueueQueriesNameTheActions)
{
   KVG::CCmpAI* const ai = Walker("Vera", 5.5f, 5.5f);
   const std::string id = Id(ai);
   // Without an argument the method asks whether anything is queued; with a name it looks for that
   // action.
   EXPECT_EQ(Eval(id + ".hasAction()"), "0");
   EXPECT_EQ(Eval(id + ".getCurrAction()"), "");
   ai->PerformAction("walk", nullptr);
   EXPECT_EQ(Eval(id + ".hasAction()"), "1");
   EXPECT_EQ(Eval(id + ".hasAction(\"WALK\")"), "1") << "letter case aside";
   EXPECT_EQ(Eval(id + ".hasAction(\"work\")"), "0");
   EXPECT_EQ(Eval(id + ".getNextAction()"), "") << "one action only";
   EXPECT_EQ(Eval(id + ".getCurrAction()"), "walk");
   ai->PopAllActions();
   ai->PerformAction("r5", nullptr);
   ai->PerformAction("r7", nullptr);
   EXPECT_EQ(Eval(id + ".getActionCount()"), "2");
   EXPECT_EQ(Eval(id + ".numActionsQueued()"), "2");
   // The next action is the second entry, not the front one: r5 runs and r7 waits.
   EXPECT_EQ(Eval(id + ".getNextAction()"), "r7");
   EXPECT_EQ(Eval(id + ".isAttacking()"), "0");
   Eval(id + ".popAllActions()");
   EXPECT_EQ(ai->GetQueueLength(), 0);
}

TEST_F(AIScriptTest, SwitchesReadTheirArgumentAsABool)
{
   KVG::CCmpAI* const ai = Walker("Vera", 5.5f, 5.5f);
   const std::string id = Id(ai);
   // The word in capitals and the number 2 further down both count as true, and 0 as false.
   Eval(id + ".ignoreCommands(\"TRUE\")");
   EXPECT_TRUE(ai->GetIgnoreCommands());
   // The switch is checked by its effect too: the action is refused although the queue is empty.
   EXPECT_EQ(Eval(id + ".performAction(\"walk\")"), "0");
   Eval(id + ".ignoreCommands(0)");
   EXPECT_FALSE(ai->GetIgnoreCommands());
   Eval(id + ".ignoreHigherPriorityActions(2)");
   EXPECT_TRUE(ai->GetIgnoreHigherPriorityActions());

   Eval(id + ".haltActions()");
   EXPECT_TRUE(ai->IsHalted());
   Eval(id + ".unhaltActions()");
   EXPECT_FALSE(ai->IsHalted());
   Eval(id + ".disableMonitors()");
   EXPECT_FALSE(ai->GetMonitorsEnabled());
   Eval(id + ".enableMonitors()");
   EXPECT_TRUE(ai->GetMonitorsEnabled());
   Eval(id + ".disableToolActions()");
   EXPECT_EQ(Eval(id + ".toolActionsDisabled()"), "1");
   Eval(id + ".enableToolActions()");
   EXPECT_EQ(Eval(id + ".toolActionsDisabled()"), "0");
   EXPECT_EQ(Eval(id + ".endingCurrentState()"), "0");
   EXPECT_EQ(Eval(id + ".isReacting()"), "0");
   EXPECT_EQ(Eval(id + ".startReaction(\"\", 1)"), "0");
}

TEST_F(AIScriptTest, CombatAndPendingDefinitionsComeFromTheManagers)
{
   FakeCombat combat;
   FakeAIMan aiMan;
   // The fakes are declared before these installers and so outlive them, since locals are
   // destroyed in reverse order.
   hwtest::ScopedService<KVG::ICombatMan> installCombat(&combat);
   hwtest::ScopedService<KVG::IAIMan> installAIMan(&aiMan);
   KVG::CCmpAI* const ai = Walker("Vera", 5.5f, 5.5f);
   const std::string id = Id(ai);
   const SimObjectId owner = ai->GetOwner();
   // With no argument the query is about the component's owner; an id given as argument takes its
   // place, as 7 does in giving 2007.
   EXPECT_EQ(Eval(id + ".getDefenderOf()"), std::to_string(owner + 2000));
   EXPECT_EQ(Eval(id + ".getDefenderOf(7)"), "2007");
   EXPECT_EQ(Eval(id + ".getAttackerOf()"), std::to_string(owner + 1000));
   EXPECT_EQ(Eval(id + ".getAttackerOf(7)"), "1007");
   EXPECT_EQ(Eval(id + ".isUnderAttack()"), "0");
   combat.attacked.insert(owner);
   EXPECT_EQ(Eval(id + ".isUnderAttack()"), "1");

   EXPECT_EQ(Eval(id + ".isDrunk()"), "0");
   // Being drunk is read from the AI manager's pending definitions and not from the settler's own
   // state.
   aiMan.pending = owner;
   EXPECT_EQ(Eval(id + ".isDrunk()"), "1");

   EXPECT_EQ(Eval(id + ".allyIsUnderAttack()"), "0") << "the settler itself does not count";
   KVG::CCmpAI* const ally = Walker("Ally", 8.5f, 5.5f);
   // The stranger stands 1 away and the ally 3, so it is the team and not the distance that rules
   // the stranger out.
   KVG::CCmpAI* const stranger = Walker("Stranger", 6.5f, 5.5f, 2);
   combat.attacked.insert(stranger->GetOwner());
   EXPECT_EQ(Eval(id + ".allyIsUnderAttack()"), "0") << "another team's settler";
   combat.attacked.insert(ally->GetOwner());
   EXPECT_EQ(Eval(id + ".allyIsUnderAttack()"), "1");
   EXPECT_EQ(Eval(id + ".getAllyUnderAttack()"), Id(Owner(ally)));
   // Being attacked does not make an ally an attacker; that depends on its own front action.
   EXPECT_EQ(Eval(id + ".allyIsAttacking()"), "0");
   EXPECT_EQ(Eval(id + ".getAttackingAlly()"), "0");
}

TEST_F(AIScriptTest, AnAllyAttacksWhileItsFrontActionIsAttack)
{
   KVG::CCmpAI* const ai = Walker("Vera", 5.5f, 5.5f);
   KVG::CCmpAI* const ally = Walker("Ally", 8.5f, 5.5f);
   // 25 away from the first settler, while the ally is only 3 away, so the two differ in distance
   // and not in team or action.
   KVG::CCmpAI* const far = Walker("Far", 30.5f, 5.5f);
   for (KVG::CCmpAI* const fighter : {ai, ally, far})
      fighter->AddAvailableAction("attack", "attack_sm");
   far->PerformAction("attack", nullptr);
   EXPECT_EQ(Eval(Id(ai) + ".allyIsAttacking()"), "0") << "out of sight";
   ally->PerformAction("attack", nullptr);
   EXPECT_EQ(Eval(Id(ai) + ".allyIsAttacking()"), "1");
   EXPECT_EQ(Eval(Id(ai) + ".getAttackingAlly()"), Id(Owner(ally)));
   EXPECT_EQ(Eval(Id(ai) + ".isAttacking()"), "0");
   // The ally's attack did not count for the settler itself; its own answer changes only once its
   // own queue has the action in front.
   ai->PerformAction("attack", nullptr);
   EXPECT_EQ(Eval(Id(ai) + ".isAttacking()"), "1");
}

TEST_F(AIScriptTest, ADeadEnemyIsSeenButNotFeared)
{
   KVG::CCmpAI* const ai = Walker("Vera", 5.5f, 5.5f);
   const std::string id = Id(ai);
   KVG::KVGameObj* const bandit = Place("Bandit", "ScriptSettlerData", 8.5f, 5.5f, 2);
   Arm(bandit);
   // With no health left the bandit is still returned as the seen enemy, but the yes-or-no query
   // counts only a living one.
   bandit->SetHealth(0.0f);
   EXPECT_EQ(Eval(id + ".getSeenEnemy()"), Id(bandit));
   EXPECT_EQ(Eval(id + ".canSeeEnemy()"), "0");
   EXPECT_EQ(Eval(id + ".isDead()"), "0");

   bandit->SetHealth(10.0f);
   EXPECT_EQ(Eval(id + ".canSeeEnemy()"), "1");
   EXPECT_EQ(Eval(id + ".enemyIsThreat()"), "0") << "the settler has no gun, so no threat radius";
   // The bandit is now 3 away, right at the threat radius, and that distance still counts as a
   // threat.
   Arm(Owner(ai), false);
   EXPECT_EQ(Eval(id + ".enemyIsThreat()"), "1");
   EXPECT_EQ(Eval(id + ".getThreatEnemy()"), Id(bandit));

   bandit->setPosition(Point3F(10.5f, 5.5f, 0.0f)); // in sight (6), beyond the threat radius (3)
   // The position and the occupied cell are separate records. The bandit is now 5 away, and
   // without moving its entry from cell 8, 5 to 10, 5 the land would still list it at the old
   // place.
   land->RemoveOccupant(8, 5, S32(bandit->getId()));
   land->AddOccupant(10, 5, S32(bandit->getId()));
   EXPECT_EQ(Eval(id + ".canSeeEnemy()"), "1");
   EXPECT_EQ(Eval(id + ".enemyIsThreat()"), "0");
   EXPECT_EQ(Eval(id + ".getThreatEnemy()"), "0");

   Owner(ai)->SetHealth(0.0f);
   EXPECT_EQ(Eval(id + ".isDead()"), "1");
}

TEST_F(AIScriptTest, NeutralsNeitherSeeNorAreSeen)
{
   // Team 0 is neutral. The bandit is 3 away, well in sight for a settler of a team, yet this one
   // reports no enemy.
   KVG::CCmpAI* const neutral = Walker("Hermit", 5.5f, 5.5f, 0);
   // From here the hermit is about 3.2 away and the bandit about 3.6, so a search that did not
   // skip neutrals would meet the nearer hermit too.
   KVG::CCmpAI* const settler = Walker("Vera", 6.5f, 8.5f, 1);
   KVG::KVGameObj* const bandit = Place("Bandit", "ScriptSettlerData", 8.5f, 5.5f, 2);
   Arm(bandit);
   Arm(Owner(neutral));
   EXPECT_EQ(Eval(Id(neutral) + ".canSeeEnemy()"), "0");
   EXPECT_EQ(Eval(Id(neutral) + ".getSeenEnemy()"), "0");
   EXPECT_EQ(Eval(Id(neutral) + ".enemyIsThreat()"), "0");
   EXPECT_EQ(Eval(Id(settler) + ".getSeenEnemy()"), Id(bandit)) << "the armed neutral is passed over";

   // Only the land's entry goes; the bandit keeps its position and its health. Sight finds objects
   // through the occupied cells, so it is no longer seen.
   land->RemoveOccupant(8, 5, S32(bandit->getId()));
   EXPECT_EQ(Eval(Id(settler) + ".canSeeEnemy()"), "0");
}

TEST_F(AIScriptTest, CrowdedMeansStoppedWithWaypointsLeft)
{
   KVG::CCmpAI* const ai = Walker("Vera", 5.0f, 5.0f);
   KVG::AIPathing* const pathing = PathingOf(ai);
   const std::string id = Id(ai);
   EXPECT_EQ(Eval(id + ".isCrowded()"), "0");
   pathing->GoStraightTo(8.0f, 5.0f);
   pathing->GoStraightTo(8.0f, 9.0f);
   EXPECT_EQ(Eval(id + ".isCrowded()"), "0") << "walking";
   // Stopping with false keeps the remaining waypoints, which is what makes the settler crowded;
   // stopping with true leaves none, and the answer returns to 0.
   pathing->Stop(false);
   EXPECT_EQ(Eval(id + ".isCrowded()"), "1");
   pathing->Stop(true);
   EXPECT_EQ(Eval(id + ".isCrowded()"), "0");
}

TEST_F(AIScriptTest, WithoutPathingTheQueriesFindNothing)
{
   KVG::CCmpAI* const ai = MakeSettler("Plain");
   const std::string id = Id(ai);
   ai->SetPathing(nullptr);
   // No distance is reported as -1, because 0 would read as having already arrived.
   EXPECT_EQ(Eval(id + ".pathingDistanceToLocation(3, 4)"), "-1");
   EXPECT_EQ(Eval(id + ".isCrowded()"), "0");
   EXPECT_EQ(Eval(id + ".canSeeEnemy()"), "0");
   EXPECT_EQ(Eval(id + ".getSeenEnemy()"), "0");
}

} // namespace
