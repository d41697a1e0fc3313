/*
 * Turns a terrain block's heights into vertex arrays and index lists per chunk, mixes its material
 * textures into one blend texture, and draws the chunks in view. render() drives it all: it first
 * renews what is stale, judged by the two dirty flags and the sun kept in mShadedBy, then culls
 * and makes the GL calls. buildGeometry stores the normals before it calls shadeVertices, which
 * reads them back, so a change of sun alone costs only a recolouring. The arrays live in the
 * object between frames, and the chunks hold indices into them.
 */
#include "engine/terrain/terrainRender.h"

#include <GL/gl.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "engine/gfx/gBitmap.h"
#include "engine/gfx/glContext.h"
#include "engine/scene/sceneRender.h"
#include "engine/scene/sceneState.h"
#include "engine/terrain/terrainBlock.h"

namespace {

constexpr S32 kBlock = TerrainFile::BlockSize;
// With 256 squares a side this gives 257 points, because the last square needs a corner beyond it.
constexpr S32 kRow = kBlock + 1; // grid points along a side, the far edge included

} // namespace

std::unique_ptr<GBitmap> TerrainRender::loadMaterialBitmap(const char* name)
{
   // Both extensions of the named file are tried before the default one, so a material's own .jpg
   // wins over default.png. A null or empty name goes straight to the default.
   static const char* const extensions[] = {".png", ".jpg"};
   for (const char* candidate : {name, "default"}) {
      if (!candidate || !*candidate)
         continue;
      for (const char* ext : extensions) {
         std::string path = std::string("assets/data/terrain/") + candidate + ext;
         auto bmp = std::make_unique<GBitmap>();
         if (bmp->readFile(path.c_str()) && bmp->getWidth() > 0 && bmp->getHeight() > 0)
            return bmp;
      }
   }
   return nullptr;
}

// The block must have a terrain file, as it is used here without a check; render() returns early
// when there is none.
std::unique_ptr<GBitmap> TerrainRender::buildBlendBitmap(const TerrainBlock* block)
{
   const TerrainFile* file = block->getFile();
   const U32 size = kBlock * TexelsPerSquare;
   auto out = std::make_unique<GBitmap>(size, size, GBitmap::RGB);
   std::unique_ptr<GBitmap> textures[TerrainFile::MaterialCount];
   for (U32 m = 0; m < TerrainFile::MaterialCount; m++)
      if (!file->materialNames[m].empty())
         textures[m] = loadMaterialBitmap(file->materialNames[m].c_str());
   // Each texel mixes the materials by the weights of its nearest grid point; slots without
   // weights follow the grid points' base materials.
   for (U32 ty = 0; ty < size; ty++)
      for (U32 tx = 0; tx < size; tx++) {
         // Integer division: with 2 texels per square, texels 6 and 7 both take grid column 3.
         const S32 gx = S32(tx / TexelsPerSquare), gy = S32(ty / TexelsPerSquare);
         const U32 at = TerrainFile::index(gx, gy);
         F32 rgb[3] = {0, 0, 0};
         F32 total = 0.0f;
         for (U32 m = 0; m < TerrainFile::MaterialCount; m++) {
            if (!textures[m])
               continue;
            F32 w = 0.0f;
            // Where a slot has a weight map, the map alone decides; the base material counts only
            // for slots without one.
            if (file->alphaMaps[m])
               w = F32(file->alphaMaps[m][at]) / 255.0f;
            else if (file->baseMaterials[at] == m)
               w = 1.0f;
            if (w <= 0.0f)
               continue;
            // Multiplying before dividing keeps the fraction: in a texture 64 wide, texel 1 reads
            // column 64 / 16 = 4, and texel 16 wraps round to column 0.
            const GBitmap& tex = *textures[m];
            // Each texture repeats every 8 squares.
            const U32 u = (tx * tex.getWidth() / (8 * TexelsPerSquare)) % tex.getWidth();
            const U32 v = (ty * tex.getHeight() / (8 * TexelsPerSquare)) % tex.getHeight();
            ColorI c;
            tex.getColor(u, v, c);
            rgb[0] += w * c.r;
            rgb[1] += w * c.g;
            rgb[2] += w * c.b;
            total += w;
         }
         U8* px = out->getAddress(tx, ty);
         if (total <= 0.0f) {
            // Nothing to show: a plain earth colour.
            px[0] = 120;
            px[1] = 110;
            px[2] = 80;
            continue;
         }
         // Dividing by the total evens out weights that do not add up to 1: weights of 1 and 1/3
         // count as 3/4 and 1/4. Adding 0.5 rounds to the nearest value, and the cap keeps it
         // within a byte.
         for (int k = 0; k < 3; k++)
            px[k] = U8(std::min(255.0f, rgb[k] / total + 0.5f));
      }
   return out;
}

