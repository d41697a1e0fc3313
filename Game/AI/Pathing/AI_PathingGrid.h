#pragma once
// AIPathingGrid: a named walkability map of square cells over the terrain. Each cell has a
// cost byte (bit 7 blocked, bits 0-5 extra step cost), a region id (4-connected areas of one
// blocked state) and the ids of the objects standing in it. The path search runs on the cost
// bytes; the pathing service queues its requests here.

#include <deque>
#include <vector>

#include "Game/AI/Pathing/AI_IPathing.h"
#include "engine/core/mPoint.h"
#include "engine/core/mRect.h"
#include "engine/core/types.h"
#include "src/kvString.h"

namespace KVG {

class AIPathingGrid final : public IAIPathingGrid
{
public:
   static constexpr U8 kBlockedBit = 0x80;
   static constexpr U8 kCostBits = 0x3F;

   // Search option bits.
   static constexpr S32 kCutCorners = 1;
   static constexpr S32 kMergeStraightRuns = 2;
   static constexpr S32 kLineOfSight = 4;
   static constexpr S32 kIgnoreBlocked = 8;

   explicit AIPathingGrid(const String& name);

   const String& GetName() const { return name; }
   U32 GetWidth() const override { return width; }
   U32 GetHeight() const override { return height; }
   F32 GetCellSizeX() const { return cellSizeX; }
   F32 GetCellSizeY() const { return cellSizeY; }

   void Resize(U32 newWidth, U32 newHeight);
   void SetCellSizeX(F32 size);
   void SetCellSizeY(F32 size);

   bool Contains(S32 column, S32 row) const
   {
      return column >= 0 && row >= 0 && U32(column) < width && U32(row) < height;
   }
   bool IsCellBlocked(S32 column, S32 row) const override;
   F32 GetCellCost(S32 column, S32 row) const override;
   void SetCellCost(S32 column, S32 row, F32 cost) override;
   void SetCellBlocked(S32 column, S32 row, bool blocked) override;

   //--- regions
   // -1 outside the grid and for unlabelled cells.
   S32 GetRegion(S32 column, S32 row) const override;
   bool AreRegionsLabelled() const { return regionsLabelled; }
   bool HasRegions() const override { return regionsLabelled; }
   S32 GetRegionCounter() const { return regionCounter; }
   bool IsSameRegion(const Point2F& worldA, const Point2F& worldB) const;
   void InvalidateRegions(const RectI& rect);
   void ClearRegions();
   void LabelAllRegions();
   enum RelabelMode
   {
      kSplit = 0,
      kMerge = 1
   };
   void RelabelRegion(const Point2I& cellA, const Point2I& cellB, S32 mode);
   void LabelRegionsInRect(const RectI& rect, bool merge);
   // The placement's forms: join merges, otherwise splits; a mode other than 0 merges.
   void InvalidateRegions(S32 column, S32 row, S32 w, S32 h) override
   {
      InvalidateRegions(RectI(column, row, w, h));
   }
   void RelabelRegion(const Point2I& cellA, const Point2I& cellB, bool join) override
   {
      RelabelRegion(cellA, cellB, join ? S32(kMerge) : S32(kSplit));
   }
   void LabelRegionsInRect(S32 column, S32 row, S32 w, S32 h, S32 mode) override
   {
      LabelRegionsInRect(RectI(column, row, w, h), mode != 0);
   }

   //--- occupants
   bool HasOccupants(S32 column, S32 row) const;
   bool HasOccupant(S32 column, S32 row, S32 id) const;
   bool AddOccupant(S32 column, S32 row, S32 id);
   bool RemoveOccupant(S32 column, S32 row, S32 id) override;
   std::vector<S32> OccupantsAround(S32 column, S32 row) const;
   // Both corner cells included: (minColumn, minRow) and (maxColumn, maxRow).
   void OccupantsInRect(const Point2I& minCell, const Point2I& maxCell, std::vector<S32>* out) const;

   //--- queued path requests
   void QueueRequest(S32 id);
   void RemoveRequest(S32 id);
   // Every occurrence of the id.
   void RemoveAllRequests(S32 id);
   const std::vector<S32>& GetRequestQueue() const { return requestQueue; }
   S32 GetRequestsPerTick() const { return requestsPerTick; }
   // Runs the immediate search of the oldest requests (requestsPerTick of them); ids whose
   // object or AI is gone are dropped.
   void ServeRequests();

   //--- path search
   bool FindPath(const Point2F& start, const Point2F& goal, std::deque<Point2F>& waypoints, S32& options,
                 bool& sameRegion);
   // Nodes taken off the open list by the searches since the grid was made.
   U64 GetNodesExpanded() const { return nodesExpanded; }

