#pragma once
// TerrainFile: the data of one terrain (".ter"), shared by the server and client blocks that
// use it: 256 x 256 grid-point heights, materials, blend weights, the two script texts, the
// per-square grid records and detail probabilities.
//
// Heights are U16 fixed point: metres x 32, so 0 .. 2047.97 m. Arrays are indexed
// x + y * 256. Grid point (x, y) is the low corner of square (x, y); the far edge (x or
// y = 256) is not stored and reads as the last row or column.
//
// Files: the engine reads the layout of versions 1 to 3 (version byte; heights; materials;
// eight names; from 2 the blend weights of each named slot; from 3 two length-prefixed
// script texts) and writes version 3. The game may install its own reader and writer, which
// then handle every version. Writing may change the data: the game's writer drops material
// slots that are painted nowhere.

#include <memory>
#include <string>

#include "engine/core/mPoint.h"
#include "engine/core/tVector.h"
#include "engine/core/types.h"

class Stream;

// Game data a terrain file carries beyond the engine's (the zone list).
class TerrainFileExtra
{
public:
   virtual ~TerrainFileExtra() = default;
};

class TerrainFile
{
public:
   enum : U32
   {
      BlockSize = 256,
      BlockMask = 255,
      PointCount = BlockSize * BlockSize,
      MaterialCount = 8,
      DetailGroups = 8,
      DetailProbabilities = 5,
      EngineVersion = 3,
      MaxFileSize = 64u << 20,
   };

   // Material record flags.
   enum MaterialFlags : U8
   {
      EmptyFlag = 1u << 3,    // the square has no surface (a hole)
      ModifiedFlag = 1u << 7, // kept in the file
   };

   struct Material
   {
      U8 flags = 0;
      U8 index = 0;
   };

   // One square at the finest level: its height range (for ray casts) and the game's bytes.
   struct GridSquare
   {
      U16 minHeight = 0;
      U16 maxHeight = 0;
      U8 detailSet = 0;
      U16 cliffWord = 0;
      Vector<S32> zones;
   };

   TerrainFile();
   ~TerrainFile();
   TerrainFile(const TerrainFile&) = delete;
   TerrainFile& operator=(const TerrainFile&) = delete;

   //--- data
   S32 mapSizeX = BlockSize;
   S32 mapSizeY = BlockSize;
   U16 heights[PointCount];
   U8 baseMaterials[PointCount]; // material slot 0..7 per grid point
   Material materials[PointCount];
   std::string materialNames[MaterialCount];
   std::unique_ptr<U8[]> alphaMaps[MaterialCount]; // 256 x 256 weights, null for an unused slot
   std::string textureScript;
   std::string heightfieldScript;
   GridSquare squares[PointCount];
   U8 detailProbabilities[DetailGroups][DetailProbabilities];
   std::unique_ptr<TerrainFileExtra> extra;
   U32 checkValue = 0; // CRC-32 of the file it was read from, or of the heights
   std::string sourcePath;

   static U32 index(S32 x, S32 y) { return U32(x & BlockMask) + U32(y & BlockMask) * BlockSize; }
   static F32 fixedToFloat(U16 h) { return F32(h) / 32.0f; }
   // Clamped to the storable range.
   static U16 floatToFixed(F32 metres);

   // Grid point height in metres; coordinates beyond the block are clamped to it.
   F32 getHeight(S32 x, S32 y) const;
   U16 getFixedHeight(S32 x, S32 y) const;
   void setHeight(S32 x, S32 y, F32 metres);
   bool isEmpty(S32 x, S32 y) const;
   void setEmpty(S32 x, S32 y, bool empty);

   // Makes the weight map of a slot (all 0) when it has none.
   U8* getAlphaMap(U32 slot);

   // Rebuilds every square's height range from the heights.
   void buildGridMap();
   // The same for the squares touching grid points min..max (inclusive).
   void updateGridMap(const Point2I& minPt, const Point2I& maxPt);
   // CRC-32 over the heights and material bytes, for terrains not read from a file.
   U32 computeDataCheckValue() const;

   //--- building
   static std::shared_ptr<TerrainFile> createFlat(F32 metres);
   // From PointCount heights in metres, row by row (x fastest).
   static std::shared_ptr<TerrainFile> createFromHeights(const F32* metres);

   //--- files
   // Reads a terrain from a stream. On failure null and *error says why.
   static std::shared_ptr<TerrainFile> read(Stream& stream, std::string* error);
   bool write(Stream& stream);
   // Writes beside the target and renames over it, so a failed save leaves the old file.
   bool save(const char* path, std::string* error = nullptr);
   // Reads a file through the platform's path resolver; errors name the file.
   static std::shared_ptr<TerrainFile> loadFile(const char* path, std::string* error);
   // Shared by path: every block of one file gets the same object while one is alive.
   static std::shared_ptr<TerrainFile> loadCached(const char* path, std::string* error);

   // The game's reader and writer (null restores the engine's).
   typedef std::shared_ptr<TerrainFile> (*ReadHook)(Stream& stream, std::string* error);
   typedef bool (*WriteHook)(TerrainFile& file, Stream& stream);
   static void setReadHook(ReadHook hook);
   static void setWriteHook(WriteHook hook);
   static ReadHook getReadHook();
   static WriteHook getWriteHook();

   // The engine's own layout (versions 1 to 3), for the game's reader to fall back on.
   static std::shared_ptr<TerrainFile> readEngineLayout(Stream& stream, std::string* error);
   bool writeEngineLayout(Stream& stream) const;
};
