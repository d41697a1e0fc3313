/*
 * Draws 3D views inside GUI controls and maps points between the world and the screen.
 * GuiTSCtrl::onRender asks the virtual processCameraQuery for a camera, builds the frustum and
 * matrices, records them, calls the virtual renderWorld and then draws the child controls.
 * GameTSCtrl and GuiShapeViewCtrl take both steps from shared functions, which use an installed
 * hook when there is one and otherwise the connection's camera object and the client scene. The
 * query being drawn reaches that scene render through a file-level pointer set around renderWorld.
 * project and unproject use the recorded matrices, so they answer for the last recorded view.
 */
#include "engine/gui/guiTSControl.h"

#include <GL/gl.h>

#include <cmath>
#include <cstdio>
#include <cstring>

#include "engine/audio/audio.h"
#include "engine/console/console.h"
#include "engine/console/consoleFunctions.h"
#include "engine/console/consoleTypes.h"
#include "engine/core/stringFunctions.h"
#include "engine/game/shapeBase.h"
#include "engine/gfx/dgl.h"
#include "engine/net/gameConnection.h"
#include "engine/scene/sceneRender.h"

IMPLEMENT_CONOBJECT(GuiTSCtrl);
IMPLEMENT_CONOBJECT(GameTSCtrl);
IMPLEMENT_CONOBJECT(GuiShapeViewCtrl);

