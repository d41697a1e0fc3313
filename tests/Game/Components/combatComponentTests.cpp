// The combat component: values copied from its datablock, the audio lists and their sounds,
// the two scalars reaching the client ghost, the save record and the threat stimulus.

#include <memory>
#include <set>
#include <string>

#include "Game/AI/Reactionary/AI_IStimulusList.h"
#include "Game/Components/com_ccmpcombat.h"
#include "Game/World/ObjectSystem/os_componentids.h"
#include "Game/World/ObjectSystem/os_componentutil.h"
#include "engine/sim/simBase.h"
#include "src/kvFileStream.h"
#include "tests/engine/console/registryFixture.h"
#include "tests/src/srcTestSupport.h"
#include "tests/support/localPair.h"

using namespace KVG;

namespace {

// The numbers rise by one from 11, so a value copied into the wrong field shows up at once and the
// expected value of the field at index i is 11 + i.
const char* const kFullDeclaration =
   "weaponRange = 11; weaponStrength = 12; weaponAccuracy = 13; armorRating = 14; rateOfFire = 15;"
   "weaponStrengthMod = 16; weaponRangeMod = 17; weaponAccuracyMod = 18; armorMod = 19; rofMod = 20;"
   "threatRadius = 21; threatScalar = 22; weaponR = \"sword\";";

// Installs a recording stimulus list for the time of a test, so the threats a component announces
// or removes can be counted. Components made with Make are handed back through DestroyMe by the
// tests.
class CombatComponentTest : public registryTest::RegistryTest
{
protected:
   void SetUp() override
   {
      RegistryTest::SetUp();
      IAIStimulusList::Install(&stimuli);
   }
   void TearDown() override
   {
      // The list is uninstalled before the base tears down, so that nothing keeps using a member
      // of a fixture that is about to be destroyed.
      IAIStimulusList::Install(nullptr);
      RegistryTest::TearDown();
   }

   // Gives null when the declaration made no object of this name or one of another type.
   CCmpCombatData* Declare(const char* name, const std::string& body)
   {
      Con::evaluate(("datablock CCmpCombatData(" + std::string(name) + ") {" + body + "};").c_str());
      return dynamic_cast<CCmpCombatData*>(Sim::findObject(name));
   }

   CCmpCombat* Make(CCmpCombatData* data) { return dynamic_cast<CCmpCombat*>(CCmpCombat::CreateMe(data)); }

   // Collects the different clips that come up in 200 random draws. With three clips and even
   // draws, the chance of missing one is far too small to matter. An unknown list, or one without
   // clips, gives an empty set.
   static std::set<std::string> Clips(const CCmpCombatData* db, const char* list)
   {
      std::set<std::string> seen;
      for (int i = 0; i < 200; i++)
         if (const char* clip = db->GetRandomClip(list))
            seen.insert(clip);
      return seen;
   }

