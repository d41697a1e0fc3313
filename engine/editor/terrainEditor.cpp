/*
 * Edits the attached terrain's grid points through brushes, a list of named actions and undo
 * records. A mouse or script call picks a selection, runOnBrush hands it to an action, and the
 * action's changes come back through the grid setters. Those setters keep each point's earlier
 * state while an action runs and widen a pending rectangle, which gridUpdateComplete and
 * materialUpdateComplete later pass to the terrain in one go. beginAction opens a step that stays
 * open through dragging until endAction commits it, whereas processAction opens and commits in a
 * single call. Undo and redo share restore, which swaps saved records for the current ones.
 */
#include "engine/editor/terrainEditor.h"

#include <algorithm>
#include <cstdio>

#include "engine/console/console.h"
#include "engine/console/consoleTypes.h"
#include "engine/core/random.h"
#include "engine/core/stringFunctions.h"
#include "engine/editor/poolActions.h"
#include "engine/editor/terrainActions.h"
#include "engine/game/water.h"
#include "engine/sim/simBase.h"
#include "engine/terrain/terrainBlock.h"
#include "engine/terrain/zone.h"

IMPLEMENT_CONOBJECT(TerrainEditor);

TileSet TerrainEditor::smTileSets[TerrainEditor::TileSetCount];

namespace {

const S32 kBlock = S32(TerrainFile::BlockSize);

// Tests against the full block, not the map size, so the extra row and column just past a smaller
// map still count as valid and can be written by the mirroring in setGridInfo.
bool insideBlock(const Point2I& pos)
{
   return pos.x >= 0 && pos.y >= 0 && pos.x < kBlock && pos.y < kBlock;
}

// Unique for points inside the block, where y stays below 65536: (1, 2) gives 65538 and (2, 1)
// gives 131073.
S32 pointKey(const Point2I& pos)
{
   return pos.x * 65536 + pos.y;
}

// The first point sets both corners, so whatever lo and hi held before does not matter. Clearing
// the flag is therefore enough to start a new rectangle.
void growRect(bool& have, Point2I& lo, Point2I& hi, const Point2I& pos)
{
   if (!have) {
      lo = hi = pos;
      have = true;
      return;
   }
   lo.x = std::min(lo.x, pos.x);
   lo.y = std::min(lo.y, pos.y);
   hi.x = std::max(hi.x, pos.x);
   hi.y = std::max(hi.y, pos.y);
}

} // namespace

// Pads both numbers with zeros to three digits, so square (5, 12) is "cliff005012". Objects are
// looked up by this exact text, as getGridInfo does with the water names, so changing the format
// breaks the link to objects already named.
std::string cliffObjectName(S32 x, S32 y)
{
   char name[32];
   std::snprintf(name, sizeof(name), "cliff%.3d%.3d", x, y);
   return name;
}

std::string waterObjectName(S32 x, S32 y)
{
   char name[32];
   std::snprintf(name, sizeof(name), "water%.3d%.3d", x, y);
   return name;
}

//--- Selection

S32 Selection::find(const Point2I& pos) const
{
   const auto it = mIndex.find(key(pos));
   return it == mIndex.end() ? -1 : S32(it->second);
}

void Selection::add(const GridInfo& info)
{
   if (contains(info.gridPos))
      return;
   // The index is taken before the push, when the size equals the position the new record will
   // get.
   mIndex[key(info.gridPos)] = U32(mPoints.size());
   mPoints.push_back(info);
}

bool Selection::remove(const Point2I& pos)
{
   const S32 at = find(pos);
   if (at < 0)
      return false;
   // Erasing moves the later records down by one, which makes their stored positions stale, so the
   // whole index is rebuilt. This costs time in proportion to the selection and shifts the
   // positions a caller may be looping over.
   mPoints.erase(mPoints.begin() + at);
   reindex();
   return true;
}

bool Selection::update(const GridInfo& info)
{
   const S32 at = find(info.gridPos);
   if (at < 0)
      return false;
   // The record was found by its own gridPos, so the key stays the same and the index needs no
   // change.
   mPoints[U32(at)] = info;
   return true;
}

