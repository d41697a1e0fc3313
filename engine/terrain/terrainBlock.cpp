/*
 * Puts a square height field into the scene: it loads the terrain data, answers height, normal and
 * ray questions, draws the ground and sends its setup to clients. The heights and per-square flags
 * live in a shared TerrainFile; the block adds position, square size and the list of empty-square
 * runs. onAdd needs the file before anything else, then applies the runs, sizes the object box and
 * enters the scene. Edits write to the file and mark the renderer dirty, if there is one. An
 * installed extension or hook can step in at load, setup transfer, failure and drawing.
 */
#include "engine/terrain/terrainBlock.h"

#include <cmath>
#include <limits>
#include <utility>

#include "engine/console/console.h"
#include "engine/console/consoleFunctions.h"
#include "engine/console/consoleTypes.h"
#include "engine/core/bitStream.h"
#include "engine/core/memory.h"
#include "engine/core/stringFunctions.h"
#include "engine/platform/platformFiles.h"
#include "engine/scene/sceneContainer.h"
#include "engine/scene/sceneGraph.h"
#include "engine/scene/sceneRenderImage.h"
#include "engine/scene/sceneState.h"
#include "engine/sim/simBase.h"
#include "engine/terrain/terrainRender.h"

IMPLEMENT_CO_NETOBJECT(TerrainBlock);

// Shared by all terrain blocks. Each may stay null, and the code tests for that before use.
TerrainBlock::PostRenderHook TerrainBlock::smPostRenderHook = nullptr;
TerrainBlock::LoadFailureHook TerrainBlock::smLoadFailureHook = nullptr;
TerrainBlockExtension* TerrainBlock::smExtension = nullptr;

// The default forwards to the engine's own format. An override replaces what is written for the
// setup, so its unpackSetup must read exactly the same fields in the same order.
void TerrainBlockExtension::packSetup(TerrainBlock* block, BitStream* stream)
{
   block->packEngineSetup(stream);
}

void TerrainBlockExtension::unpackSetup(TerrainBlock* block, BitStream* stream)
{
   block->unpackEngineSetup(stream);
}

namespace {

constexpr S32 kBlock = (S32)TerrainFile::BlockSize;

// Brings a square index into 0 to kBlock - 1. A point on the far edge divides out to square
// kBlock, which does not exist; it is taken as the far side of the last square instead.
S32 clampSquare(S32 v)
{
   return v < 0 ? 0 : (v > kBlock - 1 ? kBlock - 1 : v);
}

// Moller-Trumbore over the whole segment, both faces; t in [0, 1].
bool segmentTriangle(const Point3F& start, const Point3F& dir, const Point3F& a, const Point3F& b,
                     const Point3F& c, F32* t)
{
   // dir is the whole segment, not a unit vector, so t is directly the fraction of the way from
   // start to end. u and v are the weights of b and c at the hit point.
   const Point3F e1 = b - a;
   const Point3F e2 = c - a;
   const Point3F p = mCross(dir, e2);
   const F32 det = mDot(e1, p);
   // A determinant near zero means the segment runs parallel to the triangle or the triangle has
   // no area; dividing by it would give useless weights.
   if (std::fabs(det) < 1e-12f)
      return false;
   const F32 inv = 1.0f / det;
   const Point3F s = start - a;
   const F32 u = mDot(s, p) * inv;
   // The slack lets a segment that meets the edge shared by two triangles hit at least one of them
   // despite rounding, rather than slip between them.
   const F32 eps = 1e-6f;
   if (u < -eps || u > 1.0f + eps)
      return false;
   const Point3F q = mCross(s, e1);
   const F32 v = mDot(dir, q) * inv;
   if (v < -eps || u + v > 1.0f + eps)
      return false;
   const F32 hit = mDot(e2, q) * inv;
   if (hit < 0.0f || hit > 1.0f)
      return false;
   *t = hit;
   return true;
}

} // namespace

