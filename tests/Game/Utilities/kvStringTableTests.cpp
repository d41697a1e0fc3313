/*
 * Checks a table of id and text pairs that is keyed by a case-insensitive hash of the id, along
 * with its XML input, its binary file form and the script function that exposes the hash. The
 * fixture supplies a temporary game folder and an application object, because a conflicting id
 * raises an alert that goes through that object. Alerts are read back from the platform's message
 * box log, which outlives a single table and so has to be cleared before counting. The file tests
 * write bytes into the same folder and load them through a stream, which lets them feed damaged
 * data as well.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Game/Utilities/kvStringTable.h"
#include "engine/core/stringTable.h"
#include "engine/platform/platformDialogs.h"
#include "src/gameApp.h"
#include "src/kvFileStream.h"
#include "tests/Game/Utilities/settingsText.h"
#include "tests/src/scriptTestSupport.h"
#include "tests/src/srcTestSupport.h"

namespace {

using hwtest::Bytes;
using KVG::KVStringTable;
using KVG::String;

// Relies on GetString leaving its output alone on a miss: the preset "(absent)" then comes back,
// and a missing id can be told from any stored text.
std::string Value(const KVStringTable& table, const char* id)
{
   String out("(absent)");
   table.GetString(id, out);
   return out.CStr();
}

// Texts of the logged boxes captioned "Alert"; boxes with other captions are left out.
std::vector<std::string> Alerts()
{
   std::vector<std::string> out;
   for (const Platform::MessageBoxRecord& box : Platform::getMessageBoxLog())
      if (box.caption == "Alert")
         out.push_back(box.text);
   return out;
}

// Alerts go through the application object, which needs a game folder.
class StringTable : public ::testing::Test
{
protected:
   // The folders must exist before the application object is given their path. The log is cleared
   // last, so that boxes raised during setup are not counted.
   void SetUp() override
   {
      dir.makeDir("assets");
      dir.makeDir("assets/xml");
      app = std::make_unique<KVG::GameApp>("assets/xml", "", dir.path().c_str());
      Platform::clearMessageBoxLog();
   }

   // Closes the stream before reading the file back, so that everything written is in the returned
   // bytes.
   std::string SaveBytes(const KVStringTable& source)
   {
      KVG::FileStream out(dir.at("table.sav").c_str(), false);
      EXPECT_TRUE(source.SaveToFile(out));
      EXPECT_TRUE(out.Close());
      return dir.readFile("table.sav");
   }

   bool LoadBytes(const std::string& bytes, KVStringTable& target)
   {
      dir.writeFile("table.sav", bytes);
      KVG::FileStream in(dir.at("table.sav").c_str(), true);
      return target.LoadFromFile(in);
   }

   // Declared before the application object and therefore destroyed after it, which keeps the
   // folder in place while the object shuts down.
   hwtest::TempDir dir;
   std::unique_ptr<KVG::GameApp> app;
   KVStringTable table;
};

TEST_F(StringTable, IdsIgnoreCase)
{
   ASSERT_TRUE(table.AddString("Farmhouse", "A farmhouse"));
   EXPECT_EQ(Value(table, "FARMHOUSE"), "A farmhouse");
   EXPECT_EQ(Value(table, "farmhouse"), "A farmhouse");

   const U32 hash = KVStringTable::HashId("fArMhOuSe");
   // Both spellings must give one hash, and it must equal the engine's own string hash.
   EXPECT_EQ(hash, _StringTable::hashString("Farmhouse"));
   String id, value;
   ASSERT_TRUE(table.GetId(hash, id));
   EXPECT_EQ(id, "Farmhouse"); // kept as it was added
   ASSERT_TRUE(table.GetString(hash, value));
   EXPECT_EQ(value, "A farmhouse");
   // The table holds a single entry, so the neighbouring hash cannot belong to another one.
   EXPECT_FALSE(table.GetString(hash + 1, value));
   EXPECT_FALSE(table.GetId(hash + 1, id));
   EXPECT_EQ(id, "Farmhouse"); // out unchanged
}

TEST_F(StringTable, AddingAnIdAgain)
{
   const struct
   {
      const char* id;
      const char* value;
      bool result;
      size_t alerts;
   } rows[] = {
      {"wheat", "Wheat", true, 0},
      {"WHEAT", "Wheat", true, 0},
      {"wheat", "Barley", false, 1},
   };
   for (const auto& row : rows) {
      SCOPED_TRACE(std::string(row.id) + "=" + row.value);
      Platform::clearMessageBoxLog();
      // Adds the entry on the first pass. On later passes it repeats an equal pair, which succeeds
      // without an alert and leaves the count at 1.
      ASSERT_TRUE(table.AddString("wheat", "Wheat"));
      EXPECT_EQ(table.AddString(row.id, row.value), row.result);
      EXPECT_EQ(Alerts().size(), row.alerts);
      EXPECT_EQ(Value(table, "wheat"), "Wheat");
      EXPECT_EQ(table.GetCount(), 1);
   }
   // The log was cleared at the start of each row, so this is the alert of the last row alone. It
   // quotes the refused text, not the stored one.
   EXPECT_EQ(Alerts(), std::vector<std::string>{
                          "String with same id already exists in table.\n*ID*: wheat\n*ENTRY*: Barley"});
}

TEST_F(StringTable, EmptyOrMissingTextsAreRefused)
{
   // A null or empty id or text is refused by both calls, without an alert.
   const char* const texts[][2] = {{nullptr, "v"}, {"", "v"}, {"id", nullptr}, {"id", ""}};
   for (const auto& pair : texts) {
      EXPECT_FALSE(table.AddString(pair[0], pair[1]));
      EXPECT_FALSE(table.SetString(pair[0], pair[1]));
   }
   EXPECT_EQ(table.GetCount(), 0);
   String out;
   EXPECT_FALSE(table.GetString(static_cast<const char*>(nullptr), out));
   table.RemoveString(nullptr);
   EXPECT_TRUE(Alerts().empty());
}

TEST_F(StringTable, SetRemoveAndClear)
{
   EXPECT_TRUE(table.SetString("mill", "Mill"));            // absent: added
   EXPECT_TRUE(table.SetString("MILL", "Windmill, large")); // present: replaced
   EXPECT_EQ(Value(table, "mill"), "Windmill, large");
   EXPECT_TRUE(table.SetString("Mill", "Mill"));
   EXPECT_EQ(Value(table, "mill"), "Mill");
   String id;
   ASSERT_TRUE(table.GetId(KVStringTable::HashId("mill"), id));
   EXPECT_EQ(id, "mill"); // the entry keeps the id it was added with

   table.SetString("well", "Well");
   table.RemoveString("WELL");
   table.RemoveString("absent");
   EXPECT_EQ(Value(table, "well"), "(absent)");
   EXPECT_EQ(table.GetCount(), 1);
   table.Clear();
   EXPECT_EQ(table.GetCount(), 0);
}

TEST_F(StringTable, CopiesHoldTheirOwnEntries)
{
   table.AddString("a", "1");
   table.AddString("b", "2");
   KVStringTable copy(table);
   KVStringTable assigned;
   // An entry that assignment has to drop: the target is replaced, not merged.
   assigned.AddString("c", "3");
   assigned = table;
   // Changed after both copies were made, so a copy that shared entries with the original would
   // show "changed".
   table.SetString("a", "changed");
   for (const KVStringTable* other : {&copy, &assigned}) {
      EXPECT_EQ(other->GetCount(), 2);
      EXPECT_EQ(Value(*other, "a"), "1");
      EXPECT_EQ(Value(*other, "c"), "(absent)");
   }
   KVStringTable& self = assigned;
   // Self-assignment must keep the entries; clearing the target before copying would leave none.
   assigned = self;
   EXPECT_EQ(assigned.GetCount(), 2);
}

TEST_F(StringTable, LoadsIdValuePairsFromXML)
{
   table.AddString("kept", "Kept");
   const auto block = hwtest::ParseSettings("<objectstrings>"
                                            "<s id=\"Barn\" value=\"A Barn\"/>"
                                            "<s><id>WELL</id><value>Well water</value></s>"
                                            "<s id=\"novalue\"/>"
                                            "<s value=\"noid\"/>"
                                            "<s id=\"\" value=\"empty id\"/>"
                                            "</objectstrings>");
   EXPECT_TRUE(table.LoadFromXML(block.get()));
   // "kept" plus the two complete pairs. Elements with a missing or empty id, or without a value,
   // are skipped, and the load still succeeds.
   EXPECT_EQ(table.GetCount(), 3);
   EXPECT_EQ(Value(table, "barn"), "A Barn");
   EXPECT_EQ(Value(table, "Well"), "Well water");
   EXPECT_EQ(Value(table, "kept"), "Kept"); // not cleared first
   String id;
   ASSERT_TRUE(table.GetId(KVStringTable::HashId("barn"), id));
   EXPECT_EQ(id, "barn"); // lower-cased
   EXPECT_TRUE(Alerts().empty());
   EXPECT_FALSE(table.LoadFromXML(nullptr));
}

TEST_F(StringTable, SavesEntriesInHashOrder)
{
   table.AddString("oak", "Oak");
   table.AddString("Pine", "Pine tree");
   // The file order follows the hashes, so the expected order is computed here and not assumed.
   // The id's case does not matter to the hash, so "pine" stands for "Pine".
   const bool oakFirst = KVStringTable::HashId("oak") < KVStringTable::HashId("pine");
   // The length is given because the text holds zero bytes, at which the plain constructor would
   // stop: 3 + 1 + 3 + 1 = 8.
   const std::string oak("oak\0Oak\0", 8);
   const std::string pine("Pine\0Pine tree\0", 15);
   // A four-byte count, lowest byte first, then each id and its text, both ended by a zero byte.
   EXPECT_EQ(SaveBytes(table), Bytes({2, 0, 0, 0}) + (oakFirst ? oak + pine : pine + oak));
}

TEST_F(StringTable, LoadingReplacesTheTable)
{
   KVStringTable saved;
   saved.AddString("Oak", "Oak");
   saved.AddString("pine", "Pine");
   table.AddString("birch", "Birch");
   ASSERT_TRUE(LoadBytes(SaveBytes(saved), table));
   EXPECT_EQ(table.GetCount(), 2);
   EXPECT_EQ(Value(table, "birch"), "(absent)");
   EXPECT_EQ(Value(table, "OAK"), "Oak");
   String id;
   ASSERT_TRUE(table.GetId(KVStringTable::HashId("oak"), id));
   // The file keeps the id's case, unlike loading from XML, which lower-cases it.
   EXPECT_EQ(id, "Oak");
}

TEST_F(StringTable, ADamagedFileLeavesTheTableAsItWas)
{
   const std::string pair("oak\0Oak\0", 8);
   // The first two counts are 2147483647 and, read as signed, -1. The third promises three entries
   // where two follow, the fourth ends before the text's closing zero, and the last has two of the
   // count's four bytes.
   const struct
   {
      const char* what;
      std::string bytes;
   } rows[] = {
      {"huge count", Bytes({0xFF, 0xFF, 0xFF, 0x7F}) + pair},
      {"negative count", Bytes({0xFF, 0xFF, 0xFF, 0xFF}) + pair},
      {"count above the entries", Bytes({3, 0, 0, 0}) + pair + pair},
      {"cut inside a value", Bytes({2, 0, 0, 0}) + pair + std::string("elm\0El", 6)},
      {"no count", Bytes({1, 0})},
   };
   for (const auto& row : rows) {
      SCOPED_TRACE(row.what);
      KVStringTable target;
      target.AddString("birch", "Birch");
      EXPECT_FALSE(LoadBytes(row.bytes, target));
      // Entries have to be read completely before the old ones are given up. Otherwise the rows
      // that begin with a valid pair would lose "birch" or gain "oak".
      EXPECT_EQ(target.GetCount(), 1);
      EXPECT_EQ(Value(target, "birch"), "Birch");
   }
}

TEST(StringTableScript, HashStringIsTheTableHash)
{
   hwtest::ScriptConsole console;
   // Script prints the hash as a signed number, so a hash with the top bit set is expected as a
   // negative one.
   const std::string expected = std::to_string(S32(KVStringTable::HashId("Granary")));
   EXPECT_EQ(console.Run("echo(kvgHashString(\"GRANARY\"));"), expected);
   EXPECT_EQ(console.Run("echo(kvgHashString(\"\"));"), "0");
   const std::string wrong = console.Run("kvgHashString();");
   EXPECT_NE(wrong.find("kvgHashString: wrong number of arguments."), std::string::npos) << wrong;
}

} // namespace
