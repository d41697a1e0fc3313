/*
 * Lets the user select, move, turn, scale, drop and delete scene objects with the mouse or from
 * scripts. A press chooses one of three drags: the gizmo, the clicked object or a selection box;
 * the drag and release handlers then act on that stored state. Selection changes go through
 * selectObject and unselectObject, which keep the set and the script callbacks in step. Gizmo
 * drags restart from the transforms saved at the press, so rememberTransforms must run before
 * them. Hit testing and drawing share the same gizmo centre and length rules, so what is seen
 * matches what can be grabbed.
 */
#include "engine/editor/worldEditor.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/console/console.h"
#include "engine/console/consoleFunctions.h"
#include "engine/console/consoleTypes.h"
#include "engine/core/stringFunctions.h"
#include "engine/game/demoGame.h"
#include "engine/gfx/dgl.h"
#include "engine/scene/sceneContainer.h"
#include "engine/scene/sceneObject.h"
#include "engine/sim/simBase.h"
#include "engine/terrain/terrainBlock.h"

IMPLEMENT_CONOBJECT(WorldEditorSelection);
IMPLEMENT_CONOBJECT(WorldEditor);

namespace {

// Multiplies the event's direction to get the far end of the pick line; boxes beyond that end
// can't be picked.
const F32 kPickLength = 10000.0f;

// Projects p onto the line through a and b and limits the result to the segment. For a (0,0) and b
// (10,0), p (3,4) gives t 0.3 and distance 4, while p (13,4) gives t 1.3, clamped to 1, and
// distance 5.
F32 distanceToSegment(const Point2F& p, const Point2F& a, const Point2F& b)
{
   const Point2F ab = b - a, ap = p - a;
   const F32 len2 = ab.x * ab.x + ab.y * ab.y;
   // A segment of no length would divide by zero; t 0 makes the result the distance to a.
   F32 t = len2 > 0.0f ? (ap.x * ab.x + ap.y * ab.y) / len2 : 0.0f;
   t = std::clamp(t, 0.0f, 1.0f);
   const Point2F q = a + ab * t;
   return (p - q).len();
}

// The ground is not an object to select.
bool pickable(const SceneObject* obj)
{
   return !obj->isHidden() && !dynamic_cast<const TerrainBlock*>(obj);
}

bool shiftHeld(U32 modifier)
{
   return (modifier & InputEvent::Shift) != 0;
}

// The text lives in one static buffer that the next call overwrites, so use it before asking for
// another id. A null object gives "0".
const char* idText(const SimObject* obj)
{
   static char buf[16];
   std::snprintf(buf, sizeof(buf), "%u", obj ? obj->getId() : 0u);
   return buf;
}

} // namespace

//--- WorldEditorSelection

void WorldEditorSelection::addObject(SimObject* obj)
{
   // Rejecting null and repeats keeps the object's selected flag in step with its membership in
   // the set.
   if (!obj || isMember(obj))
      return;
   Parent::addObject(obj);
   obj->setSelected(true);
}

void WorldEditorSelection::removeObject(SimObject* obj)
{
   if (!obj || !isMember(obj))
      return;
   Parent::removeObject(obj);
   obj->setSelected(false);
}

void WorldEditorSelection::clear()
{
   // The flags must be reset first, because the list that leads to the objects is empty after the
   // parent's clear.
   for (SimObject* obj : mObjectList)
      obj->setSelected(false);
   Parent::clear();
}

// Averages the box centres of the scene objects and ignores other members. Centres at x 0 and x 10
// give 5, whatever else is selected. With no scene object it returns false and leaves the output
// untouched.
bool WorldEditorSelection::getCentroid(Point3F* centre) const
{
   Point3F sum(0.0f, 0.0f, 0.0f);
   U32 count = 0;
   for (SimObject* obj : mObjectList) {
      if (const SceneObject* scene = dynamic_cast<const SceneObject*>(obj)) {
         sum += scene->getBoxCenter();
         count++;
      }
   }
   if (!count)
      return false;
   *centre = sum * (1.0f / F32(count));
   return true;
}

//--- WorldEditor

WorldEditor::WorldEditor() = default;

WorldEditor::~WorldEditor() = default;

