#pragma once
// The terrain editor: brushes and selections of grid points, the list of terrain actions run
// on them, undo and redo per action, and the game's zone list, detail probabilities and tile
// sets. Every action works on GridInfo records read from and written back to the attached
// terrain, so the whole editing path runs headless from setBrushPos and processAction.

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/mPoint.h"
#include "engine/core/types.h"
#include "engine/gui/editTSCtrl.h"
#include "engine/terrain/terrainFile.h"

class TerrainBlock;
class TerrainZoneList;
struct TerrainZone;

// One grid point as the actions see it.
struct GridInfo
{
   U16 cliff = 0; // level in bits 0-3, ramp mark in bits 4-7
   S32 water = 0; // kind of the marked water of the square at this corner
   S32 reserved = 0;
   Point2I gridPos{0, 0};
   TerrainFile::Material material;
   U8 materialAlpha[TerrainFile::MaterialCount] = {};
   F32 height = 0.0f;
   U8 materialGroup = 0;
   U8 detailSet = 0;
   F32 weight = 1.0f;
   F32 startHeight = 0.0f;
   bool primarySelect = true;
   bool materialChanged = false;
   S32 next = -1;
   S32 prev = -1;
   std::vector<S32> zones; // zone ids, each at most once, in the order added
};

// Grid points keyed by position, in the order they were added.
class Selection
{
public:
   // Ignores a point already present.
   void add(const GridInfo& info);
   bool remove(const Point2I& pos);
   // Replaces the record of a point that is present; false otherwise.
   bool update(const GridInfo& info);
   void reset();
   bool contains(const Point2I& pos) const { return find(pos) >= 0; }
   S32 find(const Point2I& pos) const;
   U32 size() const { return U32(mPoints.size()); }
   GridInfo& operator[](U32 i) { return mPoints[i]; }
   const GridInfo& operator[](U32 i) const { return mPoints[i]; }

private:
   static S32 key(const Point2I& pos) { return pos.x * 65536 + pos.y; }
   void reindex();
   std::vector<GridInfo> mPoints;
   std::unordered_map<S32, U32> mIndex;
};

class Brush : public Selection
{
public:
   enum Type
   {
      Box,
      Ellipse,
      SelectionType,
   };
   Point2I mPos{0, 0};
   Point2I mSize{1, 1};
   Type mType = Box;
};

class TerrainEditor;

class TerrainAction
{
public:
   enum Type
   {
      Begin = 0,
      Update = 1,
      End = 2,
      Process = 3,
   };
   explicit TerrainAction(TerrainEditor* editor) : mTerrainEditor(editor) {}
   virtual ~TerrainAction() = default;
   virtual const char* getName() = 0;
   virtual void process(Selection* sel, const Gui3DMouseEvent& event, bool selChanged, Type type) = 0;
   virtual bool useMouseBrush() { return true; }

protected:
   TerrainEditor* mTerrainEditor;
};

struct TileSet
{
   std::string name;
   S32 prop = 0;
   F32 weight = 0.0f;
};

class TerrainEditor : public EditTSCtrl
{
public:
   typedef EditTSCtrl Parent;
   enum : U32
   {
      TileSetCount = 8,
   };

   TerrainEditor();
   ~TerrainEditor() override;
   DECLARE_CONOBJECT(TerrainEditor);
   static void initPersistFields();

   //--- the terrain
   void attachTerrain(TerrainBlock* block);
   TerrainBlock* getTerrain() const { return mTerrain; }
   TerrainFile* getFile() const;
   S32 getMapSizeX() const;
   S32 getMapSizeY() const;
   // The height of one cliff level.
   F32 getCliffStep() const;

   //--- grid access
   bool getGridInfo(const Point2I& pos, GridInfo& info) const;
   void setGridInfo(const GridInfo& info);
   void setGridInfoHeight(const GridInfo& info);
   void setGridHeight(const Point2I& pos, F32 height);
   // Keeps the point's record for undo before an action changes it outside setGridInfo.
   void saveUndoPoint(const Point2I& pos);
   void gridUpdateComplete();
   void materialUpdateComplete();
   S32 getPaintMaterial() const { return mPaintMaterial; }
   void setPaintMaterial(S32 index) { mPaintMaterial = index; }

   //--- brush and actions
   void setBrushType(const char* type);
   void setBrushSize(S32 w, S32 h);
   void setBrushPos(const Point2I& pos);
   Brush& getBrush() { return mBrush; }
   Selection& getCurrentSel() { return mDefaultSel; }
   bool setAction(const char* name);
   TerrainAction* lookupAction(const char* name) const;
   TerrainAction* getCurrentAction() const { return mCurrentAction; }
   U32 getNumActions() const { return U32(mActions.size()); }
   const char* getActionName(U32 index) const;
   // Runs an action as a script asks it to (type Process); null: the current one.
   void processAction(TerrainAction* action);
   // What a mouse click and release do at the brush position: begin and update, then end.
   void beginAction();
   void endAction();
   // The height the adjusting tools add: the field, or while such a tool is dragged, what
   // the mouse's vertical movement asks for.
   F32 getAdjustHeight() const { return mFollowingMouse ? mMouseHeightOffset : mAdjustHeightVal; }

