/*
 * Prepares one render's camera, builds its frustum as outward-facing planes, and owns and orders
 * the render images collected for it. The constructor corrects the clip distances before building
 * the frustum, which divides by the near distance. Images are inserted first and sorted
 * afterwards, since sorting fills in their distances.
 */
#include "engine/scene/sceneState.h"

#include "engine/scene/sceneObject.h"
#include "engine/scene/sceneRenderImage.h"

#include <algorithm>

SceneState::SceneState(SceneGraph* graph, const SceneCamera& camera, U32 stateKey)
   : mGraph(graph), mCamera(camera), mWorldToCamera(camera.transform), mStateKey(stateKey)
{
   // A camera matrix that cannot be inverted falls back to identity.
   if (!mWorldToCamera.affineInverse())
      mWorldToCamera.identity();
   // Written as a negated comparison so that NaN is caught as well as zero and negatives. A far
   // plane not beyond the near one becomes twice it: near 0.1 with far 0.05 gives 0.2.
   if (!(mCamera.nearPlane > 0.0f))
      mCamera.nearPlane = 0.01f;
   if (!(mCamera.farPlane > mCamera.nearPlane))
      mCamera.farPlane = mCamera.nearPlane * 2.0f;
   buildFrustum();
}

SceneState::~SceneState()
{
   // Pointers obtained from getRenderImage end with the state.
   for (SceneRenderImage* image : mImages)
      delete image;
}

void SceneState::buildFrustum()
{
   const SceneCamera& c = mCamera;
   // Perspective sides spread in proportion to depth: near 0.1 and far 1000 scale the near corners
   // by 10000. An orthographic view keeps the same cross-section throughout.
   const F32 farScale = c.ortho ? 1.0f : c.farPlane / c.nearPlane;
   // Camera space: x right, y forward, z up. Corners: left-bottom, right-bottom, right-top, left-top.
   const Point3F nearLocal[4] = {{c.left, c.nearPlane, c.bottom},
                                 {c.right, c.nearPlane, c.bottom},
                                 {c.right, c.nearPlane, c.top},
                                 {c.left, c.nearPlane, c.top}};
   Point3F nearPt[4], farPt[4];
   for (S32 i = 0; i < 4; i++) {
      const Point3F farLocal(nearLocal[i].x * farScale, c.farPlane, nearLocal[i].z * farScale);
      c.transform.mulP(nearLocal[i], &nearPt[i]);
      c.transform.mulP(farLocal, &farPt[i]);
   }

   // Starts from a real corner, so the box does not take in the world origin by accident.
   mFrustumBox = Box3F(nearPt[0], nearPt[0]);
   Point3F centre;
   for (S32 i = 0; i < 4; i++) {
      mFrustumBox.extend(nearPt[i]);
      mFrustumBox.extend(farPt[i]);
      centre += nearPt[i] + farPt[i];
   }
   centre *= 1.0f / 8.0f;

   // Each plane faces away from the frustum's centre.
   auto add = [&](const Point3F& a, const Point3F& b, const Point3F& d) {
      PlaneF plane(a, b, d);
      if (plane.getNormal().isZero())
         return; // a flat frustum side: leave it open rather than cut everything
      // Near and far corners share one winding, so their raw normals point the same way; checking
      // against the centre turns each plane outwards whatever the corner order.
      if (plane.distToPlane(centre) > 0.0f)
         plane.neg();
      mFrustum.addPlane(plane);
   };
   mFrustum.planes.clear();
   add(nearPt[0], nearPt[1], nearPt[2]);
   add(farPt[0], farPt[1], farPt[2]);
   for (S32 i = 0; i < 4; i++) {
      const S32 j = (i + 1) % 4;
      // Two near corners and one far corner span a side: bottom, right, top, then left, where j
      // wraps to 0.
      add(nearPt[i], nearPt[j], farPt[i]);
   }
}

bool SceneState::isObjectRendered(const SceneObject* obj) const
{
   return obj && !obj->isHidden() && isBoxVisible(obj->getWorldBox());
}

void SceneState::insertRenderImage(SceneRenderImage* image)
{
   if (!image)
      return;
   // Sorting reads the object's world box, so an image without one cannot be kept. It is deleted
   // here, and the caller must not use the pointer afterwards.
   if (!image->obj) {
      delete image;
      return;
   }
   mImages.push_back(image);
}

void SceneState::sortRenderImages()
{
   const Point3F eye = getCameraPosition();
   for (SceneRenderImage* image : mImages) {
      const Point3F p = image->useSortPoint ? image->sortPoint : image->obj->getWorldBox().getCenter();
      // Straight-line distance from the eye, not depth along the view direction.
      image->sortDistance = (p - eye).len();
   }
   // Stability is what keeps equal images in insertion order. Of two translucent images at
   // distances 5 and 20, the one at 20 is drawn first, so the nearer blends over it.
   std::stable_sort(mImages.begin(), mImages.end(), [](const SceneRenderImage* a, const SceneRenderImage* b) {
      if (a->sortType != b->sortType)
         return a->sortType < b->sortType;
      if (a->sortType == SceneRenderImage::Translucent) {
         if (a->sortDistance != b->sortDistance)
            return a->sortDistance > b->sortDistance; // far ones first
         return a->tieBreak < b->tieBreak;
      }
      return false; // insertion order
   });
}
