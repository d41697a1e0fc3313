// The script functions that choose where a settler walks: a free spot nearby, a place at the
// edge of a target's sight, the map's edge, away from an object, a random place in a
// rectangle, and a point near an object that the land connects to it.

#include <algorithm>
#include <cmath>
#include <vector>

#include "Game/AI/AI_Script.h"
#include "Game/AI/Pathing/AI_Pathing.h"
#include "Game/AI/Pathing/AI_PathingGrid.h"
#include "Game/Components/com_icmpai.h"
#include "Game/World/Object/go_gameobj.h"
#include "engine/console/consoleFunctions.h"
#include "engine/core/random.h"
#include "engine/core/stringFunctions.h"
#include "engine/terrain/hw2terrcommon.h"

using KVG::AIPathing;
using KVG::ICmpAI;
using KVG::KVGameObj;
using KVG::AIScript::ArgF;
using KVG::AIScript::WithAI;
using KVG::AIScript::WithPathing;

namespace {

// Path requests and region tests here take points of the plane, so the cell's height is dropped.
Point2F CellPoint(const Point2I& cell)
{
   const Point3F world = hw2terr::FootprintCellToWorld(cell.x, cell.y);
   return Point2F(world.x, world.y);
}

S64 SquaredCellDistance(const Point2I& a, const Point2I& b)
{
   // The squares are taken in 64 bits: a difference of 50000 cells squares to 2500000000, which no
   // longer fits in an S32.
   const S64 dx = a.x - b.x;
   const S64 dy = a.y - b.y;
   return dx * dx + dy * dy;
}

// The cells of the circle of that radius around the centre, by the midpoint method: the four
// axis points, then eight per step.
std::vector<Point2I> CircleCells(const Point2I& centre, S32 radius)
{
   std::vector<Point2I> cells = {{centre.x + radius, centre.y},
                                 {centre.x - radius, centre.y},
                                 {centre.x, centre.y + radius},
                                 {centre.x, centre.y - radius}};
   // x climbs from 1 while y shrinks from the radius, and d is the running error that says when y
   // must drop. For radius 5 the steps give (5, 1), (5, 2) and (4, 3); at x = 4 y falls to 3 and
   // the walk ends.
   S32 y = radius;
   S32 d = radius;
   for (S32 x = 1;; x++) {
      d -= 2 * x - 1;
      if (d < 0) {
         d += 2 * y - 1;
         y--;
      }
      // Past the diagonal the mirrored offsets would repeat cells already pushed. On it, where x
      // equals y, the eight offsets are four cells pushed twice, which a search for the nearest
      // cell tolerates.
      if (y < x)
         break;
      for (const Point2I& offset : {Point2I(y, x), Point2I(-y, x), Point2I(y, -x), Point2I(-y, -x),
                                    Point2I(x, y), Point2I(-x, y), Point2I(x, -y), Point2I(-x, -y)})
         cells.push_back(Point2I(centre.x + offset.x, centre.y + offset.y));
   }
   return cells;
}

// The border belongs to the rectangle on all four sides, so a rectangle of no width still holds
// the points of its own line.
bool Inside(const hw2terr::WorldRect& rect, const Point2F& p)
{
   return p.x >= rect.x0 && p.x <= rect.x1 && p.y >= rect.y0 && p.y <= rect.y1;
}

} // namespace

ConsoleFunction(SetPathForNearbySpot, void, 2, 3,
                "SetPathForNearbySpot(ai [, tries]) asks for a path to a cell within the settler's sight "
                "that the land connects to it: first up to tries random cells, then the first in order.")
{
   // Without the second argument tries is 0, the random loop is skipped and the ordered scan alone
   // picks the cell.
   const S32 tries = argc == 3 ? dAtoi(argv[2]) : 0;
   WithAI("SetPathForNearbySpot", __FILE__, argv[1], false, [&](ICmpAI& ai) {
      const KVGameObj* const owner = KVG::AIScript::OwnerOf(ai);
      const F32 sight = owner ? owner->GetSightRange() : 0.0f;
      if (!owner || sight < 1.0f)
         return false;
      const Point2F at = KVG::AIScript::PlanarPosition(*owner);
      // The candidates are the square block of cells around the settler with the sight as half its
      // side; no distance is tested after this.
      const Point2I low = hw2terr::WorldToFootprintCell(at.x - sight, at.y - sight);
      const Point2I high = hw2terr::WorldToFootprintCell(at.x + sight, at.y + sight);
      // Connected means lying in the same land region as the settler's position; no path is
      // searched for this test.
      const auto reachable = [&](const Point2I& cell) {
         return KVG::AIScript::InSameLandRegion(at, CellPoint(cell));
      };
      for (S32 i = 0; i < tries; i++) {
         const Point2I cell(low.x + gRandGen.randI(0, high.x - low.x),
                            low.y + gRandGen.randI(0, high.y - low.y));
         if (reachable(cell)) {
            const Point2F spot = CellPoint(cell);
            return ai.RequestPath(spot.x, spot.y);
         }
      }
      // The fallback is not random: it goes by rows from the low corner, so a settler that has not
      // moved gets the same cell again while the land stays as it is.
      for (S32 row = low.y; row < high.y; row++)
         for (S32 column = low.x; column < high.x; column++)
            if (reachable(Point2I(column, row))) {
               const Point2F spot = CellPoint(Point2I(column, row));
               return ai.RequestPath(spot.x, spot.y);
            }
      return false;
   });
}

