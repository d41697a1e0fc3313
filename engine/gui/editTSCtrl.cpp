/*
 * Provides the base of a 3D edit view: it draws the world with editor marks over it and turns
 * mouse events into rays in world space. Each mouse handler goes through makeMouseEvent, which
 * makes sure a view is saved, unprojects the pointer at the near and far planes, and passes the
 * ray to the matching on3D handler. The view comes from the last render when there is one, or is
 * computed from the camera otherwise. A count shared by all views tells the mission's scene
 * objects when editing starts and ends.
 */
#include "engine/gui/editTSCtrl.h"

#include <GL/gl.h>

#include <cmath>

#include "engine/console/consoleFunctions.h"
#include "engine/gfx/dgl.h"
#include "engine/gfx/glContext.h"
#include "engine/scene/rayInfo.h"
#include "engine/scene/sceneObject.h"
#include "engine/sim/simBase.h"
#include "engine/sim/simSet.h"
#include "engine/terrain/terrainBlock.h"

IMPLEMENT_CONOBJECT(EditTSCtrl);

// Changes only in onWake and onSleep. The mission is told when it goes from 0 to 1 and from 1 to
// 0, so a second view opening or closing does not disturb the objects.
S32 EditTSCtrl::smAwakeViews = 0;

namespace {

// Tells an object first and then its members, recursively. The two casts are independent, so an
// object that is both a scene object and a set gets the call and is also walked.
void notifyTree(SimObject* obj, bool editing)
{
   if (SceneObject* scene = dynamic_cast<SceneObject*>(obj)) {
      if (editing)
         scene->onEditorEnable();
      else
         scene->onEditorDisable();
   }
   if (SimSet* set = dynamic_cast<SimSet*>(obj)) {
      // The loop runs over a snapshot so that a callback may change the set meanwhile; the null
      // test skips members that are gone by their turn.
      for (const SimObjectPtr<SimObject>& member : set->snapshot()) {
         if (member)
            notifyTree(member, editing);
      }
   }
}

} // namespace

// Does nothing when no "MissionGroup" exists, though the caller's count has changed all the same.
void EditTSCtrl::notifyMission(bool editing)
{
   if (SimObject* mission = Sim::findObject("MissionGroup"))
      notifyTree(mission, editing);
}

bool EditTSCtrl::onWake()
{
   // The parent goes first: a view that fails to wake is not counted, which keeps the count paired
   // with onSleep.
   if (!Parent::onWake())
      return false;
   if (smAwakeViews++ == 0)
      notifyMission(true);
   return true;
}

void EditTSCtrl::onSleep()
{
   // The test against zero keeps the count from going negative, which would make the next wake
   // miss the 0 that triggers the notice.
   if (smAwakeViews > 0 && --smAwakeViews == 0)
      notifyMission(false);
   Parent::onSleep();
}

bool EditTSCtrl::processCameraQuery(CameraQuery* query)
{
   return GameProcessCameraQuery(query);
}

void EditTSCtrl::renderWorld(const RectI& updateRect)
{
   GameRenderWorld(updateRect);
   // The editor's marks go over whatever the world left behind.
   glDisable(GL_LIGHTING);
   // With lighting and texturing off, colours set by glColor appear as given.
   glDisable(GL_TEXTURE_2D);
   renderScene(updateRect);
}