void TerrainRender::buildGeometry(const TerrainBlock* block)
{
   const TerrainFile* file = block->getFile();
   const Point3F origin = block->getPosition();
   const F32 sq = block->getSquareSizeF();
   mPositions.setSize(kRow * kRow * 3);
   mTexCoords.setSize(kRow * kRow * 2);
   mNormals.setSize(kRow * kRow * 3);
   mColours.setSize(kRow * kRow * 4);
   for (S32 y = 0; y < kRow; y++)
      for (S32 x = 0; x < kRow; x++) {
         const U32 v = U32(y * kRow + x);
         // Heights are read only up to index kBlock - 1, so the far edge repeats the last one:
         // point 256 stands 256 squares out with the height of point 255.
         const F32 h = file->getHeight(std::min(x, kBlock - 1), std::min(y, kBlock - 1));
         mPositions[v * 3 + 0] = origin.x + F32(x) * sq;
         mPositions[v * 3 + 1] = origin.y + F32(y) * sq;
         mPositions[v * 3 + 2] = origin.z + h;
         mTexCoords[v * 2 + 0] = F32(x) / F32(kBlock);
         mTexCoords[v * 2 + 1] = F32(y) / F32(kBlock);
         // The normal from the neighbours' heights.
         const F32 hl = file->getHeight(std::max(0, x - 1), std::min(y, kBlock - 1));
         const F32 hr = file->getHeight(std::min(x + 1, kBlock - 1), std::min(y, kBlock - 1));
         const F32 hd = file->getHeight(std::min(x, kBlock - 1), std::max(0, y - 1));
         const F32 hu = file->getHeight(std::min(x, kBlock - 1), std::min(y + 1, kBlock - 1));
         // The height change across two squares against their width: with sq = 8, hl = 10, hr = 26
         // and hd = hu this is (-16, 0, 16), which leans away from the rise.
         Point3F n(hl - hr, hd - hu, 2.0f * sq);
         n.normalizeSafe();
         mNormals[v * 3 + 0] = n.x;
         mNormals[v * 3 + 1] = n.y;
         mNormals[v * 3 + 2] = n.z;
      }
   // Needs the finished normals and the size mColours was given above.
   shadeVertices(SceneRender::getSun());
   const S32 chunks = kBlock / S32(ChunkSquares);
   mChunks.setSize(U32(chunks * chunks));
   for (S32 cy = 0; cy < chunks; cy++)
      for (S32 cx = 0; cx < chunks; cx++) {
         Chunk& chunk = mChunks[U32(cy * chunks + cx)];
         // On a rebuild the chunk may still hold its previous list, which would otherwise be drawn
         // along with the new one.
         chunk.indices.clear();
         F32 lo = 1e30f, hi = -1e30f;
         for (S32 y = cy * S32(ChunkSquares); y < (cy + 1) * S32(ChunkSquares); y++)
            for (S32 x = cx * S32(ChunkSquares); x < (cx + 1) * S32(ChunkSquares); x++) {
               if (file->isEmpty(x, y))
                  continue;
               // Points are numbered along x first: square (1, 2) has a = 2 * 257 + 1 = 515, b =
               // 516, c = 773 and d = 772. Neighbouring chunks index the same border points, so no
               // seam opens between them.
               const U32 a = U32(y * kRow + x), b = a + 1, c = a + kRow + 1, d = a + kRow;
               // Cut along the diagonal from the low corner, as the heights are.
               const U32 tri[6] = {a, b, c, a, c, d};
               for (U32 i : tri) {
                  chunk.indices.push_back(i);
                  lo = std::min(lo, mPositions[i * 3 + 2]);
                  hi = std::max(hi, mPositions[i * 3 + 2]);
               }
            }
         // Without triangles lo and hi still hold their start values, which would make an inverted
         // box.
         if (chunk.indices.empty())
            lo = hi = origin.z;
         chunk.box = Box3F(Point3F(origin.x + F32(cx * S32(ChunkSquares)) * sq,
                                   origin.y + F32(cy * S32(ChunkSquares)) * sq, lo),
                           Point3F(origin.x + F32((cx + 1) * S32(ChunkSquares)) * sq,
                                   origin.y + F32((cy + 1) * S32(ChunkSquares)) * sq, hi));
      }
}

