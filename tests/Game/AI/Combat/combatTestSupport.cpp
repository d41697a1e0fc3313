// The AI component tests' settlers, and the units that fight.
#include "tests/Game/Components/aiComponentTestSupport.cpp"

#include "tests/Game/AI/Combat/combatTestSupport.h"

#include "Game/Message/ms_combatmsgs.h"

namespace combatTest {

namespace {

// Each stub appends one word to $heard, and trim removes the space that SPC puts before the first.
// Evaluating the string again, as SetUp does for each test, clears $heard and puts back a stub
// that a test replaced.
const char* const kSoundScripts = R"(
$heard = "";
function playSFXSound(%clip) { $heard = trim($heard SPC %clip); }
function playMusic(%music) { $heard = trim($heard SPC %music); }
function LoadMissionMusic() { $heard = trim($heard SPC "mission"); }
function playVocalSound(%clip) { $heard = trim($heard SPC %clip); }
datablock KVGameObjData(CombatUnitData) { healthMax = 100; };
)";

} // namespace

// The base class comes first because it provides the manager that the combat component is
// registered with, and Unit can create such components only after that.
void CombatTest::SetUp()
{
   AIComponentTest::SetUp();
   KVG::CCmpCombat::RegisterComponent(*manager);
   Con::evaluate(kSoundScripts);
   combat.Init();
}

void CombatTest::TearDown()
{
   // Goes first, while what the base class set up still exists.
   combat.Destroy();
   AIComponentTest::TearDown();
}

KVG::KVGameObj* CombatTest::Unit(const char* name, S32 team, F32 x, F32 y, const Weapon& weapon)
{
   KVG::KVGameObj* const unit = Bystander(name, x, y);
   if (!unit)
      return nullptr;
   unit->SetTeam(team, false);
   // The running number keeps the datablock names apart, even for two units of one name: the first
   // unit of a test, if called Osric, gets OsricWeapon1.
   const std::string data = std::string(name) + "Weapon" + std::to_string(++declared);
   // The range is fixed at 10 and its modifier at 1, which the range checks count on. audioList is
   // assigned twice to give two entries, the gunshot as bang and the ricochet as zing.
   Con::evaluate(("datablock CCmpCombatData(" + data +
                  ") { rateOfFire = " + std::to_string(weapon.rateOfFire) + "; weaponStrength = " +
                  std::to_string(weapon.strength) + "; weaponAccuracy = " + std::to_string(weapon.accuracy) +
                  "; armorRating = " + std::to_string(weapon.armour) + "; threatRadius = " +
                  std::to_string(weapon.threatRadius) + "; rofMod = " + std::to_string(weapon.rofMod) +
                  "; weaponStrengthMod = " + std::to_string(weapon.strengthMod) +
                  "; armorMod = " + std::to_string(weapon.armourMod) +
                  "; weaponAccuracyMod = 1; weaponRangeMod = 1; weaponRange = 10;"
                  " audioList = \"gunshot : bang\"; audioList = \"ricochet : zing\"; };")
                    .c_str());
   KVG::IComponent* const component =
      manager->CreateComponent(Sim::findObject<KVG::CCmpCombatData>(data.c_str()));
   EXPECT_NE(component, nullptr);
   if (!component || !manager->AddComponentToObject(unit->getId(), component))
      return nullptr;
   return unit;
}

KVG::KVGameObj* CombatTest::Bystander(const char* name, F32 x, F32 y)
{
   Con::evaluate((std::string("new KVGameObj(") + name + ") { dataBlock = CombatUnitData; position = \"" +
                  std::to_string(x) + " " + std::to_string(y) + " 0\"; };")
                    .c_str());
   KVG::KVGameObj* const unit = Sim::findObject<KVG::KVGameObj>(name);
   EXPECT_NE(unit, nullptr);
   if (unit)
      unit->SetHealth(100.0f);
   return unit;
}

void CombatTest::Start(const KVG::KVGameObj* attacker, const KVG::KVGameObj* target)
{
   KVG::CombatStartMsg* const message = new KVG::CombatStartMsg;
   message->SetAttacker(attacker ? attacker->getId() : 0);
   message->SetTarget(target ? target->getId() : 0);
   KVG::KVMsgRouter::Get().SendMsg(message, KVG::MRT_LOCAL);
}

void CombatTest::End(const KVG::KVGameObj* attacker, bool playSound)
{
   KVG::CombatEndMsg* const message = new KVG::CombatEndMsg;
   message->SetAttacker(attacker ? attacker->getId() : 0);
   message->SetPlaySound(playSound);
   // The message does not go through the router here, so the test holds a reference of its own
   // while ReceiveMsg runs and gives it up afterwards.
   message->incRef();
   combat.ReceiveMsg(message);
   message->decRef();
}

std::string CombatTest::Heard()
{
   // Copied into a string before the variable is cleared, as getVariable returns a pointer into
   // the console's storage.
   const std::string heard = Con::getVariable("$heard");
   Con::setVariable("$heard", "");
   return heard;
}

} // namespace combatTest
