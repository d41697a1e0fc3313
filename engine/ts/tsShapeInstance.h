#pragma once
// TSShapeInstance: one object's use of a shared TSShape: its animation threads, the node
// transforms they give, the current detail level, the skin, and ray casts against the
// shape's line-of-sight or collision details. render() draws the finest visible detail in the
// current modelview (tsShapeRender.cpp).

#include <memory>
#include <string>

#include "engine/core/mColor.h"
#include "engine/core/mMatrix.h"
#include "engine/core/mPoint.h"
#include "engine/core/tVector.h"
#include "engine/gfx/gTexManager.h"
#include "engine/ts/tsShape.h"
#include "engine/ts/tsThread.h"

struct RayInfo;

class TSShapeInstance
{
public:
   explicit TSShapeInstance(std::shared_ptr<TSShape> shape);
   ~TSShapeInstance();
   TSShapeInstance(const TSShapeInstance&) = delete;
   TSShapeInstance& operator=(const TSShapeInstance&) = delete;

   const TSShape* getShape() const { return mShape.get(); }
   const std::shared_ptr<TSShape>& getShapePtr() const { return mShape; }

   //--- threads
   TSThread* addThread();
   // Null is ignored; so is a thread of another instance.
   void destroyThread(TSThread* thread);
   U32 getThreadCount() const { return mThreads.size(); }
   // Starts the sequence at pos (clamped to 0..1); an index outside the shape's sequences
   // leaves the thread without a sequence (-1).
   void setSequence(TSThread* thread, S32 seq, F32 pos);
   void setPos(TSThread* thread, F32 pos);
   F32 getPos(const TSThread* thread) const { return thread ? thread->getPos() : 0.0f; }
   void setTimeScale(TSThread* thread, F32 scale);
   F32 getTimeScale(const TSThread* thread) const { return thread ? thread->getTimeScale() : 0.0f; }
   // Moves the position by dt * timeScale / duration seconds' worth; cyclic sequences wrap,
   // the others stop at 0 or 1.
   void advanceTime(F32 dt, TSThread* thread);
   // Restores a saved play state. Refused (false, thread unchanged) when the sequence is not
   // one of the shape's or a value is out of range.
   bool setPlayState(TSThread* thread, const TSThread::PlayState& state);

   //--- nodes
   // Recomputes every node's transform (shape space) from its default and the threads; a
   // node animated by several threads takes the last thread's keys.
   void animate();
   // Animates at most once per render frame.
   void animateIfNeeded();
   const MatrixF& getNodeTransform(S32 node) const;
   // The mount node of a slot ("mount0".."mount7"); identity when the shape has none.
   MatrixF getMountTransform(U32 slot) const;

   //--- details and skin
   // An index among the visible details, 0 the finest; clamped to those there are.
   void setCurrentDetail(S32 dl);
   // Picks the finest visible detail whose size fits the shape's height on screen in pixels,
   // the coarsest when none does; the index chosen.
   S32 selectDetail(F32 pixelSize);
   S32 getCurrentDetail() const { return mCurrentDetail; }
   // Materials whose name starts with "base." take the skin's name in its place; "" or
   // "base" restores them.
   void reSkin(const char* skinName);
   const char* getSkinName() const { return mSkinName.c_str(); }
   const char* getMaterialName(U32 i) const;

   //--- ray casts in shape space: t, normal (shape space) and material of the nearest hit
   bool castRayLOS(const Point3F& start, const Point3F& end, RayInfo* info);
   bool castRayCollision(const Point3F& start, const Point3F& end, RayInfo* info);
   bool castRayDetail(S32 detail, const Point3F& start, const Point3F& end, RayInfo* info);

   //--- drawing: the current visible detail, animated, in shape space under the current
   // modelview, lit by whatever GL lighting is on. Without a GL context it only animates.
   void render();
   // The colour a material is drawn in: named after what it stands for (roof, wall, leaf ...).
   // A material with a texture beside the shape's file ("<folder>/<material>.png", the skin
   // applied) is drawn with the texture instead, laid over the shape's bounds.
   static ColorF getMaterialColor(const char* name);
   // Material i's texture; empty without a context or a file for it.
   const TextureHandle& getMaterialTexture(U32 i);
   // Multiplies the alpha of everything drawn (fading objects); 1 draws opaque.
   static void setRenderAlpha(F32 alpha) { smRenderAlpha = alpha; }
   U32 getRenderCount() const { return mRenderCount; }

   // The shapes' render-frame number, advanced once per frame by the main loop.
   static U32 getRenderFrame() { return smRenderFrame; }
   static void advanceRenderFrame() { smRenderFrame++; }

private:
   std::shared_ptr<TSShape> mShape;
   Vector<TSThread*> mThreads;
   Vector<MatrixF> mNodeTransforms;
   Vector<std::string> mMaterialNames;
   Vector<TextureHandle> mMaterialTextures; // looked up at the first draw after a skin change
   bool mTexturesFound = false;
   std::string mSkinName;
   S32 mCurrentDetail = 0;
   U32 mLastAnimateFrame = U32_MAX;
   U32 mRenderCount = 0;

   static U32 smRenderFrame;
   static F32 smRenderAlpha;
};