ConsoleFunction(SetPathForNearObject, bool, 3, 3,
                "SetPathForNearObject(ai, target) asks for a path to the nearest reachable cell at the edge "
                "of the target's sight; true at once when the settler is within it (false).")
{
   const KVGameObj* const target = KVG::AIScript::FindObject(argv[2]);
   return WithAI("SetPathForNearObject", __FILE__, argv[1], false, [&](ICmpAI& ai) {
      const KVGameObj* const owner = KVG::AIScript::OwnerOf(ai);
      if (!owner || !target)
         return false;
      const F32 sight = target->GetSightRange();
      const Point2F goal = KVG::AIScript::PlanarPosition(*target);
      // A target with no usable sight has no circle to stop at, so the path leads to its own
      // position.
      if (sight < 1.0f)
         return ai.RequestPath(goal.x, goal.y);

      const Point2F at = KVG::AIScript::PlanarPosition(*owner);
      const Point2I ownerCell = hw2terr::WorldToFootprintCell(at.x, at.y);
      const Point2I targetCell = hw2terr::WorldToFootprintCell(goal.x, goal.y);
      // The fraction of the sight is dropped, 7.9 becoming 7, and the same whole radius serves
      // both the test for being close enough and the circle. A settler that passes the test gets
      // true without any path being requested.
      const S32 radius = S32(sight);
      if (SquaredCellDistance(ownerCell, targetCell) <= S64(radius) * radius)
         return true;

      bool found = false;
      Point2I best;
      S64 bestDistance = 0;
      // With the settler in cell (0, 0), the target in (20, 0) and a radius of 5, 400 is above 25,
      // so the circle is searched; (15, 0) wins with 225 if the land connects it.
      for (const Point2I& cell : CircleCells(targetCell, radius)) {
         const S64 distance = SquaredCellDistance(cell, ownerCell);
         // The distance is compared first, so the land is asked only about cells that would win.
         // The strict comparison keeps the earlier of two equally near cells.
         if ((!found || distance < bestDistance) && KVG::AIScript::InSameLandRegion(at, CellPoint(cell))) {
            found = true;
            best = cell;
            bestDistance = distance;
         }
      }
      if (!found)
         return false;
      const Point2F spot = CellPoint(best);
      return ai.RequestPath(spot.x, spot.y);
   });
}

ConsoleFunction(SetPathForMapEdge, S32, 2, 2,
                "SetPathForMapEdge(ai) asks for a path to the nearest point 2 units inside the map's edge; "
                "the answer is 0.")
{
   WithAI("SetPathForMapEdge", __FILE__, argv[1], false, [](ICmpAI& ai) {
      const KVGameObj* const owner = KVG::AIScript::OwnerOf(ai);
      if (!owner)
         return false;
      hw2terr::WorldRect map = hw2terr::GetTerrainWorldRect();
      // On a map from 0 to 100 the rectangle shrinks to 2 to 98, which keeps the chosen point off
      // the border itself.
      map.x0 += 2.0f;
      map.y0 += 2.0f;
      map.x1 -= 2.0f;
      map.y1 -= 2.0f;
      const Point2F edge = KVG::AIScript::NearestEdgePoint(map, KVG::AIScript::PlanarPosition(*owner));
      return ai.RequestPath(edge.x, edge.y);
   });
   return 0;
}

ConsoleFunction(SetPathAwayFromObject, S32, 3, 3,
                "SetPathAwayFromObject(ai, object) asks for a path 7, else 10 units further from the object "
                "(0 when neither can be reached).")
{
   const KVGameObj* const away = KVG::AIScript::FindObject(argv[2]);
   // The returns of the lambda must agree in type, hence S32(0) and the cast of RequestPath's
   // bool; the script sees 1 or 0.
   return WithAI("SetPathAwayFromObject", __FILE__, argv[1], S32(0), [&](ICmpAI& ai) {
      const KVGameObj* const owner = KVG::AIScript::OwnerOf(ai);
      if (!owner || !away)
         return S32(0);
      const Point3F at = owner->getPosition();
      Point3F direction = at - away->getPosition();
      direction.normalizeSafe();
      // For a settler at (10, 0) and an object at (4, 0) the direction is (1, 0), so (17, 0) is
      // tried and then (20, 0). The first spot with a path settles the answer: if the request for
      // it fails, the further one is not tried.
      for (const F32 distance : {7.0f, 10.0f}) {
         const Point3F spot = at + direction * distance;
         if (ai.PathExists(spot.x, spot.y))
            return S32(ai.RequestPath(spot.x, spot.y));
      }
      return S32(0);
   });
}

