#pragma once
// What the game draws after the terrain: the footprint grid's tiles coloured by their code
// (when the block's FootRender is set) and the border ring's pieces.

#include "engine/core/types.h"

class SceneState;
class TerrainBlock;

namespace hw2terr {

void RenderAfterTerrain(TerrainBlock* block, SceneState* state);
// Every footprint tile in view whose code is not free, as a translucent square with a frame.
void RenderFootprintOverlay(SceneState* state);
// The border datablock's shape at each ring entry in the view's frustum; the pieces drawn.
U32 RenderBorder(TerrainBlock* block, SceneState* state);
// The pieces the last border drawing sent (tests and benchmarks).
U32 GetLastBorderPieceCount();

} // namespace hw2terr