   // The search's world-to-cell conversion (floor, from the terrain's low corner).
   Point2I WorldToCell(const Point2F& world) const;

private:
   // A search node in two parts: what the neighbour tests and the list order read (g, f, the
   // flags with the stamp of the search that wrote them, the parent) packed in 16 bytes, and
   // the list links apart. Nodes are indexed like the padded bytes.
   struct SearchNode
   {
      U32 g;
      U32 f;
      U32 mark; // stamp << 2 | flags; a node whose stamp is not the search's counts as zero
      S32 parent;
   };
   struct NodeLinks
   {
      S32 prev;
      S32 next;
   };
   static constexpr U8 kOpen = 1;
   static constexpr U8 kClosed = 2;
   static constexpr S32 kNone = -1;
   // Set only in the padded bytes' outer ring: outside the grid, refused even when blocked
   // cells are ignored.
   static constexpr U8 kOutsideBit = 0x40;

   S32 IndexOf(S32 column, S32 row) const { return row * S32(width) + column; }
   S32 ColumnOf(S32 index) const { return index % S32(width); }
   S32 RowOf(S32 index) const { return index / S32(width); }
   bool IsBlockedAt(S32 index) const { return (costBytes[size_t(index)] & kBlockedBit) != 0; }
   // The search's own index: the grid with a ring of outside cells around it.
   S32 PaddedOf(S32 column, S32 row) const { return (row + 1) * S32(stride) + column + 1; }
   S32 PaddedOf(S32 index) const { return PaddedOf(ColumnOf(index), RowOf(index)); }
   S32 PaddedColumn(S32 padded) const { return padded % S32(stride) - 1; }
   S32 PaddedRow(S32 padded) const { return padded / S32(stride) - 1; }
   void WriteByte(S32 index, U8 byte);

   // Regions.
   void Flood(S32 index, S32 newId, bool blockedState);
   S32 CollectAroundArea(S32 startIndex, const RectI& rect, std::vector<S32>& ids, std::vector<S32>& cells);

   // Search.
   Point2F ToCellUnits(const Point2F& world) const;
   U8 Flags(S32 node) const
   {
      const U32 mark = nodes[size_t(node)].mark;
      return (mark >> 2) == searchStamp ? U8(mark & 3u) : U8(0);
   }
   void ResetNodes();
   bool FindSubstitute(S32 startIndex, S32& goalIndex) const;
   bool Search(S32 start, S32 goal, S32 options);
   void InsertOpen(S32 node, S32 parent, U32 g, U32 h);
   void PopFront();
   void Unlink(S32 node);
   void LinkBefore(S32 node, S32 at);
   void LinkAfter(S32 node, S32 at);
   U32 F(S32 node) const { return nodes[size_t(node)].f; }
   // The first open node with f >= t, and the last with f <= t; both exist when called.
   S32 FirstAtLeast(U32 t) const;
   S32 LastAtMost(U32 t) const;
   void MergeStraightRuns(S32 goal, S32 start);
   void SmoothLineOfSight(S32 goal, S32 start);
   bool LineClear(F32 ax, F32 ay, F32 bx, F32 by) const;
   void BuildRoute(std::deque<Point2F>& waypoints);

   String name;
   U32 width = 0;
   U32 height = 0;
   U32 cellCount = 0;
   std::vector<U8> costBytes;
   // The search's copy of the cost bytes, (width + 2) x (height + 2) with the outer ring
   // outside and blocked: the neighbour tests read it with no bounds checks.
   U32 stride = 0;
   std::vector<U8> paddedBytes;
   std::vector<SearchNode> nodes;
   std::vector<NodeLinks> nodeLinks;
   S32 resultNode = kNone;
   F32 cellSizeX = 1.0f;
   F32 cellSizeY = 1.0f;
   std::vector<S32> requestQueue;
   S32 requestsPerTick = 1;
   std::vector<S32> regions;
   std::vector<std::vector<S32>> occupants;
   S32 regionCounter = 0;
   bool regionsLabelled = false;

   // Scratch reused by the flood fills and the searches.
   std::vector<S32> fifo;
   std::vector<S32> routeScratch;
   U32 searchStamp = 0;
   S32 openFront = kNone;
   S32 openBack = kNone;
   S32 openCount = 0;
   S32 insertHint = kNone;
   // The first and last open node of each f value. Every f on the open list lies within one
   // step's cost of the front's, so a small ring indexed by f holds them without clashes;
   // the ring finds the place a walk along the list would reach, without the walk.
   static constexpr U32 kRing = 256;
   S32 bucketFirst[kRing];
   S32 bucketLast[kRing];
   U64 nodesExpanded = 0;
};

} // namespace KVG
