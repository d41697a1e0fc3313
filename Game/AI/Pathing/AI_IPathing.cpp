// The pathing interface's shared checks and its stand-in with a land grid of its own.

#include "Game/AI/Pathing/AI_IPathing.h"

#include <cstring>

#include "Game/Utilities/exception.h"
#include "engine/terrain/hw2terrcommon.h"

namespace KVG {

namespace {

// Answers pathing questions from a simple cell grid while no other pathing service is installed.
// AIStandInPathing owns at most one grid, named "land", which has to be built before IsBlocked or
// PathConnected is asked, as both throw without it. Region ids mark open cells joined by
// four-neighbour steps; they start with LabelAllRegions and are then kept up by invalidating,
// labelling and relabelling. Connected does not rely on those ids and searches the open cells
// afresh.
constexpr const char* kFile = "Game/AI/Pathing/AI_IPathing";
// GetOccupants returns a reference, so the empty answer for a cell outside the grid needs an
// object that outlives the call.
const std::vector<S32> kNoOccupants;

} // namespace

IAIPathingGrid& IAIPathingService::GetLandGrid(const char* caller)
{
   IAIPathingGrid* grid = GetPathingGrid("land");
   if (!grid)
      throw Exception::Create(caller, kFile, __LINE__, "land is an invalid pathing grid! Cannot find path.",
                              kInvalidArgument);
   return *grid;
}

bool IAIPathingService::IsBlocked(S32 x, S32 y)
{
   return GetLandGrid("KVG::AIPathing::IsBlocked").IsCellBlocked(x, y);
}

template <> IAIPathingService& Service<IAIPathingService>::StandIn()
{
   return AIStandInPathing::Instance();
}

//------------------------------------------------------------------------------------------
// The stand-in's land grid

StandInPathingGrid::StandInPathingGrid(U32 w, U32 h) : width(w), height(h), cells(size_t(w) * size_t(h)) {}

bool StandInPathingGrid::IsCellBlocked(S32 x, S32 y) const
{
   // Contains comes first because At does no range check. Counting outside cells as blocked also
   // keeps searches within the grid.
   return !Contains(x, y) || At(x, y).blocked;
}

void StandInPathingGrid::SetCellBlocked(S32 x, S32 y, bool blocked)
{
   if (!Contains(x, y))
      return;
   Cell& cell = At(x, y);
   // Writing the same value again keeps the region id. After a real change the cell stays without
   // a region until a labelling pass covers it.
   if (cell.blocked != blocked)
      cell.region = -1;
   cell.blocked = blocked;
}

void StandInPathingGrid::SetCellCost(S32 x, S32 y, F32 cost)
{
   // The cast drops the fraction: a cost of 2.7 is stored as 2 and read back as 2.0.
   if (Contains(x, y))
      At(x, y).cost = S32(cost);
}

F32 StandInPathingGrid::GetCellCost(S32 x, S32 y) const
{
   return Contains(x, y) ? F32(At(x, y).cost) : 0.0f;
}

void StandInPathingGrid::InvalidateRegions(S32 x, S32 y, S32 w, S32 h)
{
   for (S32 cy = y; cy < y + h; cy++)
      for (S32 cx = x; cx < x + w; cx++)
         if (Contains(cx, cy))
            At(cx, cy).region = -1;
}

// A cell gets its id when it is pushed, not when it is popped, so it enters the stack only once.
// The start cell is labelled without asking `member`, so callers check it themselves.
template <class Member> std::vector<Point2I> StandInPathingGrid::Flood(S32 x, S32 y, S32 id, Member member)
{
   std::vector<Point2I> reached{Point2I(x, y)};
   std::vector<Point2I> stack{Point2I(x, y)};
   At(x, y).region = id;
   while (!stack.empty()) {
      const Point2I c = stack.back();
      stack.pop_back();
      const Point2I next[4] = {Point2I(c.x + 1, c.y), Point2I(c.x - 1, c.y), Point2I(c.x, c.y + 1),
                               Point2I(c.x, c.y - 1)};
      for (const Point2I& n : next)
         if (Contains(n.x, n.y) && At(n.x, n.y).region != id && member(At(n.x, n.y))) {
            At(n.x, n.y).region = id;
            stack.push_back(n);
            reached.push_back(n);
         }
   }
   return reached;
}

void StandInPathingGrid::LabelAllRegions()
{
   for (Cell& cell : cells)
      cell.region = -1;
   // This has to be set before the call below, which does nothing while the grid has no regions.
   regionsBuilt = true;
   nextRegion = 0;
   LabelRegionsInRect(0, 0, S32(width), S32(height), 0);
}

void StandInPathingGrid::LabelRegionsInRect(S32 x, S32 y, S32 w, S32 h, S32)
{
   if (!regionsBuilt)
      return;
   // The rectangle only chooses the starting cells. A flood may run past its edges into other open
   // cells without a region.
   for (S32 cy = y; cy < y + h; cy++)
      for (S32 cx = x; cx < x + w; cx++) {
         if (!Contains(cx, cy) || At(cx, cy).blocked || At(cx, cy).region != -1)
            continue;
         // The unlabelled open cells reached from here join the first labelled region they
         // touch, else make a new one.
         const S32 fresh = nextRegion++;
         const std::vector<Point2I> reached =
            Flood(cx, cy, fresh, [](const Cell& c) { return !c.blocked && c.region == -1; });
         S32 touched = -1;
         // The first old region found wins: if the new cells got id 7 and touch region 2, they all
         // become 2 and 7 stays unused. Merging two old regions is left to RelabelRegion.
         for (size_t i = 0; i < reached.size() && touched < 0; i++) {
            const Point2I& p = reached[i];
            const Point2I next[4] = {Point2I(p.x + 1, p.y), Point2I(p.x - 1, p.y), Point2I(p.x, p.y + 1),
                                     Point2I(p.x, p.y - 1)};
            for (const Point2I& n : next)
               if (Contains(n.x, n.y) && !At(n.x, n.y).blocked && At(n.x, n.y).region >= 0 &&
                   At(n.x, n.y).region != fresh) {
                  touched = At(n.x, n.y).region;
                  break;
               }
         }
         if (touched >= 0)
            for (const Point2I& p : reached)
               At(p.x, p.y).region = touched;
      }
}

void StandInPathingGrid::RelabelRegion(const Point2I& a, const Point2I& b, bool join)
{
   if (!regionsBuilt || !Contains(b.x, b.y))
      return;
   const S32 ra = GetRegion(a.x, a.y);
   const S32 rb = GetRegion(b.x, b.y);
   if (join) {
      // Joining renames across the whole grid: with a in region 3 and b in region 5, each cell of
      // 5 becomes 3. A cell without a region takes no part.
      if (ra != rb && ra >= 0 && rb >= 0)
         for (Cell& c : cells)
            if (c.region == rb)
               c.region = ra;
   } else if (ra == rb && rb >= 0) {
      // The split follows cells that still carry the old id, so the cut must already be in place.
      // With both sides in region 4 and the next id 9, b's side becomes 9 and a's stays 4; without
      // a cut, a's side would change as well.
      Flood(b.x, b.y, nextRegion++, [rb](const Cell& c) { return c.region == rb; });
   }
}

S32 StandInPathingGrid::GetRegion(S32 x, S32 y) const
{
   return Contains(x, y) ? At(x, y).region : -1;
}

void StandInPathingGrid::AddOccupant(S32 x, S32 y, S32 objectId)
{
   // Duplicates are kept: an id added twice is listed twice, and each RemoveOccupant call takes
   // out one entry.
   if (Contains(x, y))
      At(x, y).occupants.push_back(objectId);
}

const std::vector<S32>& StandInPathingGrid::GetOccupants(S32 x, S32 y) const
{
   return Contains(x, y) ? At(x, y).occupants : kNoOccupants;
}

bool StandInPathingGrid::RemoveOccupant(S32 x, S32 y, S32 objectId)
{
   if (!Contains(x, y) || objectId == 0)
      return false;
   std::vector<S32>& list = At(x, y).occupants;
   for (auto it = list.begin(); it != list.end(); ++it)
      if (*it == objectId) {
         // Erasing invalidates the iterator, so the loop must end here.
         list.erase(it);
         return true;
      }
   return false;
}

bool StandInPathingGrid::Connected(const Point2I& a, const Point2I& b) const
{
   if (IsCellBlocked(a.x, a.y) || IsCellBlocked(b.x, b.y))
      return false;
   std::vector<U8> seen(cells.size(), 0);
   std::vector<Point2I> stack{a};
   // Cells lie row by row: at width 10, cell (3, 2) has index 3 + 2 * 10 = 23.
   seen[size_t(a.x) + size_t(a.y) * width] = 1;
   while (!stack.empty()) {
      const Point2I c = stack.back();
      stack.pop_back();
      if (c == b)
         return true;
      const Point2I next[4] = {Point2I(c.x + 1, c.y), Point2I(c.x - 1, c.y), Point2I(c.x, c.y + 1),
                               Point2I(c.x, c.y - 1)};
      for (const Point2I& n : next) {
         // This also rejects neighbours outside the grid, which keeps the index below in range.
         if (IsCellBlocked(n.x, n.y))
            continue;
         U8& mark = seen[size_t(n.x) + size_t(n.y) * width];
         if (!mark) {
            mark = 1;
            stack.push_back(n);
         }
      }
   }
   return false;
}

//------------------------------------------------------------------------------------------
// The stand-in pathing

AIStandInPathing& AIStandInPathing::Instance()
{
   static AIStandInPathing standIn;
   return standIn;
}

IAIPathingGrid* AIStandInPathing::GetPathingGrid(const char* name)
{
   // The name must match exactly, case included. Null also results for "land" itself before the
   // grid is built.
   return name && std::strcmp(name, "land") == 0 ? land.get() : nullptr;
}

void AIStandInPathing::ScatterFromArea(const Point2I& corner0, const Point2I& corner1, const Point2I& target,
                                       S32 team)
{
   // The request is only recorded; no unit is moved here.
   scatters.push_back({corner0, corner1, target, team});
}

void AIStandInPathing::RepathAroundRect(const RectI& rect)
{
   repaths.push_back(rect);
}

bool AIStandInPathing::PathConnected(const Point2F& a, const Point2F& b)
{
   // The cast holds because this class's GetPathingGrid hands out nothing but its own
   // StandInPathingGrid.
   StandInPathingGrid& grid = static_cast<StandInPathingGrid&>(GetLandGrid("KVG::AIPathing::PathConnected"));
   return grid.Connected(hw2terr::WorldToFootprintCell(a.x, a.y), hw2terr::WorldToFootprintCell(b.x, b.y));
}

StandInPathingGrid& AIStandInPathing::BuildLandGrid(U32 width, U32 height)
{
   // Building again replaces the old grid, so earlier references and pointers to it must not be
   // used afterwards.
   land = std::make_unique<StandInPathingGrid>(width, height);
   return *land;
}

void AIStandInPathing::DestroyLandGrid()
{
   land.reset();
   // The recorded requests go with the grid, so the next one starts with empty records.
   scatters.clear();
   repaths.clear();
}

} // namespace KVG