TerrainBlock::TerrainBlock()
{
   setTypeMask(TerrainObjectType | StaticObjectType);
   // Ghosted to clients and kept in scope wherever the player is, since the ground cannot drop out
   // with distance.
   mNetFlags |= Ghostable | ScopeAlways;
   mBorderDatablock = StringTable->insert("DefaultBorder");
   mCliffSkin = StringTable->insert("rock");
}

TerrainBlock::~TerrainBlock() = default;

bool TerrainBlock::setSquareSizeField(ConsoleObject* obj, const char* data)
{
   // The value goes through setSquareSize, which clamps it and refits the box. Returning false
   // keeps the console from storing the raw value over the clamped one.
   static_cast<TerrainBlock*>(obj)->setSquareSize(dAtoi(data));
   return false;
}

void TerrainBlock::initPersistFields()
{
   Parent::initPersistFields();
   addGroup("Media");
   addField("detailTexture", TypeFilename, Offset(mDetailTexture, TerrainBlock));
   addField("terrainFile", TypeFilename, Offset(mTerrFileName, TerrainBlock));
   addField("bumpTexture", TypeFilename, Offset(mBumpTexture, TerrainBlock));
   endGroup("Media");
   addGroup("Misc");
   addProtectedField("squareSize", TypeS32, Offset(mSquareSize, TerrainBlock), &setSquareSizeField);
   addField("emptySquares", TypeS32Vector, Offset(mEmptySquareRuns, TerrainBlock));
   addField("bumpScale", TypeF32, Offset(mBumpScale, TerrainBlock));
   addField("bumpOffset", TypeF32, Offset(mBumpOffset, TerrainBlock));
   addField("zeroBumpScale", TypeF32, Offset(mZeroBumpScale, TerrainBlock));
   addField("tile", TypeBool, Offset(mTile, TerrainBlock));
   endGroup("Misc");
   // An extension has to be installed before this runs for its fields to be registered.
   if (smExtension)
      smExtension->initPersistFields();
}

//------------------------------------------------------------------------------------------
// Life cycle

void TerrainBlock::setSquareSize(S32 size)
{
   // A square has some size: a zero or negative one would put the whole map on a point.
   mSquareSize = size > 0 ? size : 1;
   // The float copy is what the geometry uses, so it must change together with mSquareSize and
   // before the box is computed from it.
   mSquareSizeF = (F32)mSquareSize;
   setupObjectBox();
   setMaskBits(SetupMask);
}

void TerrainBlock::setTerrainFileName(const char* name)
{
   mTerrFileName = StringTable->insert(name ? name : "", true);
   setMaskBits(SetupMask);
}

void TerrainBlock::attachFile(std::shared_ptr<TerrainFile> file)
{
   // The file is shared, not copied: edits made through this block are seen by other holders of
   // the same pointer. A file attached before onAdd is used in place of loading by name.
   mFile = std::move(file);
   setupObjectBox();
}

RectF TerrainBlock::getWorldRect() const
{
   const Point3F pos = getPosition();
   const F32 size = mSquareSizeF * (F32)kBlock;
   return RectF(pos.x, pos.y, size, size);
}

void TerrainBlock::setupObjectBox()
{
   // The box reaches from 0 up to the highest point, and is flat when no file is loaded. This
   // scans all the points, so it is costly to call for each small edit.
   F32 top = 0.0f;
   if (mFile)
      for (U32 i = 0; i < TerrainFile::PointCount; i++)
         top = getMax(top, TerrainFile::fixedToFloat(mFile->heights[i]));
   const F32 size = mSquareSizeF * (F32)kBlock;
   mObjBox = Box3F(0.0f, 0.0f, 0.0f, size, size, top);
   resetWorldBox();
}