void WorldEditor::initPersistFields()
{
   Parent::initPersistFields();
   addField("isDirty", TypeBool, Offset(mIsDirty, WorldEditor));
   addField("pickMask", TypeS32, Offset(mPickMask, WorldEditor));
   addField("gizmoScreenLength", TypeF32, Offset(mGizmoScreenLength, WorldEditor));
   addField("gizmoHitPixels", TypeS32, Offset(mGizmoHitPixels, WorldEditor));
   addField("renderMissionArea", TypeBool, Offset(mRenderMissionArea, WorldEditor));
   addField("selectionColor", TypeColorI, Offset(mSelectColour, WorldEditor));
   addField("clickTarget", TypeString, Offset(mClickTarget, WorldEditor));
}

bool WorldEditor::onAdd()
{
   if (!Parent::onAdd())
      return false;
   WorldEditorSelection* selection = new WorldEditorSelection;
   // The selection is stored only once it is registered. If registration fails it is deleted
   // directly, and the editor's own onAdd fails too.
   if (!selection->registerObject()) {
      delete selection;
      return false;
   }
   mSelection = selection;
   return true;
}

void WorldEditor::onRemove()
{
   if (WorldEditorSelection* selection = mSelection) {
      // Clearing before deletion takes the selected flag off objects that outlive the editor.
      selection->clear();
      selection->deleteObject();
   }
   Parent::onRemove();
}

// Returns the object that clickTarget refers to, or the editor itself when the field is empty or
// the lookup finds nothing.
SimObject* WorldEditor::getClickTarget()
{
   if (mClickTarget && *mClickTarget) {
      if (SimObject* target = Sim::findObject(mClickTarget))
         return target;
   }
   return this;
}

void WorldEditor::sendSelect(SimObject* obj, bool selected)
{
   // The callbacks are optional: a script that doesn't define one isn't called.
   if (Con::isMethod(this, selected ? "onSelect" : "onUnSelect"))
      Con::executef(this, selected ? "onSelect" : "onUnSelect", idText(obj));
}

void WorldEditor::sendClick(SimObject* obj, S32 clickCount)
{
   SimObject* target = getClickTarget();
   // Any count of two or more is a double click. The first press of the pair comes with its own
   // event, so a script usually gets onClick before onDblClick.
   const char* method = clickCount >= 2 ? "onDblClick" : "onClick";
   if (target && Con::isMethod(target, method))
      Con::executef(target, method, idText(obj));
}

void WorldEditor::selectObject(SimObject* obj)
{
   // Leaving early for a member means onSelect is sent only when the selection really changes. It
   // is sent after the object is added, so a script that asks for the selection already finds it
   // there.
   if (!mSelection || !obj || mSelection->contains(obj))
      return;
   mSelection->addObject(obj);
   sendSelect(obj, true);
}

void WorldEditor::unselectObject(SimObject* obj)
{
   if (!mSelection || !obj || !mSelection->contains(obj))
      return;
   mSelection->removeObject(obj);
   sendSelect(obj, false);
}

void WorldEditor::clearSelection()
{
   if (!mSelection)
      return;
   // unselectObject changes the list, so the loop walks a snapshot. The snapshot holds guarded
   // pointers, and the null test skips an object that an onUnSelect script has deleted meanwhile.
   for (const SimObjectPtr<SimObject>& obj : mSelection->snapshot()) {
      if (obj)
         unselectObject(obj);
   }
}

// Shift toggles the object. A plain click on an unselected object replaces the selection, but on a
// selected one it changes nothing, so a group can be dragged by any of its members.
void WorldEditor::clickObject(SceneObject* obj, U32 modifier, S32 clickCount)
{
   obj = obj ? resolveClickObject(obj) : nullptr;
   if (!obj || !mSelection)
      return;
   if (shiftHeld(modifier)) {
      if (mSelection->contains(obj))
         unselectObject(obj);
      else
         selectObject(obj);
   } else if (!mSelection->contains(obj)) {
      clearSelection();
      selectObject(obj);
   }
   sendClick(obj, clickCount);
}

// Tests the line against world boxes, not exact shapes, and keeps the nearest hit. A click in an
// empty corner of a box therefore still picks its object.
SceneObject* WorldEditor::pickObject(const Gui3DMouseEvent& event) const
{
   Vector<SceneObject*> candidates;
   gServerContainer.findObjectList(mPickMask, &candidates);
   const Point3F end = event.pos + event.vec * kPickLength;
   SceneObject* best = nullptr;
   // Starts above any fraction along the line, so the first hit is always accepted.
   F32 bestT = 2.0f;
   for (SceneObject* obj : candidates) {
      F32 t = 0.0f;
      Point3F normal;
      if (!pickable(obj) || !obj->getWorldBox().collideLine(event.pos, end, &t, &normal) || t >= bestT)
         continue;
      best = obj;
      bestT = t;
   }
   return best;
}

