// The game object's script interface: the registered argument counts of every method and
// function, the two ways of turning an object, the heading read back, the detail level, the
// spot for a new character and the zone queries.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/console/namespace.h"
#include "engine/core/stringFunctions.h"
#include "tests/Game/World/Object/worldObjectTestSupport.h"

using namespace objTest;
using KVG::KVGameObj;

namespace {

// Calls the game object's script methods and functions as script text and checks the returned
// strings, or the C++ object where the effect is not visible to script. Every test starts from the
// same scene: a hut, two settlers on different teams and a tree, created by script in SetUp.
// Objects are then looked up by name, and changes made by one script call stay in force for the
// later calls of the same test. The detail level and the road texture are static values shared by
// the whole test process, so the code that changes them also puts the old values back.
class GameObjConsoleTest : public WorldObjectTest
{
protected:
   void SetUp() override
   {
      WorldObjectTest::SetUp();
      // The level belongs to the class, not to an object, so it outlives the fixture; TearDown
      // restores the value read here.
      previousDetail = KVGameObj::GetDetailLevel();
      // Level 0 lies below the hut's detailLevel of 1, so raising the level in a test crosses the
      // hut's threshold.
      KVGameObj::SetDetailLevelValue(0);
      // The datablocks come first because the objects name them. HutData has exactly one mount,
      // one idle animation with one prop and one hot spot, so index 0 is valid and index 1 is out
      // of range. The Stranger stands 5 units from the Settler, within the sight range of 10; the
      // Tree is about 14 units away.
      run("datablock KVGameObjData(HutData) { addCmpData = \"BuildingPart\"; footprintXSize = 2;"
          "   footprintYSize = 1; addHotSpot = \"1 0 90\"; aicmd = \"build\"; addMount = \"HatImage 2\";"
          "   addIdle = \"wave 1.5 Hat 3\"; detailLevel = 1; };"
          "datablock KVGameObjData(SettlerData) { addCmpData = \"CharacterPart\"; sightRange = 10; };"
          "datablock KVGameObjData(TreeData) { addCmpData = \"PropPart\"; };"
          "new KVGameObj(Hut) { dataBlock = HutData; position = \"10 10 0\"; teamNumber = 1; };"
          "new KVGameObj(Settler) { dataBlock = SettlerData; position = \"20 20 0\"; teamNumber = 1; };"
          "new KVGameObj(Stranger) { dataBlock = SettlerData; position = \"25 20 0\"; teamNumber = 2; };"
          "new KVGameObj(Tree) { dataBlock = TreeData; position = \"30 30 0\"; teamNumber = 1; };");
      // A fatal failure here makes the test framework skip the test body, so no test works on a
      // scene that was not created. TearDown still runs.
      ASSERT_NE(object("Hut"), nullptr);
   }
   void TearDown() override
   {
      KVGameObj::SetDetailLevelValue(previousDetail);
      WorldObjectTest::TearDown();
   }

