/*
 * Keeps a terrain file's zones in a vector sorted by id, reads and writes them as a block of the
 * file, and answers which zones cover a cell and which objects stand in a zone. Membership exists
 * twice: each zone has its list of squares, and the terrain's square records hold zone ids.
 * Editing a zone or calling Read changes only the first, and FillSquares must then run to rebuild
 * the records. GetZonesAtObjectCell looks at the records, while FilterObjectsInZone looks at the
 * zone's own list. Both reach the list through GetZoneList, which attaches one to the file on
 * first use.
 */
#include "engine/terrain/zone.h"

#include <algorithm>
#include <cstring>

#include "Game/World/Object/go_gameobjlist.h"
#include "engine/console/consoleFunctions.h"
#include "engine/core/random.h"
#include "engine/core/stream.h"
#include "engine/core/stringFunctions.h"
#include "engine/scene/sceneObject.h"
#include "engine/sim/simBase.h"
#include "engine/terrain/hw2terrcommon.h"
#include "engine/terrain/terrainBlock.h"

//------------------------------------------------------------------------------------------
// TerrainZone

Point2I& TerrainZone::AddSquare(S32 x, S32 y)
{
   // The search keeps each square in the list once, which lets RemoveSquare stop at its first
   // match. The reference returned points into the vector, so a later add or remove can invalidate
   // it. Coordinates are not range-checked here; FillSquares skips those outside the block.
   for (Point2I& s : squares)
      if (s.x == x && s.y == y)
         return s;
   squares.push_back(Point2I(x, y));
   return squares.back();
}

void TerrainZone::RemoveSquare(S32 x, S32 y)
{
   for (auto it = squares.begin(); it != squares.end(); ++it)
      if (it->x == x && it->y == y) {
         squares.erase(it);
         // The erase invalidates the iterator, so the loop must not go on.
         return;
      }
}

bool TerrainZone::Contains(S32 x, S32 y) const
{
   for (const Point2I& s : squares)
      if (s.x == x && s.y == y)
         return true;
   return false;
}

//------------------------------------------------------------------------------------------
// TerrainZoneList

TerrainZone* TerrainZoneList::FindById(S32 id)
{
   for (TerrainZone& z : zones) {
      if (z.id == id)
         return &z;
      // The ids ascend, so once a larger one turns up the wanted one cannot follow. Inserting a
      // zone out of order would break this lookup.
      if (z.id > id)
         break;
   }
   return nullptr;
}

TerrainZone* TerrainZoneList::FindByName(const char* name)
{
   if (!name)
      return nullptr;
   // Names need not be unique; the match with the lowest id wins.
   for (TerrainZone& z : zones)
      if (dStricmp(z.name.c_str(), name) == 0)
         return &z;
   return nullptr;
}

size_t TerrainZoneList::InsertPosition(S32 id) const
{
   size_t i = 0;
   // Stops at the first larger id: among 0, 2 and 5, id 3 goes to index 2.
   while (i < zones.size() && zones[i].id <= id)
      i++;
   return i;
}

TerrainZone* TerrainZoneList::CreateZone()
{
   // The smallest free id: walk the sorted ids while they are taken.
   S32 id = 0;
   // With ids 0, 1 and 3 the candidate reaches 2, which is below 3, so 2 is taken. With 0, 1 and 2
   // the loop runs out and the new id is 3.
   for (const TerrainZone& z : zones) {
      if (id < z.id)
         break;
      id++;
   }
   TerrainZone zone;
   zone.id = id;
   // Colours are not part of the file block, so a zone gets a new random one here and again on
   // each load.
   for (F32& c : zone.colour)
      c = gRandGen.randF();
   auto it = zones.insert(zones.begin() + std::ptrdiff_t(InsertPosition(id)), std::move(zone));
   return &*it;
}

TerrainZone* TerrainZoneList::CreateZone(const char* name)
{
   TerrainZone* zone = CreateZone();
   // Cut to 29 characters so that the name and its terminator fit the 30 bytes on file. A null
   // name becomes an empty one.
   zone->name = name ? std::string(name).substr(0, TerrainZone::NameBytes - 1) : std::string();
   return zone;
}

void TerrainZoneList::RemoveZone(S32 id)
{
   auto it = zones.begin();
   while (it != zones.end() && it->id != id)
      ++it;
   if (it == zones.end())
      return;
   zones.erase(it);
   // A list without an owner has no square records to tidy.
   if (!owner)
      return;
   for (TerrainFile::GridSquare& square : owner->squares)
      for (U32 i = 0; i < square.zones.size();)
         if (square.zones[i] == id)
            square.zones.erase(i);
         else
            i++;
}

void TerrainZoneList::ShowAll(bool show)
{
   for (TerrainZone& z : zones)
      z.visible = show ? 1 : 0;
}

