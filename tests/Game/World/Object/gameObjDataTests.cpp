// The game object datablock: the validators of its "add" fields in declaration order, its
// accessors and its network transfer.

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <set>
#include <string>

#include "Game/World/Object/go_gameobjdata.h"
#include "Game/World/Object/go_sightgrid.h"
#include "engine/core/bitStream.h"
#include "engine/sim/simBase.h"
#include "src/stuffFile.h"
#include "src/xmlDocument.h"
#include "src/xmlSettings.h"
#include "tests/engine/console/registryFixture.h"
#include "tests/src/srcTestSupport.h"

using KVG::KVGameObjData;

namespace {

// Declares datablocks from script text and reads the outcome through the C++ accessors, the
// printed messages or a packed stream. Fields such as footprintSetRow, addHotSpot and audioList
// work as commands: each assignment is handled at once and adds to or changes the stored data, so
// the same field may appear many times and the order inside a declaration matters. Tests therefore
// put a footprint's size before its rows. The sight grid tests extend the fixture with a parsed
// settings document, because a grid field holds only a path into those settings.
class GameObjDataTest : public registryTest::RegistryTest
{
protected:
   // The datablock is looked up by name after the script has run, so a declaration that failed
   // comes back as null. Callers check for that before using the pointer.
   KVGameObjData* declare(const std::string& body, const char* name = "TestData")
   {
      const std::string text = std::string("datablock KVGameObjData(") + name + ") {" + body + "};";
      Con::evaluate(text.c_str());
      return Sim::findObject<KVGameObjData>(name);
   }

