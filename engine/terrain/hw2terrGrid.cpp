/*
 * Holds the cell rectangle used to walk part of a grid, the copying of detail tiles, and the
 * saving and loading of the terrain grid. A rectangle is set, clamped to the grid, then walked
 * with Begin and repeated Next calls, its far corner being exclusive. Save and Load share one
 * layout: width, height, then one int32 per tile.
 */
#include "engine/terrain/hw2terrGrid.h"

#include <memory>

#include "engine/net/gameConnection.h"
#include "engine/terrain/hw2terrcommon.h"
#include "engine/terrain/terrainBlock.h"
#include "src/kvFileStream.h"

namespace hw2terr {

// Load reads all tiles as one raw block although Save writes them one by one, which works only
// while a tile is exactly its value.
static_assert(sizeof(terTile) == sizeof(S32), "a terrain tile is its int32 on file");

//------------------------------------------------------------------------------------------
// GridRectangle

void GridRectangle::Set(const Point2I& p0, const Point2I& p1)
{
   x0 = p0.x;
   y0 = p0.y;
   x1 = p1.x;
   y1 = p1.y;
}

void GridRectangle::SetFromCircle(const Point2F& centre, F32 r, CellConversion convert,
                                  const GridRectangle& clamp)
{
   // This is the square around the circle, so cells in its corners can lie outside the radius.
   Set(convert(centre.x - r, centre.y - r), convert(centre.x + r, centre.y + r));
   ClampTo(clamp);
}

void GridRectangle::ClampTo(const GridRectangle& clamp)
{
   auto into = [](S32 v, S32 lo, S32 hi) { return v < lo ? lo : (v > hi ? hi : v); };
   // A rectangle wholly outside collapses to an empty one: x from 300 to 310 clamped to 0..256
   // becomes 256..256, and Next yields nothing.
   x0 = into(x0, clamp.x0, clamp.x1);
   x1 = into(x1, clamp.x0, clamp.x1);
   y0 = into(y0, clamp.y0, clamp.y1);
   y1 = into(y1, clamp.y0, clamp.y1);
}

void GridRectangle::Begin()
{
   cx = x0;
   cy = y0;
}

// Goes row by row. For x 2..4 and y 5..7 it gives (2, 5), (3, 5), (2, 6), (3, 6), then false until
// Begin is called again.
bool GridRectangle::Next(Point2I& out)
{
   // An empty rectangle yields nothing: a corner clamped onto the grid's far edge must not
   // hand out a cell beyond it.
   if (x0 >= x1 || cy >= y1)
      return false;
   if (cx < x1) {
      out.set(cx, cy);
      cx++;
      return true;
   }
   cy++;
   if (cy >= y1)
      return false;
   out.set(x0, cy);
   cx = x0 + 1;
   return true;
}

//------------------------------------------------------------------------------------------
// Tiles

detailTile::detailTile(const detailTile& o)
   : entries(o.entries), code(o.code), value(o.value), cliff(o.cliff), waterCode(o.waterCode)
{
}

// Lists the same fields as the copy constructor; a field added to one must be added to the other.
detailTile& detailTile::operator=(const detailTile& o)
{
   if (this != &o) {
      value = o.value;
      code = o.code;
      cliff = o.cliff;
      waterCode = o.waterCode;
      entries = o.entries;
   }
   return *this;
}

//------------------------------------------------------------------------------------------
// The terrain grid in saved games

bool terGrid::Save(KVG::FileStream& stream)
{
   stream.WriteInt(S32(width));
   stream.WriteInt(S32(height));
   const size_t count = GetTileCount();
   for (size_t i = 0; i < count; i++)
      stream.WriteInt(tiles[i].value);
   return true;
}

bool terGrid::Load(KVG::FileStream& stream)
{
   if (!stream.IsOK())
      return false;
   const S32 w = stream.ReadInt();
   const S32 h = stream.ReadInt();
   // The section belongs to this map: another size is refused, keeping the live grid.
   if (w < 0 || h < 0 || U32(w) != width || U32(h) != height)
      return false;
   // Computed in 64 bits so that the size check cannot overflow.
   const S64 count = S64(w) * S64(h);
   if (count * S64(sizeof(S32)) > stream.BytesLeft())
      return false;

   // Read aside first, so that a short read leaves the live tiles as they were.
   std::unique_ptr<terTile[]> fresh(new terTile[size_t(count)]);
   const S32 bytes = S32(count * S64(sizeof(terTile)));
   if (stream.ReadBytes(fresh.get(), bytes) != bytes)
      return false;
   // The live tiles are replaced from here on; a false return below concerns the terrain block or
   // its ghost, not the tile data.
   tiles = std::move(fresh);

   TerrainBlock* block = FindTerrainBlock();
   if (!block)
      return false;
   // Without a local ghosting connection there is no client copy to look for, and the load is
   // complete. Otherwise the block's ghost on the client side must resolve to a TerrainBlock.
   GameConnection* server = GameConnection::getLocalGhostingConnection();
   if (!server)
      return true;
   NetConnection* client = server->getRemoteConnection();
   const S32 index = server->getGhostIndex(block);
   if (!client || index < 0)
      return false;
   return dynamic_cast<TerrainBlock*>(client->resolveGhost(index)) != nullptr;
}

} // namespace hw2terr