void TerrainBlock::reportFailure(LoadFailure failure, const char* detail)
{
   // One handler takes the failure: the hook first, then an extension that returns true, and the
   // console message only if neither did.
   if (smLoadFailureHook) {
      smLoadFailureHook(this, failure, detail);
      return;
   }
   if (smExtension && smExtension->reportLoadFailure(this, failure, detail))
      return;
   switch (failure) {
   case MissingFile: Con::errorf("TerrainBlock::onAdd: cannot load terrain file %s", detail); break;
   case DamagedFile: Con::errorf("TerrainBlock::onAdd: terrain file %s", detail); break;
   case CheckMismatch:
      Con::errorf("TerrainBlock::onAdd: terrain file %s differs from the server's", detail);
      break;
   }
}

bool TerrainBlock::loadTerrainFile()
{
   if (mFile)
      return true;
   const char* name = getTerrainFileName();
   if (!*name) {
      reportFailure(MissingFile, "(no terrainFile given)");
      return false;
   }
   std::string error;
   mFile = TerrainFile::loadCached(name, &error);
   if (!mFile) {
      // A file that exists but was refused is damaged; otherwise it is missing.
      const bool exists = !Platform::resolvePath(name, false).empty();
      reportFailure(exists ? DamagedFile : MissingFile, error.c_str());
      return false;
   }
   return true;
}

bool TerrainBlock::onAdd()
{
   if (smExtension)
      smExtension->onAddBegin(this);
   // The data first, so that a refusal happens before any part of the add.
   if (!loadTerrainFile())
      return false;
   // Only a client that has unpacked the engine setup has a value to compare. On a mismatch the
   // block lets go of the file and the add fails, so a client never plays on ground shaped
   // differently from the server's.
   if (isClientObject() && mHaveServerCheck && mFile->checkValue != mServerCheckValue) {
      reportFailure(CheckMismatch, getTerrainFileName());
      mFile.reset();
      return false;
   }
   if (!Parent::onAdd())
      return false;
   // The extension sees the file before the empty flags and the box are worked out, so heights it
   // changes here are still counted in the box.
   if (smExtension)
      smExtension->onFileAttached(this);
   // With no runs given, the flags loaded with the file are left as they are; rebuilding would
   // clear them.
   if (!mEmptySquareRuns.empty())
      rebuildEmptyFlags();
   setupObjectBox();
   addToScene();
   if (smExtension)
      smExtension->onAddEnd(this);
   return true;
}

void TerrainBlock::onRemove()
{
   // The extension is told first, while the block is still in the scene.
   if (smExtension)
      smExtension->onRemove(this);
   removeFromScene();
   Parent::onRemove();
}

void TerrainBlock::inspectPostApply()
{
   Parent::inspectPostApply();
   // The inspector may have written emptySquares straight into the vector, so the state derived
   // from the fields is rebuilt here and both parts are marked for sending.
   setSquareSize(mSquareSize);
   if (mFile)
      rebuildEmptyFlags();
   setMaskBits(SetupMask | EmptySquaresMask);
}

TerrainBlock* TerrainBlock::findTerrain(bool server)
{
   Vector<SimObject*> named;
   Sim::findObjectsByName("Terrain", named);
   // Walks from the back, so the last match wins when several objects carry the name. The
   // dynamic_cast skips objects of other types.
   for (U32 i = named.size(); i-- > 0;)
      if (TerrainBlock* t = dynamic_cast<TerrainBlock*>(named[i]))
         if (t->isServerObject() == server)
            return t;
   // With no match by name, the first terrain in the container of the wanted side is taken.
   Vector<SceneObject*> found;
   (server ? gServerContainer : gClientContainer).findObjectList(TerrainObjectType, &found);
   for (SceneObject* obj : found)
      if (TerrainBlock* t = dynamic_cast<TerrainBlock*>(obj))
         return t;
   return nullptr;
}

//------------------------------------------------------------------------------------------
// Heights