   //--- the mouse: the brush follows the terrain point under the cursor, a press begins the
   // current action there, a drag updates it and the release ends it
   void on3DMouseMove(const Gui3DMouseEvent& event) override;
   void on3DMouseDown(const Gui3DMouseEvent& event) override;
   void on3DMouseDragged(const Gui3DMouseEvent& event) override;
   void on3DMouseUp(const Gui3DMouseEvent& event) override;
   // The grid point nearest to where the event's ray meets the attached terrain.
   bool gridPointAt(const Gui3DMouseEvent& event, Point2I* grid) const;
   bool isMouseDown() const { return mMouseDown; }
   // A grid point's world position on the terrain surface.
   void gridToWorld(const Point2I& grid, Point3F* world) const;

   //--- drawing over the world: selection, brush, zones, border
   void renderScene(const RectI& updateRect) override;
   void resetSelWeights(bool clear);
   void clearSelection() { mDefaultSel.reset(); }

   //--- undo
   void undo();
   void redo();
   U32 getUndoCount() const { return U32(mUndoList.size()); }
   U32 getRedoCount() const { return U32(mRedoList.size()); }

   //--- zones
   TerrainZoneList* getZoneList() const { return mZoneList; }
   TerrainZone* getActiveZone() const;
   void setActiveZoneId(S32 id) { mActiveZoneId = id; }
   void clearActiveZone() { mActiveZoneId = -1; }

   //--- detail tile sets
   U8 pickDetailTileSet(U32 materialGroup) const;
   bool setDetailProbabilities(U32 group, const S32 values[TerrainFile::DetailProbabilities]);
   const U8* getDetailProbabilities(U32 group) const { return mDetailProbabilities[group & 7]; }
   static TileSet smTileSets[TileSetCount];

   bool mIsDirty = false;
   bool mIsMissionDirty = false;
   bool mRenderBorder = true;
   F32 mBorderHeight = 10.0f;
   F32 mSetHeightVal = 100.0f;
   F32 mScaleVal = 1.0f;
   F32 mAdjustHeightVal = 1.0f;
   // Metres the adjusting tools move per pixel of vertical mouse movement.
   F32 mMouseHeightScale = 0.1f;
   F32 mSmoothFactor = 0.1f;
   S32 mMaterialGroup = 0;

private:
   typedef std::vector<GridInfo> UndoRecord;
   void writeGridInfo(const GridInfo& info);
   void writeHeight(const Point2I& pos, F32 height);
   void noteChanged(const Point2I& pos);
   void noteMaterialChanged(const Point2I& pos);
   void commitUndo();
   void restore(const UndoRecord& record, UndoRecord* opposite);
   void buildBrushSelection();
   void runOnBrush(TerrainAction* action, TerrainAction::Type type, const Gui3DMouseEvent& event,
                   bool rebuild = true);
   // The tools whose height follows the mouse's vertical movement while dragged.
   bool followsMouse(TerrainAction* action) const;
   void renderPoints(const Selection& sel, const ColorF& colour) const;
   void renderBorder() const;

   TerrainBlock* mTerrain = nullptr;
   TerrainZoneList* mZoneList = nullptr;
   S32 mActiveZoneId = -1;
   U8 mDetailProbabilities[TerrainFile::DetailGroups][TerrainFile::DetailProbabilities];
   S32 mPaintMaterial = 0;
   Brush mBrush;
   Selection mDefaultSel;
   std::vector<std::unique_ptr<TerrainAction>> mActions;
   TerrainAction* mCurrentAction = nullptr;
   bool mInAction = false;
   bool mMouseDown = false;
   bool mFollowingMouse = false;
   F32 mMouseHeightOffset = 0.0f;
   S32 mMouseDownY = 0;
   std::unordered_map<S32, GridInfo> mBefore; // first record of each point the action wrote
   std::vector<Point2I> mBeforeOrder;
   std::vector<UndoRecord> mUndoList;
   std::vector<UndoRecord> mRedoList;
   bool mHaveGridChange = false;
   Point2I mGridMin{0, 0}, mGridMax{0, 0};
   bool mHaveMaterialChange = false;
   Point2I mMatMin{0, 0}, mMatMax{0, 0};
};

// The name of the cliff and water objects of a square.
std::string cliffObjectName(S32 x, S32 y);
std::string waterObjectName(S32 x, S32 y);
