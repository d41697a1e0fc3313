// TerrainBlock as a mission object: loading its file, refusing damaged or missing ones with a
// clear message, holes from its field, the ghost sharing the server's data, saving.

#include <gtest/gtest.h>

#include "engine/core/bitStream.h"
#include "engine/core/memStream.h"
#include "engine/scene/sceneContainer.h"
#include "engine/sim/simBase.h"
#include "engine/terrain/terrainBlock.h"
#include "tests/engine/console/registryFixture.h"
#include "tests/engine/scene/worldTestSupport.h"
#include "tests/support/flatTerrain.h"

using namespace registryTest;

namespace {

// Builds a terrain block by evaluating a console "new" statement and checks what follows: lookups,
// ray casts, printed refusals, ghosts and saving. The path runs from bytes written to a temporary
// folder, through the terrainFile field, to the load that happens while the object is added, so a
// failed load shows up as an object that cannot be found. Ghosts take another road: a server block
// packs its state into a bit stream, a fresh block unpacks it, and registering that block is where
// its file is compared. The load failure hook is state shared by the whole class.
std::string terrainBytes(F32 height)
{
   return hwtest::flatTerrainBytes(height);
}

class TerrainRegistrationTest : public RegistryTest
{
protected:
   // The hook is static and would outlive the test, so it is cleared here; otherwise a later test
   // expecting the printed message would have its failure reported to the old hook.
   void TearDown() override
   {
      RegistryTest::TearDown();
      TerrainBlock::setLoadFailureHook(nullptr);
   }
   // The fields are pasted into the script as they are, so callers supply their own quotes and
   // semicolons. The name is fixed and the result is looked up by it, which makes a refused add
   // come back as null.
   TerrainBlock* make(const std::string& fields)
   {
      Con::evaluate(("new TerrainBlock(Terrain) { " + fields + " };").c_str());
      return Sim::findObject<TerrainBlock>("Terrain");
   }
   hwtest::TempDir dir;
};

} // namespace

TEST_F(TerrainRegistrationTest, ALoadedBlockIsFoundByNameAndByRays)
{
   const std::string path = dir.writeFile("map.ter", terrainBytes(7.5f));
   // The hole is given as one number, 128 + 128 * 256 = 32896, for square (128, 128). With squares
   // 2 wide and the corner at -256, that square starts at 128 * 2 - 256 = 0 on both axes.
   TerrainBlock* t = make("terrainFile = \"" + path +
                          "\"; squareSize = 2; position = \"-256 -256 0\";"
                          "emptySquares = \"" +
                          std::to_string(128 + 128 * 256) + "\";");
   ASSERT_NE(t, nullptr);
   // Only a server object was made, so asking for the client's terrain must still answer null.
   EXPECT_EQ(TerrainBlock::findTerrain(true), t);
   EXPECT_EQ(TerrainBlock::findTerrain(false), nullptr);
   EXPECT_EQ(t->getType(), 0x21u);
   EXPECT_STREQ(Con::evaluate("return Terrain.getHeight(\"10 10\");"), "7.5");
   EXPECT_STREQ(Con::evaluate("return Terrain.squareSize;"), "2");
   RayInfo ri;
   // The mask 0x20 shares a bit with the type 0x21 checked above, which lets the ray consider the
   // terrain. It drops straight down from 50 to -50 and meets the flat ground at 7.5.
   ASSERT_TRUE(gServerContainer.castRay(Point3F(100, 100, 50), Point3F(100, 100, -50), 0x20, &ri));
   EXPECT_EQ(ri.object, t);
   EXPECT_NEAR(ri.point.z, 7.5f, 1e-4f);
   // The hole of the field: square (128, 128) is world (0..2, 0..2).
   EXPECT_FALSE(gServerContainer.castRay(Point3F(1, 1, 50), Point3F(1, 1, -50), 0x20, &ri));
   EXPECT_TRUE(t->getFile()->isEmpty(128, 128));
}

TEST_F(TerrainRegistrationTest, DamagedMissingAndUnnamedFilesFailTheAddClearly)
{
   const std::string good = terrainBytes(1.0f);
   // The first 4000 bytes keep the start of the file intact, so the version is accepted and
   // reading fails later, among the heights.
   const std::string cut = dir.writeFile("cut.ter", good.substr(0, 4000));
   // The version is the first byte of the file; only that byte is exchanged and the rest stays
   // well formed.
   const std::string newer = dir.writeFile("newer.ter", std::string(1, (char)12) + good.substr(1));
   struct Case
   {
      std::string fields;
      std::string message;
   } cases[] = {
      {"terrainFile = \"" + cut + "\";",
       "TerrainBlock::onAdd: terrain file " + cut + ": the file is cut short in the heights"},
      {"terrainFile = \"" + newer + "\";",
       "TerrainBlock::onAdd: terrain file " + newer +
          ": unsupported terrain file version 12 (this reader knows 1 to 8)"},
      {"terrainFile = \"" + dir.at("none.ter") + "\";",
       "TerrainBlock::onAdd: cannot load terrain file " + dir.at("none.ter") + ": no such file"},
      {"", "TerrainBlock::onAdd: cannot load terrain file (no terrainFile given)"},
   };
   for (const Case& c : cases) {
      // Without clearing, a message left by an earlier case could satisfy the check for this one.
      lines().clear();
      EXPECT_EQ(make(c.fields), nullptr) << c.fields;
      EXPECT_TRUE(printed(c.message)) << allText();
   }
   // A refused block must not stay behind in the server container; the full mask would find it
   // whatever its type.
   Vector<SceneObject*> all;
   gServerContainer.findObjectList(0xFFFFFFFF, &all);
   EXPECT_TRUE(all.empty());
}