bool TerrainBlock::getHeight(const Point2F& local, F32* height) const
{
   if (!mFile)
      return false;
   const F32 size = mSquareSizeF * (F32)kBlock;
   // Written as a negated test so that a NaN coordinate is refused too. The far edges count as
   // inside. Empty squares are not treated specially: they still have a height.
   if (!(local.x >= 0.0f && local.y >= 0.0f && local.x <= size && local.y <= size))
      return false;
   const F32 gx = local.x / mSquareSizeF;
   const F32 gy = local.y / mSquareSizeF;
   const S32 x = clampSquare((S32)std::floor(gx));
   const S32 y = clampSquare((S32)std::floor(gy));
   const F32 fx = gx - (F32)x;
   const F32 fy = gy - (F32)y;
   const F32 h00 = mFile->getHeight(x, y);
   const F32 h10 = mFile->getHeight(x + 1, y);
   const F32 h01 = mFile->getHeight(x, y + 1);
   const F32 h11 = mFile->getHeight(x + 1, y + 1);
   // Each square is split along the diagonal from (x, y) to (x + 1, y + 1), the same split castRay
   // tests, so both agree on the surface. With h00 = 0, h10 = 4, h11 = 8, fx = 0.5 and fy = 0.25
   // the height is 0 + 0.5 * 4 + 0.25 * 4 = 3.
   const F32 h = fx > fy ? h00 + fx * (h10 - h00) + fy * (h11 - h10)  // below the diagonal
                         : h00 + fy * (h01 - h00) + fx * (h11 - h01); // above it
   if (height)
      *height = h;
   return true;
}

bool TerrainBlock::getNormal(const Point2F& local, Point3F* normal) const
{
   F32 h;
   // Serves as the range and file check; the height itself is not used.
   if (!getHeight(local, &h))
      return false;
   const S32 x = clampSquare((S32)std::floor(local.x / mSquareSizeF));
   const S32 y = clampSquare((S32)std::floor(local.y / mSquareSizeF));
   const F32 fx = local.x / mSquareSizeF - (F32)x;
   const F32 fy = local.y / mSquareSizeF - (F32)y;
   const F32 s = mSquareSizeF;
   const F32 h00 = mFile->getHeight(x, y);
   const F32 h10 = mFile->getHeight(x + 1, y);
   const F32 h01 = mFile->getHeight(x, y + 1);
   const F32 h11 = mFile->getHeight(x + 1, y + 1);
   // The negated slopes in x and y, scaled by the square size, form the normal of the triangle the
   // point is in. With s = 4 and a rise of 4 along x only, this is (-4, 0, 4), which normalizes to
   // about (-0.71, 0, 0.71). The z part is s, so the normal points up.
   Point3F n = fx > fy ? Point3F(h00 - h10, h10 - h11, s) : Point3F(h01 - h11, h00 - h01, s);
   n.normalize();
   if (normal)
      *normal = n;
   return true;
}

bool TerrainBlock::getWorldHeight(const Point2F& world, F32* height) const
{
   const Point3F pos = getPosition();
   F32 h;
   if (!getHeight(Point2F(world.x - pos.x, world.y - pos.y), &h))
      return false;
   if (height)
      *height = h + pos.z;
   return true;
}

bool TerrainBlock::worldToGrid(const Point3F& world, Point2I* grid) const
{
   const Point3F pos = getPosition();
   const F32 gx = (world.x - pos.x) / mSquareSizeF;
   const F32 gy = (world.y - pos.y) / mSquareSizeF;
   // A point on the far edge is accepted and gives grid index kBlock. That is a grid point, not a
   // square: getMaterialFlags answers 0 for it.
   if (!(gx >= 0.0f && gy >= 0.0f && gx <= (F32)kBlock && gy <= (F32)kBlock))
      return false;
   if (grid)
      grid->set((S32)std::floor(gx), (S32)std::floor(gy));
   return true;
}

void TerrainBlock::gridToWorld(const Point2I& grid, Point3F* world) const
{
   const Point3F pos = getPosition();
   F32 h = 0.0f;
   if (mFile)
      h = mFile->getHeight(grid.x, grid.y);
   world->set(pos.x + (F32)grid.x * mSquareSizeF, pos.y + (F32)grid.y * mSquareSizeF, pos.z + h);
}

//------------------------------------------------------------------------------------------
// Editing