bool TerrainZoneList::Read(Stream& stream)
{
   // The smallest zone on file: id, name and an empty square count.
   constexpr U32 kMinZoneBytes = 4 + TerrainZone::NameBytes + 4;
   S32 count = 0;
   // Widening to 64 bits keeps the product from wrapping. A zone takes at least 38 bytes, so a
   // count of 1000 needs 38000 bytes left and a damaged count is refused before the loop starts.
   if (!stream.read(&count) || count < 0 || U64(count) * kMinZoneBytes > stream.bytesLeft())
      return false;

   // Everything is gathered in a separate list, so a failure halfway leaves the current zones as
   // they were.
   TerrainZoneList fresh;
   for (S32 i = 0; i < count; i++) {
      S32 id = 0;
      char name[TerrainZone::NameBytes];
      S32 squareCount = 0;
      if (!stream.read(&id) || !stream.read(sizeof(name), name) || !stream.read(&squareCount))
         return false;
      if (squareCount < 0 || U64(squareCount) * 2 > stream.bytesLeft())
         return false;
      // The file may fill all 30 bytes, so the terminator is forced before the name is used as a
      // string.
      name[TerrainZone::NameBytes - 1] = '\0';

      // A zone keeps its file id at its sorted place; a second zone of one id is dropped.
      TerrainZone zone;
      for (F32& c : zone.colour)
         c = gRandGen.randF();
      zone.id = id;
      zone.name = name;
      for (S32 s = 0; s < squareCount; s++) {
         U8 xy[2];
         if (!stream.read(2, xy))
            return false;
         zone.AddSquare(xy[0], xy[1]);
      }
      // Tested only after the squares are read, since the stream must stand at the next zone even
      // when this one is dropped.
      if (fresh.FindById(id))
         continue;
      fresh.zones.insert(fresh.zones.begin() + std::ptrdiff_t(fresh.InsertPosition(id)), std::move(zone));
   }
   // Only the zones are taken over; owner keeps its value. Pointers to the former zones are no
   // longer valid.
   zones = std::move(fresh.zones);
   return true;
}

bool TerrainZoneList::Write(Stream& stream) const
{
   bool ok = stream.write(S32(zones.size()));
   for (const TerrainZone& z : zones) {
      if (!ok)
         break;
      // Zeroed first, so the bytes behind a short name are written as zeros and the last byte
      // stays a terminator.
      char name[TerrainZone::NameBytes] = {};
      std::strncpy(name, z.name.c_str(), sizeof(name) - 1);
      ok = stream.write(z.id) && stream.write(sizeof(name), name) && stream.write(S32(z.squares.size()));
      // One byte per coordinate, matching the two bytes per square that Read expects.
      for (const Point2I& s : z.squares)
         ok = ok && stream.write(U8(s.x)) && stream.write(U8(s.y));
   }
   return ok && stream.isOk();
}

void TerrainZoneList::FillSquares(TerrainFile& file) const
{
   // Clearing first makes the call repeatable without doubling ids. As the zones are walked in
   // order, each record ends up with ascending ids.
   for (U32 i = 0; i < TerrainFile::PointCount; i++)
      file.squares[i].zones.clear();
   for (const TerrainZone& z : zones)
      for (const Point2I& s : z.squares)
         if (s.x >= 0 && s.y >= 0 && s.x < S32(TerrainFile::BlockSize) && s.y < S32(TerrainFile::BlockSize))
            file.squares[TerrainFile::index(s.x, s.y)].zones.push_back(z.id);
}

//------------------------------------------------------------------------------------------
// Queries

namespace hw2terr {

TerrainZoneList* GetZoneList(TerrainFile* file)
{
   if (!file)
      return nullptr;
   // An extra of another type fails the cast and is replaced by a new, empty list.
   if (auto* list = dynamic_cast<TerrainZoneList*>(file->extra.get()))
      return list;
   auto list = std::make_unique<TerrainZoneList>();
   list->owner = file;
   file->extra = std::move(list);
   return static_cast<TerrainZoneList*>(file->extra.get());
}

std::vector<std::string> GetZonesAtObjectCell(S32 cx, S32 cy)
{
   std::vector<std::string> names;
   TerrainBlock* block = FindTerrainBlock();
   objGrid* grid = GetObjectGrid();
   if (!block || !block->getFile() || !grid || !grid->Contains(cx, cy))
      return names;
   TerrainFile* file = block->getFile();
   TerrainZoneList* list = GetZoneList(file);
   const Point2I square = ObjectCellToTerrainCell(cx, cy);
   if (square.x < 0 || square.y < 0 || square.x >= S32(TerrainFile::BlockSize) ||
       square.y >= S32(TerrainFile::BlockSize))
      return names;
   // An id in the record that no longer has a zone is passed over.
   for (const S32 id : file->squares[TerrainFile::index(square.x, square.y)].zones)
      if (const TerrainZone* zone = list->FindById(id))
         names.push_back(zone->name);
   return names;
}

void FilterObjectsInZone(const KVG::KVGameObjList* objects, const char* zoneName, KVG::KVGameObjList& out)
{
   // Cleared before any check, so the early returns leave it empty. It must not be the same list
   // as objects, which would then be emptied before it is read.
   out.Clear();
   TerrainBlock* block = FindTerrainBlock();
   if (!objects || !block || !block->getFile())
      return;
   const TerrainZone* zone = GetZoneList(block->getFile())->FindByName(zoneName);
   if (!zone)
      return;
   for (const S32 id : objects->GetIds()) {
      SceneObject* obj = Sim::findObject<SceneObject>(id);
      // Ids that no longer name a scene object are skipped. Height plays no part: only x and y
      // pick the cell.
      if (!obj)
         continue;
      const Point3F pos = obj->getPosition();
      const Point2I cell = WorldToTerrainCell(pos.x, pos.y);
      if (zone->Contains(cell.x, cell.y))
         out.AddId(id);
   }
}

} // namespace hw2terr

// A read-out for scripts: the zone names at an object cell, separated by tabs.
ConsoleFunction(getZonesAtObjectCell, const char*, 3, 3,
                "(x, y) The names of the zones at an object-grid cell, separated by tabs.")
{
   std::string joined;
   for (const std::string& name : hw2terr::GetZonesAtObjectCell(dAtoi(argv[1]), dAtoi(argv[2]))) {
      if (!joined.empty())
         joined += '\t';
      joined += name;
   }
   // The result has to outlive the local string, hence the console's buffer; the extra byte is for
   // the terminator.
   char* out = Con::getReturnBuffer(U32(joined.size() + 1));
   std::memcpy(out, joined.c_str(), joined.size() + 1);
   return out;
}
