#pragma once
// Units that fight: game objects of a team with 100 health and a combat component declared
// from the values a test gives, a combat manager of the test's own, and the sound and music
// scripts recorded in $heard (words in order).

#include <string>

#include "Game/AI/Combat/AI_CombatMan.h"
#include "Game/Components/com_ccmpcombat.h"
#include "tests/Game/Components/aiComponentTestSupport.h"

namespace combatTest {

struct Weapon
{
   F32 rateOfFire = 1.0f;
   F32 strength = 10.0f;
   F32 accuracy = 1.0f;
   F32 armour = 0.0f;
   F32 threatRadius = 25.0f;
   F32 rofMod = 1.0f;
   F32 strengthMod = 1.0f;
   F32 armourMod = 1.0f;
};

class CombatTest : public aiCmpTest::AIComponentTest
{
protected:
   void SetUp() override;
   void TearDown() override;

   // A unit at (x, y) with a combat component of the weapon's values.
   KVG::KVGameObj* Unit(const char* name, S32 team, F32 x, F32 y, const Weapon& weapon = Weapon());
   // A unit without combat component.
   KVG::KVGameObj* Bystander(const char* name, F32 x, F32 y);
   // A combat start through the router, as script sends it.
   void Start(const KVG::KVGameObj* attacker, const KVG::KVGameObj* target);
   void End(const KVG::KVGameObj* attacker, bool playSound);
   // The sounds and music heard since the last call.
   std::string Heard();

   KVG::CombatMan combat;
   S32 declared = 0;
};

} // namespace combatTest