void TerrainBlock::setHeight(const Point2I& grid, F32 metres)
{
   if (!mFile)
      return;
   mFile->setHeight(grid.x, grid.y, metres);
   mFile->updateGridMap(grid, grid);
   // The renderer exists only once the block has been drawn, so a block not drawn yet has nothing
   // to invalidate.
   if (mRender)
      mRender->markGeometryDirty();
}

U8 TerrainBlock::getMaterialFlags(const Point2I& grid) const
{
   if (!mFile || grid.x < 0 || grid.y < 0 || grid.x >= kBlock || grid.y >= kBlock)
      return 0;
   return mFile->materials[TerrainFile::index(grid.x, grid.y)].flags;
}

void TerrainBlock::setMaterialFlags(const Point2I& grid, U8 flags)
{
   if (!mFile || grid.x < 0 || grid.y < 0 || grid.x >= kBlock || grid.y >= kBlock)
      return;
   // Changes the file only. The runs sent to clients do not follow until updateEmptySquares
   // collects them.
   mFile->materials[TerrainFile::index(grid.x, grid.y)].flags = flags;
   if (mRender)
      mRender->markGeometryDirty();
}

void TerrainBlock::rebuildEmptyFlags()
{
   if (!mFile)
      return;
   if (mRender)
      mRender->markGeometryDirty();
   // All empty flags are cleared first, so squares whose run has left the list become solid again.
   for (U32 i = 0; i < TerrainFile::PointCount; i++)
      mFile->materials[i].flags &= U8(~TerrainFile::EmptyFlag);
   for (const S32 run : mEmptySquareRuns) {
      // The low 16 bits hold the first square (x in the low byte, y above it), the high 16 bits
      // the number of squares after it. Run 131589 is 2 * 65536 + 517: 517 gives y = 2 and x = 5,
      // and with 2 extra squares the run covers x = 5, 6 and 7.
      const U32 first = U32(run) & 0xFFFF;
      const U32 extra = (U32(run) >> 16) & 0xFFFF;
      const S32 y = S32(first >> 8);
      for (U32 k = 0; k <= extra; k++) {
         const S32 x = S32(first & 0xFF) + S32(k);
         if (x >= kBlock)
            break; // a run ends at its row
         mFile->setEmpty(x, y, true);
      }
   }
}

// The reverse of rebuildEmptyFlags: derives the runs from the flags in the file, replacing the old
// list.
void TerrainBlock::updateEmptySquares()
{
   mEmptySquareRuns.clear();
   if (!mFile)
      return;
   for (S32 y = 0; y < kBlock; y++) {
      S32 x = 0;
      while (x < kBlock) {
         if (!mFile->isEmpty(x, y)) {
            x++;
            continue;
         }
         const S32 start = x;
         while (x < kBlock && mFile->isEmpty(x, y))
            x++;
         // Stores the length less one, so a single square has 0 in the high bits. The decoding
         // splits x and y at 8 bits, which agrees with start + y * kBlock only for a block 256
         // squares wide.
         mEmptySquareRuns.push_back(S32(U32(start + y * kBlock) | (U32(x - start - 1) << 16)));
      }
   }
   setMaskBits(EmptySquaresMask);
}

void TerrainBlock::updateGrid(const Point2I& minPt, const Point2I& maxPt)
{
   if (!mFile)
      return;
   mFile->updateGridMap(minPt, maxPt);
   // Unlike setHeight, this also refits the box, which matters when the highest point has changed.
   setupObjectBox();
   if (mRender)
      mRender->markGeometryDirty();
}

void TerrainBlock::updateGridMaterials(const Point2I&, const Point2I&)
{
   // The range is ignored: the counter moves and the renderer's materials are marked dirty as a
   // whole.
   mMaterialUpdates++;
   if (mRender)
      mRender->markMaterialsDirty();
}

