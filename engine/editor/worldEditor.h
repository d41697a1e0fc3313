#pragma once
// The world editor: a 3D view that selects mission objects with the mouse (a click, Shift to
// toggle, or a dragged box), moves, turns and scales the selection with a gizmo of three axes,
// drops it onto the terrain point under the cursor and deletes it. Script hears of it through
// "onSelect"/"onUnSelect" on the editor and "onClick", "onDblClick" and "onEndDrag" on the
// click target. Every step has a method of its own, so tests and scripts run it headless.

#include "engine/core/mBox.h"
#include "engine/core/mColor.h"
#include "engine/core/mMatrix.h"
#include "engine/gui/editTSCtrl.h"
#include "engine/sim/simSet.h"

class SceneObject;

// The editor's selection: members carry the Selected flag while they are in it.
class WorldEditorSelection : public SimSet
{
public:
   typedef SimSet Parent;
   DECLARE_CONOBJECT(WorldEditorSelection);

   void addObject(SimObject* obj) override;
   void removeObject(SimObject* obj) override;
   void clear() override;
   bool contains(const SimObject* obj) const { return isMember(obj); }
   // The mean of the scene members' box centres; false without scene members.
   bool getCentroid(Point3F* centre) const;
};

class WorldEditor : public EditTSCtrl
{
public:
   typedef EditTSCtrl Parent;
   DECLARE_CONOBJECT(WorldEditor);
   static void initPersistFields();

   enum GizmoAction
   {
      Move,
      Rotate,
      Scale,
   };
   // The gizmo's hit test takes the axes it offers: PlaneAxes x and y only (for objects that
   // stay on the ground), AllAxes x, y and z.
   enum GizmoAxes
   {
      PlaneAxes = 2,
      AllAxes = 3,
   };

   WorldEditor();
   ~WorldEditor() override;
   bool onAdd() override;
   void onRemove() override;

   //--- the selection
   WorldEditorSelection& getSelection() { return *mSelection; }
   void selectObject(SimObject* obj);
   void unselectObject(SimObject* obj);
   void clearSelection();
   // A press on an object: Shift toggles it, otherwise a press on an unselected object
   // replaces the selection; then "onClick" (or "onDblClick" for a count of 2 or more).
   virtual void clickObject(SceneObject* obj, U32 modifier, S32 clickCount);
   // Selects every pickable object whose box centre lies within the screen rectangle (added
   // to the selection with Shift, replacing it otherwise); "onClick" for the first selected.
   void selectInBox(const RectI& screenRect, U32 modifier);
   // The nearest pickable object whose world box the ray meets.
   SceneObject* pickObject(const Gui3DMouseEvent& event) const;
   // What a press on an object selects (a chain piece may stand for its whole chain).
   virtual SceneObject* resolveClickObject(SceneObject* obj) { return obj; }

   //--- the gizmo, at the selection's centroid
   bool getGizmoCentre(Point3F* centre) const;
   // The axis (0 x, 1 y, 2 z) whose handle lies under the event's pixel, -1 for none.
   S32 collideGizmo(const Gui3DMouseEvent& event, S32 axes) const;
   // The axes the mouse may grab for the current selection.
   virtual S32 getGizmoAxes() const { return AllAxes; }
   // Moves, turns (radians) or scales (a factor less 1) the selection along one axis.
   void applyGizmo(S32 axis, F32 amount);
   GizmoAction getGizmoAction() const { return GizmoAction(mGizmoAction); }
   void setGizmoAction(GizmoAction action) { mGizmoAction = action; }

   //--- placing and deleting
   // Moves the selection so its centroid stands on the terrain at the point's x and y; each
   // object keeps its offset and sits on the ground under its new position.
   bool dropSelection(const Point3F& at);
   // The terrain point under the event's pixel.
   bool getTerrainPoint(const Gui3DMouseEvent& event, Point3F* point) const;
   // Deletes every selected object; a non-empty selection marks the mission changed.
   virtual void deleteSelection();

   //--- the mouse
   void on3DMouseDown(const Gui3DMouseEvent& event) override;
   void on3DMouseDragged(const Gui3DMouseEvent& event) override;
   void on3DMouseUp(const Gui3DMouseEvent& event) override;
   bool isBoxSelecting() const { return mDragState == BoxDrag; }

   //--- drawing: the selected objects' boxes, the gizmo, the drag box
   void renderScene(const RectI& updateRect) override;
   void onRender(Point2I offset, const RectI& updateRect) override;

   // The object that hears "onClick", "onDblClick" and "onEndDrag": the one named by the
   // "clickTarget" field, else the editor.
   SimObject* getClickTarget();

   bool mIsDirty = false;
   U32 mPickMask = ~0u;
   F32 mGizmoScreenLength = 0.2f; // the axes' length: this fraction of the eye distance
   S32 mGizmoHitPixels = 6;
   bool mRenderMissionArea = false;
   ColorI mSelectColour = ColorI(255, 255, 0);
   StringTableEntry mClickTarget = nullptr;

protected:
   enum DragState
   {
      NoDrag,
      BoxDrag,
      GizmoDrag,
      ObjectDrag,
   };
   void sendSelect(SimObject* obj, bool selected);
   void sendClick(SimObject* obj, S32 clickCount);
   // The gizmo axis in world space, its length included.
   Point3F gizmoAxis(S32 axis, F32 length) const;
   F32 gizmoLength(const Point3F& eye, const Point3F& centre) const;
   bool screenAxis(S32 axis, const Point3F& centre, F32 length, Point2F* from, Point2F* to) const;
   void rememberTransforms();

   // Held weakly: at shutdown the selection may go first.
   SimObjectPtr<WorldEditorSelection> mSelection;
   S32 mGizmoAction = Move;
   DragState mDragState = NoDrag;
   bool mDragged = false;
   Point2I mPressPoint{0, 0};
   Point2I mDragPoint{0, 0};
   U32 mPressModifier = 0;
   S32 mGizmoAxis = -1;
   F32 mGizmoPixelsPerUnit = 1.0f;
   Point2F mGizmoScreenDir{1.0f, 0.0f};
   struct Start
   {
      SimObjectPtr<SimObject> object;
      MatrixF transform;
      Point3F scale;
   };
   Vector<Start> mStart;
   Point3F mStartCentre{0.0f, 0.0f, 0.0f};
};
