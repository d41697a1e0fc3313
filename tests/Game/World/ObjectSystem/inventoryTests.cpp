// The inventory of a connection: slots and stacks through the console functions, the largest
// count from the script, and its record in a saved game, damaged records included.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "Game/World/ObjectSystem/os_inventory.h"
#include "Game/World/ObjectSystem/os_isavedgame.h"
#include "engine/console/console.h"
#include "src/kvFileStream.h"
#include "tests/engine/console/registryFixture.h"

namespace {

class InventoryTest : public registryTest::RegistryTest
{
protected:
   void SetUp() override
   {
      RegistryTest::SetUp();
      // The test's name is part of the file name, so tests of this fixture that run at the same
      // time do not write over each other's record.
      path = (std::filesystem::temp_directory_path() /
              ("hw-inventory-" +
               std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + ".sav"))
                .string();
      // Each test starts with a connection named Player that has three slots. The script function
      // limits item 7 to a stack of 4 and answers 0 for every other item.
      Con::evaluate("new GameConnection(Player);"
                    "function toolsGetMaxStack(%item) { return %item == 7 ? 4 : 0; }"
                    "invCreate(Player); invSetSlotCount(Player, 3);");
   }
   void TearDown() override
   {
      // With an error code, remove does not throw when a test has written no file.
      std::error_code ignored;
      std::filesystem::remove(path, ignored);
      RegistryTest::TearDown();
   }
   static std::string run(const std::string& text) { return Con::evaluate(text.c_str()); }
   // Looks the inventory up anew on each call, so no test keeps a pointer across a script that may
   // destroy or replace it.
   static KVG::KVInventory* inventory() { return KVG::KVInventory::Of(Sim::findObject("Player")); }

