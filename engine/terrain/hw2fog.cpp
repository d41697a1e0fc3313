/*
 * Builds a vertex layer over one of two grids and raises its vertices where an object sees. Build
 * lays out one vertex per cell, and Reveal finds a cell's vertex again from its coordinates, so
 * the two must agree on cell order. The fog state itself lives in the object grid, which Build
 * initialises and Reveal both reads and advances. The scene owns the layer and passes on calls
 * from the console functions, most of which do nothing while no layer exists.
 */
#include "engine/terrain/hw2fog.h"

#include <cmath>

#include "Game/World/Object/go_gameobj.h"
#include "Game/World/Object/go_sightgrid.h"
#include "engine/console/consoleFunctions.h"
#include "engine/core/stringFunctions.h"
#include "engine/sim/simBase.h"
#include "engine/terrain/hw2terrcommon.h"

namespace {

// Tolerance for comparing heights and pattern values, which come out of float arithmetic and need
// not match exactly.
constexpr F32 kNear = 0.0001f;

// The grid a layer kind is laid over.
struct GridChoice
{
   hw2terr::GridRectangle bounds;
   Point3F (*toWorld)(S32, S32) = nullptr;
   Point2I (*toCell)(F32, F32) = nullptr;
};

// Leaves out untouched and returns false for a kind that is neither grid, NotBuilt included;
// Reveal uses this to ignore an unbuilt layer.
bool ChooseGrid(S32 kind, GridChoice& out)
{
   if (kind == FogLayer::ObjectGrid) {
      out.bounds = hw2terr::GetObjectGridRect();
      out.toWorld = &hw2terr::ObjectCellToWorld;
      out.toCell = &hw2terr::WorldToObjectCell;
      return true;
   }
   if (kind == FogLayer::FootprintGrid) {
      out.bounds = hw2terr::GetFootprintGridRect();
      out.toWorld = &hw2terr::FootprintCellToWorld;
      out.toCell = &hw2terr::WorldToFootprintCell;
      return true;
   }
   return false;
}

FogScene gFogScene;

} // namespace

//------------------------------------------------------------------------------------------
// FogLayer

bool FogLayer::Build(S32 newKind)
{
   // Clearing comes before the kind is checked, so a refused kind leaves an empty, unbuilt layer
   // and not the previous one. The height limits survive, so a rebuild keeps them.
   Clear();
   GridChoice grid;
   if (!ChooseGrid(newKind, grid))
      return false;
   kind = newKind;
   rowLength = grid.bounds.x1 - grid.bounds.x0;
   hw2terr::GridRectangle cells = grid.bounds;
   cells.Begin();
   Point2I cell;
   // Vertices are appended in the order Next yields the cells. Reveal's index takes that order to
   // be row by row, with x running fastest.
   while (cells.Next(cell)) {
      const Point3F p = grid.toWorld(cell.x, cell.y);
      Vertex v;
      v.point.set(p.x, p.y, p.z + vertexMin);
      v.base = p.z;
      vertices.push_back(v);
   }
   // Only state 0 changes; cells already at 1 or 2 keep their state through a rebuild.
   if (hw2terr::objGrid* objects = hw2terr::GetObjectGrid())
      for (size_t i = 0; i < objects->GetTileCount(); i++)
         if (objects->tiles[i].fog == 0)
            objects->tiles[i].fog = 1;
   return true;
}

void FogLayer::Clear()
{
   vertices.clear();
   kind = NotBuilt;
   rowLength = 0;
}

namespace {
// A vertex counts as sitting at the limit when its height above its own base matches. With a limit
// of 0 moved to 5, a vertex at base 12 goes from 12 to 17, while one half raised to 37 stays.
void MoveLimit(std::vector<FogLayer::Vertex>& vertices, F32& limit, F32 v)
{
   if (std::fabs(v - limit) < kNear)
      return;
   for (FogLayer::Vertex& vertex : vertices)
      if (std::fabs(vertex.point.z - (vertex.base + limit)) < kNear)
         vertex.point.z = vertex.base + v;
   // Stored after the loop, because the loop still compares against the old limit.
   limit = v;
}
} // namespace

void FogLayer::SetVertexMin(F32 v)
{
   MoveLimit(vertices, vertexMin, v);
}

void FogLayer::SetVertexMax(F32 v)
{
   MoveLimit(vertices, vertexMax, v);
}

