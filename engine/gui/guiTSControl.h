#pragma once
// GuiTSCtrl: a control that draws a 3D view. Each render asks processCameraQuery for the
// camera, sets the frustum from the field of view, the control's size and the part being
// drawn, calls renderWorld, and keeps the matrices and viewport it used, so that project and
// unproject can map between the world and the screen afterwards.

#include "engine/core/mMatrix.h"
#include "engine/gui/guiControl.h"

class SimObject;

struct CameraQuery
{
   SimObject* object = nullptr;
   F32 nearPlane = 0.1f;
   F32 farPlane = 1000.0f;
   F32 fov = 1.5707964f; // radians, horizontal
   bool ortho = false;
   F32 left = 0.0f, right = 0.0f, top = 0.0f, bottom = 0.0f; // the frustum at the near plane
   MatrixF cameraMatrix = MatrixF(true);                     // camera to world
};

class GuiTSCtrl : public GuiControl
{
public:
   typedef GuiControl Parent;
   DECLARE_CONOBJECT(GuiTSCtrl);
   static void initPersistFields();

   virtual bool processCameraQuery(CameraQuery* query);
   virtual void renderWorld(const RectI& updateRect);
   void onRender(Point2I offset, const RectI& updateRect) override;

   // World to screen: x, y in canvas pixels (y down), z the depth (0 near, 1 far). False when
   // nothing was rendered yet.
   bool project(const Point3F& world, Point3F* screen) const;
   // Screen (x, y, depth) to world, by the unclamped inverse: depth 0 lies on the near plane,
   // 1 on the far plane, and other depths on the same line through the camera.
   bool unproject(const Point3F& screen, Point3F* world) const;

   // The view of the last render (GL order: column-major matrices, viewport x, y, w, h with y
   // up), and the surface height it was drawn on.
   void setSavedView(const F64 modelview[16], const F64 projection[16], const S32 viewport[4],
                     S32 screenHeight);
   const F64* getSavedModelview() const { return mSaveModelview; }
   const F64* getSavedProjection() const { return mSaveProjection; }
   const S32* getSavedViewport() const { return mSaveViewport; }
   bool hasSavedView() const { return mHasSavedView; }
   const CameraQuery& getLastCameraQuery() const { return mLastCameraQuery; }
   U32 getFrameCount() const { return mFrameCount; }

   // The world-to-eye matrix for a camera (GL order): the camera looks along its +y, z up.
   static void cameraToModelview(const MatrixF& camera, F64 out[16]);

protected:
   F32 mCameraZRot = 0.0f;
   F32 mForceFOV = 0.0f;
   bool mApplyFilterToChildren = true;

private:
   F64 mSaveModelview[16] = {};
   F64 mSaveProjection[16] = {};
   S32 mSaveViewport[4] = {};
   S32 mSaveScreenHeight = 0;
   bool mHasSavedView = false;
   CameraQuery mLastCameraQuery;
   U32 mFrameCount = 0;
};

// The play view of the game: the camera and world render come from the game's hooks.
class GameTSCtrl : public GuiTSCtrl
{
public:
   typedef GuiTSCtrl Parent;
   DECLARE_CONOBJECT(GameTSCtrl);

   bool processCameraQuery(CameraQuery* query) override;
   void renderWorld(const RectI& updateRect) override;
};

// A tool view of the client's world through the game's camera (the editor's shape view); it
// does not move the sound listener.
class GuiShapeViewCtrl : public GuiTSCtrl
{
public:
   typedef GuiTSCtrl Parent;
   DECLARE_CONOBJECT(GuiShapeViewCtrl);

   bool processCameraQuery(CameraQuery* query) override;
   void renderWorld(const RectI& updateRect) override;
};

// The game's camera query and world render. Without an installed query, the camera object of
// the connection to the server is used; without a world render, the client scene is drawn.
typedef bool (*GameCameraQueryFn)(CameraQuery* query);
typedef void (*GameRenderWorldFn)(const RectI& updateRect);
void setGameCameraQuery(GameCameraQueryFn fn);
void setGameRenderWorld(GameRenderWorldFn fn);
bool GameProcessCameraQuery(CameraQuery* query);
void GameRenderWorld(const RectI& updateRect);