   S32 previousDetail = 0;
};

TEST_F(GameObjConsoleTest, EveryEntryTakesItsArgumentCounts)
{
   struct Case
   {
      const char* ns; // null: a function
      const char* name;
      S32 minArgs;
      S32 maxArgs;
   };
   // The counts include the function name and, for a method, the object. So 2, 2 on a method means
   // no script arguments, while a function without arguments has 1, 1. The 4, 5 of transformPoint
   // allows two or three values.
   const Case cases[] = {
      {"KVGameObjData", "getMountCount", 2, 2},
      {"KVGameObjData", "getMountPosition", 3, 3},
      {"KVGameObjData", "getMountObject", 3, 3},
      {"KVGameObjData", "getIdleAnimationCount", 2, 2},
      {"KVGameObjData", "getIdleAnimation", 3, 3},
      {"KVGameObjData", "getIdleAnimationTime", 3, 3},
      {"KVGameObjData", "getIdleAnimationPropCount", 3, 3},
      {"KVGameObjData", "getIdleAnimationProp", 4, 4},
      {"KVGameObjData", "getIdleAnimationMountPos", 4, 4},
      {nullptr, "renderHotspots", 2, 2},
      {nullptr, "renderDoors", 2, 2},
      {"KVGameObj", "clearHighlight", 2, 2},
      {"KVGameObj", "setHighlight", 3, 3},
      {"KVGameObj", "playVocal", 3, 3},
      {"KVGameObj", "playSFX", 3, 3},
      {"KVGameObj", "isFullyHealed", 2, 2},
      {"KVGameObj", "startHealing", 2, 2},
      {"KVGameObj", "stopHealing", 2, 2},
      {"KVGameObj", "isDead", 2, 2},
      {"KVGameObj", "scaleUniform", 3, 3},
      {"KVGameObj", "rotateZ", 3, 3},
      {"KVGameObj", "getZRotation", 2, 2},
      {"KVGameObj", "getTeam", 2, 2},
      {"KVGameObj", "setTeam", 3, 3},
      {"KVGameObj", "isServerObject", 2, 2},
      {"KVGameObj", "isClientObject", 2, 2},
      {"KVGameObj", "getHeight", 2, 2},
      {"KVGameObj", "isFading", 2, 2},
      {"KVGameObj", "placeTexture", 3, 3},
      {"KVGameObj", "performAction", 3, 3},
      {"KVGameObj", "canPathTo", 4, 4},
      {"KVGameObj", "canSeeObj", 3, 3},
      {"KVGameObj", "isOpaque", 2, 2},
      {"KVGameObj", "isVisible", 2, 2},
      {"KVGameObj", "generateName", 2, 2},
      {"KVGameObj", "setPosition", 4, 5},
      {"KVGameObj", "getType", 2, 2},
      {"KVGameObj", "getSound", 3, 3},
      {nullptr, "isBuildingData", 2, 2},
      {nullptr, "isCharacterData", 2, 2},
      {nullptr, "isPropData", 2, 2},
      {nullptr, "isCameraData", 2, 2},
      {"KVGameObj", "canDamage", 2, 2},
      {"KVGameObj", "numHotSpots", 2, 2},
      {"KVGameObj", "numAvailableHotSpots", 2, 2},
      {"KVGameObj", "getAvailableHotSpot", 2, 2},
      {"KVGameObj", "getObjectHotSpot", 3, 3},
      {"KVGameObj", "occupyHotSpot", 4, 4},
      {"KVGameObj", "unoccupyHotSpot", 3, 3},
      {"KVGameObj", "getHotSpotX", 3, 3},
      {"KVGameObj", "getHotSpotY", 3, 3},
      {"KVGameObj", "getMaxHealth", 2, 2},
      {"KVGameObj", "getAICmd", 2, 2},
      {"KVGameObj", "setRotationZ", 3, 3},
      {"KVGameObj", "getHotSpotAngle", 3, 3},
      {"KVGameObj", "getAIName", 2, 2},
      {"KVGameObj", "getPortraitIdleTime", 2, 2},
      {"KVGameObj", "getPortraitIdleAnimation", 2, 2},
      {"KVGameObj", "setAI", 3, 3},
      {"KVGameObj", "numTaskDialog", 2, 2},
      {"KVGameObj", "getTaskDialog", 3, 3},
      {"KVGameObj", "pushTaskDialog", 3, 3},
      {"KVGameObj", "popTaskDialog", 3, 3},
      {"KVGameObj", "popTaskDialogObject", 3, 3},
      {"KVGameObj", "isLinkObj", 2, 2},
      {"KVGameObj", "transformPoint", 4, 5},
      {"KVGameObj", "saveToFile", 2, 2},
      {"KVGameObj", "loadFromFile", 2, 2},
      {"KVGameObj", "getSaveID", 2, 2},
      {"KVGameObj", "runningEffect", 3, 3},
      {"KVGameObj", "canGetToDoor", 2, 2},
      {"KVGameObj", "isOnRamp", 2, 2},
      {"KVGameObj", "moveToDestination", 5, 5},
      {"KVGameObj", "isInZone", 3, 3},
      {"KVGameObj", "clearDestination", 2, 2},
      {nullptr, "isTeamInZone", 3, 3},
      {nullptr, "isTypeInZone", 3, 3},
      {nullptr, "isNameInZone", 3, 3},
      {nullptr, "updateRoadTexture", 1, 1},
      {nullptr, "setDetailLevel", 2, 2},
      {nullptr, "getDetailLevel", 1, 1},
      {nullptr, "kvgGetCharacterPlacement", 3, 3},
      {nullptr, "KVGEnableComponent", 2, 2},
      {nullptr, "KVGDisableComponent", 2, 2},
   };
   for (const Case& c : cases) {
      const Namespace* ns = c.ns ? Con::lookupNamespace(c.ns) : Namespace::global();
      const Namespace::Entry* entry = ns->lookupOwnText(c.name);
      // This must be a fatal check: the entry is dereferenced just below.
      ASSERT_NE(entry, nullptr) << c.name;
      EXPECT_EQ(entry->mMinArgs, c.minArgs) << c.name;
      EXPECT_EQ(entry->mMaxArgs, c.maxArgs) << c.name;
   }

   // At the limits a call runs; below or above them it is refused and changes nothing.
   struct Call
   {
      const char* script;
      const char* result;
   };
   // The rows run in order on the same hut. The two refused setTeam calls must leave team 1 in
   // place before the valid one changes it to 3. A refused call returns an empty string. The
   // transformed points follow from the unrotated hut at 10 10 0: local 1 2 becomes 11 12, and a
   // missing z counts as 0.
   const Call calls[] = {
      {"return Hut.getTeam();", "1"},
      {"return Hut.getTeam(5);", ""},
      {"Hut.setTeam(); return Hut.getTeam();", "1"},
      {"Hut.setTeam(3, 4); return Hut.getTeam();", "1"},
      {"Hut.setTeam(3); return Hut.getTeam();", "3"},
      {"return Hut.transformPoint(1);", ""},
      {"return Hut.transformPoint(1, 2);", "11.000000 12.000000 0.000000"},
      {"return Hut.transformPoint(1, 2, 3);", "11.000000 12.000000 3.000000"},
      {"return Hut.transformPoint(1, 2, 3, 4);", ""},
      {"return HutData.getIdleAnimationProp(0);", ""},
      {"return HutData.getIdleAnimationProp(0, 0);", "Hat"},
      {"return HutData.getIdleAnimationMountPos(0, 0);", "3"},
      {"return HutData.getIdleAnimationMountPos(0, 1);", "-1"},
      {"return HutData.getMountObject(0);", "HatImage"},
      {"return HutData.getMountObject(1);", ""},
      {"return getDetailLevel(1);", ""},
      {"return getDetailLevel();", "0"},
      {"return kvgGetCharacterPlacement(1);", ""},
      {"return kvgGetCharacterPlacement(1, 2);", "1 2"},
      {"return isBuildingData(HutData);", "1"},
      {"return isBuildingData(SettlerData);", "0"},
      {"return isCharacterData(SettlerData);", "1"},
      {"return isPropData(TreeData);", "1"},
      {"return isPropData(Hut);", "0"},
      {"return Hut.getAICmd();", "build"},
      {"return Settler.getAICmd();", ""},
      {"return Hut.getAIName();", "Object has no AI"},
      {"return Hut.getType();", "HutData"},
      {"return Hut.getSound(Nothing);", ""},
      {"return Settler.canSeeObj(Stranger);", "1"},
      {"return Settler.canSeeObj(Tree);", "0"},
      {"return Settler.canSeeObj(HutData);", "0"},
   };
   for (const Call& c : calls)
      EXPECT_STREQ(run(c.script), c.result) << c.script;
}

TEST_F(GameObjConsoleTest, RotateZTurnsTheFootprintAndSetRotationZDoesNot)
{
   KVGameObj* hut = object("Hut");
   EXPECT_FLOAT_EQ(F32(dAtof(run("return Hut.getZRotation();"))), 0.0f);

   // rotateZ takes degrees, but the footprint rotation is kept in radians: 90 degrees reads as
   // 1.5707963. The heading returned to script is in degrees again.
   run("Hut.rotateZ(90);");
   EXPECT_NEAR(hut->GetFootprintRotation(), 1.5707963f, 1e-5f);
   EXPECT_NEAR(F32(dAtof(run("return Hut.getZRotation();"))), 90.0f, 1e-3f);

   // Only the heading goes back to 0; the footprint keeps the quarter turn from the call above.
   run("Hut.setRotationZ(0);");
   EXPECT_NEAR(hut->GetFootprintRotation(), 1.5707963f, 1e-5f);
   EXPECT_NEAR(F32(dAtof(run("return Hut.getZRotation();"))), 0.0f, 1e-3f);

   // Unlike rotateZ, this call takes radians. Minus a quarter turn is read back as 270, not as
   // -90.
   run("Hut.setRotationZ(-1.5707963);");
   EXPECT_NEAR(hut->GetFootprintRotation(), 1.5707963f, 1e-5f);
   EXPECT_NEAR(F32(dAtof(run("return Hut.getZRotation();"))), 270.0f, 1e-3f);

   // A matrix a rounding step past a unit cosine still reads as a heading.
   MatrixF m = hut->getTransform();
   // Clearing the earlier turn first leaves the oversized cosine as the only thing unusual in the
   // matrix.
   m.identity();
   m(0, 0) = 1.0000001f;
   hut->setTransform(m);
   const F32 heading = F32(dAtof(run("return Hut.getZRotation();")));
   // The arc cosine of a value above 1 is not a number, so a heading computed without limiting its
   // input would fail here.
   EXPECT_TRUE(std::isfinite(heading));
   EXPECT_NEAR(heading, 0.0f, 1e-3f);
}

TEST_F(GameObjConsoleTest, TheDetailLevelIsClampedAndSwitchesShadowsOnce)
{
   KVGameObj* hut = object("Hut");
   // The shadow is switched off by hand so that the change made by the detail level can be seen.
   hut->setShadowEnabled(false);
   // 5 is cut to 2. Going from 0 to 2 crosses the hut's level of 1, which switches its shadow on.
   run("setDetailLevel(5);");
   EXPECT_EQ(KVGameObj::GetDetailLevel(), 2);
   EXPECT_TRUE(hut->getShadowEnabled());
   // The same level again touches nothing.
   hut->setShadowEnabled(false);
   // The level is already 2, so no threshold is crossed and the shadow stays off as set by hand.
   run("setDetailLevel(2);");
   EXPECT_FALSE(hut->getShadowEnabled());
   hut->setShadowEnabled(true);
   // -3 is cut to 0. Going down from 2 crosses level 1 again, this time switching the shadow off.
   run("setDetailLevel(-3);");
   EXPECT_EQ(KVGameObj::GetDetailLevel(), 0);
   EXPECT_FALSE(hut->getShadowEnabled());
   // The settler's datablock is at detail 0: no level crosses it.
   EXPECT_TRUE(object("Settler")->getShadowEnabled());
}

TEST_F(GameObjConsoleTest, ANewCharacterIsPlacedAwayFromTheOthers)
{
   // No object stands near the origin, so the requested spot comes back unchanged.
   EXPECT_STREQ(run("return kvgGetCharacterPlacement(0, 0);"), "0 0");
   // The request is half a unit from the Settler at 20 20, too close to be accepted as it is.
   const std::string spot = run("return kvgGetCharacterPlacement(20.5, 20);");
   F32 x = 0.0f, y = 0.0f;
   ASSERT_EQ(std::sscanf(spot.c_str(), "%f %f", &x, &y), 2);
   // The distances are compared squared: 4 means the spot keeps at least 2 units from either
   // settler.
   EXPECT_GE((x - 20.0f) * (x - 20.0f) + (y - 20.0f) * (y - 20.0f), 4.0f);
   EXPECT_GE((x - 25.0f) * (x - 25.0f) + (y - 20.0f) * (y - 20.0f), 4.0f);
   // The search moves only towards larger x and y, never behind the requested point.
   EXPECT_GE(x, 20.5f);
   EXPECT_GE(y, 20.0f);
}

TEST_F(GameObjConsoleTest, ZoneQueriesFindOnlyCharacters)
{
   // Meadow is the one zone the test services report. The query below spells it in lower case and
   // still finds it.
   services.zones = {"Meadow"};
   EXPECT_STREQ(run("return Settler.isInZone(meadow);"), "1");
   EXPECT_STREQ(run("return Settler.isInZone(Forest);"), "0");
   // The zone functions return the id of the object found, as text, and "0" when there is none.
   const std::string settler = std::to_string(object("Settler")->getId());
   const std::string stranger = std::to_string(object("Stranger")->getId());
   // The hut and the tree are on team 1 as well, yet the settler is the one returned.
   EXPECT_EQ(run("return isTeamInZone(1, Meadow);"), settler);
   EXPECT_EQ(run("return isTeamInZone(2, Meadow);"), stranger);
   EXPECT_STREQ(run("return isTeamInZone(1, Forest);"), "0");
   EXPECT_STREQ(run("return isTeamInZone(3, Meadow);"), "0");
   EXPECT_EQ(run("return isTypeInZone(SettlerData, Meadow);"), settler);
   // HutData exists and the hut uses it, but a building is not counted. An unknown datablock name
   // gives the same "0".
   EXPECT_STREQ(run("return isTypeInZone(HutData, Meadow);"), "0");
   EXPECT_STREQ(run("return isTypeInZone(NoSuchData, Meadow);"), "0");
   EXPECT_EQ(run("return isNameInZone(Stranger, Meadow);"), stranger);
   EXPECT_STREQ(run("return isNameInZone(Hut, Meadow);"), "0");
   EXPECT_STREQ(run("return isNameInZone(Tree, Meadow);"), "0");
}

TEST_F(GameObjConsoleTest, TheRoadTextureIsTakenWhenAsked)
{
   const S32 before = KVGameObj::GetRoadTexture();
   // Setting the script variable alone has no effect; the value is copied only when
   // updateRoadTexture is called.
   run("$Texture::Road = 7;");
   EXPECT_EQ(KVGameObj::GetRoadTexture(), before);
   run("updateRoadTexture();");
   EXPECT_EQ(KVGameObj::GetRoadTexture(), 7);
   // The texture is a static value that would carry over into later tests. The checks above are
   // not fatal, so this line is reached even when one of them fails.
   KVGameObj::SetRoadTexture(before);
}

} // namespace