void TerrainBlock::notifyPointChanged(const Point2I& grid, U8 baseMaterial, U8 detailSet)
{
   if (!mFile || grid.x < 0 || grid.y < 0 || grid.x >= kBlock || grid.y >= kBlock)
      return;
   const U32 i = TerrainFile::index(grid.x, grid.y);
   // Only the low three bits are kept, so material 9 would be stored as 1.
   mFile->baseMaterials[i] = baseMaterial & 0x7;
   mFile->squares[i].detailSet = detailSet;
   // Only the counter moves here; the renderer is marked by updateGridMaterials.
   mMaterialUpdates++;
}

//------------------------------------------------------------------------------------------
// Ray cast: walk the squares under the segment in order, testing each square's triangles.

bool TerrainBlock::castRay(const Point3F& start, const Point3F& end, RayInfo* info)
{
   if (!mFile)
      return false;
   // start and end are in the block's own space, with its corner at the origin. The hit point and
   // normal are given in that space too.
   const F32 sq = mSquareSizeF;
   const F32 size = sq * (F32)kBlock;
   const Point3F dir = end - start;

   // Clip to the block in x and y.
   F32 t0 = 0.0f, t1 = 1.0f;
   const F32 s2[2] = {start.x, start.y};
   const F32 d2[2] = {dir.x, dir.y};
   for (S32 a = 0; a < 2; a++) {
      // A segment that does not move along this axis cannot be divided by its direction; it is
      // either within the slab for its whole length or misses the block.
      if (d2[a] == 0.0f) {
         if (s2[a] < 0.0f || s2[a] > size)
            return false;
         continue;
      }
      F32 ta = (0.0f - s2[a]) / d2[a];
      F32 tb = (size - s2[a]) / d2[a];
      if (ta > tb)
         std::swap(ta, tb);
      t0 = getMax(t0, ta);
      t1 = getMin(t1, tb);
      if (t0 > t1)
         return false;
   }

   const Point3F entry = start + dir * t0;
   // Rounding can put an entry point on the border just outside, so the square is clamped.
   S32 cx = clampSquare((S32)std::floor(entry.x / sq));
   S32 cy = clampSquare((S32)std::floor(entry.y / sq));
   const S32 stepX = dir.x > 0.0f ? 1 : (dir.x < 0.0f ? -1 : 0);
   const S32 stepY = dir.y > 0.0f ? 1 : (dir.y < 0.0f ? -1 : 0);
   const F32 inf = std::numeric_limits<F32>::infinity();
   // The t at which the segment leaves the cell along one axis, measured from start and not from
   // the entry point. With sq = 4, s = 2 and d = 10, cell 0 is left at (4 - 2) / 10 = 0.2, and
   // each further square takes 0.4. An axis without movement gives infinity and is never stepped.
   auto boundaryT = [&](S32 cell, S32 step, F32 s, F32 d) {
      if (step == 0)
         return inf;
      const F32 edge = (F32)(step > 0 ? cell + 1 : cell) * sq;
      return (edge - s) / d;
   };
   F32 tMaxX = boundaryT(cx, stepX, start.x, dir.x);
   F32 tMaxY = boundaryT(cy, stepY, start.y, dir.y);
   const F32 tDeltaX = stepX ? sq / std::fabs(dir.x) : inf;
   const F32 tDeltaY = stepY ? sq / std::fabs(dir.y) : inf;

   F32 tCur = t0;
   // A straight line crosses fewer than 2 * kBlock squares, so the walk ends on its own
   // conditions; the count only bounds the loop.
   for (S32 guard = 0; guard < 4 * kBlock + 4; guard++) {
      const F32 tNext = getMin(getMin(tMaxX, tMaxY), t1);
      if (!mFile->isEmpty(cx, cy)) {
         // Skip the square when the segment passes wholly above or below its heights.
         const TerrainFile::GridSquare& gs = mFile->squares[TerrainFile::index(cx, cy)];
         // The heights of the segment where it enters and leaves this square; between them it is
         // straight, so these two bound it.
         const F32 za = start.z + dir.z * tCur;
         const F32 zb = start.z + dir.z * tNext;
         // The margin keeps rounding from culling a segment that just touches the surface, above
         // all on flat squares where both limits are equal.
         const F32 lo = TerrainFile::fixedToFloat(gs.minHeight) - 0.01f;
         const F32 hi = TerrainFile::fixedToFloat(gs.maxHeight) + 0.01f;
         if (!(getMax(za, zb) < lo || getMin(za, zb) > hi)) {
            const F32 x0 = (F32)cx * sq, y0 = (F32)cy * sq;
            const Point3F p00(x0, y0, mFile->getHeight(cx, cy));
            const Point3F p10(x0 + sq, y0, mFile->getHeight(cx + 1, cy));
            const Point3F p01(x0, y0 + sq, mFile->getHeight(cx, cy + 1));
            const Point3F p11(x0 + sq, y0 + sq, mFile->getHeight(cx + 1, cy + 1));
            // 2 lies beyond any valid t, so it stands for no hit until a triangle lowers it.
            F32 best = 2.0f, t;
            Point3F normal;
            if (segmentTriangle(start, dir, p00, p10, p11, &t) && t < best) {
               best = t;
               normal = mCross(p10 - p00, p11 - p00);
            }
            if (segmentTriangle(start, dir, p00, p11, p01, &t) && t < best) {
               best = t;
               normal = mCross(p11 - p00, p01 - p00);
            }
            if (best <= 1.0f) {
               // Both faces count as hits, but the reported normal points upward even when the ray
               // comes from below.
               if (normal.z < 0.0f)
                  normal.neg();
               normal.normalize();
               if (info) {
                  info->t = best;
                  info->normal = normal;
                  info->point = start + dir * best;
                  info->object = this;
                  info->material = mFile->baseMaterials[TerrainFile::index(cx, cy)];
                  info->face = -1;
               }
               // Squares are visited in order along the segment, so the first one hit holds the
               // nearest hit and the walk can stop.
               return true;
            }
         }
      }
      if (tNext >= t1)
         break;
      // Steps over whichever border comes first. Through an exact corner y goes first and x
      // follows at the same t. A vertical segment does not get here, since both borders are at
      // infinity and tNext is already t1.
      if (tMaxX < tMaxY) {
         cx += stepX;
         tCur = tMaxX;
         tMaxX += tDeltaX;
      } else {
         cy += stepY;
         tCur = tMaxY;
         tMaxY += tDeltaY;
      }
      if (cx < 0 || cy < 0 || cx >= kBlock || cy >= kBlock)
         break;
   }
   return false;
}