void Selection::reset()
{
   mPoints.clear();
   mIndex.clear();
}

void Selection::reindex()
{
   mIndex.clear();
   for (U32 i = 0; i < mPoints.size(); i++)
      mIndex[key(mPoints[i].gridPos)] = i;
}

//--- TerrainEditor

TerrainEditor::TerrainEditor()
{
   // Starts each group with 100 in the first slot and 0 in the others. This keeps the sum of 100
   // that pickDetailTileSet counts on, and makes it return 0 until other values arrive.
   for (auto& group : mDetailProbabilities) {
      group[0] = 100;
      for (U32 i = 1; i < TerrainFile::DetailProbabilities; i++)
         group[i] = 0;
   }
   // The order of these two calls fixes the indices that getActionName takes, and the first engine
   // action becomes the current one. The list must not be empty here, because front is called on
   // it.
   addEngineActions(this, mActions);
   addGameActions(this, mActions);
   mCurrentAction = mActions.front().get();
}

TerrainEditor::~TerrainEditor()
{
   endWaterDrags();
}

void TerrainEditor::initPersistFields()
{
   Parent::initPersistFields();
   addField("isDirty", TypeBool, Offset(mIsDirty, TerrainEditor));
   addField("isMissionDirty", TypeBool, Offset(mIsMissionDirty, TerrainEditor));
   addField("renderBorder", TypeBool, Offset(mRenderBorder, TerrainEditor));
   addField("borderHeight", TypeF32, Offset(mBorderHeight, TerrainEditor));
   addField("setHeightVal", TypeF32, Offset(mSetHeightVal, TerrainEditor));
   addField("scaleVal", TypeF32, Offset(mScaleVal, TerrainEditor));
   addField("adjustHeightVal", TypeF32, Offset(mAdjustHeightVal, TerrainEditor));
   addField("smoothFactor", TypeF32, Offset(mSmoothFactor, TerrainEditor));
   addField("materialGroup", TypeS32, Offset(mMaterialGroup, TerrainEditor));
   addField("paintMaterial", TypeS32, Offset(mPaintMaterial, TerrainEditor));
}

// Passing null detaches. The zone list and the active zone id are dropped first, since both refer
// to the terrain that was attached before. With a file present, its detail probabilities replace
// the editor's table without a check of their sums.
void TerrainEditor::attachTerrain(TerrainBlock* block)
{
   mTerrain = block;
   mZoneList = nullptr;
   mActiveZoneId = -1;
   TerrainFile* file = getFile();
   if (!file)
      return;
   mZoneList = hw2terr::GetZoneList(file);
   std::copy(&file->detailProbabilities[0][0],
             &file->detailProbabilities[0][0] + TerrainFile::DetailGroups * TerrainFile::DetailProbabilities,
             &mDetailProbabilities[0][0]);
}

TerrainFile* TerrainEditor::getFile() const
{
   return mTerrain ? mTerrain->getFile() : nullptr;
}

// Without a terrain this reports the full block size, which also turns off the edge mirroring in
// the setters.
S32 TerrainEditor::getMapSizeX() const
{
   return mTerrain ? mTerrain->mMapSizeX : kBlock;
}

S32 TerrainEditor::getMapSizeY() const
{
   return mTerrain ? mTerrain->mMapSizeY : kBlock;
}

// Works out to 0.625 of the square size: squares of 8 give a step of 5. Without a terrain the
// square size counts as 1.
F32 TerrainEditor::getCliffStep() const
{
   const S32 squareSize = mTerrain ? mTerrain->getSquareSize() : 1;
   return F32(squareSize) * 0.25f * 2.5f;
}