void WorldEditor::selectInBox(const RectI& screenRect, U32 modifier)
{
   if (!mSelection || !prepareView())
      return;
   // The extent is negative when the box is dragged left or up. A press at (100,80) released at
   // (40,120) has extent (-60,40), which gives x 40 to 100 and y 80 to 120.
   const S32 x0 = std::min(screenRect.point.x, screenRect.point.x + screenRect.extent.x);
   const S32 x1 = std::max(screenRect.point.x, screenRect.point.x + screenRect.extent.x);
   const S32 y0 = std::min(screenRect.point.y, screenRect.point.y + screenRect.extent.y);
   const S32 y1 = std::max(screenRect.point.y, screenRect.point.y + screenRect.extent.y);
   if (!shiftHeld(modifier))
      clearSelection();
   Vector<SceneObject*> candidates;
   gServerContainer.findObjectList(mPickMask, &candidates);
   for (SceneObject* obj : candidates) {
      Point3F screen;
      // Only the projected box centre counts: an object that reaches into the rectangle with its
      // centre outside isn't selected.
      if (!pickable(obj) || !project(obj->getBoxCenter(), &screen))
         continue;
      // Behind the eye or past the far plane is out of the box.
      if (screen.z < 0.0f || screen.z > 1.0f || screen.x < F32(x0) || screen.x > F32(x1) ||
          screen.y < F32(y0) || screen.y > F32(y1))
         continue;
      // Several candidates may resolve to the same object; selectObject ignores the repeats.
      selectObject(resolveClickObject(obj));
   }
   if (mSelection->size())
      sendClick(mSelection->first(), 1);
}

//--- the gizmo

bool WorldEditor::getGizmoCentre(Point3F* centre) const
{
   return mSelection && mSelection->getCentroid(centre);
}

// Grows with the distance from the eye, so the gizmo keeps roughly the same size on screen. At
// distance 50 with a factor of 0.2 it is 10 units long. The minimum keeps it above zero for the
// divisions made during a drag.
F32 WorldEditor::gizmoLength(const Point3F& eye, const Point3F& centre) const
{
   return std::max(0.01f, (centre - eye).len() * mGizmoScreenLength);
}

Point3F WorldEditor::gizmoAxis(S32 axis, F32 length) const
{
   return Point3F(axis == 0 ? length : 0.0f, axis == 1 ? length : 0.0f, axis == 2 ? length : 0.0f);
}

// Projects both ends of an axis to pixels. It fails if either end is outside the depth range 0 to
// 1, and the outputs are then left unset.
bool WorldEditor::screenAxis(S32 axis, const Point3F& centre, F32 length, Point2F* from, Point2F* to) const
{
   Point3F a, b;
   if (!project(centre, &a) || !project(centre + gizmoAxis(axis, length), &b))
      return false;
   if (a.z < 0.0f || a.z > 1.0f || b.z < 0.0f || b.z > 1.0f)
      return false;
   *from = Point2F(a.x, a.y);
   *to = Point2F(b.x, b.y);
   return true;
}

// Returns the axis nearest the mouse within mGizmoHitPixels, or -1. It needs a saved view, because
// the axes are compared in screen space.
S32 WorldEditor::collideGizmo(const Gui3DMouseEvent& event, S32 axes) const
{
   Point3F centre;
   if (!getGizmoCentre(&centre) || !hasSavedView())
      return -1;
   const F32 length = gizmoLength(event.pos, centre);
   const Point2F mouse(F32(event.mousePoint.x) + 0.5f, F32(event.mousePoint.y) + 0.5f);
   S32 best = -1;
   F32 bestDistance = F32(mGizmoHitPixels);
   for (S32 axis = 0; axis < std::clamp(axes, 0, 3); axis++) {
      Point2F from, to;
      if (!screenAxis(axis, centre, length, &from, &to))
         continue;
      const F32 d = distanceToSegment(mouse, from, to);
      // On a tie the later axis wins: exactly on the centre, where all axes start, three axes give
      // index 2.
      if (d <= bestDistance) {
         best = axis;
         bestDistance = d;
      }
   }
   return best;
}