   // Joins the codes of one row in column order with single blanks, so a whole row can be compared
   // as one string such as "3 6 5".
   static std::string rowCodes(const KVGameObjData* db, U32 row)
   {
      std::string out;
      const hw2terr::footPrint& fp = db->GetFootprint();
      for (U32 c = 0; c < fp.width; c++)
         out += (c ? " " : "") + std::to_string(fp.GetCell(c, row).code);
      return out;
   }
};

TEST_F(GameObjDataTest, DefaultsHoldBeforeAnyFieldIsSet)
{
   KVGameObjData* db = declare("");
   ASSERT_NE(db, nullptr);
   EXPECT_TRUE(db->CanDamage());
   EXPECT_FLOAT_EQ(db->healthMax, 100.0f);
   EXPECT_FLOAT_EQ(db->healingRate, 1.0f);
   EXPECT_FLOAT_EQ(db->boundingBox.z, 5.0f);
   EXPECT_FLOAT_EQ(db->portraitZoom, 150.0f);
   EXPECT_FLOAT_EQ(db->heroPortraitAngle, 15.0f);
   EXPECT_TRUE(db->removeHat);
   EXPECT_FALSE(db->IsLinkObjData());
   // The script field must show the same default as the C++ accessor, although the value is stored
   // as a flag bit.
   EXPECT_STREQ(Con::evaluate("return TestData.canDamage;"), "1");
}

TEST_F(GameObjDataTest, CanDamageIsTheFirstFlagBit)
{
   KVGameObjData* db = declare("canDamage = false;");
   ASSERT_NE(db, nullptr);
   EXPECT_FALSE(db->CanDamage());
   EXPECT_FALSE(db->TestFlag(KVGameObjData::FlagCanDamage));
   EXPECT_STREQ(Con::evaluate("return TestData.canDamage;"), "0");
   // Writing the field after the declaration must reach the flag bit too, not only the assignment
   // made inside it.
   Con::evaluate("TestData.canDamage = true;");
   EXPECT_TRUE(db->CanDamage());
}

TEST_F(GameObjDataTest, FootprintRowsAreWrittenFromTheLastColumn)
{
   // The first number selects the row and the rest fill it from the last column backwards: 5 goes
   // to column 2 and 6 to column 1. Column 0 gets no value and keeps the initial code 3, giving "3
   // 6 5".
   KVGameObjData* db = declare("footprintXSize = 3; footprintYSize = 2; footprintSetRow = \"1 5 6\";");
   ASSERT_NE(db, nullptr);
   EXPECT_EQ(db->GetFootprint().width, 3u);
   EXPECT_EQ(db->GetFootprint().height, 2u);
   EXPECT_EQ(rowCodes(db, 0), "3 3 3");
   EXPECT_EQ(rowCodes(db, 1), "3 6 5");
}

TEST_F(GameObjDataTest, FootprintRowsFollowTheDeclarationOrder)
{
   // A later row replaces what an earlier one wrote; values beyond the columns are dropped.
   KVGameObjData* db = declare("footprintSize = \"2 2\";"
                               "footprintSetRow = \"0 1 2\";"
                               "footprintSetRow = \"0 7\";"
                               "footprintSetRow = \"1 4 5 6 8\";");
   ASSERT_NE(db, nullptr);
   // The first declaration leaves "2 1". The second has a single value, which replaces only the
   // last column, giving "2 7".
   EXPECT_EQ(rowCodes(db, 0), "2 7");
   // 4 goes to column 1 and 5 to column 0; the row is then full, so 6 and 8 are dropped.
   EXPECT_EQ(rowCodes(db, 1), "5 4");
}

TEST_F(GameObjDataTest, BadFootprintRowsChangeNothing)
{
   // With a height of 2, rows 2 and -1 are both outside the footprint. A row number without values
   // is accepted silently, while an empty text is reported.
   struct Case
   {
      const char* row;
      const char* message; // "" when nothing is printed
   } cases[] = {
      {"2 9 9", "Invalid row supplied to footprint_setrow"},
      {"-1 9", "Invalid row supplied to footprint_setrow"},
      {"1", ""},
      {"", "KVGameObjData::footPrintValidator::validateType - error: m_fpDummy is not valid."},
   };
   for (const Case& c : cases) {
      // Messages of the previous case must not satisfy or spoil the checks of this one.
      lines().clear();
      // Deleting the datablock of the previous pass makes each case start from untouched cells. On
      // the first pass there is none, hence the isObject test.
      Con::evaluate("if (isObject(TestData)) TestData.delete();");
      KVGameObjData* db =
         declare(std::string("footprintXSize = 2; footprintYSize = 2; footprintSetRow = \"") + c.row + "\";");
      ASSERT_NE(db, nullptr) << c.row;
      EXPECT_EQ(rowCodes(db, 0), "3 3") << c.row;
      EXPECT_EQ(rowCodes(db, 1), "3 3") << c.row;
      if (*c.message)
         EXPECT_TRUE(printed(c.message)) << c.row << "\n" << allText();
      else
         EXPECT_EQ(allText().find("footprint"), std::string::npos) << c.row << "\n" << allText();
   }
}

TEST_F(GameObjDataTest, FootprintSizesOutsideTheMapAreCut)
{
   // A negative size becomes 0 and a size that is too large becomes the permitted maximum; neither
   // makes the declaration fail.
   KVGameObjData* db = declare("footprintXSize = -4; footprintYSize = 100000;");
   ASSERT_NE(db, nullptr);
   EXPECT_EQ(db->GetFootprint().width, 0u);
   EXPECT_EQ(db->GetFootprint().height, U32(KVGameObjData::MaxFootprintSide));
}

TEST_F(GameObjDataTest, TextureBindingsKeepTheFirstBindingOfACode)
{
   // Each text is a code followed by a texture. Code 2 keeps texture 7, so texture 9 is never
   // bound. The text with three numbers is refused, which leaves code 1 unbound and its lookup at
   // -1.
   KVGameObjData* db = declare("bindFootprintTexture = \"2 7\";"
                               "bindFootprintTexture = \"2 9\";"
                               "bindFootprintTexture = \"1 3 4\";"
                               "bindFootprintTexture = \"\";");
   ASSERT_NE(db, nullptr);
   EXPECT_EQ(db->GetFootprintTexture(2), 7);
   EXPECT_TRUE(db->BindsFootprintTexture(7));
   EXPECT_FALSE(db->BindsFootprintTexture(9));
   EXPECT_EQ(db->GetFootprintTexture(1), -1);
   EXPECT_TRUE(printed("KVGameObjData::footPrintValidator::validateType - error: m_fpDummy must be of size 2 "
                       "to bind a texture."));
   EXPECT_TRUE(printed("KVGameObjData::footPrintValidator::validateType - error: m_fpDummy is not valid."));
}

TEST_F(GameObjDataTest, HotSpotsAreAppendedInOrderWithMissingValuesZero)
{
   // The values are x, y and angle. Even the empty text adds a hot spot, with all three at 0,
   // which is why the count is 3.
   KVGameObjData* db = declare("addHotSpot = \"1.5 -2\";"
                               "addHotSpot = \"3 4 90\";"
                               "addHotSpot = \"\";");
   ASSERT_NE(db, nullptr);
   ASSERT_EQ(db->GetHotSpotCount(), 3);
   const auto& spots = db->GetHotSpots();
   EXPECT_FLOAT_EQ(spots[0].x, 1.5f);
   EXPECT_FLOAT_EQ(spots[0].y, -2.0f);
   EXPECT_FLOAT_EQ(spots[0].angle, 0.0f);
   EXPECT_FLOAT_EQ(spots[1].angle, 90.0f);
   EXPECT_FLOAT_EQ(spots[2].x, 0.0f);
}

TEST_F(GameObjDataTest, AudioListsCollectClipsUnderTheirName)
{
   // The text before the colon names the list, and blanks before the colon do not belong to the
   // name. A second "walk" line extends the first list instead of replacing it.
   KVGameObjData* db = declare("audioList = \"walk: stepA stepB\";"
                               "audioList = \"talk : hello\";"
                               "audioList = \"walk: stepC\";"
                               "audioList = \"silent:\";");
   ASSERT_NE(db, nullptr);
   std::set<std::string> walk;
   // The clip is picked at random, so the list is drawn from often enough that missing one of
   // three clips is practically impossible.
   for (int i = 0; i < 200; i++) {
      const char* clip = db->GetRandomAudioClip("walk");
      ASSERT_NE(clip, nullptr);
      walk.insert(clip);
   }
   EXPECT_EQ(walk, (std::set<std::string>{"stepA", "stepB", "stepC"}));
   EXPECT_STREQ(db->GetRandomAudioClip("talk"), "hello");
   // A list declared without clips answers null, just like a name that was never declared.
   EXPECT_EQ(db->GetRandomAudioClip("silent"), nullptr);
   EXPECT_EQ(db->GetRandomAudioClip("run"), nullptr);
   EXPECT_EQ(db->GetRandomAudioClip(""), nullptr);
}

TEST_F(GameObjDataTest, LongAudioTextsAreReadWhole)
{
   // Both lengths are above the 255 characters at which the words of other fields are cut; audio
   // texts have no such limit.
   const std::string longName(300, 'n');
   const std::string longClip(400, 'c');
   KVGameObjData* db = declare("audioList = \"" + longName + ": " + longClip + "\";");
   ASSERT_NE(db, nullptr);
   ASSERT_NE(db->GetRandomAudioClip(longName.c_str()), nullptr);
   EXPECT_EQ(std::string(db->GetRandomAudioClip(longName.c_str())), longClip);
}

TEST_F(GameObjDataTest, GameEffectsGroupByNameIgnoringCase)
{
   // A text holds the effect name, the effectron, three offsets and an optional detail level,
   // which is 0 when left out. "Smoke" and "smoke" end up in one effect with two entries.
   KVGameObjData* db = declare("addGameEffect = \"Smoke SmokeFx 0 0 3 1\";"
                               "addGameEffect = \"smoke SparkFx 1 2 3\";"
                               "addGameEffect = \"Fire FlameFx 0 0 0 2\";"
                               "addGameEffect = \"Lonely\";");
   ASSERT_NE(db, nullptr);
   const KVGameObjData::GameEffect* smoke = db->FindGameEffect("SMOKE");
   ASSERT_NE(smoke, nullptr);
   // Effectrons, offsets and detail levels are parallel lists: the same index in each describes
   // one entry.
   ASSERT_EQ(smoke->effectrons.size(), 2u);
   EXPECT_STREQ(smoke->effectrons[0], "SmokeFx");
   EXPECT_STREQ(smoke->effectrons[1], "SparkFx");
   EXPECT_FLOAT_EQ(smoke->offsets[0].z, 3.0f);
   EXPECT_FLOAT_EQ(smoke->offsets[1].y, 2.0f);
   EXPECT_EQ(smoke->detailLevels[0], 1);
   EXPECT_EQ(smoke->detailLevels[1], 0);
   ASSERT_NE(db->FindGameEffect("fire"), nullptr);
   EXPECT_EQ(db->FindGameEffect("fire")->detailLevels[0], 2);
   // A name without an effectron declares nothing.
   EXPECT_EQ(db->FindGameEffect("Lonely"), nullptr);
   EXPECT_EQ(db->FindGameEffect("Water"), nullptr);
}

TEST_F(GameObjDataTest, IdleAnimationsTakePairsAndDropTheOddWord)
{
   // After the tag and the time come pairs of prop and mount position. "hammer 1" is a full pair;
   // "saw" has no position and is dropped. The empty text adds no animation, so the count is 2.
   KVGameObjData* db = declare("addIdle = \"wave 2.5 hammer 1 saw\";"
                               "addIdle = \"sit\";"
                               "addIdle = \"\";");
   ASSERT_NE(db, nullptr);
   ASSERT_EQ(db->GetIdleCount(), 2);
   EXPECT_STREQ(db->GetIdleTag(0), "wave");
   EXPECT_FLOAT_EQ(db->GetIdleTime(0), 2.5f);
   ASSERT_EQ(db->GetIdlePropCount(0), 1);
   EXPECT_STREQ(db->GetIdleProp(0, 0), "hammer");
   EXPECT_EQ(db->GetIdleMountPosition(0, 0), 1);
   EXPECT_STREQ(db->GetIdleTag(1), "sit");
   EXPECT_EQ(db->GetIdlePropCount(1), 0);
   // An index out of range gives an empty string rather than null, so the result can be used as
   // text without a check.
   EXPECT_STREQ(db->GetIdleTag(5), "");
   EXPECT_STREQ(db->GetIdleProp(0, 3), "");
}

TEST_F(GameObjDataTest, ComponentDataNamesResolveToIdsInOrder)
{
   // The parts are declared before the datablock that names them, since a name that cannot be
   // found is skipped.
   Con::evaluate("datablock StaticShapeData(FirstPart) {}; datablock StaticShapeData(SecondPart) {};");
   KVGameObjData* db = declare("addCmpData = \"SecondPart\";"
                               "addCmpData = \"NoSuchPart\";"
                               "addCmpData = \"FirstPart\";");
   ASSERT_NE(db, nullptr);
   ASSERT_EQ(db->GetComponentDataIds().size(), 2u);
   // The ids follow the order of the addCmpData lines, not the order in which the parts were
   // created.
   EXPECT_EQ(db->GetComponentDataIds()[0], Sim::findObject("SecondPart")->getId());
   EXPECT_EQ(db->GetComponentDataIds()[1], Sim::findObject("FirstPart")->getId());
   // The scratch text is emptied after each one.
   EXPECT_STREQ(Con::evaluate("return TestData.addCmpData;"), "");
   // None of them is a component datablock.
   EXPECT_FALSE(db->HasComponentDataOf(2));
}

TEST_F(GameObjDataTest, InheritedDeclarationsReplayTheAddFields)
{
   // The child gets the base's hot spot first and then adds its own, making two. The inherited row
   // is replayed as well: 0 goes to column 1 and 1 to column 0, read back as "1 0".
   declare("addHotSpot = \"1 1\"; footprintXSize = 2; footprintYSize = 1; footprintSetRow = \"0 0 1\";",
           "BaseData");
   Con::evaluate("datablock KVGameObjData(ChildData : BaseData) { addHotSpot = \"2 2\"; };");
   KVGameObjData* child = Sim::findObject<KVGameObjData>("ChildData");
   ASSERT_NE(child, nullptr);
   EXPECT_EQ(child->GetHotSpotCount(), 2);
   EXPECT_EQ(rowCodes(child, 0), "1 0");
}

TEST_F(GameObjDataTest, MountsAndAccessorsOutOfRange)
{
   KVGameObjData* db = declare("addMount = \"AxeImage 3\"; addMount = \"HatImage\";"
                               "portraitImageMale = \"m.png\"; portraitAnimations = \"nod\";");
   ASSERT_NE(db, nullptr);
   ASSERT_EQ(db->GetMountCount(), 2);
   EXPECT_STREQ(db->GetMountObject(0), "AxeImage");
   EXPECT_EQ(db->GetMountSlot(0), 3);
   // A mount without a slot number gets slot 0. An index out of range also returns 0, so only the
   // mount count or the empty object name tells the two apart.
   EXPECT_EQ(db->GetMountSlot(1), 0);
   EXPECT_STREQ(db->GetMountObject(2), "");
   EXPECT_EQ(db->GetMountSlot(-1), 0);
   EXPECT_STREQ(db->GetPortraitImage(1), "m.png");
   EXPECT_STREQ(db->GetPortraitImage(0), "");
   EXPECT_STREQ(db->GetPortraitImage(4), "");
   EXPECT_STREQ(db->GetRandomPortraitAnimation(), "nod");
   const F32 t = db->GetRandomPortraitIdleTime();
   EXPECT_FLOAT_EQ(t, 10.0f);
}

TEST_F(GameObjDataTest, EffectsAndLightsNeedDatablocksOfTheirKind)
{
   // No effectron or light datablock class answers to these names.
   Con::evaluate("datablock StaticShapeData(NotAnEffect) {};");
   // NotAnEffect exists but is a datablock of another kind, and Missing does not exist; both are
   // skipped. The second light text ends before it reaches a name.
   KVGameObjData* db = declare("addEffect = \"NotAnEffect\"; addEffect = \"Missing\";"
                               "addLight = \"0 0 2 NotAnEffect\"; addLight = \"1 2\";");
   ASSERT_NE(db, nullptr);
   EXPECT_TRUE(db->GetEffects().empty());
   EXPECT_TRUE(db->GetLights().empty());
}

// Words longer than the scan buffers are cut at 255 characters, never written past them (the
// scan then goes on with the rest of the word).
TEST_F(GameObjDataTest, OverLongWordsAreCutAt255Characters)
{
   const std::string huge(300, 'w');
   // The 300 characters are read as a name of 255, and the remaining 45 are then taken as the next
   // word, the effectron. That is why the effectron is compared with the tail of the same word.
   KVGameObjData* db = declare("addGameEffect = \"" + huge + " " + huge +
                               " 0 0 1\";"
                               "addMount = \"" +
                               huge +
                               " 2\";"
                               "addLight = \"0 0 2 " +
                               huge + "\";");
   ASSERT_NE(db, nullptr);
   const KVGameObjData::GameEffect* effect = db->FindGameEffect(huge.substr(0, 255).c_str());
   ASSERT_NE(effect, nullptr);
   ASSERT_EQ(effect->effectrons.size(), 1u);
   EXPECT_EQ(std::string(effect->effectrons[0]), huge.substr(255));
   ASSERT_EQ(db->GetMountCount(), 1);
   EXPECT_EQ(std::string(db->GetMountObject(0)).size(), 255u);
   // No light datablock has the cut name, so the light is dropped.
   EXPECT_TRUE(db->GetLights().empty());
}

// Adds a settings tree holding three grid descriptions: a regular one, one with a row placed
// before its columns, and one with an enormous column count.
class SightGridTest : public GameObjDataTest
{
protected:
   void SetUp() override
   {
      GameObjDataTest::SetUp();
      // The tests never hand this object to a datablock, only a path, so the settings must exist
      // before a grid is declared.
      settings = std::make_unique<KVG::XMLSettings>(&handler, nullptr);
      const char* text = "<sight><small><columns>3</columns><row>1 0.5</row><row>0 1 1 1</row></small>"
                         "<early><row>1</row><columns>2</columns><row>1 1</row></early>"
                         "<huge><columns>100000000</columns></huge></sight>";
      KVG::XMLDocument document;
      KVG::StuffFilePtr stream = KVG::OpenMemory(text, S32(std::strlen(text)));
      document.Load("sight.xml", stream.get(), &handler);
      // The document and its stream are local to this method, so the node tree is taken out of the
      // document and given to the settings, which live as long as the test.
      settings->AddTopElement(document.TakeTopNode());
   }
   void TearDown() override
   {
      // The settings go before the base class takes down the registry.
      settings.reset();
      GameObjDataTest::TearDown();
   }