// Returns false and leaves info untouched without a file or outside the block. Otherwise the
// record is reset first, so weight, startHeight, primarySelect and materialChanged come back at
// their defaults rather than carrying over from an earlier use.
bool TerrainEditor::getGridInfo(const Point2I& pos, GridInfo& info) const
{
   TerrainFile* file = getFile();
   if (!file || !insideBlock(pos))
      return false;
   const U32 i = TerrainFile::index(pos.x, pos.y);
   info = GridInfo();
   info.gridPos = pos;
   info.material = file->materials[i];
   info.height = file->getHeight(pos.x, pos.y);
   info.materialGroup = file->baseMaterials[i];
   // A slot without an alpha map reads as 0.
   for (U32 slot = 0; slot < TerrainFile::MaterialCount; slot++)
      info.materialAlpha[slot] = file->alphaMaps[slot] ? file->alphaMaps[slot][i] : 0;
   info.cliff = file->squares[i].cliffWord;
   info.detailSet = file->squares[i].detailSet;
   info.zones.assign(file->squares[i].zones.begin(), file->squares[i].zones.end());
   // Water is not stored in the terrain file's squares; it is found through the object named after
   // the square, and counts as 0 unless that object is marked.
   const TSWater* water = Sim::findObject<TSWater>(waterObjectName(pos.x, pos.y).c_str());
   info.water = water && water->mark ? water->getWaterKind() : 0;
   return true;
}

// Keeps the state a point had before its first change in the running action. Later calls for the
// same point return early, so a point crossed many times in one drag still goes back to how it was
// at the press. Outside an action nothing is recorded, which lets restore write through the same
// path without creating new undo entries.
void TerrainEditor::saveUndoPoint(const Point2I& pos)
{
   if (!mInAction)
      return;
   const S32 k = pointKey(pos);
   if (mBefore.count(k))
      return;
   GridInfo before;
   if (!getGridInfo(pos, before))
      return;
   mBefore.emplace(k, before);
   mBeforeOrder.push_back(pos);
}

void TerrainEditor::noteChanged(const Point2I& pos)
{
   growRect(mHaveGridChange, mGridMin, mGridMax, pos);
   mIsDirty = true;
}

void TerrainEditor::noteMaterialChanged(const Point2I& pos)
{
   growRect(mHaveMaterialChange, mMatMin, mMatMax, pos);
}

// Writes one point with no mirroring. The zones and water in the record are not written, so code
// that changes zone membership has to update the square and the zone list itself, as restore does.
void TerrainEditor::writeGridInfo(const GridInfo& info)
{
   TerrainFile* file = getFile();
   if (!file || !insideBlock(info.gridPos))
      return;
   // Must come before the first write, or the undo record would hold the new values.
   saveUndoPoint(info.gridPos);
   const U32 i = TerrainFile::index(info.gridPos.x, info.gridPos.y);
   file->setHeight(info.gridPos.x, info.gridPos.y, info.height);
   file->materials[i] = info.material;
   file->baseMaterials[i] = info.materialGroup & 0x7;
   file->squares[i].detailSet = info.detailSet;
   file->squares[i].cliffWord = info.cliff;
   // Alpha values are written only when the record is flagged, so an action that changes
   // materialAlpha has to set materialChanged as well. The material index and group above are
   // written either way.
   if (info.materialChanged) {
      for (U32 slot = 0; slot < TerrainFile::MaterialCount; slot++) {
         if (U8* alpha = file->getAlphaMap(slot))
            alpha[i] = info.materialAlpha[slot];
      }
      noteMaterialChanged(info.gridPos);
   }
   noteChanged(info.gridPos);
}

void TerrainEditor::setGridInfo(const GridInfo& info)
{
   writeGridInfo(info);
   const S32 sizeX = getMapSizeX();
   const S32 sizeY = getMapSizeY();
   // The vertex row and column beyond a smaller map repeat the last ones.
   const bool mirrorX = info.gridPos.x + 1 == sizeX && sizeX != kBlock;
   // On a map 100 wide inside a larger block, a write at x = 99 is repeated at x = 100. When both
   // edges meet, the corner point beyond them is written too. A map that fills the block has no
   // such extra row or column.
   const bool mirrorY = info.gridPos.y + 1 == sizeY && sizeY != kBlock;
   GridInfo copy = info;
   if (mirrorX) {
      copy.gridPos = Point2I(info.gridPos.x + 1, info.gridPos.y);
      writeGridInfo(copy);
   }
   if (mirrorY) {
      copy.gridPos = Point2I(info.gridPos.x, info.gridPos.y + 1);
      writeGridInfo(copy);
      if (mirrorX) {
         copy.gridPos = Point2I(info.gridPos.x + 1, info.gridPos.y + 1);
         writeGridInfo(copy);
      }
   }
}

