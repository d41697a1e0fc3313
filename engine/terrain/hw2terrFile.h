#pragma once
// The game's terrain file, version 8: the engine's layout limited to the map area, with the
// map size, zones, detail tile sets, cliff words and detail probabilities. It reads every
// version from 1 up; files older than 8 load with a notice to save them again.
//
// Every count in a file is checked against the bytes left, and a file cut short is refused,
// so a damaged file never yields a half-read terrain.

#include <memory>
#include <string>

#include "engine/terrain/terrainFile.h"

class Stream;

namespace hw2terr {

enum : U32
{
   TerrainFileVersion = 8,
};

std::shared_ptr<TerrainFile> ReadTerrainFile(Stream& stream, std::string* error);
// Clears the names of material slots whose weights are 0 over the whole map area first.
bool WriteTerrainFile(TerrainFile& file, Stream& stream);

} // namespace hw2terr
