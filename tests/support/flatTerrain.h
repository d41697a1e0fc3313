#pragma once
// Terrain for tests: the engine-layout bytes of a flat terrain file, and a registered block
// named "Terrain" laid out as the game's maps are (its origin 128 squares below zero on both
// axes).

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>

#include "engine/core/memStream.h"
#include "engine/terrain/terrainBlock.h"
#include "engine/terrain/terrainFile.h"

namespace hwtest {

inline std::string flatTerrainBytes(F32 height)
{
   auto file = TerrainFile::createFlat(height);
   MemStream stream;
   EXPECT_TRUE(file->writeEngineLayout(stream));
   return std::string(reinterpret_cast<const char*>(stream.getBuffer()), stream.getStreamSize());
}

struct TerrainLayout
{
   S32 squareSize = 4;
   S32 mapSize = 64;
   // A block whose data lives in memory only cannot be loaded by the client end: keep it on
   // the server.
   bool ghostable = true;
};

// A flat file at height 0 when none is given.
inline TerrainBlock* addTerrainBlock(std::shared_ptr<TerrainFile> file = nullptr, TerrainLayout layout = {})
{
   if (!file)
      file = TerrainFile::createFlat(0.0f);
   file->mapSizeX = layout.mapSize;
   file->mapSizeY = layout.mapSize;
   TerrainBlock* block = new TerrainBlock;
   block->setSquareSize(layout.squareSize);
   block->attachFile(std::move(file));
   if (!layout.ghostable)
      block->clearGhostable();
   block->setPosition(Point3F(-128.0f * F32(layout.squareSize), -128.0f * F32(layout.squareSize), 0.0f));
   EXPECT_TRUE(block->registerObject("Terrain"));
   return block;
}

} // namespace hwtest
