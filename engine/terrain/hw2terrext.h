#pragma once
// Game objects on the grids: whether an object may stand where it is, writing its footprint
// into the footprint and object grids (codes, path values, the objects covering each cell,
// the land pathing layer) and taking it out again, painting the textures bound to the
// footprint (roads), and the spatial questions over the grids.
//
// Every operation does nothing (or answers false, -1 or nothing found) for an object without
// datablock or footprint; cells outside the footprint grid are skipped when writing and fail
// the placement test.

#include "engine/core/mPoint.h"
#include "engine/core/mRect.h"
#include "engine/core/types.h"
#include "engine/terrain/hw2terrFootprint.h"

namespace KVG {
class KVGameObj;
class KVGameObjData;
class KVGameObjList;
} // namespace KVG

namespace hw2terr {

// The footprint-grid cell of the footprint's first column and row.
Point2I GetFootprintOrigin(const KVG::KVGameObj& object);
// 1 for characters, 2 for every other object.
S32 GetPlacementClass(const KVG::KVGameObj& object);

//--- placement test
bool TestObjectPlacement(KVG::KVGameObj* object);
bool TestFootprintCells(S32 fx, S32 fy, const footPrint& footprint, S32 placementClass);

//--- placing and removing
// Scatter moves AI units off the newly covered cells.
void PlaceObjectOnGrids(KVG::KVGameObj* object, bool scatter);
void RemoveObjectFromGrids(KVG::KVGameObj* object);
void MarkFootprintOnGrids(S32 fx, S32 fy, KVG::KVGameObj* object, const footPrint& footprint);
void ClearFootprintFromGrids(S32 fx, S32 fy, KVG::KVGameObj* object, const footPrint& footprint);
// The player's objects reveal the fog around them.
void RevealFogAroundObject(KVG::KVGameObj* object);

//--- the land pathing layer (nothing without the AI's land grid)
// Blocked for 0, open otherwise; the cost becomes v.
void SetLandCell(S32 x, S32 y, F32 v);
void RelabelLandRegions(const RectI& rect);

//--- painting
void PaintRoadUnderObject(KVG::KVGameObj* object, S32 texture);
// False when part of the area lies outside the footprint grid.
bool PaintTextureUnderFootprint(S32 fx, S32 fy, const footPrint& footprint, const KVG::KVGameObjData& data,
                                S32 texture);
// The texture at full weight at terrain grid point (tx, ty), unless a water shape marks it.
void PaintTerrainTexture(S32 tx, S32 ty, S32 texture);

//--- questions
// Game objects whose bounding sphere meets the sphere, from the object cells around it.
void CollectObjectsInSphere(const Point3F& centre, F32 radius, KVG::KVGameObjList& list);
// The resource objects a target building may use within the radius (footprint cells),
// flooding out from it over open cells.
void CollectTargetObjects(KVG::KVGameObj* object, F32 radius, KVG::KVGameObjList& list);
// The local client's ghost index of a building being laid out or built at the point; -1.
S32 GetBuildingGhostAt(F32 x, F32 y);
bool FootprintAvoidsReservedCells(KVG::KVGameObj* object);
// Outside the border radius the footprint grid turns restricted, beyond the margin blocked.
void MarkMapBorder(F32 extra);

} // namespace hw2terr