// Saves where the scene objects stand at the press. The guarded pointers let a drag skip objects
// deleted since.
void WorldEditor::rememberTransforms()
{
   mStart.clear();
   if (!mSelection)
      return;
   for (SimObject* obj : *mSelection) {
      if (SceneObject* scene = dynamic_cast<SceneObject*>(obj))
         mStart.push_back({SimObjectPtr<SimObject>(scene), scene->getTransform(), scene->getScale()});
   }
   getGizmoCentre(&mStartCentre);
}

// Adds to the present transforms, so a caller that repeats it during a drag must first put the
// saved ones back. The amount is world units for Move, radians for Rotate and a relative change
// for Scale.
void WorldEditor::applyGizmo(S32 axis, F32 amount)
{
   if (!mSelection || axis < 0 || axis > 2)
      return;
   for (SimObject* obj : *mSelection) {
      SceneObject* scene = dynamic_cast<SceneObject*>(obj);
      if (!scene)
         continue;
      switch (getGizmoAction()) {
      case Move: scene->setPosition(scene->getPosition() + gizmoAxis(axis, amount)); break;
      case Rotate: {
         // About the world axis through the object's own position.
         MatrixF turn(true);
         AngAxisF(gizmoAxis(axis, 1.0f), amount).setMatrix(&turn);
         MatrixF mat = scene->getTransform();
         const Point3F pos = mat.getPosition();
         // The position is taken out before turning and put back after; otherwise the object would
         // swing round the world's origin instead of turning in place.
         mat.setPosition(Point3F(0.0f, 0.0f, 0.0f));
         MatrixF turned = turn * mat;
         turned.setPosition(pos);
         scene->setTransform(turned);
         break;
      }
      case Scale: {
         Point3F scale = scene->getScale();
         // Scales one component only. A scale of 2 with amount 0.5 becomes 3; amount -2 would give
         // -2 and is held at 0.01, so dragging far back can't mirror or flatten the object.
         F32* c = axis == 0 ? &scale.x : (axis == 1 ? &scale.y : &scale.z);
         *c = std::max(0.01f, *c * (1.0f + amount));
         scene->setScale(scale);
         break;
      }
      }
   }
   mIsDirty = true;
}

//--- placing and deleting

bool WorldEditor::getTerrainPoint(const Gui3DMouseEvent& event, Point3F* point) const
{
   return castTerrainRay(TerrainBlock::findTerrain(true), event, point);
}

// Moves the selection's centre to the point while keeping the horizontal spacing. Each object then
// takes the ground height at its own place, so differences in height between objects are lost.
bool WorldEditor::dropSelection(const Point3F& at)
{
   Point3F centre;
   if (!getGizmoCentre(&centre))
      return false;
   TerrainBlock* block = TerrainBlock::findTerrain(true);
   const Point3F shift(at.x - centre.x, at.y - centre.y, 0.0f);
   for (SimObject* obj : *mSelection) {
      SceneObject* scene = dynamic_cast<SceneObject*>(obj);
      if (!scene)
         continue;
      Point3F pos = scene->getPosition() + shift;
      F32 ground = at.z;
      // Where the terrain gives no height, the object takes the height of the given point.
      if (block && block->getWorldHeight(Point2F(pos.x, pos.y), &ground))
         pos.z = ground;
      else
         pos.z = at.z;
      scene->setPosition(pos);
   }
   mIsDirty = true;
   return true;
}

void WorldEditor::deleteSelection()
{
   if (!mSelection)
      return;
   if (mSelection->size())
      mIsDirty = true;
   // Deleting objects can change the selection, hence the snapshot and the null test for objects
   // that went together with an earlier one.
   for (const SimObjectPtr<SimObject>& obj : mSelection->snapshot()) {
      if (obj)
         obj->deleteObject();
   }
   mSelection->clear();
}

//--- the mouse