void TerrainEditor::writeHeight(const Point2I& pos, F32 height)
{
   TerrainFile* file = getFile();
   if (!file || !insideBlock(pos))
      return;
   saveUndoPoint(pos);
   file->setHeight(pos.x, pos.y, height);
   noteChanged(pos);
}

void TerrainEditor::setGridInfoHeight(const GridInfo& info)
{
   writeHeight(info.gridPos, info.height);
   if (info.gridPos.x + 1 == getMapSizeX() && getMapSizeX() != kBlock)
      writeHeight(Point2I(info.gridPos.x + 1, info.gridPos.y), info.height);
   if (info.gridPos.y + 1 == getMapSizeY() && getMapSizeY() != kBlock)
      writeHeight(Point2I(info.gridPos.x, info.gridPos.y + 1), info.height);
}

// Writes just the one point, without the edge mirroring that setGridInfoHeight does.
void TerrainEditor::setGridHeight(const Point2I& pos, F32 height)
{
   writeHeight(pos, height);
}

// Sends the rectangle covering the changes since the last call, then forgets it. Writes alone do
// not call updateGrid, so a series of them has to end with this call.
void TerrainEditor::gridUpdateComplete()
{
   if (mTerrain && mHaveGridChange)
      mTerrain->updateGrid(mGridMin, mGridMax);
   mHaveGridChange = false;
}

void TerrainEditor::materialUpdateComplete()
{
   if (mTerrain && mHaveMaterialChange)
      mTerrain->updateGridMaterials(mMatMin, mMatMax);
   mHaveMaterialChange = false;
}

// An unknown name keeps the current shape, but the brush is still rebuilt from the terrain.
void TerrainEditor::setBrushType(const char* type)
{
   if (!dStricmp(type, "box"))
      mBrush.mType = Brush::Box;
   else if (!dStricmp(type, "ellipse"))
      mBrush.mType = Brush::Ellipse;
   else if (!dStricmp(type, "selection"))
      mBrush.mType = Brush::SelectionType;
   buildBrushSelection();
}

void TerrainEditor::setBrushSize(S32 w, S32 h)
{
   mBrush.mSize.x = std::clamp(w, 1, 40);
   mBrush.mSize.y = std::clamp(h, 1, 40);
   buildBrushSelection();
}

void TerrainEditor::setBrushPos(const Point2I& pos)
{
   mBrush.mPos = pos;
   buildBrushSelection();
}

// Reads the brush's points afresh from the terrain, so heights changed since the last build are
// picked up. Points outside the block are left out, and a brush at the edge therefore holds fewer
// points than its size suggests.
void TerrainEditor::buildBrushSelection()
{
   mBrush.reset();
   if (mBrush.mType == Brush::SelectionType) {
      // Only the positions are taken from the selection; weights and start heights set there do
      // not carry over into the brush.
      for (U32 i = 0; i < mDefaultSel.size(); i++) {
         GridInfo info;
         if (getGridInfo(mDefaultSel[i].gridPos, info))
            mBrush.add(info);
      }
      return;
   }
   const S32 w = mBrush.mSize.x, h = mBrush.mSize.y;
   // An even size reaches one point further on the high side: width 4 at x = 10 covers 9 to 12.
   // The primary point below uses the same (w - 1) / 2, so it lands on mPos itself.
   const Point2I lo(mBrush.mPos.x - (w - 1) / 2, mBrush.mPos.y - (h - 1) / 2);
   const F32 rx = F32(w) * 0.5f, ry = F32(h) * 0.5f;
   for (S32 y = 0; y < h; y++) {
      for (S32 x = 0; x < w; x++) {
         if (mBrush.mType == Brush::Ellipse) {
            // Tests the centre of each cell against the ellipse. In a 4 x 4 brush a corner gives
            // 0.75 squared twice, 1.125, and is dropped; in a 3 x 3 brush it gives about 0.89 and
            // stays, so that ellipse is a full square.
            const F32 dx = (F32(x) + 0.5f - rx) / rx, dy = (F32(y) + 0.5f - ry) / ry;
            if (dx * dx + dy * dy > 1.0f)
               continue;
         }
         GridInfo info;
         if (getGridInfo(Point2I(lo.x + x, lo.y + y), info)) {
            info.startHeight = info.height;
            info.primarySelect = x == (w - 1) / 2 && y == (h - 1) / 2;
            mBrush.add(info);
         }
      }
   }
}