void TerrainRender::shadeVertices(const SceneRender::Sun& sun)
{
   // Recorded even when the sun leaves the terrain white, so that render() recolours only after a
   // real change.
   mShadedBy = sun;
   for (U32 v = 0; v < mColours.size() / 4; v++) {
      ColorF c(1.0f, 1.0f, 1.0f, 1.0f);
      if (sun.affectTerrain)
         c = SceneRender::shade(Point3F(mNormals[v * 3 + 0], mNormals[v * 3 + 1], mNormals[v * 3 + 2]));
      mColours[v * 4 + 0] = U8(c.r * 255.0f);
      mColours[v * 4 + 1] = U8(c.g * 255.0f);
      mColours[v * 4 + 2] = U8(c.b * 255.0f);
      mColours[v * 4 + 3] = 255;
   }
}

void TerrainRender::render(TerrainBlock* block, SceneState* state)
{
   // Cleared before any early return, so a block without a file reports 0 and not the count of an
   // earlier draw.
   mLastChunkCount = 0;
   if (!block->getFile())
      return;
   // buildGeometry shades too, so the sun needs comparing only when the geometry is kept.
   if (mGeometryDirty) {
      buildGeometry(block);
      mGeometryDirty = false;
   } else if (!(mShadedBy == SceneRender::getSun()))
      shadeVertices(SceneRender::getSun());
   if (mMaterialsDirty || !mBlend) {
      mBlend = TextureHandle("terrain blend", buildBlendBitmap(block), TerrainTexture, false, true);
      mMaterialsDirty = false;
   }
   // These point into mChunks, which must not be resized before the draw calls are done. With a
   // null state, each chunk that has triangles counts as visible.
   Vector<const Chunk*> visible;
   for (const Chunk& chunk : mChunks)
      if (!chunk.indices.empty() && (!state || state->isBoxVisible(chunk.box)))
         visible.push_back(&chunk);
   mLastChunkCount = visible.size();
   // The count is already set, so it reflects the chunks in view even when no GL context is
   // active.
   if (visible.empty() || !GFX::isActive())
      return;

   glEnableClientState(GL_VERTEX_ARRAY);
   glEnableClientState(GL_COLOR_ARRAY);
   glEnableClientState(GL_TEXTURE_COORD_ARRAY);
   // GL reads straight from these vectors during the draw calls. The addresses are given anew on
   // each draw because a rebuild may move the storage.
   glVertexPointer(3, GL_FLOAT, 0, mPositions.address());
   glColorPointer(4, GL_UNSIGNED_BYTE, 0, mColours.address());
   glTexCoordPointer(2, GL_FLOAT, 0, mTexCoords.address());
   SceneRender::bindModulatedTexture(mBlend);
   for (const Chunk* chunk : visible)
      glDrawElements(GL_TRIANGLES, GLsizei(chunk->indices.size()), GL_UNSIGNED_INT, chunk->indices.address());
   SceneRender::unbindTexture();
   // Left enabled, these arrays would also feed later draws that do not set them up.
   glDisableClientState(GL_TEXTURE_COORD_ARRAY);
   glDisableClientState(GL_COLOR_ARRAY);
   glDisableClientState(GL_VERTEX_ARRAY);
}
