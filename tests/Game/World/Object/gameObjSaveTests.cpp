// The game object's record in a saved game: a round trip for every kind on both sides, the
// move restarted or stopped, occupants translated through the saved ids, healing characters
// restored, effects brought back, and damaged records refused.

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "Game/World/ObjectSystem/os_isavedgame.h"
#include "src/fileSaveStream.h"
#include "src/kvFileStream.h"
#include "src/list.h"
#include "tests/Game/World/Object/worldObjectTestSupport.h"

using namespace objTest;
using KVG::KVGameObj;

namespace {

// The saved ids of the objects alive stand for the objects restored under them.
class LiveSavedIds : public KVG::ISavedGame
{
public:
   // Finds an object by comparing its save id with the one read from a record. Ids of zero or less
   // match nothing, so an entry saved without an object stays without one.
   SimObject* FindGameObject(S32 savedId) override
   {
      for (KVGameObj* o : objects)
         if (o && savedId > 0 && o->GetSaveID() == savedId)
            return o;
      return nullptr;
   }
   // Plain pointers, not owned. Lookups call through each of them, so an object listed here must
   // stay alive as long as records are loaded.
   std::vector<KVGameObj*> objects;
};

class GameObjSaveTest : public WorldObjectTest
{
protected:
   void SetUp() override
   {
      WorldObjectTest::SetUp();
      // The test's name is part of the file name, so tests of this fixture do not write over each
      // other's record.
      path = (std::filesystem::temp_directory_path() /
              ("hw-gameobj-save-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".sav"))
                .string();
      // Loading translates occupant ids through this service. It is taken out again in TearDown,
      // before the member it points to is destroyed.
      KVG::ISavedGame::Install(&saved);
      // One datablock for each kind: building, character, prop, and a sign with no component at
      // all. The settler's healthMax of 80 is the value the healing and hero tests expect back.
      run("datablock afxEffectronData(Glow) {};"
          "datablock KVGameObjData(HutData) { addCmpData = \"BuildingPart\"; addHotSpot = \"1 0 0\";"
          "   addHotSpot = \"0 1 0\"; };"
          "datablock KVGameObjData(SettlerData) { addCmpData = \"CharacterPart\"; healthMax = 80; };"
          "datablock KVGameObjData(TreeData) { addCmpData = \"PropPart\"; };"
          "datablock KVGameObjData(SignData) {};"
          "new KVGameObj(Hut) { dataBlock = HutData; position = \"10 10 0\"; };"
          "new KVGameObj(Settler) { dataBlock = SettlerData; position = \"20 20 0\"; };"
          "new KVGameObj(Tree) { dataBlock = TreeData; position = \"30 30 0\"; };"
          "new KVGameObj(Sign) { dataBlock = SignData; position = \"40 40 0\"; };");
      saved.objects = {object("Hut"), object("Settler"), object("Tree"), object("Sign")};
   }
   void TearDown() override
   {
      KVG::ISavedGame::Install(nullptr);
      // The overload with an error code does not throw, so a file that cannot be removed does not
      // upset the teardown.
      std::error_code ignored;
      std::filesystem::remove(path, ignored);
      WorldObjectTest::TearDown();
   }

   bool save(KVGameObj* o)
   {
      KVG::FileStream file(KVG::String(path.c_str()), false);
      KVG::FileSaveStream stream(file);
      const bool ok = o->SaveToFile(stream);
      // Close comes first in the condition, so the file is closed even when writing the record
      // failed. Both have to succeed.
      return file.Close() && ok;
   }
   bool load(KVGameObj* o)
   {
      KVG::FileStream file(KVG::String(path.c_str()), true);
      KVG::FileSaveStream stream(file);
      return o->LoadFromFile(stream);
   }
   // The file's bytes, to damage them.
   std::vector<char> bytes() const
   {
      std::vector<char> out(std::filesystem::file_size(path));
      std::FILE* f = std::fopen(path.c_str(), "rb");
      if (f) {
         // Cut to the number of bytes really read, so a short read does not leave zeros at the
         // end.
         out.resize(std::fread(out.data(), 1, out.size(), f));
         std::fclose(f);
      }
      return out;
   }
   void write(const std::vector<char>& data) const
   {
      // Opening with "wb" empties the file first, so a shortened record leaves no tail of the
      // longer one behind it.
      std::FILE* f = std::fopen(path.c_str(), "wb");
      ASSERT_NE(f, nullptr);
      std::fwrite(data.data(), 1, data.size(), f);
      std::fclose(f);
   }
   // Where the server part begins: after the shape's record and the first marker.
   size_t serverPartOffset(KVGameObj* o)
   {
      // Measures by writing the base class's part alone and counting its bytes, plus 4 for the
      // marker. This overwrites the saved file at the same path, so a caller has to read the good
      // bytes beforehand.
      KVG::FileStream file(KVG::String(path.c_str()), false);
      KVG::FileSaveStream stream(file);
      o->StaticShape::SaveToFile(stream);
      const size_t offset = size_t(file.GetByteCount()) + 4;
      file.Close();
      return offset;
   }

   std::string path;
   LiveSavedIds saved;
};

TEST_F(GameObjSaveTest, EveryKindComesBackOnTheServer)
{
   const char* names[] = {"Hut", "Settler", "Tree", "Sign"};
   for (const char* name : names) {
      KVGameObj* o = object(name);
      ASSERT_NE(o, nullptr) << name;
      // The occupant is always another object of the fixture, one whose save id the lookup can
      // find.
      KVGameObj* other = object(std::string(name) == "Hut" ? "Settler" : "Hut");
      ASSERT_TRUE(o->OccupyHotSpot(1, other->getId())) << name;
      o->SetHealing(false);
      ASSERT_TRUE(save(o)) << name;

      // Both saved states are reversed before loading, so the checks below can only pass if the
      // record brings them back.
      o->UnoccupyHotSpot(other->getId());
      o->SetHealing(true);
      ASSERT_TRUE(load(o)) << name;
      EXPECT_FALSE(o->IsHealing()) << name;
      EXPECT_EQ(o->GetObjectHotSpot(other->getId()), 1) << name;
      EXPECT_EQ(o->GetSpeed(), 0.0f) << name;
      EXPECT_FALSE(o->IsMoving()) << name;
   }
}

TEST_F(GameObjSaveTest, EveryKindComesBackOnTheClient)
{
   connect();
   step(3);
   const char* names[] = {"Hut", "Settler", "Tree", "Sign"};
   for (const char* name : names) {
      KVGameObj* ghost = ghostOf(object(name));
      ASSERT_NE(ghost, nullptr) << name;
      ghost->SetHeading(0.5f);
      // Loading adds the saved rotation to the one the ghost already has. The ghost is not reset
      // in between, so the turn is doubled afterwards.
      const F32 turn = ghost->GetFootprintRotation();
      ASSERT_TRUE(save(ghost)) << name;
      ASSERT_TRUE(load(ghost)) << name;
      // The ghost reads its own layout: the footprint turned by the saved rotation.
      EXPECT_FLOAT_EQ(ghost->GetFootprintRotation(), turn * 2.0f) << name;
      // A server object does not read a ghost's record.
      EXPECT_FALSE(load(object(name))) << name;
   }
   // Nor a ghost a server object's.
   ASSERT_TRUE(save(object("Hut")));
   EXPECT_FALSE(load(ghostOf(object("Hut"))));
}

TEST_F(GameObjSaveTest, AMoveIsRestartedOnlyWhenTheDestinationDiffers)
{
   KVGameObj* settler = object("Settler");
   // The settler stands at (20, 20), so this is a real move of 8 along x.
   settler->MoveToDestination(Point2F(28.0f, 20.0f), 2.0f, 0);
   ASSERT_TRUE(settler->IsMoving());
   ASSERT_TRUE(save(settler));
   // Clears the move, so the destination in the record differs from the current one and loading
   // has to start it again at speed 2.
   settler->ResetMovement();
   ASSERT_TRUE(load(settler));
   EXPECT_TRUE(settler->IsMoving());
   EXPECT_EQ(settler->GetDestination().x, 28.0f);
   EXPECT_EQ(settler->GetSpeed(), 2.0f);

   // Saved standing on its destination: loads still, with no speed.
   settler->MoveToDestination(Point2F(20.0f, 20.0f), 3.0f, 0);
   // No step has run, so the settler is still at (20, 20) and the move leads nowhere. The speed of
   // 3 must not survive the load.
   ASSERT_TRUE(save(settler));
   ASSERT_TRUE(load(settler));
   EXPECT_FALSE(settler->IsMoving());
   EXPECT_EQ(settler->GetSpeed(), 0.0f);
}

TEST_F(GameObjSaveTest, AHealingCharacterLoadsAtFullHealthPlayingRoot)
{
   // Takes the place of the script's animation call and keeps its arguments, so the test can see
   // that slot 0 was told to play "root".
   run("function KVGameObj::PlayThread(%this, %slot, %sequence) { $played = %slot SPC %sequence; }");
   KVGameObj* settler = object("Settler");
   // Well below the maximum of 80, so full health after the load cannot be the saved value coming
   // back.
   settler->SetHealth(10.0f);
   settler->SetHealing(true);
   ASSERT_TRUE(save(settler));
   ASSERT_TRUE(load(settler));
   EXPECT_FALSE(settler->IsHealing());
   EXPECT_EQ(settler->GetHealth(), 80.0f);
   EXPECT_STREQ(run("return $played;"), "0 root");

   // A building keeps its healing as saved.
   KVGameObj* hut = object("Hut");
   hut->SetHealing(true);
   ASSERT_TRUE(save(hut));
   ASSERT_TRUE(load(hut));
   EXPECT_TRUE(hut->IsHealing());
}

TEST_F(GameObjSaveTest, ADeadHeroLoadsAtFullHealthAndOthersStayDead)
{
   run("function KVGameObj::PlayThread(%this, %slot, %sequence) { $played = %slot SPC %sequence; }");
   KVGameObj* settler = object("Settler");
   settler->SetHealth(0.0f);
   // This one record is loaded twice, first for an ordinary settler and then for a hero.
   ASSERT_TRUE(save(settler));
   ASSERT_TRUE(load(settler));
   EXPECT_EQ(settler->GetHealth(), 0.0f);
   // An empty $played shows that no animation was started for the character who stays dead.
   EXPECT_STREQ(run("return $played;"), "");

   // Whether the character is a hero is asked while loading and is not part of the record: the
   // same file now gives health 80 and the root animation.
   services.heroes = true;
   ASSERT_TRUE(load(settler));
   EXPECT_EQ(settler->GetHealth(), 80.0f);
   EXPECT_STREQ(run("return $played;"), "0 root");
}

TEST_F(GameObjSaveTest, ADialogTheScriptLeavesInPlaceDoesNotStallTheLoad)
{
   connect();
   step(3);
   KVGameObj* ghost = ghostOf(object("Hut"));
   ASSERT_NE(ghost, nullptr);
   // Saved while the ghost has no dialogs, because a record with one cannot be written here, as
   // the end of the test shows.
   ASSERT_TRUE(save(ghost));
   // "popTaskDlg" is not defined here, so nothing takes the dialogs off.
   run("new ScriptObject(FirstDialog); new ScriptObject(SecondDialog);");
   ghost->GetTaskDialogs()->Add(Sim::findObject("FirstDialog"));
   ghost->GetTaskDialogs()->Add(Sim::findObject("SecondDialog"));
   // Loading has to empty the dialog list even though the script removes nothing. A loop that
   // waited for the script to shrink the list would never end.
   ASSERT_TRUE(load(ghost));
   EXPECT_EQ(ghost->GetTaskDialogs()->GetCount(), 0);
   // A dialog the stand-in cannot write fails the save.
   ghost->GetTaskDialogs()->Add(Sim::findObject("FirstDialog"));
   EXPECT_FALSE(save(ghost));
}

TEST_F(GameObjSaveTest, AnOccupantThatIsGoneLoadsAsNoObject)
{
   KVGameObj* hut = object("Hut");
   run("new KVGameObj(Visitor) { dataBlock = SettlerData; };");
   KVGameObj* visitor = object("Visitor");
   ASSERT_TRUE(hut->OccupyHotSpot(0, visitor->getId()));
   // Deleted before saving, so the hot spot still holds an id with no object behind it when the
   // record is written.
   visitor->deleteObject();
   ASSERT_TRUE(save(hut));
   ASSERT_TRUE(load(hut));
   // The argument is an object id and the result a hot spot index: object 0, meaning none, is
   // found in hot spot 0. The spot therefore still counts as occupied.
   EXPECT_EQ(hut->GetObjectHotSpot(0), 0);
   EXPECT_TRUE(hut->IsHotSpotOccupied(0));
}

TEST_F(GameObjSaveTest, EffectRecordsComeBackAndUnknownOnesAreDropped)
{
   KVGameObj* hut = object("Hut");
   hut->AddEffect(nullptr, Sim::findDataBlock<afxEffectronData>("Glow"), Point3F(1, 2, 3), 2, "Shine");
   run("datablock afxEffectronData(Gone) {};");
   // This datablock still exists while saving, so its record does reach the file and has to be
   // dropped on loading.
   hut->AddEffect(nullptr, Sim::findDataBlock<afxEffectronData>("Gone"), Point3F(), 0, "Lost");
   ASSERT_TRUE(save(hut));
   // A record whose datablock no longer exists is dropped.
   Sim::findDataBlock<afxEffectronData>("Gone")->deleteObject();
   // Read into another object of the server's layout.
   KVGameObj* sign = object("Sign");
   ASSERT_TRUE(load(sign));
   ASSERT_EQ(sign->GetEffects().size(), 1u);
   const KVGameObj::EffectRecord& record = sign->GetEffects()[0];
   EXPECT_EQ(record.dataBlock.getObject(), Sim::findDataBlock<afxEffectronData>("Glow"));
   // Above the detail level it is kept without a running effect.
   EXPECT_EQ(record.effect.getObject(), nullptr);
   EXPECT_EQ(record.offset, Point3F(1, 2, 3));
   EXPECT_EQ(record.minDetail, 2);
   EXPECT_STREQ(record.name, "Shine");
}

TEST_F(GameObjSaveTest, DamagedRecordsAreRefused)
{
   KVGameObj* hut = object("Hut");
   // One occupant gives the record a real entry behind the count that is damaged below.
   ASSERT_TRUE(hut->OccupyHotSpot(0, object("Settler")->getId()));
   ASSERT_TRUE(save(hut));
   const std::vector<char> good = bytes();
   // The occupant count lies five bytes into the server part. The bytes are read before this line
   // because serverPartOffset writes over the file.
   const size_t countAt = serverPartOffset(hut) + 1 + 4;

   struct Case
   {
      const char* what;
      std::vector<char> data;
   };
   std::vector<Case> cases;
   cases.push_back({"truncated", std::vector<char>(good.begin(), good.begin() + good.size() / 2)});
   cases.push_back({"no closing marker", std::vector<char>(good.begin(), good.end() - 4)});
   // Each damaged record starts from a fresh copy of the good one, so it differs in one place only
   // and its refusal has one cause.
   std::vector<char> huge = good;
   const S32 big = 0x7FFFFFFF;
   std::memcpy(huge.data() + countAt, &big, 4);
   cases.push_back({"huge occupant count", huge});
   std::vector<char> negative = good;
   // A negative count needs its own case: it passes a check against an upper limit alone, and
   // turns into a huge number when taken as unsigned.
   const S32 minus = -5;
   std::memcpy(negative.data() + countAt, &minus, 4);
   cases.push_back({"negative occupant count", negative});
   std::vector<char> marker = good;
   // countAt - 6 is one byte before the server part, the last byte of the first marker. Flipping a
   // single bit there must be enough.
   marker[countAt - 6] ^= 0x40;
   cases.push_back({"first marker", marker});

   for (const Case& c : cases) {
      write(c.data);
      EXPECT_FALSE(load(hut)) << c.what;
   }
   // The undamaged bytes still load into the same hut, so the refusals came from the damage and
   // did not leave the object unable to load.
   write(good);
   EXPECT_TRUE(load(hut));
}

TEST_F(GameObjSaveTest, TheScriptMethodsNeedASavedGameInProgress)
{
   // The script methods take no file. With no save or load running they return "0", although the
   // fixture has an id lookup installed.
   EXPECT_STREQ(run("return Hut.saveToFile();"), "0");
   EXPECT_STREQ(run("return Hut.loadFromFile();"), "0");
   // The save id, by contrast, can be asked for at any time.
   EXPECT_EQ(std::string(run("return Hut.getSaveID();")), std::to_string(object("Hut")->GetSaveID()));
}

} // namespace
