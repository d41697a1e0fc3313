#pragma once
// TerrainBlock: the map's heightfield as a scene object: 256 x 256 squares of squareSize metres
// from the block's position (its origin; the game places it), over a shared TerrainFile.
//
// Local coordinates are world coordinates less the position (the block never turns or
// scales). Each square is cut into two triangles along the diagonal from its low corner
// (x, y) to (x + 1, y + 1); heights between grid points follow those triangles. Squares
// flagged empty are holes: ray casts pass through them.
//
// The "emptySquares" field lists holes as runs: each value holds the first square's index
// (x + 256 y) in its low 16 bits and the number of further squares along x in its high 16.

#include <memory>

#include "engine/core/mColor.h"
#include "engine/core/mPoint.h"
#include "engine/core/mRect.h"
#include "engine/core/tVector.h"
#include "engine/scene/sceneObject.h"
#include "engine/terrain/terrainFile.h"

class BitStream;
class TerrainBlockExtension;
class TerrainRender;

class TerrainBlock : public SceneObject
{
public:
   typedef SceneObject Parent;


   enum TerrainMasks : U32
   {
      SetupMask = 1u << 2, // file, check value, textures, bump values, square size
      EmptySquaresMask = 1u << 3,
   };

   TerrainBlock();
   ~TerrainBlock() override;
   DECLARE_CONOBJECT(TerrainBlock);
   static void initPersistFields();

   bool onAdd() override;
   void onRemove() override;
   void inspectPostApply() override;
   U32 packUpdate(NetConnection* conn, U32 mask, BitStream* stream) override;
   void unpackUpdate(NetConnection* conn, BitStream* stream) override;

   //--- data
   // Uses this data instead of loading "terrainFile" (before registration; tests and tools).
   void attachFile(std::shared_ptr<TerrainFile> file);
   TerrainFile* getFile() const { return mFile.get(); }
   const std::shared_ptr<TerrainFile>& getFilePtr() const { return mFile; }
   const char* getTerrainFileName() const { return mTerrFileName ? mTerrFileName : ""; }
   void setTerrainFileName(const char* name);

   S32 getSquareSize() const { return mSquareSize; }
   F32 getSquareSizeF() const { return mSquareSizeF; }
   void setSquareSize(S32 size);
   // The block's world rectangle in x and y: position .. position + 256 squares.
   RectF getWorldRect() const;

   //--- heights, in local coordinates
   // False outside 0 <= x, y <= 256 * squareSize (or without data).
   bool getHeight(const Point2F& local, F32* height) const;
   // The up-facing unit normal of the triangle under the point; false outside.
   bool getNormal(const Point2F& local, Point3F* normal) const;
   // World-space forms.
   bool getWorldHeight(const Point2F& world, F32* height) const;

   //--- grid conversion: a world point's grid point (rounded down), and a grid point's world corner
   bool worldToGrid(const Point3F& world, Point2I* grid) const;
   void gridToWorld(const Point2I& grid, Point3F* world) const;

   //--- editing
   void setHeight(const Point2I& grid, F32 metres);
   U8 getMaterialFlags(const Point2I& grid) const;
   void setMaterialFlags(const Point2I& grid, U8 flags);
   // The holes from the "emptySquares" list into the squares' empty flags.
   void rebuildEmptyFlags();
   // The "emptySquares" list from the squares' empty flags (after editing).
   void updateEmptySquares();
   const Vector<S32>& getEmptySquareRuns() const { return mEmptySquareRuns; }
   // Rebuilds the height ranges after height edits of grid points min..max.
   void updateGrid(const Point2I& minPt, const Point2I& maxPt);
   // The blended materials of a rectangle changed (nothing to rebuild until terrain drawing).
   void updateGridMaterials(const Point2I& minPt, const Point2I& maxPt);
   // A grid point's base material and the square's detail set changed.
   void notifyPointChanged(const Point2I& grid, U8 baseMaterial, U8 detailSet);
   U32 getMaterialUpdateCount() const { return mMaterialUpdates; }
   // What the block keeps for drawing (made at the first draw; null before).
   TerrainRender* getRender() const { return mRender.get(); }

   //--- the container's ray cast, in local coordinates
   bool castRay(const Point3F& start, const Point3F& end, RayInfo* info) override;

   //--- rendering hooks
   bool prepRenderImage(SceneState* state, U32 stateKey) override;
   void renderObject(SceneState* state, SceneRenderImage* image) override;
   // Runs after the terrain has been drawn (the game's overlays).
   typedef void (*PostRenderHook)(TerrainBlock* block, SceneState* state);
   static void setPostRenderHook(PostRenderHook hook) { smPostRenderHook = hook; }