S32 FogLayer::Reveal(const Point2F& centre, F32 radius, const KVG::SightGrid& pattern)
{
   S32 seen = 0;
   GridChoice grid;
   if (!ChooseGrid(kind, grid) || rowLength <= 0)
      return seen;
   hw2terr::GridRectangle rect;
   rect.SetFromCircle(centre, radius, grid.toCell, grid.bounds);
   rect.Begin();
   Point2I cell;
   while (rect.Next(cell)) {
      // Fog is kept per object cell, and two footprint cells span one object cell each way:
      // footprint cell (5, 7) reads object cell (2, 3).
      const Point2I fogCell = kind == ObjectGrid ? cell : Point2I(cell.x >> 1, cell.y >> 1);
      if (hw2terr::GetObjectTileFog(fogCell.x, fogCell.y) == 0)
         continue;
      // Row-major index relative to the grid's low corner. With x0 = y0 = 0 and a row length of
      // 10, cell (3, 2) is vertex 23.
      const size_t index =
         size_t(cell.x - grid.bounds.x0) + size_t(cell.y - grid.bounds.y0) * size_t(rowLength);
      if (index >= vertices.size())
         continue;
      const F32 m = pattern.GetValue(cell.y - rect.y0, cell.x - rect.x0);
      Vertex& v = vertices[index];
      // The pattern value blends between the two limits: with limits 0 and 50, a value of 0.5 puts
      // the vertex 25 above its base. The height is assigned and not accumulated, so a lower value
      // brings a vertex down again.
      v.point.z = m * (vertexMax - vertexMin) + v.base + vertexMin;
      if (std::fabs(m - 1.0f) >= kNear)
         continue;
      seen++;
      // On the footprint grid only cells with even x write the state, though odd ones still count
      // as seen.
      if (kind == ObjectGrid || (cell.x & 1) == 0)
         hw2terr::SetObjectTileFog(fogCell.x, fogCell.y, 2);
   }
   return seen;
}

//------------------------------------------------------------------------------------------
// FogScene

FogScene::~FogScene()
{
   Destroy();
}

S32 FogScene::RevealAround(const KVG::KVGameObj* object)
{
   if (!object || !layer)
      return 0;
   const F32 radius = object->GetSightRange();
   const KVG::SightGrid* pattern = object->GetSightGrid();
   // Written as a negated comparison so that a NaN range is rejected along with zero and negative
   // ones.
   if (!(radius > 0.0f) || !pattern)
      return 0;
   const Point3F pos = object->getPosition();
   return layer->Reveal(Point2F(pos.x, pos.y), radius, *pattern);
}

void FogScene::Render()
{
   if (layer)
      layer->Render();
}

void FogScene::Create()
{
   // The new layer starts with the default height limits; values set on the old one go with it.
   FogLayer* fresh = new FogLayer;
   fresh->Build(useObjGrid ? FogLayer::ObjectGrid : FogLayer::FootprintGrid);
   Destroy();
   layer = fresh;
}

void FogScene::Destroy()
{
   delete layer;
   layer = nullptr;
}

void FogScene::UseObjGrid(bool use)
{
   if (use == useObjGrid)
      return;
   // Build gets the kind from the argument, as useObjGrid still holds the old choice here. The
   // same layer object is refilled, so its height limits are kept.
   if (layer)
      layer->Build(use ? FogLayer::ObjectGrid : FogLayer::FootprintGrid);
   useObjGrid = use;
}

//------------------------------------------------------------------------------------------
// Console

ConsoleFunction(fogCreate, void, 1, 1, "() Builds a new fog layer over the grids.")
{
   FogScene::GetInstance()->Create();
}

ConsoleFunction(fogDestroy, void, 1, 1, "() Deletes the fog layer.")
{
   FogScene::GetInstance()->Destroy();
}

ConsoleFunction(fogUseObjGrid, void, 2, 2, "(bool) Object-grid resolution (else footprint grid).")
{
   FogScene::GetInstance()->UseObjGrid(dAtob(argv[1]));
}

ConsoleFunction(fogSetFunction, void, 2, 2, "(n) Stores the fog function.")
{
   FogScene::GetInstance()->fogFunction = dAtoi(argv[1]);
}

ConsoleFunction(fogSetStartDistance, void, 2, 2, "(d) Stores the fog start distance.")
{
   FogScene::GetInstance()->startDistance = F32(dAtof(argv[1]));
}

ConsoleFunction(fogSetEndDistance, void, 2, 2, "(d) Stores the fog end distance.")
{
   FogScene::GetInstance()->endDistance = F32(dAtof(argv[1]));
}

// Read-outs for scripts that show the fog: the layer's size and a reveal around one object.
ConsoleFunction(fogGetVertexCount, S32, 1, 1, "() The number of vertices of the fog layer; 0 without one.")
{
   const FogLayer* layer = FogScene::GetInstance()->layer;
   return layer ? S32(layer->GetVertices().size()) : 0;
}

ConsoleFunction(fogRevealAround, S32, 2, 2,
                "(object) Reveals the fog around a game object by its sight; the number of vertices "
                "it finds fully revealed.")
{
   // A name that finds no game object gives null, which RevealAround answers with 0.
   return FogScene::GetInstance()->RevealAround(Sim::findObject<KVG::KVGameObj>(argv[1]));
}

ConsoleFunction(fogSetVertexMin, void, 2, 2, "(h) Height of fogged vertices above the ground.")
{
   if (FogLayer* layer = FogScene::GetInstance()->layer)
      layer->SetVertexMin(F32(dAtof(argv[1])));
}

ConsoleFunction(fogSetVertexMax, void, 2, 2, "(h) Height of revealed vertices above the ground.")
{
   if (FogLayer* layer = FogScene::GetInstance()->layer)
      layer->SetVertexMax(F32(dAtof(argv[1])));
}