TerrainAction* TerrainEditor::lookupAction(const char* name) const
{
   for (const auto& action : mActions) {
      if (!dStricmp(action->getName(), name))
         return action.get();
   }
   return nullptr;
}

bool TerrainEditor::setAction(const char* name)
{
   TerrainAction* action = lookupAction(name);
   if (!action)
      return false;
   mCurrentAction = action;
   return true;
}

const char* TerrainEditor::getActionName(U32 index) const
{
   return index < mActions.size() ? mActions[index]->getName() : "";
}

// Picks the selection by the action's useMouseBrush: the brush, or else the default selection.
// With rebuild false the brush keeps the records it had, including the startHeight taken at the
// last build. selChanged is true for all types except End.
void TerrainEditor::runOnBrush(TerrainAction* action, TerrainAction::Type type, const Gui3DMouseEvent& event,
                               bool rebuild)
{
   if (action->useMouseBrush()) {
      if (rebuild)
         buildBrushSelection();
      action->process(&mBrush, event, type != TerrainAction::End, type);
   } else {
      action->process(&mDefaultSel, event, type != TerrainAction::End, type);
   }
}

void TerrainEditor::processAction(TerrainAction* action)
{
   if (!action)
      action = mCurrentAction;
   if (!action || !mTerrain)
      return;
   mInAction = true;
   runOnBrush(action, TerrainAction::Process, mLastEvent);
   commitUndo();
}

// Leaves mInAction set and commits nothing, so the press, the drags and the release end up as one
// undo step when endAction runs.
void TerrainEditor::beginAction()
{
   if (!mCurrentAction || !mTerrain)
      return;
   mInAction = true;
   runOnBrush(mCurrentAction, TerrainAction::Begin, mLastEvent);
   // The press is the first tick of the held mouse.
   runOnBrush(mCurrentAction, TerrainAction::Update, mLastEvent);
}

void TerrainEditor::endAction()
{
   if (!mCurrentAction || !mTerrain)
      return;
   mInAction = true;
   runOnBrush(mCurrentAction, TerrainAction::End, mLastEvent);
   commitUndo();
}

// Matches by name, so renaming either action would quietly stop it from following the mouse.
bool TerrainEditor::followsMouse(TerrainAction* action) const
{
   return action &&
          (!dStrcmp(action->getName(), "adjustHeight") || !dStrcmp(action->getName(), "brushAdjustHeight"));
}

bool TerrainEditor::gridPointAt(const Gui3DMouseEvent& event, Point2I* grid) const
{
   Point3F hit;
   if (!castTerrainRay(mTerrain, event, &hit))
      return false;
   // The nearest grid point: half a square on, then rounded down.
   const F32 half = mTerrain->getSquareSizeF() * 0.5f;
   return mTerrain->worldToGrid(Point3F(hit.x + half, hit.y + half, hit.z), grid);
}

void TerrainEditor::gridToWorld(const Point2I& grid, Point3F* world) const
{
   if (!mTerrain) {
      world->set(F32(grid.x), F32(grid.y), 0.0f);
      return;
   }
   mTerrain->gridToWorld(grid, world);
}

// Rebuilds the brush only when the cursor reaches another grid point, not on every mouse event.
void TerrainEditor::on3DMouseMove(const Gui3DMouseEvent& event)
{
   Point2I grid;
   if (gridPointAt(event, &grid) && grid != mBrush.mPos)
      setBrushPos(grid);
}