   // Declared before the settings, which were built with its address, so it is also destroyed
   // after them.
   hwtest::RecordingHandler handler;
   std::unique_ptr<KVG::XMLSettings> settings;
};

TEST_F(SightGridTest, RowsComeFromTheSettingsNode)
{
   // The grid has 3 columns. The row "1 0.5" is filled up with 0, and the fourth number of "0 1 1
   // 1" is dropped.
   KVGameObjData* db = declare("addSightGrid = \"sight/small\";");
   ASSERT_NE(db, nullptr);
   const KVG::SightGrid* grid = db->GetSightGrid();
   ASSERT_NE(grid, nullptr);
   EXPECT_EQ(grid->GetRowSize(), 3);
   ASSERT_EQ(grid->GetRowCount(), 2);
   EXPECT_FLOAT_EQ(grid->GetValue(0, 1), 0.5f);
   EXPECT_FLOAT_EQ(grid->GetValue(0, 2), 0.0f);
   EXPECT_FLOAT_EQ(grid->GetValue(1, 2), 1.0f);
   EXPECT_FLOAT_EQ(grid->GetValue(1, 3), 0.0f); // past the row size
}

TEST_F(SightGridTest, ARowBeforeTheColumnsIsReported)
{
   KVGameObjData* db = declare("addSightGrid = \"sight/early\";");
   ASSERT_NE(db, nullptr);
   // The row placed before the column count is reported and lost; the one after it is still added,
   // so one row remains.
   EXPECT_TRUE(printed("KVGameObjData::addSightRow() - Sight range has not been specified yet"));
   ASSERT_NE(db->GetSightGrid(), nullptr);
   EXPECT_EQ(db->GetSightGrid()->GetRowCount(), 1);
}

TEST_F(SightGridTest, MissingPathsAndHugeGridsBuildNothing)
{
   // Neither an unknown path nor a column count of 100000000 leaves a grid behind, and the
   // datablock itself is still created.
   KVGameObjData* db = declare("addSightGrid = \"sight/none\"; addSightGrid = \"sight/huge\";");
   ASSERT_NE(db, nullptr);
   EXPECT_EQ(db->GetSightGrid(), nullptr);
}

TEST_F(SightGridTest, TransferCarriesTheIconFlagAndRebuildsTheGrid)
{
   KVGameObjData* db = declare("smallMinimapIcon = true; addSightGrid = \"sight/small\";");
   ASSERT_NE(db, nullptr);
   BitStream stream;
   db->packData(&stream);
   // Twice into the same fresh instance: the grid is built anew, not appended to.
   std::unique_ptr<KVGameObjData> fresh(new KVGameObjData);
   for (int pass = 0; pass < 2; pass++) {
      // A new reader for each pass starts again at the first bit of the same packed data.
      BitStream reader(stream.getBuffer(), stream.getByteSize());
      fresh->unpackData(&reader);
      EXPECT_FALSE(reader.hasError());
      EXPECT_TRUE(fresh->smallMinimapIcon);
      EXPECT_STREQ(fresh->GetSightGridPath(), "sight/small");
      ASSERT_NE(fresh->GetSightGrid(), nullptr);
      // Two rows after the second pass prove the rebuild; appending would have given four.
      EXPECT_EQ(fresh->GetSightGrid()->GetRowCount(), 2);
   }
}

TEST(SightGridRows, NumbersFillTheRowUntilItIsFull)
{
   KVG::SightGrid grid(2);
   // A null text adds no row, whereas the empty text below adds one filled with zeros.
   grid.AddRow(nullptr);
   EXPECT_EQ(grid.GetRowCount(), 0);
   grid.AddRow("");
   // Blanks and tabs both separate numbers. The row holds two values, so the 9 is dropped.
   grid.AddRow("  0.25\t0.75 9");
   // The word that is not a number is not skipped over: the 1 behind it does not move up, and the
   // second value stays 0.
   grid.AddRow("1 x 1");
   ASSERT_EQ(grid.GetRowCount(), 3);
   EXPECT_FLOAT_EQ(grid.GetValue(0, 0), 0.0f);
   EXPECT_FLOAT_EQ(grid.GetValue(1, 0), 0.25f);
   EXPECT_FLOAT_EQ(grid.GetValue(1, 1), 0.75f);
   EXPECT_FLOAT_EQ(grid.GetValue(2, 0), 1.0f);
   EXPECT_FLOAT_EQ(grid.GetValue(2, 1), 0.0f);
}

} // namespace