void WorldEditor::on3DMouseDown(const Gui3DMouseEvent& event)
{
   mPressPoint = mDragPoint = event.mousePoint;
   mPressModifier = event.modifier;
   mDragged = false;
   // The gizmo is tested before the objects, so an axis can be grabbed even where it lies over
   // one.
   mGizmoAxis = collideGizmo(event, getGizmoAxes());
   if (mGizmoAxis >= 0) {
      mDragState = GizmoDrag;
      rememberTransforms();
      // How many pixels one world unit along the axis covers, and the axis' screen direction.
      const F32 length = gizmoLength(event.pos, mStartCentre);
      Point2F from, to;
      if (screenAxis(mGizmoAxis, mStartCentre, length, &from, &to) && (to - from).len() > 0.0f) {
         // If an axis 5 units long covers 100 pixels, this is 20 pixels per unit.
         mGizmoPixelsPerUnit = (to - from).len() / length;
         mGizmoScreenDir = (to - from) / (to - from).len();
      }
      return;
   }
   SceneObject* hit = pickObject(event);
   if (!hit) {
      mDragState = BoxDrag;
      return;
   }
   clickObject(hit, event.modifier, event.mouseClickCount);
   // Checked after the click, because a shift click may just have taken the object out of the
   // selection, and then there is nothing to drag.
   mDragState = mSelection && mSelection->contains(resolveClickObject(hit)) ? ObjectDrag : NoDrag;
}

void WorldEditor::on3DMouseDragged(const Gui3DMouseEvent& event)
{
   mDragPoint = event.mousePoint;
   // Once set, this stays set until the next press, so moving back to the starting pixel still
   // counts as a drag.
   mDragged = mDragged || mDragPoint != mPressPoint;
   if (mDragState == GizmoDrag) {
      // Back to where the press found the selection, then along the axis by the drag.
      for (const Start& s : mStart) {
         if (SceneObject* scene = dynamic_cast<SceneObject*>(s.object.getObject())) {
            scene->setTransform(s.transform);
            scene->setScale(s.scale);
         }
      }
      // The whole movement since the press is used, not the step since the last event. With the
      // saved transforms restored each time, rounding errors don't add up.
      const Point2F moved(F32(mDragPoint.x - mPressPoint.x), F32(mDragPoint.y - mPressPoint.y));
      const F32 units = (moved.x * mGizmoScreenDir.x + moved.y * mGizmoScreenDir.y) / mGizmoPixelsPerUnit;
      const F32 length = gizmoLength(event.pos, mStartCentre);
      // With 20 pixels per unit and a length of 5, dragging 50 pixels along the axis gives 2.5
      // units: Move shifts by 2.5, Rotate turns half of pi, or 90 degrees, and Scale multiplies by
      // 1.5.
      if (getGizmoAction() == Move)
         applyGizmo(mGizmoAxis, units);
      else if (getGizmoAction() == Rotate)
         applyGizmo(mGizmoAxis, units / length * 3.14159265f);
      else
         applyGizmo(mGizmoAxis, units / length);
   } else if (mDragState == ObjectDrag && mDragged) {
      Point3F ground;
      if (getTerrainPoint(event, &ground))
         dropSelection(ground);
   }
}

void WorldEditor::on3DMouseUp(const Gui3DMouseEvent& event)
{
   // The state is reset before any callback, so a script that runs from here no longer finds a
   // drag in progress.
   const DragState state = mDragState;
   mDragState = NoDrag;
   mDragPoint = event.mousePoint;
   if (state == BoxDrag) {
      // A press on empty ground that ends on the same pixel is a plain click and clears the
      // selection, unless shift was held at the press.
      if (mDragPoint != mPressPoint)
         selectInBox(RectI(mPressPoint, mDragPoint - mPressPoint), mPressModifier);
      else if (!shiftHeld(mPressModifier))
         clearSelection();
      return;
   }
   // Sent only after real movement, so a simple click on an object or an axis doesn't report a
   // finished drag.
   if ((state == GizmoDrag || state == ObjectDrag) && mDragged && mSelection && mSelection->size()) {
      SimObject* target = getClickTarget();
      if (target && Con::isMethod(target, "onEndDrag"))
         Con::executef(target, "onEndDrag", idText(mSelection->first()));
   }
}

//--- drawing