ConsoleFunction(SetPathForRandomLocation, bool, 6, 6,
                "SetPathForRandomLocation(ai, minX, minY, maxX, maxY) finds a path at once to a random point "
                "of the rectangle that the land connects to the settler, spiralling out from the first "
                "draw; false when there is none.")
{
   hw2terr::WorldRect area;
   area.x0 = ArgF(argv[2]);
   area.y0 = ArgF(argv[3]);
   area.x1 = ArgF(argv[4]);
   area.y1 = ArgF(argv[5]);
   return WithPathing("SetPathForRandomLocation", __FILE__, argv[1], false, [&](ICmpAI&, AIPathing& pathing) {
      // The test is a negated one so that a NaN coordinate is refused along with a minimum above
      // its maximum. A rectangle that is a single point passes.
      if (!(area.x1 >= area.x0 && area.y1 >= area.y0))
         return false;
      Point2F p(area.x0 + (area.x1 - area.x0) * gRandGen.randF(),
                area.y0 + (area.y1 - area.y0) * gRandGen.randF());
      if (pathing.PathConnected(p)) {
         pathing.FindPathNow(p.x, p.y);
         return true;
      }

      static const Point2F kSteps[4] = {{0.0f, 1.0f}, {1.0f, 0.0f}, {0.0f, -1.0f}, {-1.0f, 0.0f}};
      const F32 longest = std::max(area.x1 - area.x0, area.y1 - area.y0);
      U32 direction = gRandGen.randI() & 3u;
      // The legs grow 1, 1, 2, 2, 3, 3 and so on, turning a quarter after each, which makes a
      // square spiral of unit steps around the draw. In a rectangle of 4 by 2 the longest side is
      // 4, so the search gives up after the two legs of 3, 12 steps in all; with a longest side of
      // 1 or less no step is taken.
      for (S32 leg = 0;; leg++) {
         const S32 length = leg / 2 + 1;
         if (F32(length) >= longest)
            return false;
         for (S32 step = 0; step < length; step++) {
            p += kSteps[direction];
            // A step outside the rectangle is passed over but still moves p, since the spiral may
            // come back inside on a later leg.
            if (Inside(area, p) && pathing.PathConnected(p)) {
               pathing.FindPathNow(p.x, p.y);
               return true;
            }
         }
         direction = (direction + 1) & 3u;
      }
   });
}

ConsoleFunction(GetSameRegionPosition, const char*, 3, 3,
                "GetSameRegionPosition(object, radius) is \"x y\" of a point on the square of that radius "
                "around the object (its door for a building) that the land connects to it, else of the "
                "object itself (empty without the object or the land).")
{
   const KVGameObj* const object = KVG::AIScript::FindObject(argv[1]);
   const KVG::AIPathingGrid* const land = KVG::AIScript::LandGrid();
   if (!object || !land)
      return "";
   const Point3F door = KVG::AIScript::DoorOrPosition(*object);
   const Point2F centre(door.x, door.y);
   Point2F answer = centre;

   const F32 radius = ArgF(argv[2]);
   // The radius is rounded up, so 0.5 walks the square of 1. Zero, a negative number or a NaN
   // gives 0, which skips the walk and leaves the centre as the answer.
   const S64 r = radius > 0.0f ? S64(std::ceil(radius)) : 0;
   // Beyond the grid's span the whole square lies off the grid, so nothing there is connected.
   const S64 span = S64(
      std::ceil(std::max(land->GetWidth() * land->GetCellSizeX(), land->GetHeight() * land->GetCellSizeY())));
   // The square's side is 2r unit steps, its corners r from the centre; walked once round
   // from a random step.
   if (r > 0 && r <= span) {
      const S64 side = 2 * r;
      const S64 count = 4 * side;
      const F32 x0 = centre.x - F32(r);
      const F32 y0 = centre.y - F32(r);
      const F32 n = F32(side);
      const S64 start = gRandGen.randI(0, S32(count - 1));
      for (S64 i = 0; i < count; i++) {
         // The quotient by side picks the edge and the remainder the distance along it. For r = 2,
         // side is 4 and count 16; index 5 is edge 1 at k = 1, the point (x0 + 4, y0 + 1). Each
         // corner belongs to the edge that starts there, so no point comes up twice.
         const S64 index = (start + i) % count;
         const F32 k = F32(index % side);
         Point2F p;
         switch (index / side) {
         case 0: p = Point2F(x0 + k, y0); break;
         case 1: p = Point2F(x0 + n, y0 + k); break;
         case 2: p = Point2F(x0 + n - k, y0 + n); break;
         default: p = Point2F(x0, y0 + n - k); break;
         }
         if (land->IsSameRegion(centre, p)) {
            answer = p;
            break;
         }
      }
   }
   // The text must outlive this call, so it goes into the console's return buffer. %g keeps six
   // significant digits, 1234.567 becoming 1234.57, so two numbers fit easily in 64 characters.
   char* const buffer = Con::getReturnBuffer(64);
   dSprintf(buffer, 64, "%g %g", answer.x, answer.y);
   return buffer;
}
