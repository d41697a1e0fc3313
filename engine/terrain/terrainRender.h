#pragma once
// TerrainRender: what a terrain block keeps for drawing: its heightfield as vertex arrays in
// chunks (holes left out of the index lists), shaded by the sun (again whenever the sun
// changes), and the blended texture of
// its materials (a terrain texture, rebuilt when the blend weights change).

#include <memory>

#include "engine/core/mBox.h"
#include "engine/core/mColor.h"
#include "engine/core/tVector.h"
#include "engine/core/types.h"
#include "engine/gfx/gTexManager.h"
#include "engine/scene/sceneRender.h"

class GBitmap;
class SceneState;
class TerrainBlock;

class TerrainRender
{
public:
   enum : U32
   {
      ChunkSquares = 16, // squares along one side of a chunk
      TexelsPerSquare = 2,
   };

   TerrainRender() = default;
   TerrainRender(const TerrainRender&) = delete;
   TerrainRender& operator=(const TerrainRender&) = delete;

   // The heights, holes or materials changed: rebuilt before the next draw.
   void markGeometryDirty() { mGeometryDirty = true; }
   void markMaterialsDirty() { mMaterialsDirty = true; }

   // Draws the block in the state's view.
   void render(TerrainBlock* block, SceneState* state);

   // How many chunks the last draw sent (those in view with a surface).
   U32 getLastChunkCount() const { return mLastChunkCount; }
   const TextureHandle& getBlendTexture() const { return mBlend; }

   // The blend of the block's materials, one texel per square / TexelsPerSquare; tests read it.
   std::unique_ptr<GBitmap> buildBlendBitmap(const TerrainBlock* block);
   // A material's texture: "assets/data/terrain/<name>", else the "default" one, else null.
   static std::unique_ptr<GBitmap> loadMaterialBitmap(const char* name);

private:
   struct Chunk
   {
      Box3F box;
      Vector<U32> indices;
   };

   void buildGeometry(const TerrainBlock* block);
   // The vertex colours from the normals under the sun (white when it does not light the
   // ground).
   void shadeVertices(const SceneRender::Sun& sun);

   Vector<F32> mPositions; // x y z per grid point (257 x 257)
   Vector<F32> mTexCoords;
   Vector<F32> mNormals;
   Vector<U8> mColours;        // r g b a
   SceneRender::Sun mShadedBy; // the sun the colours were made under
   Vector<Chunk> mChunks;
   TextureHandle mBlend;
   bool mGeometryDirty = true;
   bool mMaterialsDirty = true;
   U32 mLastChunkCount = 0;
};
