/*
 * Checks that the table returns one lasting pointer for each text, so that equal names can be
 * compared by address. Inserting and looking up ignore case unless asked otherwise. The table is
 * shared by the whole program and the first spelling wins, so the texts used here must not be
 * interned elsewhere in another spelling.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/stringTable.h"

namespace {
// Interned before main: the table must already work during static initialisation.
const StringTableEntry gEarly = StringTable->insert("EarlyStaticName");
} // namespace

TEST(StringTable, StaticInitialisationAndStablePointers)
{
   EXPECT_STREQ(gEarly, "EarlyStaticName");
   EXPECT_EQ(StringTable->insert("earlystaticname"), gEarly);
   // Thousands of new entries put the table under growth; pointers handed out earlier must stay
   // valid, as callers keep them.
   for (int i = 0; i < 5000; ++i)
      StringTable->insert(("grow" + std::to_string(i)).c_str());
   EXPECT_EQ(StringTable->insert("EARLYSTATICNAME"), gEarly);
}

TEST(StringTable, CaseInsensitiveKeepsFirstSpelling)
{
   const StringTableEntry first = StringTable->insert("BuildingServer");
   EXPECT_EQ(StringTable->insert("buildingserver"), first);
   EXPECT_STREQ(StringTable->insert("BUILDINGSERVER"), "BuildingServer");
}

TEST(StringTable, CaseSensitiveKeepsEachSpelling)
{
   // Spellings that differ in case get entries of their own here, yet both can still be found by a
   // search that ignores case.
   const StringTableEntry a = StringTable->insert("onTick", true);
   const StringTableEntry b = StringTable->insert("ONTICK", true);
   EXPECT_NE(a, b);
   EXPECT_STREQ(b, "ONTICK");
   EXPECT_EQ(StringTable->insert("onTick", true), a);
   // A case-insensitive insert finds the first spelling of the chain.
   EXPECT_EQ(StringTable->insert("ontick"), a);
}

TEST(StringTable, LookupDoesNotInsert)
{
   // This holds only while nothing in the program inserts the text, in any case.
   EXPECT_EQ(StringTable->lookup("neverInsertedText_91"), nullptr);
   const StringTableEntry e = StringTable->insert("LookupMe");
   EXPECT_EQ(StringTable->lookup("lookupme"), e);
   EXPECT_EQ(StringTable->lookup("lookupme", true), nullptr);
   // Only the first 8 characters count, "LookupMe", so the existing entry comes back.
   EXPECT_EQ(StringTable->insertn("LookupMeToo", 8), e);
}

TEST(StringTable, HashStringIsFrozen)
{
   // These values are written into saved games; they must never change.
   struct Case
   {
      const char* text;
      U32 hash;
   };
   // The fixed numbers pin the result itself. The last row takes its expected value from the same
   // function, so it only shows that case is ignored.
   const Case cases[] = {
      {"", 0u},
      {"a", 0xE40C292Cu},
      {"abc", 0x1A47E90Bu},
      {"foobar", 0xBF9CF968u},
      {"KVGameObj", _StringTable::hashString("kvgameobj")},
   };
   for (const Case& c : cases)
      EXPECT_EQ(_StringTable::hashString(c.text), c.hash) << c.text;
   EXPECT_EQ(_StringTable::hashString("Abc"), _StringTable::hashString("aBC"));
   EXPECT_EQ(_StringTable::hashString(nullptr), 0u);
   // The position of each letter counts; a plain sum of the characters would fail here.
   EXPECT_NE(_StringTable::hashString("ab"), _StringTable::hashString("ba"));
}