//------------------------------------------------------------------------------------------
// Rendering hooks

bool TerrainBlock::prepRenderImage(SceneState* state, U32)
{
   if (!mFile || !getShowMesh())
      return false;
   SceneRenderImage* image = hwNew SceneRenderImage;
   image->obj = this;
   image->sortType = SceneRenderImage::Terrain;
   state->insertRenderImage(image);
   return true;
}

void TerrainBlock::renderObject(SceneState* state, SceneRenderImage*)
{
   // Created at the first draw, so a block that is never drawn has no renderer. This is why the
   // editing methods test mRender.
   if (!mRender)
      mRender = std::make_unique<TerrainRender>();
   // The renderer may leave its own state set; the defaults are restored below before the hook
   // draws.
   mRender->render(this, state);
   // The game's overlays lie over the ground.
   SceneGraph::setDefaultRenderState();
   if (smPostRenderHook)
      smPostRenderHook(this, state);
}

//------------------------------------------------------------------------------------------
// Network

U32 TerrainBlock::packUpdate(NetConnection* conn, U32 mask, BitStream* stream)
{
   const U32 retained = Parent::packUpdate(conn, mask, stream);
   // Each part is preceded by a flag, and unpackUpdate reads the parts in this same order. An
   // extension takes over the whole setup part, so both ends need matching extensions.
   if (stream->writeFlag(mask & SetupMask)) {
      if (smExtension)
         smExtension->packSetup(this, stream);
      else
         packEngineSetup(stream);
   }
   if (stream->writeFlag(mask & EmptySquaresMask)) {
      stream->write(U32(mEmptySquareRuns.size()));
      for (const S32 run : mEmptySquareRuns)
         stream->write(run);
   }
   return retained;
}

