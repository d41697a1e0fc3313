#pragma once
// EditTSCtrl: the editors' 3D view. It looks through the client connection's camera, turns
// mouse events into rays from the camera through the pixel (Gui3DMouseEvent) for its on3D
// handlers, and after the world draws the editor's own scene (renderScene).
//
// While any edit view is awake the mission is being edited: the first to wake calls
// onEditorEnable on every scene object under "MissionGroup", the last to sleep
// onEditorDisable.

#include "engine/core/mPoint.h"
#include "engine/gui/guiTSControl.h"

class TerrainBlock;

struct Gui3DMouseEvent
{
   Point3F pos{0.0f, 0.0f, 0.0f};  // ray start
   Point3F vec{0.0f, 0.0f, -1.0f}; // unit ray
   Point2I mousePoint{0, 0};       // canvas pixels
   U32 modifier = 0;
   S32 mouseClickCount = 1;
};

class EditTSCtrl : public GuiTSCtrl
{
public:
   typedef GuiTSCtrl Parent;
   DECLARE_CONOBJECT(EditTSCtrl);

   bool onWake() override;
   void onSleep() override;
   static bool isEditingMission() { return smAwakeViews > 0; }
   // Tells every scene object under "MissionGroup" that editing began or ended.
   static void notifyMission(bool editing);

   bool processCameraQuery(CameraQuery* query) override;
   void renderWorld(const RectI& updateRect) override;
   // Drawn over the world, with the world's matrices.
   virtual void renderScene(const RectI&) {}
   // The mission area's outline on the ground, when there is one.
   void renderMissionArea();

   virtual void on3DMouseDown(const Gui3DMouseEvent&) {}
   virtual void on3DMouseUp(const Gui3DMouseEvent&) {}
   virtual void on3DMouseMove(const Gui3DMouseEvent&) {}
   virtual void on3DMouseDragged(const Gui3DMouseEvent&) {}
   virtual void on3DMouseEnter(const Gui3DMouseEvent&) {}
   virtual void on3DMouseLeave(const Gui3DMouseEvent&) {}
   virtual void on3DRightMouseDown(const Gui3DMouseEvent&) {}
   virtual void on3DRightMouseUp(const Gui3DMouseEvent&) {}

   bool onMouseDown(const GuiEvent& event) override;
   bool onMouseUp(const GuiEvent& event) override;
   bool onMouseMove(const GuiEvent& event) override;
   bool onMouseDragged(const GuiEvent& event) override;
   void onMouseEnter(const GuiEvent& event) override;
   void onMouseLeave(const GuiEvent& event) override;
   bool onRightMouseDown(const GuiEvent& event) override;
   bool onRightMouseUp(const GuiEvent& event) override;

   // The ray through a canvas pixel, through the view of the last render; before the first
   // render, or with no surface to draw on, through the camera as it is now. False without a
   // camera.
   bool makeMouseEvent(const GuiEvent& event, Gui3DMouseEvent* out);
   // Takes the view from the camera without drawing (headless editing).
   bool updateViewFromCamera();
   // The view of the last render, or without one (or without a surface) the camera's.
   bool prepareView();
   const Gui3DMouseEvent& getLastMouseEvent() const { return mLastEvent; }

   // Where the event's ray first meets the block's surface (holes let it through).
   static bool castTerrainRay(TerrainBlock* block, const Gui3DMouseEvent& event, Point3F* hit,
                              F32 length = 10000.0f);

protected:
   Gui3DMouseEvent mLastEvent;

private:
   static S32 smAwakeViews;
};
