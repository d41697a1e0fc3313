#pragma once
// ShapeBase: a game object drawn as a shape. It owns the shape instance made from its
// datablock's shape, four script animation threads, a fade, a skin, eight image slots and the
// camera interface control objects use. ShapeBaseData: the datablock naming the shape.
//
// Threads advance on the server each tick and on the client each frame; their sequence, state,
// direction, time scale and position travel under one mask bit per thread, so both sides play
// alike. Mask bits: threads 0..3 0x40, 0x80, 0x100, 0x200; skin 0x400; images 0x800; fade 0x1000.

#include <memory>

#include "engine/core/saveStream.h"
#include "engine/game/gameBase.h"
#include "engine/game/shapeBaseImage.h"
#include "engine/net/netStringTable.h"
#include "engine/ts/tsShape.h"
#include "engine/ts/tsShapeInstance.h"

class SceneRenderImage;
class SceneState;

class ShapeBaseData : public GameBaseData
{
public:
   typedef GameBaseData Parent;

   ShapeBaseData() = default;
   DECLARE_CONOBJECT(ShapeBaseData);
   static void initPersistFields();

   // Loads the shape; an empty shapeFile means "no shape" and passes.
   bool preload(bool server, char errorBuffer[256]) override;
   void packData(BitStream* stream) override;
   void unpackData(BitStream* stream) override;

   const std::shared_ptr<TSShape>& getShape() const { return mShape; }
   // The shape's line-of-sight details; 0 without a shape.
   U32 getLOSDetailCount() const { return mShape ? mShape->getLOSDetailCount() : 0; }

   StringTableEntry shapeFile = nullptr;
   F32 cameraDefaultFov = 90.0f;
   F32 cameraMinFov = 5.0f;
   F32 cameraMaxFov = 120.0f;

private:
   std::shared_ptr<TSShape> mShape;
};

class ShapeBase : public GameBase
{
public:
   typedef GameBase Parent;

   enum ShapeBaseMasks : U32
   {
      ThreadMaskN = 0x40, // thread i uses ThreadMaskN << i
      SkinMask = 0x400,
      ImageMask = 0x800,
      FadeMask = 0x1000,
   };
   enum : U32
   {
      MaxScriptThreads = 4,
      MaxMountedImages = 8,
   };

   struct Thread
   {
      // Stable numbers: saved games keep them.
      enum State : S32
      {
         Play = 0,
         Stop = 1,
         Pause = 2,
      };
      TSThread* thread = nullptr;
      S32 state = Stop;
      S32 sequence = -1;
      S32 sound = 0; // the handle only; threads play no sounds
      bool atEnd = false;
      bool forward = true;
   };

   struct MountedImage
   {
      ShapeBaseImageData* dataBlock = nullptr;
      std::unique_ptr<TSShapeInstance> shapeInstance;
      NetStringHandle skinNameHandle;
      bool loaded = false;
   };

   ShapeBase();
   ~ShapeBase() override;
   DECLARE_CONOBJECT(ShapeBase);
   static void initPersistFields();

   bool onAdd() override;
   void onRemove() override;
   void onDeleteNotify(SimObject* obj) override;
   bool onNewDataBlock(GameBaseData* dptr) override;
   void processTick(const Move* move) override;
   void advanceTime(F32 dt) override;
   U32 packUpdate(NetConnection* conn, U32 mask, BitStream* stream) override;
   void unpackUpdate(NetConnection* conn, BitStream* stream) override;

   ShapeBaseData* getShapeData() const;
   TSShapeInstance* getShapeInstance() const { return mShapeInstance.get(); }