void TerrainBlock::packEngineSetup(BitStream* stream)
{
   {
      // The client compares this value with its own file's in onAdd. Without a file 0 is sent.
      stream->write(mFile ? mFile->checkValue : U32(0));
      stream->writeFlag(mTile);
      stream->writeString(getTerrainFileName());
      stream->writeString(mDetailTexture ? mDetailTexture : "");
      stream->writeString(mBumpTexture ? mBumpTexture : "");
      stream->write(mBumpScale);
      stream->write(mBumpOffset);
      stream->write(mZeroBumpScale);
      stream->write(mSquareSize);
   }
}

void TerrainBlock::unpackUpdate(NetConnection* conn, BitStream* stream)
{
   Parent::unpackUpdate(conn, stream);
   if (stream->readFlag()) {
      if (smExtension)
         smExtension->unpackSetup(this, stream);
      else
         unpackEngineSetup(stream);
   }
   // Reads its own flag, so it must be called even when no runs were sent, or the stream would be
   // out of step.
   unpackEmptySquares(stream);
   // Before the add there is no need for this, as onAdd sizes the box once the file is there.
   if (isProperlyAdded())
      setupObjectBox();
}

void TerrainBlock::unpackEngineSetup(BitStream* stream)
{
   {
      stream->read(&mServerCheckValue);
      mHaveServerCheck = true;
      mTile = stream->readFlag();
      char buf[256];
      stream->readString(buf);
      mTerrFileName = StringTable->insert(buf, true);
      stream->readString(buf);
      mDetailTexture = StringTable->insert(buf, true);
      stream->readString(buf);
      mBumpTexture = StringTable->insert(buf, true);
      stream->read(&mBumpScale);
      stream->read(&mBumpOffset);
      stream->read(&mZeroBumpScale);
      S32 square = 4;
      stream->read(&square);
      // The same lower limit as setSquareSize, but without marking the setup for sending or
      // refitting the box, which unpackUpdate does afterwards.
      mSquareSize = square > 0 ? square : 1;
      mSquareSizeF = (F32)mSquareSize;
   }
}

void TerrainBlock::unpackEmptySquares(BitStream* stream)
{
   if (stream->readFlag()) {
      U32 count = 0;
      stream->read(&count);
      mEmptySquareRuns.clear();
      // The count comes from the stream, so it is checked at 32 bits a run before the loop relies
      // on it.
      if (!stream->countFits(count, 32))
         return; // a damaged update: keep no runs rather than read garbage
      for (U32 i = 0; i < count; i++) {
         S32 run = 0;
         stream->read(&run);
         mEmptySquareRuns.push_back(run);
      }
      // Runs that arrive before the add are only kept; onAdd applies them after loading the file.
      // On an added block even an empty list is applied, which clears the flags.
      if (isProperlyAdded() && mFile)
         rebuildEmptyFlags();
   }
}

//------------------------------------------------------------------------------------------
// Console

ConsoleMethod(TerrainBlock, save, bool, 3, 3, "(fileName) Writes the terrain file.")
{
   if (!object->getFile()) {
      Con::errorf("TerrainBlock::save: no terrain to save");
      return false;
   }
   std::string error;
   if (!object->getFile()->save(argv[2], &error)) {
      Con::errorf("TerrainBlock::save: %s", error.c_str());
      return false;
   }
   return true;
}

ConsoleMethod(TerrainBlock, getHeight, F32, 3, 3, "(\"x y\") The terrain height at a world point; 0 outside.")
{
   Point2F p;
   dSscanf(argv[2], "%g %g", &p.x, &p.y);
   // getWorldHeight leaves h untouched when it fails, which is how a point outside gives 0.
   F32 h = 0.0f;
   object->getWorldHeight(p, &h);
   return h;
}