void TerrainEditor::on3DMouseDown(const Gui3DMouseEvent& event)
{
   Point2I grid;
   if (!mTerrain || !mCurrentAction || !gridPointAt(event, &grid))
      return;
   // Set directly rather than through setBrushPos, because beginAction rebuilds the brush for
   // actions that use it.
   mBrush.mPos = grid;
   mMouseDown = true;
   mMouseDownY = event.mousePoint.y;
   mMouseHeightOffset = 0.0f;
   // Has to be set before beginAction: with the offset at 0, getAdjustHeight then reports 0 for
   // the press instead of the adjustHeightVal field.
   mFollowingMouse = followsMouse(mCurrentAction);
   beginAction();
}

void TerrainEditor::on3DMouseDragged(const Gui3DMouseEvent& event)
{
   if (!mMouseDown)
      return;
   mInAction = true;
   // The offset is the total since the press, not the step since the last event. With a press at y
   // = 300, the mouse now at 250 and a scale of 0.1, it is 5. The brush is not rebuilt, so its
   // records keep the start heights from the press.
   if (mFollowingMouse) {
      // The selection stays where the press was; its height follows the mouse up and down.
      mMouseHeightOffset = F32(mMouseDownY - event.mousePoint.y) * mMouseHeightScale;
      runOnBrush(mCurrentAction, TerrainAction::Update, event, false);
      return;
   }
   Point2I grid;
   // Movement within the same grid point does not run the action again.
   if (!gridPointAt(event, &grid) || grid == mBrush.mPos)
      return;
   mBrush.mPos = grid;
   runOnBrush(mCurrentAction, TerrainAction::Update, event);
}

void TerrainEditor::on3DMouseUp(const Gui3DMouseEvent& event)
{
   if (!mMouseDown)
      return;
   mMouseDown = false;
   mLastEvent = event;
   // Runs before the follow flag and offset are cleared, so the End call still sees the final
   // dragged height through getAdjustHeight.
   endAction();
   mFollowingMouse = false;
   mMouseHeightOffset = 0.0f;
}

void TerrainEditor::resetSelWeights(bool clear)
{
   for (U32 i = 0; i < mDefaultSel.size(); i++) {
      mDefaultSel[i].weight = clear ? 0.0f : 1.0f;
      mDefaultSel[i].primarySelect = false;
   }
}

void TerrainEditor::commitUndo()
{
   mInAction = false;
   // An action that changed nothing adds no undo step and leaves the redo list alone.
   if (mBeforeOrder.empty())
      return;
   UndoRecord record;
   record.reserve(mBeforeOrder.size());
   for (const Point2I& pos : mBeforeOrder)
      record.push_back(mBefore[pointKey(pos)]);
   mBefore.clear();
   mBeforeOrder.clear();
   mUndoList.push_back(std::move(record));
   // Redo records describe states that followed the old history, so a new change makes them
   // invalid.
   mRedoList.clear();
}

// Records each point's present state in opposite just before overwriting it, which is what lets
// undo and redo use the same routine in both directions.
void TerrainEditor::restore(const UndoRecord& record, UndoRecord* opposite)
{
   TerrainFile* file = getFile();
   if (!file)
      return;
   opposite->clear();
   // Collected now and rebuilt after the loop, because cliff shapes depend on the levels at
   // several corners and later records may still change a neighbour.
   std::vector<Point2I> cliffsChanged;
   for (const GridInfo& saved : record) {
      GridInfo now;
      if (!getGridInfo(saved.gridPos, now))
         continue;
      opposite->push_back(now);
      if (now.cliff != saved.cliff)
         cliffsChanged.push_back(saved.gridPos);
      GridInfo write = saved;
      // Saved records come from getGridInfo, which leaves this flag false; without setting it the
      // alpha values would not be restored.
      write.materialChanged = true;
      writeGridInfo(write);
      // Zone membership is part of the point: bring the zones' square lists in line.
      if (mZoneList && now.zones != saved.zones) {
         for (const S32 id : now.zones) {
            if (TerrainZone* zone = mZoneList->FindById(id))
               zone->RemoveSquare(saved.gridPos.x, saved.gridPos.y);
         }
         for (const S32 id : saved.zones) {
            if (TerrainZone* zone = mZoneList->FindById(id))
               zone->AddSquare(saved.gridPos.x, saved.gridPos.y);
         }
      }
      // Rewrites the square's own list last, so it ends with exactly the saved ids in their saved
      // order, whether or not there is a zone list.
      auto& zones = file->squares[TerrainFile::index(saved.gridPos.x, saved.gridPos.y)].zones;
      zones.clear();
      for (const S32 id : saved.zones)
         zones.push_back(id);
   }
   // The cliff shapes stand for the levels: bring them back in line with the restored ones.
   RaiseCliffAction shapes(this);
   for (const Point2I& pos : cliffsChanged)
      shapes.rebuildCliffShapes(pos);
   gridUpdateComplete();
   materialUpdateComplete();
}