   //--- loading failures: the game may report them in its own words
   enum LoadFailure
   {
      MissingFile,   // no such file, or it cannot be read
      DamagedFile,   // the file's contents were refused
      CheckMismatch, // the client's file differs from the server's
   };
   typedef void (*LoadFailureHook)(TerrainBlock* block, LoadFailure failure, const char* detail);
   static void setLoadFailureHook(LoadFailureHook hook) { smLoadFailureHook = hook; }

   // The block named "Terrain" or the first TerrainBlock among registered objects of a side.
   static TerrainBlock* findTerrain(bool server);

   static void setExtension(TerrainBlockExtension* extension) { smExtension = extension; }
   static TerrainBlockExtension* getExtension() { return smExtension; }
   // The engine's values of the set-up group: check value, tile flag, file names, bump
   // values, squareSize.
   void packEngineSetup(BitStream* stream);
   void unpackEngineSetup(BitStream* stream);
   // Drops the attached data (a refused add).
   void detachFile() { mFile.reset(); }

   //--- the game's values, registered as fields by the extension
   struct DebugGrid
   {
      ColorF colour;
      bool visible = false;
      F32 maxDistance = 44000.0f;
   };
   struct BorderEntry
   {
      F32 x = 0.0f, y = 0.0f, z = 0.0f;
      F32 rotation = 0.0f; // degrees about z
      F32 scale = 1.0f;
   };
   S32 mMapSizeX = (S32)TerrainFile::BlockSize;
   S32 mMapSizeY = (S32)TerrainFile::BlockSize;
   F32 mPortraitRadius = 300.0f;
   F32 mBorderRadius = 250.0f;
   F32 mBorderDiff = 10.0f;
   StringTableEntry mBorderDatablock = nullptr;
   bool mBorderRandomRotate = true;
   DebugGrid mBigGrid{ColorF(1.0f, 1.0f, 1.0f, 1.0f)};
   DebugGrid mTerrGrid{ColorF(0.0f, 0.0f, 1.0f, 1.0f)};
   DebugGrid mObjGrid{ColorF(1.0f, 0.0f, 0.0f, 1.0f)};
   DebugGrid mFootGrid{ColorF(0.0f, 1.0f, 0.0f, 1.0f)};
   bool mFootRender = false;
   F32 mWaterDepth = 1.0f;
   StringTableEntry mCliffSkin = nullptr;
   Vector<BorderEntry> mBorder;
   SimObjectId mBorderDataId = 0; // the border piece datablock found by name, 0 when none

   S32 getEmptySquareRunCount() const { return mEmptySquareRuns.size(); }
   U32 getServerCheckValue() const { return mServerCheckValue; }
   bool getTile() const { return mTile; }

protected:
   bool loadTerrainFile();
   void reportFailure(LoadFailure failure, const char* detail);
   void setupObjectBox();
   void unpackEmptySquares(BitStream* stream);

   std::shared_ptr<TerrainFile> mFile;
   StringTableEntry mTerrFileName = nullptr;
   StringTableEntry mDetailTexture = nullptr;
   StringTableEntry mBumpTexture = nullptr;
   S32 mSquareSize = 4;
   F32 mSquareSizeF = 4.0f;
   Vector<S32> mEmptySquareRuns;
   F32 mBumpScale = 1.0f;
   F32 mBumpOffset = 0.01f;
   F32 mZeroBumpScale = 8.0f;
   bool mTile = true;
   U32 mServerCheckValue = 0; // on a ghost: the value the server sent
   bool mHaveServerCheck = false;
   U32 mMaterialUpdates = 0;
   std::unique_ptr<TerrainRender> mRender;

private:
   static bool setSquareSizeField(ConsoleObject* obj, const char* data);

   static PostRenderHook smPostRenderHook;
   static TerrainBlockExtension* smExtension;
   static LoadFailureHook smLoadFailureHook;
};

// The game's part of the block, installed once: its fields, where the map starts, the grids
// built when the file attaches and its set-up values on the network. Without one the block
// behaves as the engine's own.
class TerrainBlockExtension
{
public:
   virtual ~TerrainBlockExtension() = default;
   // Inside the block's field registration, after the engine's fields.
   virtual void initPersistFields() {}
   // Before the terrain file is loaded.
   virtual void onAddBegin(TerrainBlock*) {}
   // The file is loaded (or was attached) and the add will go on.
   virtual void onFileAttached(TerrainBlock*) {}
   // The end of a successful add.
   virtual void onAddEnd(TerrainBlock*) {}
   virtual void onRemove(TerrainBlock*) {}
   // A refused add in the game's words; false leaves the report to the engine.
   virtual bool reportLoadFailure(TerrainBlock*, TerrainBlock::LoadFailure, const char*) { return false; }
   // The whole set-up group: the extension writes the engine's values where it wants them.
   virtual void packSetup(TerrainBlock* block, BitStream* stream);
   virtual void unpackSetup(TerrainBlock* block, BitStream* stream);
};
