// The game object's effects and lights with the effect and light managers: the effect
// records, game effects and the detail level, effects that end by themselves or lose their
// object, the lights that follow the object, and the script functions.

#include <gtest/gtest.h>

#include <string>

#include "Game/World/Object/go_effectmanager.h"
#include "Game/World/Object/go_lightmanager.h"
#include "engine/console/namespace.h"
#include "engine/core/mMath.h"
#include "engine/core/stringFunctions.h"
#include "engine/game/processList.h"
#include "tests/Game/World/Object/worldObjectTestSupport.h"

using namespace objTest;
using KVG::KVGameObj;

namespace {

// Smoke (endless, bound to "target"), Puff (0.1 s), Glow (camera only); the inn declares the
// game effects "Fire" (Smoke and Puff, from detail 1) and "Chimney" (a missing effectron, then
// Smoke at detail 0) and two lamps and a torch.
const char* kDeclarations =
   "datablock EffectModelData(SmokeModel) { shapeName = \"smoke.dts\"; };"
   "datablock EffectWrapperData(SmokeAtTarget) { effect = SmokeModel; constraint = \"target\"; };"
   "datablock EffectWrapperData(SmokeAtCamera) { effect = SmokeModel; constraint = \"CAMERA\"; };"
   "datablock afxEffectronData(Smoke) { addEffect = SmokeAtTarget; addEffect = SmokeAtCamera; };"
   "datablock afxEffectronData(Puff) { duration = 0.1; addEffect = SmokeAtTarget; };"
   "datablock afxEffectronData(Glow) { addEffect = SmokeAtCamera; };"
   "datablock sgLightObjectData(Lamp) { radius = 5; };"
   "datablock sgLightObjectData(Torch) { radius = 2; };"
   "datablock sgLightObjectData(Unused) {};"
   "datablock KVGameObjData(InnData) {"
   "   addGameEffect = \"Fire Smoke 0 0 4 1\"; addGameEffect = \"fire Puff 1 0 0 1\";"
   "   addGameEffect = \"Chimney Missing 0 0 0 0\"; addGameEffect = \"Chimney Smoke 0 0 9 0\";"
   "   addLight = \"0 2 3 Lamp\"; addLight = \"1 0 0 Torch\"; addLight = \"0 -2 3 Lamp\"; };"
   "new KVGameObj(Inn) { dataBlock = InnData; position = \"10 20 0\"; };"
   "new KVGameObj(Shed) { dataBlock = InnData; };";

// Fixture for the tests below: each starts at detail level 0 with kDeclarations freshly run and
// inn pointing at the object named Inn.
class GameObjEffectsTest : public WorldObjectTest
{
protected:
   void SetUp() override
   {
      WorldObjectTest::SetUp();
      previousDetail = KVGameObj::GetDetailLevel();
      // The detail level is static state shared by every game object, so it is pinned before the
      // script runs and put back in TearDown. At 0, "Chimney" (minimum 0) may show while "Fire"
      // (minimum 1) may not.
      KVGameObj::SetDetailLevelValue(0);
      run(kDeclarations);
      inn = object("Inn");
      // A fatal failure in SetUp makes gtest skip the test body, so the tests can use inn without
      // checking it.
      ASSERT_NE(inn, nullptr);
   }
   void TearDown() override
   {
      KVGameObj::SetDetailLevelValue(previousDetail);
      WorldObjectTest::TearDown();
   }
   static afxEffectronData* fx(const char* name) { return Sim::findDataBlock<afxEffectronData>(name); }
   static sgLightObjectData* light(const char* name) { return Sim::findDataBlock<sgLightObjectData>(name); }
   // Evaluates the text as a script expression and reads the result as a bool. A refused call also
   // reads as false, so a false answer alone does not tell a refusal from a plain "no".
   static bool call(const std::string& text)
   {
      return dAtob(Con::evaluate(("return " + text + ";").c_str()));
   }
   // The effect object of record i, or null.
   afxEffectron* effectOf(U32 i) const
   {
      // An index past the end gives null just like a record without an effect object, so tests
      // that expect null check the list's size as well.
      return i < inn->GetEffects().size() ? inn->GetEffects()[i].effect.getObject() : nullptr;
   }