// Draws the mission area's outline in yellow, following the terrain. It draws nothing without a
// provider or an area, and uses height 0 when no terrain block is found.
void EditTSCtrl::renderMissionArea()
{
   SceneObject::MissionAreaProvider provider = SceneObject::getMissionAreaProvider();
   RectF area;
   if (!provider || !provider(&area))
      return;
   TerrainBlock* block = TerrainBlock::findTerrain(false);
   if (!block)
      block = TerrainBlock::findTerrain(true);
   // Posts along the outline, one per 8 metres, standing on the ground.
   const F32 x0 = area.point.x, y0 = area.point.y;
   const F32 x1 = x0 + area.extent.x, y1 = y0 + area.extent.y;
   auto ground = [&](F32 x, F32 y) {
      F32 h = 0.0f;
      if (block)
         block->getWorldHeight(Point2F(x, y), &h);
      return h;
   };
   glColor4f(1.0f, 1.0f, 0.0f, 1.0f);
   glBegin(GL_LINES);
   const auto side = [&](F32 ax, F32 ay, F32 bx, F32 by) {
      const F32 length = std::hypot(bx - ax, by - ay);
      // Rounding down makes each piece at least 8 long, except on sides shorter than that: a side
      // of 100 gives 12 pieces of about 8.33, and a side of 5 gives S32(0.625) = 0, raised to 1 so
      // it is still drawn and steps never divides by zero.
      const S32 steps = getMax(1, S32(length / 8.0f));
      for (S32 i = 0; i < steps; i++) {
         const F32 t0 = F32(i) / F32(steps), t1 = F32(i + 1) / F32(steps);
         const F32 px = ax + (bx - ax) * t0, py = ay + (by - ay) * t0;
         const F32 qx = ax + (bx - ax) * t1, qy = ay + (by - ay) * t1;
         // Both ends are lifted by 0.5 so the line is not buried in the ground it follows.
         glVertex3f(px, py, ground(px, py) + 0.5f);
         glVertex3f(qx, qy, ground(qx, qy) + 0.5f);
      }
   };
   side(x0, y0, x1, y0);
   side(x1, y0, x1, y1);
   side(x1, y1, x0, y1);
   side(x0, y1, x0, y0);
   glEnd();
}

// Computes the matrices and viewport without any GL call, so picking works before the first render
// or without a context.
bool EditTSCtrl::updateViewFromCamera()
{
   CameraQuery query;
   if (!processCameraQuery(&query))
      return false;
   // mForceFOV is in degrees and the query's fov in radians, so 90 becomes about 1.571. Zero means
   // no override.
   if (mForceFOV != 0.0f)
      query.fov = mForceFOV * 3.14159265f / 180.0f;
   // The frustum of the whole control, as a render would set it.
   const F32 w = F32(getMax(1, mBounds.extent.x)), h = F32(getMax(1, mBounds.extent.y));
   // The fov is horizontal, and the height follows from the control's shape. With a near plane of
   // 1, 90 degrees and 800 by 600, right is 1 and top is 0.75. The lower limit of 1 on w and h
   // avoids dividing by zero.
   const F64 right = query.nearPlane * std::tan(query.fov * 0.5f);
   const F64 top = right * h / w;
   const F64 n = query.nearPlane, f = query.farPlane;
   // Column-major as in OpenGL, so index 14 is the third row of the last column. Entries not set
   // below stay zero.
   F64 projection[16] = {};
   if (query.ortho) {
      projection[0] = 1.0 / right;
      projection[5] = 1.0 / top;
      projection[10] = -2.0 / (f - n);
      projection[14] = -(f + n) / (f - n);
      projection[15] = 1.0;
   } else {
      projection[0] = n / right;
      projection[5] = n / top;
      projection[10] = -(f + n) / (f - n);
      projection[11] = -1.0;
      projection[14] = -2.0 * f * n / (f - n);
   }
   F64 modelview[16];
   cameraToModelview(query.cameraMatrix, modelview);
   const Point2I corner = localToGlobalCoord(Point2I(0, 0));
   GuiControl* root = getRoot();
   const S32 screenHeight = root ? root->getExtent().y : mBounds.extent.y;
   // GL counts y from the bottom and the GUI from the top. On a screen 600 high, a control at y
   // 100 with height 200 gets a viewport y of 600 - (100 + 200) = 300.
   const S32 viewport[4] = {corner.x, screenHeight - (corner.y + mBounds.extent.y), mBounds.extent.x,
                            mBounds.extent.y};
   setSavedView(modelview, projection, viewport, screenHeight);
   return true;
}

bool EditTSCtrl::prepareView()
{
   // Without a surface nothing is drawn, so the camera as it is now is the view.
   if (GFX::isActive() && hasSavedView())
      return true;
   return updateViewFromCamera();
}