namespace {

// Null selects the built-in behaviour, so installing null later returns to it.
GameCameraQueryFn gCameraQuery = nullptr;
GameRenderWorldFn gRenderWorld = nullptr;
// The query of the view being drawn, for the engine's own world render.
const CameraQuery* gRenderingQuery = nullptr;

// Column-major 4x4: out = a * b.
void multiply(const F64* a, const F64* b, F64* out)
{
   // With column vectors the product applies b first, then a. out is written while a and b are
   // still being read, so it must not be the same array as either.
   for (int c = 0; c < 4; c++)
      for (int r = 0; r < 4; r++) {
         F64 sum = 0.0;
         for (int k = 0; k < 4; k++)
            sum += a[k * 4 + r] * b[c * 4 + k];
         out[c * 4 + r] = sum;
      }
}

bool invert(const F64* m, F64* out)
{
   // The adjugate is collected in a local array, so out may be the same array as m and stays
   // untouched when there is no inverse.
   F64 inv[16];
   inv[0] = m[5] * m[10] * m[15] - m[5] * m[11] * m[14] - m[9] * m[6] * m[15] + m[9] * m[7] * m[14] +
            m[13] * m[6] * m[11] - m[13] * m[7] * m[10];
   inv[4] = -m[4] * m[10] * m[15] + m[4] * m[11] * m[14] + m[8] * m[6] * m[15] - m[8] * m[7] * m[14] -
            m[12] * m[6] * m[11] + m[12] * m[7] * m[10];
   inv[8] = m[4] * m[9] * m[15] - m[4] * m[11] * m[13] - m[8] * m[5] * m[15] + m[8] * m[7] * m[13] +
            m[12] * m[5] * m[11] - m[12] * m[7] * m[9];
   inv[12] = -m[4] * m[9] * m[14] + m[4] * m[10] * m[13] + m[8] * m[5] * m[14] - m[8] * m[6] * m[13] -
             m[12] * m[5] * m[10] + m[12] * m[6] * m[9];
   inv[1] = -m[1] * m[10] * m[15] + m[1] * m[11] * m[14] + m[9] * m[2] * m[15] - m[9] * m[3] * m[14] -
            m[13] * m[2] * m[11] + m[13] * m[3] * m[10];
   inv[5] = m[0] * m[10] * m[15] - m[0] * m[11] * m[14] - m[8] * m[2] * m[15] + m[8] * m[3] * m[14] +
            m[12] * m[2] * m[11] - m[12] * m[3] * m[10];
   inv[9] = -m[0] * m[9] * m[15] + m[0] * m[11] * m[13] + m[8] * m[1] * m[15] - m[8] * m[3] * m[13] -
            m[12] * m[1] * m[11] + m[12] * m[3] * m[9];
   inv[13] = m[0] * m[9] * m[14] - m[0] * m[10] * m[13] - m[8] * m[1] * m[14] + m[8] * m[2] * m[13] +
             m[12] * m[1] * m[10] - m[12] * m[2] * m[9];
   inv[2] = m[1] * m[6] * m[15] - m[1] * m[7] * m[14] - m[5] * m[2] * m[15] + m[5] * m[3] * m[14] +
            m[13] * m[2] * m[7] - m[13] * m[3] * m[6];
   inv[6] = -m[0] * m[6] * m[15] + m[0] * m[7] * m[14] + m[4] * m[2] * m[15] - m[4] * m[3] * m[14] -
            m[12] * m[2] * m[7] + m[12] * m[3] * m[6];
   inv[10] = m[0] * m[5] * m[15] - m[0] * m[7] * m[13] - m[4] * m[1] * m[15] + m[4] * m[3] * m[13] +
             m[12] * m[1] * m[7] - m[12] * m[3] * m[5];
   inv[14] = -m[0] * m[5] * m[14] + m[0] * m[6] * m[13] + m[4] * m[1] * m[14] - m[4] * m[2] * m[13] -
             m[12] * m[1] * m[6] + m[12] * m[2] * m[5];
   inv[3] = -m[1] * m[6] * m[11] + m[1] * m[7] * m[10] + m[5] * m[2] * m[11] - m[5] * m[3] * m[10] -
            m[9] * m[2] * m[7] + m[9] * m[3] * m[6];
   inv[7] = m[0] * m[6] * m[11] - m[0] * m[7] * m[10] - m[4] * m[2] * m[11] + m[4] * m[3] * m[10] +
            m[8] * m[2] * m[7] - m[8] * m[3] * m[6];
   inv[11] = -m[0] * m[5] * m[11] + m[0] * m[7] * m[9] + m[4] * m[1] * m[11] - m[4] * m[3] * m[9] -
             m[8] * m[1] * m[7] + m[8] * m[3] * m[5];
   inv[15] = m[0] * m[5] * m[10] - m[0] * m[6] * m[9] - m[4] * m[1] * m[10] + m[4] * m[2] * m[9] +
             m[8] * m[1] * m[6] - m[8] * m[2] * m[5];
   // Expands along m's first column, whose cofactors already stand in inv[0], inv[4], inv[8] and
   // inv[12].
   const F64 det = m[0] * inv[0] + m[1] * inv[4] + m[2] * inv[8] + m[3] * inv[12];
   if (det == 0.0)
      return false;
   for (int i = 0; i < 16; i++)
      out[i] = inv[i] / det;
   return true;
}

void transform(const F64* m, const F64 in[4], F64 out[4])
{
   // Entries 12 to 14 are the translation, which counts in full when in[3] is 1. in is read again
   // for each row, so out must be a different array.
   for (int r = 0; r < 4; r++)
      out[r] = m[r] * in[0] + m[4 + r] * in[1] + m[8 + r] * in[2] + m[12 + r] * in[3];
}

} // namespace

void GuiTSCtrl::initPersistFields()
{
   Parent::initPersistFields();
   addField("cameraZRot", TypeF32, Offset(mCameraZRot, GuiTSCtrl));
   addField("forceFOV", TypeF32, Offset(mForceFOV, GuiTSCtrl));
   addField("applyFilterToChildren", TypeBool, Offset(mApplyFilterToChildren, GuiTSCtrl));
}

bool GuiTSCtrl::processCameraQuery(CameraQuery*)
{
   // Without a camera, onRender draws just the children, so a plain GuiTSCtrl shows no world.
   return false;
}

void GuiTSCtrl::renderWorld(const RectI&) {}