void WorldEditor::renderScene(const RectI&)
{
   if (mRenderMissionArea)
      renderMissionArea();
   if (!mSelection || !mSelection->size())
      return;
   // Boxes and gizmo are drawn over the scene, so they stay visible behind other objects.
   glDisable(GL_DEPTH_TEST);
   glColor4ub(mSelectColour.r, mSelectColour.g, mSelectColour.b, 255);
   for (SimObject* obj : *mSelection) {
      if (const SceneObject* scene = dynamic_cast<const SceneObject*>(obj)) {
         const Box3F& box = scene->getWorldBox();
         dglWireCube(box.maxExtents - box.minExtents, box.getCenter());
      }
   }
   Point3F centre;
   if (!getGizmoCentre(&centre))
      return;
   // Drawing has no mouse event to take the eye from, so it uses the camera of the last query.
   const Point3F eye = getLastCameraQuery().cameraMatrix.getPosition();
   const F32 length = gizmoLength(eye, centre);
   static const F32 kColours[3][3] = {{1.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 1.0f}};
   glLineWidth(3.0f);
   glBegin(GL_LINES);
   for (S32 axis = 0; axis < std::clamp(getGizmoAxes(), 0, 3); axis++) {
      glColor3fv(kColours[axis]);
      const Point3F tip = centre + gizmoAxis(axis, length);
      glVertex3f(centre.x, centre.y, centre.z);
      glVertex3f(tip.x, tip.y, tip.z);
   }
   glEnd();
   glLineWidth(1.0f);
}

void WorldEditor::onRender(Point2I offset, const RectI& updateRect)
{
   Parent::onRender(offset, updateRect);
   // Draws the box only once the mouse has moved, with its corners sorted so that it can be
   // dragged in any direction.
   if (mDragState == BoxDrag && mDragPoint != mPressPoint) {
      const Point2I lo(std::min(mPressPoint.x, mDragPoint.x), std::min(mPressPoint.y, mDragPoint.y));
      const Point2I hi(std::max(mPressPoint.x, mDragPoint.x), std::max(mPressPoint.y, mDragPoint.y));
      dglDrawRect(lo, hi, mSelectColour);
   }
}

//--- console

ConsoleMethod(WorldEditor, selectObject, void, 3, 3, "(object) Adds the object to the selection.")
{
   object->selectObject(Sim::findObject(argv[2]));
}

ConsoleMethod(WorldEditor, unselectObject, void, 3, 3, "(object) Takes the object out of the selection.")
{
   object->unselectObject(Sim::findObject(argv[2]));
}

ConsoleMethod(WorldEditor, clearSelection, void, 2, 2, "() Empties the selection.")
{
   object->clearSelection();
}

ConsoleMethod(WorldEditor, getSelectionSize, S32, 2, 2, "() How many objects are selected.")
{
   return S32(object->getSelection().size());
}

ConsoleMethod(WorldEditor, getSelectedObject, S32, 3, 3,
              "(index) The id of a selected object, -1 past the end.")
{
   SimObject* obj = object->getSelection().at(U32(dAtoi(argv[2])));
   return obj ? S32(obj->getId()) : -1;
}

ConsoleMethod(WorldEditor, isObjectSelected, bool, 3, 3, "(object)")
{
   SimObject* obj = Sim::findObject(argv[2]);
   return obj && object->getSelection().contains(obj);
}

ConsoleMethod(WorldEditor, deleteSelection, void, 2, 2, "() Deletes every selected object.")
{
   object->deleteSelection();
}

ConsoleMethod(
   WorldEditor, dropSelection, bool, 2, 3,
   "([\"x y z\"]) Stands the selection on the terrain at the point, or under the last mouse event.")
{
   Point3F at;
   if (argc == 3) {
      // Two numbers are enough for the text to be accepted.
      if (std::sscanf(argv[2], "%f %f %f", &at.x, &at.y, &at.z) < 2)
         return false;
   } else if (!object->getTerrainPoint(object->getLastMouseEvent(), &at)) {
      return false;
   }
   return object->dropSelection(at);
}

ConsoleMethod(WorldEditor, setGizmoAction, bool, 3, 3, "(move|rotate|scale)")
{
   // dStricmp returns 0 for a match and ignores case. An unknown word returns false and leaves the
   // present action as it was.
   if (!dStricmp(argv[2], "move"))
      object->setGizmoAction(WorldEditor::Move);
   else if (!dStricmp(argv[2], "rotate"))
      object->setGizmoAction(WorldEditor::Rotate);
   else if (!dStricmp(argv[2], "scale"))
      object->setGizmoAction(WorldEditor::Scale);
   else
      return false;
   return true;
}