// Builds the world ray under the pointer. On failure, out and mLastEvent keep their old contents,
// since both are written only after all the tests have passed.
bool EditTSCtrl::makeMouseEvent(const GuiEvent& event, Gui3DMouseEvent* out)
{
   if (!prepareView())
      return false;
   Point3F nearPoint, farPoint;
   // Half a pixel is added to aim through the pixel's centre; depth 0 is the near plane and 1 the
   // far plane.
   const F32 x = F32(event.mousePoint.x) + 0.5f, y = F32(event.mousePoint.y) + 0.5f;
   if (!unproject(Point3F(x, y, 0.0f), &nearPoint) || !unproject(Point3F(x, y, 1.0f), &farPoint))
      return false;
   Point3F vec = farPoint - nearPoint;
   // Two points that coincide give no direction, and normalising a zero vector would divide by
   // zero.
   if (vec.len() <= 0.0f)
      return false;
   vec.normalize();
   out->pos = nearPoint;
   out->vec = vec;
   out->mousePoint = event.mousePoint;
   out->modifier = event.modifier;
   out->mouseClickCount = event.mouseClickCount;
   mLastEvent = *out;
   return true;
}

// Looks for the ground along event.vec for the given length, which is a distance because
// makeMouseEvent normalises vec. The hit is written only on success, in world space.
bool EditTSCtrl::castTerrainRay(TerrainBlock* block, const Gui3DMouseEvent& event, Point3F* hit, F32 length)
{
   if (!block || !block->getFile())
      return false;
   // The block never turns or scales: its space is the world less its position.
   const Point3F origin = block->getPosition();
   // info.t is a fraction of the ray: with length 1000 and t 0.25 the hit lies 250 from event.pos.
   // The origin subtracted here is added back for the result.
   const Point3F start = event.pos - origin;
   const Point3F end = start + event.vec * length;
   RayInfo info;
   if (!block->castRay(start, end, &info))
      return false;
   *hit = origin + start + (end - start) * info.t;
   return true;
}

// Returns true even when no ray could be made, so the click counts as handled although
// on3DMouseDown was not called. The other button, move and drag handlers do the same.
bool EditTSCtrl::onMouseDown(const GuiEvent& event)
{
   Gui3DMouseEvent e;
   if (makeMouseEvent(event, &e))
      on3DMouseDown(e);
   return true;
}

bool EditTSCtrl::onMouseUp(const GuiEvent& event)
{
   Gui3DMouseEvent e;
   if (makeMouseEvent(event, &e))
      on3DMouseUp(e);
   return true;
}

bool EditTSCtrl::onMouseMove(const GuiEvent& event)
{
   Gui3DMouseEvent e;
   if (makeMouseEvent(event, &e))
      on3DMouseMove(e);
   return true;
}

bool EditTSCtrl::onMouseDragged(const GuiEvent& event)
{
   Gui3DMouseEvent e;
   if (makeMouseEvent(event, &e))
      on3DMouseDragged(e);
   return true;
}

// Enter and leave have no result to report; without a ray, the 3D handler is simply not called.
void EditTSCtrl::onMouseEnter(const GuiEvent& event)
{
   Gui3DMouseEvent e;
   if (makeMouseEvent(event, &e))
      on3DMouseEnter(e);
}

void EditTSCtrl::onMouseLeave(const GuiEvent& event)
{
   Gui3DMouseEvent e;
   if (makeMouseEvent(event, &e))
      on3DMouseLeave(e);
}

bool EditTSCtrl::onRightMouseDown(const GuiEvent& event)
{
   Gui3DMouseEvent e;
   if (makeMouseEvent(event, &e))
      on3DRightMouseDown(e);
   return true;
}

bool EditTSCtrl::onRightMouseUp(const GuiEvent& event)
{
   Gui3DMouseEvent e;
   if (makeMouseEvent(event, &e))
      on3DRightMouseUp(e);
   return true;
}

ConsoleFunction(isEditingMission, bool, 1, 1, "() Whether an edit view is awake.")
{
   return EditTSCtrl::isEditingMission();
}