void GuiTSCtrl::cameraToModelview(const MatrixF& camera, F64 out[16])
{
   // The camera matrix maps camera to world and the modelview needs the opposite; the copy keeps
   // the caller's matrix unchanged.
   MatrixF worldToCamera = camera;
   worldToCamera.inverse();
   // Camera axes (x right, y forward, z up) to GL eye axes (x right, y up, -z forward).
   const F32* w = worldToCamera.data();
   F64 rows[4][4];
   for (int c = 0; c < 4; c++) {
      // Eye z is the negated camera y. With an identity camera, the world point (0, 5, 0) becomes
      // eye (0, 0, -5), five units ahead.
      rows[0][c] = w[0 * 4 + c];
      rows[1][c] = w[2 * 4 + c];
      rows[2][c] = -w[1 * 4 + c];
      rows[3][c] = w[3 * 4 + c];
   }
   // GL wants columns first, so the rows are transposed on the way out.
   for (int r = 0; r < 4; r++)
      for (int c = 0; c < 4; c++)
         out[c * 4 + r] = rows[r][c];
}

void GuiTSCtrl::setSavedView(const F64 modelview[16], const F64 projection[16], const S32 viewport[4],
                             S32 screenHeight)
{
   // The arrays are copied, so the caller need not keep them. A view can also be set here without
   // a render, and project and unproject will then use it.
   std::memcpy(mSaveModelview, modelview, sizeof(mSaveModelview));
   std::memcpy(mSaveProjection, projection, sizeof(mSaveProjection));
   std::memcpy(mSaveViewport, viewport, sizeof(mSaveViewport));
   mSaveScreenHeight = screenHeight;
   mHasSavedView = true;
}

void GuiTSCtrl::onRender(Point2I offset, const RectI& updateRect)
{
   CameraQuery query;
   // Without a camera the children are still drawn, while the saved view, last query and frame
   // count stay as they were.
   if (!processCameraQuery(&query)) {
      renderChildControls(offset, updateRect);
      return;
   }
   // Zero means not forced. The field is in degrees and the query in radians: 90 becomes about
   // 1.5708.
   if (mForceFOV != 0.0f)
      query.fov = mForceFOV * 3.14159265f / 180.0f;
   if (mCameraZRot != 0.0f) {
      // Multiplied on the right, so the turn is applied in the camera's own space before its world
      // transform.
      MatrixF rotation(true);
      rotation.set(EulerF(0.0f, 0.0f, mCameraZRot * 3.14159265f / 180.0f));
      query.cameraMatrix = query.cameraMatrix * rotation;
   }
   // The frustum of the whole control, cut to the part being drawn.
   const F32 wwidth = query.nearPlane * std::tan(query.fov * 0.5f);
   // Keeps pixels square by deriving the height from the width. For an 800 by 600 control, 90
   // degrees and near plane 0.1, wwidth is 0.1, wheight 0.075 and both scales 0.00025. Drawing
   // just the right half gives left = 400 * 0.00025 - 0.1 = 0 and right = 0.1. The getMax calls
   // keep an empty control from dividing by zero.
   const F32 wheight = F32(mBounds.extent.y) / F32(getMax(1, mBounds.extent.x)) * wwidth;
   const F32 hscale = wwidth * 2.0f / F32(getMax(1, mBounds.extent.x));
   const F32 vscale = wheight * 2.0f / F32(getMax(1, mBounds.extent.y));
   query.left = (updateRect.point.x - offset.x) * hscale - wwidth;
   query.right = (updateRect.point.x + updateRect.extent.x - offset.x) * hscale - wwidth;
   query.top = wheight - vscale * (updateRect.point.y - offset.y);
   query.bottom = wheight - vscale * (updateRect.point.y + updateRect.extent.y - offset.y);
   // Stored after the forced field of view, the rotation and the frustum are in, so it describes
   // what is really drawn.
   mLastCameraQuery = query;

   // The viewport covers the same part the frustum was cut to; changing one without the other
   // would stretch or shift the picture.
   dglSetViewport(updateRect);
   glMatrixMode(GL_PROJECTION);
   glPushMatrix();
   glLoadIdentity();
   if (query.ortho)
      glOrtho(query.left, query.right, query.bottom, query.top, query.nearPlane, query.farPlane);
   else
      glFrustum(query.left, query.right, query.bottom, query.top, query.nearPlane, query.farPlane);
   glMatrixMode(GL_MODELVIEW);
   glPushMatrix();
   F64 modelview[16];
   cameraToModelview(query.cameraMatrix, modelview);
   glLoadMatrixd(modelview);

   F64 projection[16];
   GLint viewport[4];
   // Read back from GL, so project uses the very matrix that glOrtho or glFrustum produced.
   glGetDoublev(GL_PROJECTION_MATRIX, projection);
   glGetIntegerv(GL_VIEWPORT, viewport);
   const S32 saved[4] = {viewport[0], viewport[1], viewport[2], viewport[3]};
   setSavedView(modelview, projection, saved, dglGetScreenSize().y);
   mFrameCount++;

   // renderEngineWorld reads the camera through this pointer and draws nothing when it is null, so
   // it must be set before renderWorld.
   gRenderingQuery = &mLastCameraQuery;
   renderWorld(updateRect);
   gRenderingQuery = nullptr;

   // The children are drawn in 2D, so the matrices from before the view must be back first.
   glMatrixMode(GL_PROJECTION);
   glPopMatrix();
   glMatrixMode(GL_MODELVIEW);
   glPopMatrix();
   // The world render may leave other GL state and clipping behind; both are set again before the
   // children draw.
   dglSetCanonicalState();
   dglSetClipRect(updateRect);
   renderChildControls(offset, updateRect);
}

