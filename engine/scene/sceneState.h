#pragma once
// SceneState: the camera and frustum of one render, and the render images gathered for it.
//
// Camera convention: the camera transform is the camera's object-to-world matrix; column 0 is
// right, column 1 forward (the view direction) and column 2 up. The frustum is given at the
// near plane, in camera space: x from left to right, z from bottom to top, at distance near
// along the view direction; far bounds the depth.

#include <memory>

#include "engine/core/mBox.h"
#include "engine/core/mMatrix.h"
#include "engine/core/mPoint.h"
#include "engine/core/mRect.h"
#include "engine/core/tVector.h"
#include "engine/scene/polyhedron.h"

class SceneGraph;
class SceneObject;
class SceneRenderImage;

struct SceneCamera
{
   MatrixF transform = MatrixF(true); // camera to world
   F32 left = -1.0f;
   F32 right = 1.0f;
   F32 top = 1.0f;
   F32 bottom = -1.0f;
   F32 nearPlane = 0.1f;
   F32 farPlane = 1000.0f;
   bool ortho = false; // left..bottom are then world units at any depth
   RectI viewport = RectI(0, 0, 800, 600);
};

class SceneState
{
public:
   SceneState(SceneGraph* graph, const SceneCamera& camera, U32 stateKey);
   ~SceneState();
   SceneState(const SceneState&) = delete;
   SceneState& operator=(const SceneState&) = delete;

   SceneGraph* getSceneGraph() const { return mGraph; }
   U32 getStateKey() const { return mStateKey; }

   const SceneCamera& getCamera() const { return mCamera; }
   Point3F getCameraPosition() const { return mCamera.transform.getPosition(); }
   const MatrixF& getCameraTransform() const { return mCamera.transform; }
   // World to camera (the inverse of the camera transform).
   const MatrixF& getWorldToCamera() const { return mWorldToCamera; }
   F32 getFrustumLeft() const { return mCamera.left; }
   F32 getFrustumRight() const { return mCamera.right; }
   F32 getFrustumTop() const { return mCamera.top; }
   F32 getFrustumBottom() const { return mCamera.bottom; }
   F32 getNearPlane() const { return mCamera.nearPlane; }
   F32 getFarPlane() const { return mCamera.farPlane; }
   const RectI& getViewport() const { return mCamera.viewport; }

   // The six planes of the frustum (normals out), and the box around its eight corners.
   const Polyhedron& getFrustumVolume() const { return mFrustum; }
   const Box3F& getFrustumBox() const { return mFrustumBox; }
   // Whether the object's world box may be seen (conservative: never false for a box in view).
   bool isObjectRendered(const SceneObject* obj) const;
   bool isBoxVisible(const Box3F& box) const { return mFrustum.overlapsBox(box); }

   // Takes ownership. An image without an object is dropped.
   void insertRenderImage(SceneRenderImage* image);
   U32 getRenderImageCount() const { return mImages.size(); }
   SceneRenderImage* getRenderImage(U32 i) const { return mImages[i]; }
   // Orders the images for drawing (see SceneRenderImage).
   void sortRenderImages();

   // One render's game slot (the play view records its god camera here).
   void* gameData = nullptr;

private:
   void buildFrustum();

   SceneGraph* mGraph;
   SceneCamera mCamera;
   MatrixF mWorldToCamera;
   Polyhedron mFrustum;
   Box3F mFrustumBox;
   U32 mStateKey;
   Vector<SceneRenderImage*> mImages;
};