   // A plain pointer that is not cleared when a test deletes the object; nothing may use it after
   // inn->deleteObject().
   KVGameObj* inn = nullptr;
   S32 previousDetail = 0;
};

TEST_F(GameObjEffectsTest, TakeEffectRemovesUpToTheFirstRunningRecordOfItsDatablock)
{
   afxEffectron* running = afxEffectron::startFromDatablock(fx("Smoke"));
   ASSERT_NE(running, nullptr);
   const Point3F offset(0, 0, 0);
   EXPECT_EQ(inn->AddEffect(nullptr, nullptr, offset, 0, ""), 0u);
   inn->AddEffect(nullptr, fx("Glow"), offset, 0, "other");
   inn->AddEffect(nullptr, fx("Smoke"), offset, 0, "A");
   // The third record added answers 3, so the result is the new length of the list and not an
   // index. The 0 above therefore means that a call with neither effect nor datablock added
   // nothing.
   EXPECT_EQ(inn->AddEffect(running, fx("Smoke"), offset, 0, "B"), 3u);
   inn->AddEffect(nullptr, fx("Smoke"), offset, 0, "C");

   // The list is "other" (Glow), then A, B and C (Smoke). A matches but has no effect object, so
   // it is dropped and the search goes on to B, whose object is returned. "other" does not match
   // and C lies beyond the hit, so both stay.
   EXPECT_EQ(inn->TakeEffect(fx("Smoke")), running);
   ASSERT_EQ(inn->GetEffects().size(), 2u);
   EXPECT_STREQ(inn->GetEffects()[0].name, "other");
   EXPECT_STREQ(inn->GetEffects()[1].name, "C");
   // C matches without an object: the record goes although the answer is null. A null result does
   // not mean that the list is unchanged.
   EXPECT_EQ(inn->TakeEffect(fx("Smoke")), nullptr);
   EXPECT_EQ(inn->GetEffects().size(), 1u);
   // A null datablock matches any record, here the remaining Glow one.
   EXPECT_EQ(inn->TakeEffect(nullptr), nullptr);
   EXPECT_TRUE(inn->GetEffects().empty());
}

TEST_F(GameObjEffectsTest, AGameEffectStartsOnceAndSkipsMissingEffectrons)
{
   EXPECT_FALSE(inn->StartGameEffect(nullptr));
   EXPECT_FALSE(inn->StartGameEffect("Flood"));
   EXPECT_TRUE(inn->HasGameEffectDef("CHIMNEY"));
   EXPECT_TRUE(inn->StartGameEffect("chimney"));
   // Of Chimney's two entries the first names an effectron that does not exist. It leaves no
   // record and does not stop the second, whose offset 0 0 9 is checked below.
   ASSERT_EQ(inn->GetEffects().size(), 1u);
   afxEffectron* first = effectOf(0);
   ASSERT_NE(first, nullptr);
   EXPECT_EQ(first->getPosOffset(), Point3F(0, 0, 9));
   // One constraint for each of Smoke's two wrappers, in the order they were added: "target", then
   // "CAMERA".
   ASSERT_EQ(first->getConstraints().size(), 2u);
   EXPECT_EQ(first->getConstraints()[0].object.getObject(), inn);
   EXPECT_FALSE(first->getConstraints()[1].bound); // the camera is never the object
   // A second start still answers true, but the record and its effect object are the ones from the
   // first start.
   EXPECT_TRUE(inn->StartGameEffect("Chimney"));
   EXPECT_EQ(inn->GetEffects().size(), 1u);
   EXPECT_EQ(effectOf(0), first);
   EXPECT_TRUE(inn->FindEffect("CHIMNEY"));
}

TEST_F(GameObjEffectsTest, TheDetailLevelHidesAndShowsEffectsKeepingTheirRecords)
{
   // Below the effects' minimum they are recorded without effect objects.
   ASSERT_TRUE(inn->StartGameEffect("Fire"));
   // "Fire" and "fire" were declared with different case yet form one game effect, so a single
   // start records both Smoke and Puff.
   ASSERT_EQ(inn->GetEffects().size(), 2u);
   EXPECT_EQ(effectOf(0), nullptr);
   EXPECT_FALSE(inn->HasEffectOf(fx("Smoke")));

   KVGameObj::SetDetailLevelValue(1);
   inn->RefreshEffectsForDetail();
   // A SimObjectPtr turns null when its object is deleted. That lets the check after the level
   // drops show that hiding deletes the effect object while the record stays.
   SimObjectPtr<afxEffectron> shown = effectOf(0);
   ASSERT_FALSE(shown.isNull());
   EXPECT_EQ(shown->getPosOffset(), Point3F(0, 0, 4));
   EXPECT_TRUE(inn->HasEffectOf(fx("Smoke")));

   KVGameObj::SetDetailLevelValue(0);
   inn->RefreshEffectsForDetail();
   EXPECT_TRUE(shown.isNull());
   EXPECT_EQ(inn->GetEffects().size(), 2u);

   // Level 2 is above the minimum of 1, which shows that the setting is a threshold and not an
   // exact match. The new objects get their offsets from the kept records.
   KVGameObj::SetDetailLevelValue(2);
   inn->RefreshEffectsForDetail();
   ASSERT_NE(effectOf(0), nullptr);
   EXPECT_EQ(effectOf(0)->getPosOffset(), Point3F(0, 0, 4));
   EXPECT_EQ(effectOf(1)->getPosOffset(), Point3F(1, 0, 0));
}

TEST_F(GameObjEffectsTest, ACameraOnlyEffectronBindsNothingButIsRecorded)
{
   EXPECT_TRUE(call("startEffect(Inn, Glow)"));
   ASSERT_EQ(inn->GetEffects().size(), 1u);
   const KVGameObj::EffectRecord& record = inn->GetEffects()[0];
   // Starting an effectron directly records minimum detail 2 and an empty name. The effect object
   // exists all the same at level 0, so this start does not wait for the level.
   EXPECT_EQ(record.minDetail, 2);
   EXPECT_STREQ(record.name, "");
   ASSERT_NE(record.effect.getObject(), nullptr);
   for (const afxEffectron::Constraint& c : record.effect->getConstraints())
      EXPECT_FALSE(c.bound);
   EXPECT_TRUE(call("hasEffect(Inn, Glow)"));
   EXPECT_FALSE(call("hasEffect(Inn, Smoke)"));
}

TEST_F(GameObjEffectsTest, StartingByNameOrDatablockAndStoppingWhatIsNotRunning)
{
   EXPECT_FALSE(call("startEffect(Inn, NoSuchEffect)"));
   // Lamp exists but is a datablock, not a game object, so it is refused like an unknown name.
   EXPECT_FALSE(call("startEffect(Lamp, Smoke)"));
   EXPECT_TRUE(call("startEffect(" + std::to_string(inn->getId()) + ", Smoke)"));
   // The second argument may name an effectron datablock, as Smoke above, or a game effect, as
   // Chimney here.
   EXPECT_TRUE(call("startEffect(Inn, Chimney)"));
   ASSERT_EQ(inn->GetEffects().size(), 2u);

   // Stopping something that is not running succeeds and removes nothing; the answer is false when
   // the object itself is not found.
   EXPECT_TRUE(call("stopEffect(Inn, Puff)"));
   EXPECT_TRUE(call("stopEffect(Inn, Fire)"));
   EXPECT_EQ(inn->GetEffects().size(), 2u);
   EXPECT_FALSE(call("stopEffect(Nobody, Smoke)"));

   SimObjectPtr<afxEffectron> chimney = effectOf(1);
   // Both records use the Smoke datablock, but stopping by game effect name takes just the one
   // recorded under Chimney. The directly started Smoke remains.
   EXPECT_TRUE(call("stopEffect(Inn, chimney)"));
   EXPECT_TRUE(chimney.isNull());
   ASSERT_EQ(inn->GetEffects().size(), 1u);
   EXPECT_TRUE(call("stopEffect(Inn)"));
   EXPECT_FALSE(call("hasEffect(Inn)"));
}

TEST_F(GameObjEffectsTest, AFiniteEffectThatEndsLeavesItsRecordWithoutAnObject)
{
   ASSERT_TRUE(call("startEffect(Inn, Puff)"));
   SimObjectPtr<afxEffectron> puff = effectOf(0);
   ASSERT_FALSE(puff.isNull());
   // Puff lasts 0.1 s, so 160 ms carries it past its end.
   gServerProcessList.advanceTime(160);
   EXPECT_TRUE(puff.isNull());
   ASSERT_EQ(inn->GetEffects().size(), 1u);
   EXPECT_EQ(effectOf(0), nullptr);
   // With a datablock the question is whether a live effect object exists; without one, a leftover
   // record is enough for true.
   EXPECT_FALSE(call("hasEffect(Inn, Puff)"));
   EXPECT_TRUE(call("hasEffect(Inn)"));
   EXPECT_EQ(inn->TakeEffect(fx("Puff")), nullptr);
   EXPECT_TRUE(inn->GetEffects().empty());
   // And an ended effect under a record when the object goes.
   ASSERT_TRUE(call("startEffect(Inn, Puff)"));
   gServerProcessList.advanceTime(160);
   // No expectation follows: deleting the object has to cope with a record whose effect object is
   // already gone.
   inn->deleteObject();
}

TEST_F(GameObjEffectsTest, DeletingTheObjectDeletesItsEffectsAndLightsOnBothSides)
{
   connect();
   // The lights do not exist until they are created, so this must come before GetLight(0).
   inn->CreateEffectsAndLights();
   ASSERT_TRUE(call("startEffect(Inn, Smoke)"));
   SimObjectPtr<afxEffectron> smoke = effectOf(0);
   SimObjectPtr<sgLightObject> lamp = inn->GetLight(0);
   // Ghosts appear on the client after stepping, and their removal below likewise needs further
   // steps after the delete.
   step(2);
   SimObjectPtr<afxEffectron> smokeGhost = ghostOf<afxEffectron>(smoke);
   ASSERT_FALSE(smokeGhost.isNull());
   ASSERT_TRUE(smokeGhost->getWrapperState(0).active);
   EXPECT_EQ(smokeGhost->getWrapperState(0).position, Point3F(10, 20, 0));

   // An effect of the inn that another object holds loses its constraint but stays.
   KVGameObj* shed = object("Shed");
   afxEffectron* borrowed = shed->StartEffectObject(fx("Smoke"), Point3F(0, 0, 0));
   // Binds the shed's effect to the inn, so deleting the inn must clear this constraint without
   // deleting the effect.
   borrowed->addConstraint(inn, "target");
   inn->deleteObject();
   EXPECT_TRUE(smoke.isNull());
   EXPECT_TRUE(lamp.isNull());
   EXPECT_EQ(borrowed->getConstraints()[0].object.getObject(), nullptr);
   step(2);
   EXPECT_TRUE(smokeGhost.isNull());
}

TEST_F(GameObjEffectsTest, LightsStartOffAndTheirGhostsFollowTheObject)
{
   connect();
   run("kvgLoadDefaultEffects();");
   ASSERT_EQ(inn->GetLightCount(), 3u);
   EXPECT_TRUE(inn->HasLight(nullptr));
   EXPECT_TRUE(inn->HasLight(light("Torch")));
   EXPECT_FALSE(inn->HasLight(light("Unused")));
   EXPECT_EQ(inn->GetLight(1)->getLightData(), light("Torch"));
   // The first light's offset (0, 2, 3) added to the inn's position (10, 20, 0).
   EXPECT_EQ(inn->GetLight(0)->getPosition(), Point3F(10, 22, 3));
   for (U32 i = 0; i < 3; i++)
      EXPECT_FALSE(inn->GetLight(i)->isEnabled());

   MatrixF turned(true);
   const F32 c = mCos(M_PI_F / 2), s = mSin(M_PI_F / 2);
   // A quarter turn counter-clockwise, then moved to (5, 5, 1).
   turned(0, 0) = c;
   turned(0, 1) = -s;
   turned(1, 0) = s;
   turned(1, 1) = c;
   turned.setPosition(Point3F(5, 5, 1));
   inn->setTransform(turned);
   step(2);
   sgLightObject* lampGhost = ghostOf<sgLightObject>(inn->GetLight(0));
   sgLightObject* torchGhost = ghostOf<sgLightObject>(inn->GetLight(1));
   ASSERT_NE(lampGhost, nullptr);
   ASSERT_NE(torchGhost, nullptr);
   // The turn takes the offset (0, 2, 3) to (-2, 0, 3), and adding (5, 5, 1) gives (3, 5, 4). The
   // torch's (1, 0, 0) becomes (0, 1, 0) and ends at x 5, y 6. The comparisons allow a tolerance
   // because the computed cosine is not exactly zero.
   const Point3F lampAt = lampGhost->getPosition();
   EXPECT_NEAR(lampAt.x, 3.0f, 1e-4f);
   EXPECT_NEAR(lampAt.y, 5.0f, 1e-4f);
   EXPECT_NEAR(lampAt.z, 4.0f, 1e-4f);
   EXPECT_NEAR(torchGhost->getPosition().x, 5.0f, 1e-4f);
   EXPECT_NEAR(torchGhost->getPosition().y, 6.0f, 1e-4f);
}

TEST_F(GameObjEffectsTest, TheLightManagerSwitchesByObjectAndDatablock)
{
   run("kvgLoadDefaultEffects();");
   const std::string id = std::to_string(inn->getId());
   // Lamp is the datablock of lights 0 and 2, so both switch on while the torch at index 1 stays
   // off.
   EXPECT_TRUE(call("turnLightOn(" + id + ", Lamp)"));
   EXPECT_TRUE(inn->GetLight(0)->isEnabled());
   EXPECT_FALSE(inn->GetLight(1)->isEnabled());
   EXPECT_TRUE(inn->GetLight(2)->isEnabled());
   EXPECT_TRUE(call("turnLightOn(Inn)"));
   EXPECT_TRUE(inn->GetLight(1)->isEnabled());
   EXPECT_TRUE(call("turnLightOff(" + id + ")"));
   for (U32 i = 0; i < 3; i++)
      EXPECT_FALSE(inn->GetLight(i)->isEnabled());

   EXPECT_FALSE(call("hasLight(Inn, Unused)"));
   EXPECT_TRUE(call("hasLight(Inn, Torch)"));
   EXPECT_TRUE(call("hasLight(" + id + ")"));
   EXPECT_FALSE(call("hasLight(Inn, NoSuchLight)"));
   EXPECT_FALSE(call("turnLightOn(Nobody)"));
   EXPECT_FALSE(call("turnLightOn(Lamp)"));
   EXPECT_FALSE(KVG::KVLightManager::GetInstance()->TurnLightOn(nullptr, nullptr));
   EXPECT_FALSE(KVG::KVEffectManager::GetInstance()->StartEffect(nullptr, "Fire"));
}

TEST_F(GameObjEffectsTest, TheSixFunctionsTakeTheirArgumentCounts)
{
   struct Case
   {
      const char* name;
      S32 minArgs;
      S32 maxArgs;
   };
   // The counts include the function's own name: 3 and 3 means exactly an object and an effect,
   // while 2 and 3 makes the last argument optional.
   const Case cases[] = {{"startEffect", 3, 3}, {"stopEffect", 2, 3},  {"hasEffect", 2, 3},
                         {"hasLight", 2, 3},    {"turnLightOn", 2, 3}, {"turnLightOff", 2, 3}};
   for (const Case& c : cases) {
      const Namespace::Entry* entry = Namespace::global()->lookupOwnText(c.name);
      ASSERT_NE(entry, nullptr) << c.name;
      EXPECT_EQ(entry->mMinArgs, c.minArgs) << c.name;
      EXPECT_EQ(entry->mMaxArgs, c.maxArgs) << c.name;
   }
   // A call outside the counts is refused and changes nothing.
   EXPECT_FALSE(call("startEffect(Inn)"));
   // Counting the name, this call has four arguments against a maximum of three; startEffect(Inn)
   // above has two against a minimum of three.
   EXPECT_FALSE(call("turnLightOn(Inn, Lamp, Torch)"));
   EXPECT_TRUE(inn->GetEffects().empty());
}

} // namespace
