#pragma once
// SceneObject: a ghostable object with a place in the world - transform and scale, object and
// world boxes, visibility and collision switches - and the virtual tests the containers and
// the renderer ask.
//
// Mask bits: TransformMask 0x1 (transform and scale), ShowMeshMask 0x2. The game's classes use
// 0x4..0x20 on top of these; NextFreeMask names the first bit left to subclasses.

#include "engine/core/mBox.h"
#include "engine/core/mMatrix.h"
#include "engine/core/mPlane.h"
#include "engine/core/mPoint.h"
#include "engine/core/mRect.h"
#include "engine/core/types.h"
#include "engine/net/netObject.h"
#include "engine/scene/objectTypes.h"
#include "engine/scene/rayInfo.h"

class Container;
class SceneGraph;
class SceneState;
class SceneRenderImage;
class SceneObject;


class SceneObject : public NetObject
{
public:
   typedef NetObject Parent;

   enum SceneObjectMasks : U32
   {
      TransformMask = 1u << 0,
      ShowMeshMask = 1u << 1,
      NextFreeMask = 1u << 2,
   };

   // Objects of this type stay out of the container's bins: no query or ray finds them.
   static constexpr U32 UnbinnedTypeMask = 0x4000000;

   SceneObject();
   ~SceneObject() override;
   DECLARE_CONOBJECT(SceneObject);
   static void initPersistFields();

   bool onAdd() override;
   void onRemove() override;
   bool usesWriteFilter() const override { return true; }

   U32 packUpdate(NetConnection* conn, U32 mask, BitStream* stream) override;
   void unpackUpdate(NetConnection* conn, BitStream* stream) override;

   //--- transform
   virtual void setTransform(const MatrixF& mat);
   const MatrixF& getTransform() const { return mObjToWorld; }
   const MatrixF& getObjToWorld() const { return mObjToWorld; }
   const MatrixF& getWorldToObj() const { return mWorldToObj; }
   // Also the world-to-object form; affects drawing only.
   virtual void setRenderTransform(const MatrixF& mat);
   const MatrixF& getRenderTransform() const { return mRenderObjToWorld; }
   const MatrixF& getRenderWorldToObj() const { return mRenderWorldToObj; }
   // Moves the object, keeping its rotation.
   virtual void setPosition(const Point3F& pos);
   Point3F getPosition() const;
   Point3F getRenderPosition() const;
   virtual void setScale(const Point3F& scale);
   const Point3F& getScale() const { return mObjScale; }

   //--- bounds
   const Box3F& getObjBox() const { return mObjBox; }
   void setObjBox(const Box3F& box)
   {
      mObjBox = box;
      resetWorldBox();
   }
   // Rebuilds the world box and sphere from the object box, scale and transform, and tells
   // the container (its bins follow the world box).
   void resetWorldBox();
   const Box3F& getWorldBox() const { return mWorldBox; }
   const SphereF& getWorldSphere() const { return mWorldSphere; }
   Point3F getBoxCenter() const { return mWorldBox.getCenter(); }

   //--- scene membership: server objects go to the server container, client ones to the
   // client container. Both answer false when the object is already in (or not in) one.
   // A type-mask change of an object in the scene must be followed by resetWorldBox() or the
   // container's checkBins.
   bool addToScene();
   bool removeFromScene();
   Container* getContainer() const { return mContainer; }
   bool isInScene() const { return mContainer != nullptr; }

   // In x and y: the position plus the object box scaled by the scale (rotation not applied)
   // lies inside the mission area, each side widened by 0.01. False without a mission area.
   bool isInMissionArea() const;
   bool isInArea(const RectF& area) const;
   // The mission area's provider (the MissionArea class installs one); false when none.
   typedef bool (*MissionAreaProvider)(RectF* area);
   static void setMissionAreaProvider(MissionAreaProvider provider);
   static MissionAreaProvider getMissionAreaProvider();

   //--- tests; start and end in object space (scale divided out)
   virtual bool castRay(const Point3F& start, const Point3F& end, RayInfo* info);
   virtual bool inSelectionVolume(const PlaneF planes[4], const Point3F nearPts[4], U32 typeMask) const;

   //--- switches
   // Hidden objects are neither drawn nor hit by rays.
   void setHidden(bool hidden) { mHidden = hidden; }
   bool isHidden() const { return mHidden; }
   // A count: disable adds one, enable takes one (never below 0); enabled at 0.
   void disableCollision() { mCollisionCount++; }
   void enableCollision()
   {
      if (mCollisionCount)
         mCollisionCount--;
   }
   bool isCollisionEnabled() const { return mCollisionCount == 0; }
   virtual void setShadowEnabled(bool enabled) { mShadowEnabled = enabled; }
   bool getShadowEnabled() const { return mShadowEnabled; }
   void setShowMesh(bool show);
   bool getShowMesh() const { return mShowMesh; }

   //--- rendering: prepRenderImage inserts render images into the state, renderObject draws one.
   virtual bool prepRenderImage(SceneState* state, U32 stateKey);
   virtual void renderObject(SceneState* state, SceneRenderImage* image);
   U32 getLastRenderKey() const { return mLastRenderKey; }
   void setLastRenderKey(U32 key) { mLastRenderKey = key; }

   //--- editor hooks
   virtual void onEditorEnable() {}
   virtual void onEditorDisable() {}

   //--- for the containers
   void setContainerInternal(Container* c) { mContainer = c; }
   // The container's own per-object data (bins); the container sets and frees it.
   void* getContainerData() const { return mContainerData; }
   void setContainerData(void* data) { mContainerData = data; }
   U32 getContainerSeqKey() const { return mContainerSeqKey; }
   void setContainerSeqKey(U32 key) { mContainerSeqKey = key; }

protected:
   MatrixF mObjToWorld;
   MatrixF mWorldToObj;
   MatrixF mRenderObjToWorld;
   MatrixF mRenderWorldToObj;
   Point3F mObjScale;
   Box3F mObjBox;
   Box3F mWorldBox;
   SphereF mWorldSphere;
   Box3F mRenderWorldBox;
   bool mShowMesh = true;
   bool mHidden = false;
   bool mShadowEnabled = true;
   U32 mCollisionCount = 0;
   U32 mLastRenderKey = 0;

private:
   void rebuildInverse();
   void notifyContainerMoved();
   static bool setShowMeshField(ConsoleObject* obj, const char* data);

   Container* mContainer = nullptr;
   void* mContainerData = nullptr;
   U32 mContainerSeqKey = 0;
};