   //--- script threads; every operation answers false for a slot out of range
   // Starts the named sequence from its start (forward) or end (backward). False when the
   // shape has no such sequence.
   bool setThreadSequence(U32 slot, S32 seq, bool reset = true);
   bool playThread(U32 slot, const char* sequenceName);
   bool playThread(U32 slot);  // resumes
   bool stopThread(U32 slot);  // back to the start, not advancing
   bool pauseThread(U32 slot); // keeps its place, not advancing
   bool setThreadDir(U32 slot, bool forward);
   bool setThreadTimeScale(U32 slot, F32 scale);
   F32 getThreadTimeScale(U32 slot) const;
   bool setThreadPosition(U32 slot, F32 pos);
   F32 getThreadPosition(U32 slot) const;
   const Thread* getScriptThread(U32 slot) const
   {
      return slot < MaxScriptThreads ? &mScriptThread[slot] : nullptr;
   }
   // Moves every playing thread by dt seconds.
   void advanceThreads(F32 dt);

   //--- fade: the fade value runs from 1 (opaque) to 0 (faded out) or back
   void startFade(F32 time, F32 delay, bool fadeOut);
   bool isFading() const { return mFading; }
   F32 getFadeVal() const { return mFadeVal; }
   void updateFade(F32 dt);

   //--- skin
   virtual void setSkinName(const char* name);
   const char* getSkinName() const { return mSkinName ? mSkinName : ""; }

   //--- shadow: also the ShadowCasterObjectType bit
   void setShadowEnabled(bool enabled) override;

   //--- mounted images, slots 0..7
   // Mounts the image (null unmounts). The slot keeps a reference to skinTag. Answers the skin
   // handle of the image it replaced, whose reference passes to the caller to release.
   NetStringHandle mountImage(ShapeBaseImageData* image, U32 slot, bool loaded = true,
                              NetStringHandle skinTag = NetStringHandle());
   bool unmountImage(U32 slot);
   ShapeBaseImageData* getMountedImage(U32 slot) const;
   const MountedImage* getImageSlot(U32 slot) const
   {
      return slot < MaxMountedImages ? &mMountedImages[slot] : nullptr;
   }
   // Where the image sits in world space: the object's transform, the mount node, the offset.
   bool getImageTransform(U32 slot, MatrixF* mat) const;

   //--- ray cast against the shape's line-of-sight details (object space)
   bool castRay(const Point3F& start, const Point3F& end, RayInfo* info) override;

   //--- drawing: renderObject sets the lighting state, then drawShapePass, then drawShapeFinal
   bool prepRenderImage(SceneState* state, U32 stateKey) override;
   void renderObject(SceneState* state, SceneRenderImage* image) override;
   virtual void drawShapePass(SceneState* state, SceneRenderImage* image);
   virtual void drawShapeFinal(SceneState* state, SceneRenderImage* image);
   typedef void (*LightingHook)(ShapeBase* shape, SceneState* state);
   static void setLightingHook(LightingHook hook) { smLightingHook = hook; }

   //--- saved games: the four threads' record (a ghost writes and reads nothing)
   virtual bool SaveToFile(SaveStream& stream);
   virtual bool LoadFromFile(SaveStream& stream);

   //--- camera interface (control and camera objects)
   virtual void getCameraTransform(F32* pos, MatrixF* mat);
   virtual F32 getCameraFov() const { return mCameraFov; }
   virtual F32 getDefaultCameraFov() const;
   virtual bool isValidCameraFov(F32 fov) const;
   virtual void setCameraFov(F32 fov);

protected:
   // Makes the shape instance of a shape (null drops it) and the threads' animation parts.
   void setShape(const std::shared_ptr<TSShape>& shape);
   void updateThread(Thread& st);
   TSThread* threadInstance(Thread& st);

   std::unique_ptr<TSShapeInstance> mShapeInstance;
   std::shared_ptr<TSShape> mShape;
   Thread mScriptThread[MaxScriptThreads];
   MountedImage mMountedImages[MaxMountedImages];
   StringTableEntry mSkinName = nullptr;

   bool mFading = false;
   bool mFadeOut = false;
   F32 mFadeVal = 1.0f;
   F32 mFadeTime = 0.0f;
   F32 mFadeDelay = 0.0f;
   F32 mFadeElapsed = 0.0f;

   F32 mCameraFov = 90.0f;

private:
   static LightingHook smLightingHook;
};