void TerrainEditor::undo()
{
   if (mUndoList.empty())
      return;
   UndoRecord record = std::move(mUndoList.back());
   mUndoList.pop_back();
   UndoRecord redoRecord;
   restore(record, &redoRecord);
   mRedoList.push_back(std::move(redoRecord));
}

void TerrainEditor::redo()
{
   if (mRedoList.empty())
      return;
   UndoRecord record = std::move(mRedoList.back());
   mRedoList.pop_back();
   UndoRecord undoRecord;
   restore(record, &undoRecord);
   mUndoList.push_back(std::move(undoRecord));
}

// Looks the zone up by id on each call instead of keeping a pointer that could outlive the zone.
TerrainZone* TerrainEditor::getActiveZone() const
{
   return mZoneList && mActiveZoneId >= 0 ? mZoneList->FindById(mActiveZoneId) : nullptr;
}

U8 TerrainEditor::pickDetailTileSet(U32 materialGroup) const
{
   const U8* p = mDetailProbabilities[materialGroup & 7];
   // Draws 1 to 100 and returns the first slot whose running sum reaches it. With chances starting
   // 70, 20, 10, a draw of 75 passes 70 and stops at 90, giving slot 1. Starting at 1 means a slot
   // with chance 0 is never chosen by the loop.
   const S32 r = S32(gRandGen.randI() % 100) + 1;
   S32 sum = 0;
   for (U32 i = 0; i < TerrainFile::DetailProbabilities; i++) {
      sum += p[i];
      if (sum >= r)
         return U8(i);
   }
   // Reached only when the group's chances add up to less than the draw, which a table copied from
   // a terrain file may do.
   return 4;
}

bool TerrainEditor::setDetailProbabilities(U32 group, const S32 values[TerrainFile::DetailProbabilities])
{
   if (group >= TerrainFile::DetailGroups) {
      Con::errorf("Incorrect materialGroup. Can not be greater or equal than %d",
                  S32(TerrainFile::DetailGroups));
      return false;
   }
   S32 sum = 0;
   bool valid = true;
   for (U32 i = 0; i < TerrainFile::DetailProbabilities; i++) {
      valid = valid && values[i] >= 0 && values[i] <= 100;
      sum += values[i];
   }
   // Both tests are needed: 50, 30, 30 has valid entries but sums to 110 and is refused. The range
   // check also ensures that accepted values fit in a U8. A refused set leaves the editor's table
   // as it was.
   valid = valid && sum == 100;
   if (valid) {
      for (U32 i = 0; i < TerrainFile::DetailProbabilities; i++)
         mDetailProbabilities[group][i] = U8(values[i]);
   } else {
      Con::errorf("Probability must be an integer from 0 to 100 and their sum must be equal to 100");
   }
   if (TerrainFile* file = getFile())
      std::copy(&mDetailProbabilities[0][0],
                &mDetailProbabilities[0][0] + TerrainFile::DetailGroups * TerrainFile::DetailProbabilities,
                &file->detailProbabilities[0][0]);
   return valid;
}
