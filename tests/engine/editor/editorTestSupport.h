#pragma once
// A terrain of 64 x 64 squares (square size 4: one cliff level is 2.5 high) with a terrain
// editor "Ed" attached, the cliff shapes loaded from the content folder.

#include <string>
#include <vector>

#include "engine/console/console.h"
#include "engine/core/stringFunctions.h"
#include "engine/editor/terrainEditor.h"
#include "engine/sim/simBase.h"
#include "engine/sim/simGroup.h"
#include "engine/terrain/terrainBlock.h"
#include "tests/engine/terrain/hw2terrTestSupport.h"

namespace editorTest {

const F32 kStep = 2.5f;

// Every grid value the editor can write, for comparing whole terrains.
struct Snapshot
{
   std::vector<U16> heights, cliffs;
   std::vector<U8> flags, indexes, groups, details, alpha;
   std::vector<std::vector<S32>> zones;
   bool operator==(const Snapshot&) const = default;
};

inline Snapshot snapshot(const TerrainFile& f)
{
   Snapshot s;
   for (U32 i = 0; i < TerrainFile::PointCount; i++) {
      s.heights.push_back(f.heights[i]);
      s.cliffs.push_back(f.squares[i].cliffWord);
      s.flags.push_back(f.materials[i].flags);
      s.indexes.push_back(f.materials[i].index);
      s.groups.push_back(f.baseMaterials[i]);
      s.details.push_back(f.squares[i].detailSet);
      s.zones.emplace_back(f.squares[i].zones.begin(), f.squares[i].zones.end());
      for (U32 m = 0; m < TerrainFile::MaterialCount; m++)
         s.alpha.push_back(f.alphaMaps[m] ? f.alphaMaps[m][i] : 0);
   }
   return s;
}

class EditorTest : public hw2terrTest::GridTest
{
protected:
   void SetUp() override
   {
      GridTest::SetUp();
      const std::string path = std::string(HW_SOURCE_DIR) + "/content/assets/data/shapes/cliff";
      Con::setVariable("CliffModelPath", path.c_str());
      block = addTerrain(4, 64);
      editor = new TerrainEditor;
      ASSERT_TRUE(editor->registerObject("Ed"));
      editor->attachTerrain(block);
   }
   void TearDown() override
   {
      Con::setVariable("CliffModelPath", "assets/data/shapes/cliff");
      GridTest::TearDown();
   }

   TerrainFile& file() { return *block->getFile(); }
   U16 word(S32 x, S32 y) { return file().squares[TerrainFile::index(x, y)].cliffWord; }
   F32 height(S32 x, S32 y) { return file().getHeight(x, y); }
   // Sets the whole block to one level on the base plane 0.
   void setLevelEverywhere(U16 level)
   {
      for (S32 y = 0; y < 256; y++)
         for (S32 x = 0; x < 256; x++) {
            file().squares[TerrainFile::index(x, y)].cliffWord = level;
            file().setHeight(x, y, F32(level) * kStep);
         }
   }
   U32 cliffCount()
   {
      SimGroup* group = Sim::findObject<SimGroup>("CliffGroup");
      return group ? group->size() : 0;
   }
   // A click and release of the current action with a square brush at (x, y).
   void click(const char* action, S32 x, S32 y, S32 size = 1)
   {
      ASSERT_TRUE(editor->setAction(action));
      editor->setBrushSize(size, size);
      editor->setBrushPos(Point2I(x, y));
      editor->beginAction();
      editor->endAction();
   }

   TerrainBlock* block = nullptr;
   TerrainEditor* editor = nullptr;
};

} // namespace editorTest