TEST_F(TerrainRegistrationTest, TheGameMayReportFailuresInItsOwnWords)
{
   // Static because the hook below captures nothing and could not reach an ordinary local
   // variable.
   static TerrainBlock::LoadFailure seen;
   TerrainBlock::setLoadFailureHook(
      [](TerrainBlock*, TerrainBlock::LoadFailure f, const char*) { seen = f; });
   EXPECT_EQ(make("terrainFile = \"" + dir.at("none.ter") + "\";"), nullptr);
   EXPECT_EQ(seen, TerrainBlock::MissingFile);
   // With a hook set, the failure goes to it in place of the standard console message.
   EXPECT_FALSE(
      printed("TerrainBlock::onAdd: cannot load terrain file " + dir.at("none.ter") + ": no such file"));
}

TEST_F(TerrainRegistrationTest, TheGhostSharesTheServersDataAndRefusesADifferentFile)
{
   const std::string path = dir.writeFile("shared.ter", terrainBytes(3.0f));
   TerrainBlock* server = make("terrainFile = \"" + path + "\";");
   ASSERT_NE(server, nullptr);

   BitStream out;
   server->packUpdate(nullptr, 0xFFFFFFFF, &out);
   // Reads straight from the buffer of the stream just written, so that stream has to stay alive
   // until the ghost has unpacked.
   BitStream in(out.getBuffer(), out.getByteSize());
   TerrainBlock* ghost = hwNew TerrainBlock;
   // The flag comes before registering, because it decides that the block joins the client
   // container and not the server's.
   ghost->setGhostFlagFromFactory();
   ghost->unpackUpdate(nullptr, &in);
   ASSERT_TRUE(ghost->registerObject());
   // Compares pointers: the ghost holds the very same terrain data, not an equal second copy.
   EXPECT_EQ(ghost->getFile(), server->getFile());
   EXPECT_TRUE(gClientContainer.isBinned(ghost));
   ghost->deleteObject();

   // A ghost made from the set-up of a server block with that file name and data.
   auto ghostFrom = [](const std::string& fileName, F32 height) {
      // This block is never registered; it exists only to pack a chosen name and height. It is
      // deleted before the ghost unpacks, so the ghost can learn about it from the stream alone.
      TerrainBlock* owner = hwNew TerrainBlock;
      owner->setTerrainFileName(fileName.c_str());
      owner->attachFile(TerrainFile::createFlat(height));
      BitStream out;
      owner->packUpdate(nullptr, 0xFFFFFFFF, &out);
      delete owner;
      BitStream in(out.getBuffer(), out.getByteSize());
      TerrainBlock* made = hwNew TerrainBlock;
      made->setGhostFlagFromFactory();
      made->unpackUpdate(nullptr, &in);
      return made;
   };

   // A server whose data differs from the client's copy of the file.
   TerrainBlock* stale = ghostFrom(path, 9.0f);
   // The file on disk is flat at 3 while the packed state came from data at 9, so registration is
   // refused.
   EXPECT_FALSE(stale->registerObject());
   EXPECT_TRUE(printed("Your terrain file doesn't match the version that is running on the server."));
   // A block whose registration failed is deleted directly, unlike the registered ghost above,
   // which goes through deleteObject.
   delete stale;

   // A client without the file names it to its player.
   TerrainBlock* lost = ghostFrom(dir.at("gone.ter"), 1.0f);
   EXPECT_FALSE(lost->registerObject());
   EXPECT_TRUE(printed("You are missing a file needed to play this mission: " + dir.at("gone.ter")))
      << allText();
   delete lost;
}

TEST_F(TerrainRegistrationTest, SaveWritesTheTerrainFile)
{
   const std::string path = dir.writeFile("orig.ter", terrainBytes(2.0f));
   TerrainBlock* t = make("terrainFile = \"" + path + "\";");
   ASSERT_NE(t, nullptr);
   // Changes the data in memory only; finding 11 in the copy shows that saving writes the edited
   // heights and not the original file's 2.
   t->setHeight(Point2I(5, 5), 11.0f);
   const std::string copy = dir.at("copy.ter");
   EXPECT_STREQ(Con::evaluate(("return Terrain.save(\"" + copy + "\");").c_str()), "1");
   std::string error;
   auto back = TerrainFile::loadFile(copy.c_str(), &error);
   ASSERT_NE(back, nullptr) << error;
   EXPECT_FLOAT_EQ(back->getHeight(5, 5), 11.0f);
   // A save without a name answers 0 and prints a message whose name part is empty, hence the two
   // colons in a row.
   EXPECT_STREQ(Con::evaluate("return Terrain.save(\"\");"), "0");
   EXPECT_TRUE(printed("TerrainBlock::save: : no file name"));
}