bool GuiTSCtrl::project(const Point3F& world, Point3F* screen) const
{
   if (!mHasSavedView || !screen)
      return false;
   const F64 in[4] = {world.x, world.y, world.z, 1.0};
   F64 eye[4], clip[4];
   transform(mSaveModelview, in, eye);
   transform(mSaveProjection, eye, clip);
   // In a perspective view this is a point in the plane through the camera, which has no place on
   // the screen.
   if (clip[3] == 0.0)
      return false;
   const F64 nx = clip[0] / clip[3], ny = clip[1] / clip[3], nz = clip[2] / clip[3];
   // Maps -1..1 to the viewport. With viewport 0, 0, 800, 600 and surface height 600, nx = ny =
   // 0.5 gives wx 600 and wy 450, and the y flip below makes the screen point (600, 150).
   const F64 wx = mSaveViewport[0] + (nx + 1.0) * 0.5 * mSaveViewport[2];
   const F64 wy = mSaveViewport[1] + (ny + 1.0) * 0.5 * mSaveViewport[3];
   screen->set(F32(wx), F32(mSaveScreenHeight - wy), F32((nz + 1.0) * 0.5));
   return true;
}

bool GuiTSCtrl::unproject(const Point3F& screen, Point3F* world) const
{
   // The viewport's width and height are divisors below.
   if (!mHasSavedView || !world || mSaveViewport[2] == 0 || mSaveViewport[3] == 0)
      return false;
   F64 combined[16], inverse[16];
   // Projection times modelview takes world to clip space in one step, so its inverse leads
   // straight back.
   multiply(mSaveProjection, mSaveModelview, combined);
   if (!invert(combined, inverse))
      return false;
   // Undoes project's steps in reverse: (600, 150) gives wy 450 and again 0.5, 0.5.
   const F64 wy = mSaveScreenHeight - screen.y;
   const F64 in[4] = {(screen.x - mSaveViewport[0]) / mSaveViewport[2] * 2.0 - 1.0,
                      (wy - mSaveViewport[1]) / mSaveViewport[3] * 2.0 - 1.0, 2.0 * screen.z - 1.0, 1.0};
   F64 out[4];
   transform(inverse, in, out);
   // The inverse of a perspective matrix gives a w other than 1, so the result must be divided by
   // it.
   if (out[3] == 0.0)
      return false;
   world->set(F32(out[0] / out[3]), F32(out[1] / out[3]), F32(out[2] / out[3]));
   return true;
}