   RecordingAIStimulusList stimuli;
};

TEST_F(CombatComponentTest, ValuesAreCopiedOnAdd)
{
   CCmpCombatData* db = Declare("FullCombat", kFullDeclaration);
   ASSERT_NE(db, nullptr);
   CCmpCombat* combat = Make(db);
   ASSERT_NE(combat, nullptr);
   const F32 values[] = {combat->weaponRange,    combat->weaponStrength,    combat->weaponAccuracy,
                         combat->armorRating,    combat->rateOfFire,        combat->weaponStrengthMod,
                         combat->weaponRangeMod, combat->weaponAccuracyMod, combat->armorMod,
                         combat->rofMod,         combat->threatRadius};
   // The array follows the order of the declaration, which the formula depends on. A new field
   // must be put at the same place in both.
   for (int i = 0; i < 11; i++)
      EXPECT_EQ(values[i], F32(11 + i)) << i;
   EXPECT_TRUE(combat->IsAttackable());
   EXPECT_EQ(combat->GetComponentID(), CID_COMBAT);
   EXPECT_STREQ(db->weaponR, "sword");
   EXPECT_EQ(CCmpCombat::DestroyMe(combat), 1);
}

// A component without a datablock has these values. The save test relies on them too: it
// recognises an untouched component by a range of 10 and a threat radius of 20.
TEST_F(CombatComponentTest, ConstructionValues)
{
   CCmpCombat combat;
   EXPECT_EQ(combat.weaponRange, 10.0f);
   EXPECT_EQ(combat.weaponStrength, 20.0f);
   EXPECT_EQ(combat.weaponAccuracy, 100.0f);
   EXPECT_EQ(combat.armorRating, 0.0f);
   EXPECT_EQ(combat.rateOfFire, 5.0f);
   EXPECT_EQ(combat.threatRadius, 20.0f);
   EXPECT_TRUE(combat.IsAttackable());
}

// Assigning audioList again adds to what is there: two lines for s give a, b and c. A line without
// a separator or without clips makes no list that can be drawn from.
TEST_F(CombatComponentTest, AudioListsGrowAndBoundedNamesNeverOverrun)
{
   const std::string longName(300, 'n');
   CCmpCombatData* db = Declare("SoundCombat", "audioList = \"s : a b\"; audioList = \"s : c\";"
                                               "audioList = \"alone\"; audioList = \"one \";"
                                               "audioList = \"" +
                                                  longName + " : x\";");
   ASSERT_NE(db, nullptr);
   EXPECT_EQ(Clips(db, "s"), (std::set<std::string>{"a", "b", "c"}));
   EXPECT_EQ(db->GetRandomClip("alone"), nullptr);
   EXPECT_EQ(db->GetRandomClip("one"), nullptr);
   // The name is cut to 255 characters and the rest read as clips: no overrun.
   EXPECT_EQ(db->GetRandomClip(longName.c_str()), nullptr);
   // The 300 letters were cut to 255, so the list answers to the short name and not to the full
   // one. The clip x after the separator is still read.
   EXPECT_EQ(Clips(db, std::string(255, 'n').c_str()).count("x"), 1u);
   EXPECT_EQ(db->GetRandomClip("never"), nullptr);
}

// PlaySound picks a clip of the named list, passes it to the script function and returns that
// function's result. Without a clip it returns null before reaching the script, so three requests
// leave the counter at 1.
TEST_F(CombatComponentTest, PlaySoundCallsTheScriptOnlyWithAClip)
{
   Con::evaluate("$sfxCalls = 0; function playSFXSound(%clip) { $sfxCalls++; return \"played \" @ %clip; }");
   CCmpCombatData* db = Declare("PlayCombat", std::string(kFullDeclaration) + "audioList = \"hit : thud\";");
   ASSERT_NE(db, nullptr);
   CCmpCombat* combat = Make(db);
   ASSERT_NE(combat, nullptr);
   EXPECT_STREQ(combat->PlaySound("hit"), "played thud");
   EXPECT_EQ(combat->PlaySound("never"), nullptr);
   EXPECT_EQ(combat->PlaySound(""), nullptr);
   EXPECT_EQ(Con::getIntVariable("sfxCalls"), 1);
   CCmpCombat::DestroyMe(combat);
}

// Two modifiers are changed after creation, so 2.5 and 0.25 can only come from the saved component
// and not from its datablock. The other fields are compared with the declared numbers.
TEST_F(CombatComponentTest, SaveRecordRoundTripsAndADamagedOneIsRefused)
{
   hwtest::TempDir dir;
   hwtest::ScopedWorkingDir cwd{dir.path()};
   CCmpCombatData* db = Declare("SavedCombat", kFullDeclaration);
   CCmpCombat* saved = Make(db);
   ASSERT_NE(saved, nullptr);
   Con::executef(saved, "setWeaponStrengthMod", "2.5");
   Con::executef(saved, "setWeaponAccuracyMod", "0.25");
   {
      FileStream out("combat.sav", false);
      EXPECT_TRUE(saved->SaveToFile(out));
      EXPECT_TRUE(out.Close());
   }
   // Built without a datablock, so it holds the construction values, and a range of 11 afterwards
   // must have come from the file.
   CCmpCombat loaded;
   {
      FileStream in("combat.sav", true);
      EXPECT_TRUE(loaded.LoadFromFile(in));
   }
   EXPECT_EQ(loaded.weaponStrengthMod, 2.5f);
   EXPECT_EQ(loaded.weaponAccuracyMod, 0.25f);
   EXPECT_EQ(loaded.weaponRange, 11.0f);
   EXPECT_EQ(loaded.armorRating, 14.0f);
   EXPECT_EQ(loaded.armorMod, 19.0f);
   EXPECT_EQ(loaded.rateOfFire, 15.0f);
   EXPECT_EQ(loaded.threatRadius, 21.0f);

   // Ten floats only: refused, and nothing changes.
   {
      FileStream out("short.sav", false);
      // The ten values would cover the first fields of the record. The range must still be 10 and
      // not 99, so a load has to read everything before it stores anything.
      for (int i = 0; i < 10; i++)
         out.WriteFloat(99.0f);
      EXPECT_TRUE(out.Close());
   }
   CCmpCombat kept;
   FileStream in("short.sav", true);
   EXPECT_FALSE(kept.LoadFromFile(in));
   EXPECT_EQ(kept.weaponRange, 10.0f);
   EXPECT_EQ(kept.threatRadius, 20.0f);
   CCmpCombat::DestroyMe(saved);
}

// Attaching announces a stimulus with the owner as its source and the threat radius as its radius,
// here 21, and destroying the component takes it away again. A radius of 0 announces nothing.
TEST_F(CombatComponentTest, ThreatIsAnnouncedOnAttachAndDroppedWithTheComponent)
{
   CCmpCombatData* threatening = Declare("Threatening", kFullDeclaration);
   CCmpCombatData* harmless = Declare("Harmless", "threatRadius = 0;");
   // A stimulus from another source is already present, to show that the removal takes only the
   // component's own entry.
   stimuli.Add(AIStimulus("other", 9999, 1.0f, 0.0f, 0.0f, true));

   CCmpCombat* combat = Make(threatening);
   ASSERT_NE(combat, nullptr);
   combat->Attach(4242);
   ASSERT_EQ(stimuli.stimuli.size(), 2u);
   // A reference into the list, so it may be used only until the component is destroyed and its
   // entry removed.
   const AIStimulus& threat = stimuli.stimuli.back();
   EXPECT_STREQ(threat.name.CStr(), "threat");
   EXPECT_EQ(threat.source, 4242u);
   EXPECT_EQ(threat.radius, 21.0f);
   EXPECT_FALSE(threat.isStatic);
   EXPECT_TRUE(threat.optionSet);
   EXPECT_EQ(threat.optionValue, 0);

   CCmpCombat* calm = Make(harmless);
   ASSERT_NE(calm, nullptr);
   calm->Attach(4343);
   EXPECT_EQ(stimuli.stimuli.size(), 2u);

   EXPECT_EQ(CCmpCombat::DestroyMe(combat), 1);
   ASSERT_EQ(stimuli.stimuli.size(), 1u);
   EXPECT_STREQ(stimuli.stimuli[0].name.CStr(), "other");
   EXPECT_EQ(CCmpCombat::DestroyMe(calm), 1);
   // The calm component asks for a removal as well, although it had announced nothing, so the list
   // must accept a source it does not know.
   EXPECT_EQ(stimuli.removals, 2);
}

// The ghost first gets the modifiers as they were when it was made, 16 for the strength, and later
// changes made through the setters follow.
TEST_F(CombatComponentTest, ScalarsReachTheClientGhost)
{
   GameConnection* client = nullptr;
   GameConnection* server = nullptr;
   hwtest::connectLocalPair(client, server);
   CCmpCombatData* db = Declare("GhostCombat", kFullDeclaration);
   CCmpCombat* combat = Make(db);
   ASSERT_NE(combat, nullptr);
   hwtest::networkSteps(3);
   CCmpCombat* ghost = dynamic_cast<CCmpCombat*>(client->resolveGhost(server->getGhostIndex(combat)));
   ASSERT_NE(ghost, nullptr);
   EXPECT_EQ(ghost->weaponStrengthMod, 16.0f);
   combat->SetWeaponStrengthMod(3.0f);
   combat->SetWeaponAccuracyMod(0.5f);
   hwtest::networkSteps(3);
   EXPECT_EQ(ghost->weaponStrengthMod, 3.0f);
   EXPECT_EQ(ghost->weaponAccuracyMod, 0.5f);
   // A ghost announces no threat of its own.
   const size_t before = stimuli.stimuli.size();
   // Attaching on the client must leave the list as it was. Otherwise one component would be a
   // threat twice, once for each side.
   ghost->Attach(77);
   EXPECT_EQ(stimuli.stimuli.size(), before);
   CCmpCombat::DestroyMe(combat);
}

} // namespace
