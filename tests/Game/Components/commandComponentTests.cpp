// The command component: slots declared by its datablock, the weighted draw, the slots'
// transmission as datablock ids with the client's preload, and the saved use list.

#include <memory>
#include <string>

#include "Game/Components/com_ccmpcommand.h"
#include "Game/World/Command/cs_commanddata.h"
#include "engine/core/bitStream.h"
#include "engine/sim/simBase.h"
#include "src/kvFileStream.h"
#include "tests/engine/console/registryFixture.h"
#include "tests/support/tempDir.h"

using namespace KVG;

namespace {

// Gives the tests four commands with chances 1, 2, 3 and 0.5 to build slots from. They are
// declared before any component datablock, because a slot field drops a command name it cannot
// find.
class CommandComponentTest : public registryTest::RegistryTest
{
protected:
   void SetUp() override
   {
      RegistryTest::SetUp();
      Con::evaluate("datablock CommandData(CmdA) { chance = 1; };"
                    "datablock CommandData(CmdB) { chance = 2; };"
                    "datablock CommandData(CmdC) { chance = 3; };"
                    "datablock CommandData(CmdHalf) { chance = 0.5; };");
   }

   // The body runs as script, so its field assignments take effect in the order written, and a
   // repeated field acts once per assignment. The result is null when no object of that name and
   // type exists, so callers assert on it first.
   CCmpCommandData* Declare(const char* name, const std::string& body)
   {
      Con::evaluate(("datablock CCmpCommandData(" + std::string(name) + ") {" + body + "};").c_str());
      return dynamic_cast<CCmpCommandData*>(Sim::findObject(name));
   }
};

TEST_F(CommandComponentTest, SlotsFromAddAndPush)
{
   // The first push finds no slot to join. "CmdA" then opens slot 0 with the defaults, "CmdB 3 1"
   // opens slot 1 with button 3 and the tool disabled, and the push of CmdC joins slot 1, the
   // latest one, making it a list.
   CCmpCommandData* db =
      Declare("SlotsData", "pushCommand = \"CmdA\"; addCommand = \"CmdA\";"
                           "addCommand = \"CmdB 3 1\"; pushCommand = \"CmdC\";"
                           "addCommand = \"NoSuchCommand 2\"; pushCommand = \"NoSuchCommand\";");
   ASSERT_NE(db, nullptr);
   ASSERT_EQ(db->GetSlotCount(), 2); // the early push and the unknown name add nothing
   EXPECT_EQ(db->GetSlot(0)->buttonIndex, -1);
   EXPECT_FALSE(db->GetSlot(0)->toolDisabled);
   EXPECT_FALSE(db->GetSlot(0)->IsList());
   EXPECT_EQ(db->GetSlot(1)->buttonIndex, 3);
   EXPECT_TRUE(db->GetSlot(1)->toolDisabled);
   ASSERT_TRUE(db->GetSlot(1)->IsList());
   EXPECT_STREQ(db->GetSlot(1)->commands[1]->getName(), "CmdC");
}

// Long names are cut, never overrun.
TEST_F(CommandComponentTest, ALongCommandNameAddsNothing)
{
   const std::string longName(300, 'x');
   CCmpCommandData* db =
      Declare("LongData", "addCommand = \"" + longName + " 1 1\"; pushCommand = \"" + longName + "\";");
   ASSERT_NE(db, nullptr);
   EXPECT_EQ(db->GetSlotCount(), 0);
}

TEST_F(CommandComponentTest, DrawByChance)
{
   // Slot 0 has chances 1, 2 and 3, which gives running sums of 1, 3 and 6. Slot 1 holds CmdHalf
   // twice, and slot 2 a single command.
   CCmpCommandData* db =
      Declare("DrawData", "addCommand = \"CmdA\"; pushCommand = \"CmdB\"; pushCommand = \"CmdC\";"
                          "addCommand = \"CmdHalf\"; pushCommand = \"CmdHalf\"; addCommand = \"CmdC\";");
   ASSERT_NE(db, nullptr);
   const struct
   {
      F32 draw;
      // The pick is the first position whose running sum reaches the draw, with the bound
      // included: 3.0 still falls to position 1, while 3.01 passes on to position 2.
      S32 position;
   } cases[] = {{1.0f, 0}, {1.01f, 1}, {3.0f, 1}, {3.01f, 2}, {6.0f, 2}};
   for (const auto& c : cases)
      EXPECT_EQ(db->PickByChance(0, c.draw), c.position) << c.draw;
   for (int i = 0; i < 50; i++) {
      // The draw from slot 0 is random, so just its range can be checked.
      const S32 drawn = db->GetRandomCommand(0);
      EXPECT_TRUE(drawn >= 0 && drawn <= 2);
      EXPECT_EQ(db->GetRandomCommand(1), 0); // chances add up to 1
      EXPECT_EQ(db->GetRandomCommand(2), 0); // not a list
   }
}

// The slots travel as datablock ids; the client's preload resolves them, and fails when one
// names no command datablock.
TEST_F(CommandComponentTest, SlotsTravelAsIdsAndPreloadResolvesThem)
{
   CCmpCommandData* db =
      Declare("SentData", "addCommand = \"CmdA 4\"; pushCommand = \"CmdB\"; addCommand = \"CmdC 0 1\";");
   ASSERT_NE(db, nullptr);
   BitStream stream;
   db->packData(&stream);
   char error[256] = "";
   {
      // Never registered with the simulation, so the unique_ptr owns it and frees it.
      std::unique_ptr<CCmpCommandData> fresh(new CCmpCommandData);
      BitStream reader(stream.getBuffer(), stream.getByteSize());
      fresh->unpackData(&reader);
      EXPECT_FALSE(reader.hasError());
      ASSERT_TRUE(fresh->preload(false, error)) << error;
      ASSERT_EQ(fresh->GetSlotCount(), 2);
      EXPECT_EQ(fresh->GetSlot(0)->buttonIndex, 4);
      ASSERT_EQ(fresh->GetSlot(0)->commands.size(), 2u);
      EXPECT_STREQ(fresh->GetSlot(0)->commands[1]->getName(), "CmdB");
      EXPECT_TRUE(fresh->GetSlot(1)->toolDisabled);
   }
   // The shared instance, never unpacked, keeps its slots.
   ASSERT_TRUE(db->preload(false, error));
   EXPECT_EQ(db->GetSlotCount(), 2);

   // The packed bytes still carry the id of CmdB. Unpacking them again therefore works, and the
   // missing command shows up in preload.
   Sim::findObject("CmdB")->deleteObject();
   std::unique_ptr<CCmpCommandData> fresh(new CCmpCommandData);
   BitStream reader(stream.getBuffer(), stream.getByteSize());
   fresh->unpackData(&reader);
   EXPECT_FALSE(fresh->preload(false, error));
   EXPECT_STREQ(error, "Failed to find command data in simulation");
   // The first slot's CmdA could still be found, but a failed preload leaves no slots behind.
   EXPECT_EQ(fresh->GetSlotCount(), 0);
}

TEST_F(CommandComponentTest, UseListRoundTripsAndCallsLoadUseList)
{
   // Counts the calls, so the test can tell that a filled list triggers the callback once and an
   // empty list does not.
   Con::evaluate("function CCmpCommand::LoadUseList(%this) { $loaded = $loaded + 1; }");
   struct Case
   {
      const char* useList;
      int loads;
   };
   hwtest::TempDir dir;
   const std::string file = dir.at("command.sav");
   for (const Case& c : {Case{"build repair", 1}, Case{"", 0}}) {
      Con::setVariable("loaded", "0");
      CCmpCommand saved;
      saved.setDataField(StringTable->insert("useList"), nullptr, c.useList);
      {
         // Closed before the file is opened again for reading, so the record is complete on disk.
         FileStream out(file.c_str(), false);
         EXPECT_TRUE(saved.SaveToFile(out));
         EXPECT_TRUE(out.Close());
      }
      // Registered with the simulation, unlike the saved one on the stack, and so it has to go
      // through deleteObject.
      CCmpCommand* loaded = new CCmpCommand;
      ASSERT_TRUE(loaded->registerObject());
      FileStream in(file.c_str(), true);
      EXPECT_TRUE(loaded->LoadFromFile(in));
      EXPECT_STREQ(loaded->GetUseList(), c.useList);
      EXPECT_EQ(Con::getIntVariable("loaded"), c.loads) << c.useList;
      loaded->deleteObject();
   }
}

} // namespace
