#pragma once
// Zones: named sets of terrain squares painted by the map designer, stored in the terrain
// file and asked for by the game (which zones cover a square, which objects stand in one).
//
// The list is kept sorted by id; a new zone takes the smallest free non-negative id. Square
// records of the terrain hold zone ids, not references, so deleting a zone never leaves a
// dangling entry behind.

#include <string>
#include <vector>

#include "engine/core/mPoint.h"
#include "engine/core/types.h"
#include "engine/terrain/terrainFile.h"

class Stream;
class TerrainBlock;
namespace KVG {
class KVGameObjList;
}

struct TerrainZone
{
   enum : U32
   {
      NameBytes = 30, // with the terminator, as in the file
   };

   U8 visible = 0;
   S32 id = 0;
   std::string name; // at most 29 characters
   std::vector<Point2I> squares;
   F32 colour[3] = {0.0f, 0.0f, 0.0f};

   // The existing entry when the square is already in the zone.
   Point2I& AddSquare(S32 x, S32 y);
   void RemoveSquare(S32 x, S32 y);
   bool Contains(S32 x, S32 y) const;
   // Translucent quads in the zone's colour, half a unit over the terrain's squares (the
   // terrain editor's render pass).
   void Render(const TerrainBlock& terrain) const;
};

class TerrainZoneList : public TerrainFileExtra
{
public:
   TerrainZone* FindById(S32 id);
   // Ignoring letter case.
   TerrainZone* FindByName(const char* name);
   // The zone returned stays valid until the list next changes.
   TerrainZone* CreateZone();
   TerrainZone* CreateZone(const char* name);
   // Also takes the id out of the owning terrain's square records, so that a zone made
   // later under the same id does not inherit them.
   void RemoveZone(S32 id);

   // Sets the visible byte of every zone.
   void ShowAll(bool show);
   // Draws every zone whose visible byte is set.
   void Render(const TerrainBlock& terrain) const;

   // The file block: count, then per zone its id, 30 name bytes, square count and squares.
   // False (the list unchanged) when a count does not fit the bytes left or the block is cut.
   bool Read(Stream& stream);
   bool Write(Stream& stream) const;

   // Every square record's zone ids from the zones that contain it.
   void FillSquares(TerrainFile& file) const;

   std::vector<TerrainZone> zones;
   // The terrain file whose square records list these zones; null for a list of its own.
   TerrainFile* owner = nullptr;

private:
   // Where a zone of this id belongs in the sorted list.
   size_t InsertPosition(S32 id) const;
};

namespace hw2terr {

// The terrain file's zone list, made when it has none.
TerrainZoneList* GetZoneList(TerrainFile* file);
// The names of the zones covering the terrain square of an object cell; empty without
// terrain or outside the object grid.
std::vector<std::string> GetZonesAtObjectCell(S32 cx, S32 cy);
// The listed objects whose terrain cell is one of the named zone's squares, in list order;
// empty without list, terrain or such a zone.
void FilterObjectsInZone(const KVG::KVGameObjList* objects, const char* zoneName, KVG::KVGameObjList& out);

} // namespace hw2terr