//------------------------------------------------------------------------------------------

void setGameCameraQuery(GameCameraQueryFn fn)
{
   gCameraQuery = fn;
}

void setGameRenderWorld(GameRenderWorldFn fn)
{
   gRenderWorld = fn;
}

bool GameProcessCameraQuery(CameraQuery* query)
{
   // An installed hook replaces the built-in camera entirely, including its failure result.
   if (gCameraQuery)
      return gCameraQuery(query);
   GameConnection* connection = GameConnection::getServerGameConnection();
   ShapeBase* camera = connection ? dynamic_cast<ShapeBase*>(connection->getCameraObject()) : nullptr;
   if (!camera)
      return false;
   F32 pos = 0.0f;
   camera->getCameraTransform(&pos, &query->cameraMatrix);
   query->object = camera;
   F32 fov = 90.0f;
   // If the connection gives no field of view, the query keeps the one it came with.
   if (connection->getControlCameraFov(&fov))
      query->fov = fov * 3.14159265f / 180.0f;
   return true;
}

namespace {

// The engine's world: the client scene through the view's camera; the play view also draws
// the world overlays.
void renderEngineWorld(const RectI& updateRect, bool playView)
{
   // The hook gets no playView flag, so with it installed both kinds of view draw the same world.
   if (gRenderWorld) {
      gRenderWorld(updateRect);
      return;
   }
   // Outside a GuiTSCtrl render there is no camera to draw with.
   if (!gRenderingQuery)
      return;
   const CameraQuery& query = *gRenderingQuery;
   SceneCamera camera;
   camera.transform = query.cameraMatrix;
   camera.left = query.left;
   camera.right = query.right;
   camera.top = query.top;
   camera.bottom = query.bottom;
   camera.nearPlane = query.nearPlane;
   camera.farPlane = query.farPlane;
   camera.ortho = query.ortho;
   camera.viewport = updateRect;
   SceneRender::renderClientWorld(camera, playView);
}

} // namespace

void GameRenderWorld(const RectI& updateRect)
{
   renderEngineWorld(updateRect, false);
}

bool GameTSCtrl::processCameraQuery(CameraQuery* query)
{
   // On failure the listener stays where it was. The matrix used is the one before onRender
   // applies cameraZRot.
   if (!GameProcessCameraQuery(query))
      return false;
   // Sounds are heard from where the play view looks.
   Audio::setListenerTransform(query->cameraMatrix);
   return true;
}

bool GuiShapeViewCtrl::processCameraQuery(CameraQuery* query)
{
   return GameProcessCameraQuery(query);
}

void GuiShapeViewCtrl::renderWorld(const RectI& updateRect)
{
   GameRenderWorld(updateRect);
}

void GameTSCtrl::renderWorld(const RectI& updateRect)
{
   renderEngineWorld(updateRect, true);
}

ConsoleMethod(GuiTSCtrl, project, const char*, 3, 3, "(\"x y z\") Screen x y and depth of a world point.")
{
   Point3F world, screen;
   std::sscanf(argv[2], "%f %f %f", &world.x, &world.y, &world.z);
   if (!object->project(world, &screen))
      return "";
   // Three %g numbers take at most 12 characters each, so 64 bytes hold them with the spaces and
   // the terminator.
   char* buf = Con::getReturnBuffer(64);
   dSprintf(buf, 64, "%g %g %g", screen.x, screen.y, screen.z);
   return buf;
}

ConsoleMethod(GuiTSCtrl, unproject, const char*, 3, 3, "(\"x y depth\") The world point of a screen point.")
{
   Point3F screen, world;
   std::sscanf(argv[2], "%f %f %f", &screen.x, &screen.y, &screen.z);
   if (!object->unproject(screen, &world))
      return "";
   char* buf = Con::getReturnBuffer(64);
   dSprintf(buf, 64, "%g %g %g", world.x, world.y, world.z);
   return buf;
}