   std::string path;
};

TEST_F(InventoryTest, StacksStopAtTheirLargestCount)
{
   struct Case
   {
      const char* script;
      const char* result;
   };
   // The rows run in order on one inventory and build on each other. Slot 0 is given 5 with a
   // limit of 3 and holds 3; a push changes nothing, and a pop followed by a push ends at 3 again.
   // Item 7 is given 9 but stops at the script's 4. Item 8 is placed without a count: its stack is
   // 0, yet the slot has an item. A slot count of -1 is refused and leaves 3, while setting 2
   // empties even slot 0, which still exists.
   const Case cases[] = {
      {"invPlaceItem(Player, 0, 3, 5, 3); return invGetItemStackCount(Player, 0);", "3"},
      {"return invGetItemStackMax(Player, 0);", "3"},
      {"invPushItemOnStack(Player, 0); return invGetItemStackCount(Player, 0);", "3"},
      {"return invPopItemFromStack(Player, 0);", "3"},
      {"invPushItemOnStack(Player, 0); return invGetItemStackCount(Player, 0);", "3"},
      // The largest count from the script, and 0 there meaning no limit.
      {"invPlaceItem(Player, 1, 7, 9); return invGetItemStackCount(Player, 1);", "4"},
      {"invPlaceItem(Player, 2, 8); return invGetItemStackMax(Player, 2);", "2147483647"},
      {"return invGetItemStackCount(Player, 2);", "0"},
      {"return invHasItem(Player, 2);", "1"},
      // An empty stack gives nothing and keeps its item.
      {"return invPopItemFromStack(Player, 2);", "0"},
      {"return invGetItem(Player, 2);", "8"},
      // Slots outside the inventory and ids that are no connection.
      {"invPlaceItem(Player, 3, 9); return invGetItem(Player, 3);", "0"},
      {"return invGetItem(Player, -1);", "0"},
      {"return invGetSlotCount(Nobody);", "0"},
      {"return invExists(Player);", "1"},
      {"return invExists(Nobody);", "0"},
      {"invSetSlotCount(Player, -1); return invGetSlotCount(Player);", "3"},
      {"invSetSlotCount(Player, 2); return invHasItem(Player, 0);", "0"},
      {"invDestroy(Player); return invExists(Player) @ invGetSlotCount(Player);", "00"},
   };
   // The script text is added to a failure, since the expected values alone would not tell the
   // rows apart.
   for (const Case& c : cases)
      EXPECT_EQ(run(c.script), c.result) << c.script;
}

TEST_F(InventoryTest, TheRecordComesBackAndHasTheDocumentedSize)
{
   run("invSetSlotCount(Player, 2); invPlaceItem(Player, 0, 7, 2, 5);");
   {
      // The inner block ends the stream's life before the file is measured, and Close is checked
      // so that a failed write shows up here.
      KVG::FileStream out(KVG::String(path.c_str()), false);
      ASSERT_TRUE(inventory()->SaveToFile(out));
      ASSERT_TRUE(out.Close());
   }
   // Four bytes hold the slot count, which leaves 15 for one filled and one empty slot. A change
   // to the layout fails here even if saving and loading still agree with each other.
   EXPECT_EQ(std::filesystem::file_size(path), 19u);

   // Makes both slots differ from the record: slot 1 gets an item and slot 0 loses one of its two.
   // Loading must restore the count and also empty slot 1, so the old contents cannot pass for
   // loaded ones.
   run("invPlaceItem(Player, 1, 9, 1, 1); invPopItemFromStack(Player, 0);");
   KVG::FileStream in(KVG::String(path.c_str()), true);
   ASSERT_TRUE(inventory()->LoadFromFile(in));
   EXPECT_EQ(run("return invGetItem(Player, 0) SPC invGetItemStackCount(Player, 0) SPC "
                 "invGetItemStackMax(Player, 0) SPC invHasItem(Player, 1);"),
             "7 2 5 0");
}

TEST_F(InventoryTest, DamagedRecordsAreRefused)
{
   run("invPlaceItem(Player, 0, 7, 2, 5);");
   {
      KVG::FileStream out(KVG::String(path.c_str()), false);
      ASSERT_TRUE(inventory()->SaveToFile(out));
      ASSERT_TRUE(out.Close());
   }
   std::vector<char> good(std::filesystem::file_size(path));
   std::FILE* f = std::fopen(path.c_str(), "rb");
   ASSERT_NE(f, nullptr);
   // Trims the buffer to what was really read, so the damaged copies are built from bytes of the
   // file only.
   good.resize(std::fread(good.data(), 1, good.size(), f));
   std::fclose(f);

   // The record begins with the slot count as a 4-byte integer; the copy differs from the good
   // record in nothing else.
   auto withCount = [&](S32 count) {
      std::vector<char> d = good;
      std::memcpy(d.data(), &count, 4);
      return d;
   };
   struct Case
   {
      const char* what;
      std::vector<char> data;
   };
   // The cut at 8 bytes keeps the count and ends inside the slots. The count of 4 is only one more
   // than the three slots of the fixture, so it tests the exact limit, while the other two are far
   // out of range.
   const std::vector<Case> cases = {
      {"truncated", std::vector<char>(good.begin(), good.begin() + 8)},
      {"huge slot count", withCount(0x7FFFFFFF)},
      {"negative slot count", withCount(-1)},
      {"more slots than the inventory has", withCount(4)},
   };
   for (const Case& c : cases) {
      // Opening for writing empties the file, so nothing of the previous case remains behind a
      // shorter one. The stream of the previous pass is already gone, as it lives inside the loop
      // body.
      f = std::fopen(path.c_str(), "wb");
      ASSERT_NE(f, nullptr);
      std::fwrite(c.data.data(), 1, c.data.size(), f);
      std::fclose(f);
      KVG::FileStream in(KVG::String(path.c_str()), true);
      EXPECT_FALSE(inventory()->LoadFromFile(in)) << c.what;
      // A refused record must not resize the inventory on its way to failing.
      EXPECT_EQ(inventory()->GetSlotCount(), 3) << c.what;
   }
}

TEST_F(InventoryTest, TheScriptFunctionsNeedASavedGameInProgress)
{
   // Player does have an inventory here, so the answer 0 comes from the missing saved game and not
   // from a missing inventory.
   EXPECT_EQ(run("return kvgInventorySaveToFile(Player);"), "0");
   EXPECT_EQ(run("return kvgInventoryLoadFromFile(Player);"), "0");
}

} // namespace
