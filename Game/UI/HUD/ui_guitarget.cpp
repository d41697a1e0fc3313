/*
 * Keeps a bitmap control centred over a world object and draws it with its content. Each onRender
 * looks up the target, insets the bounds by a pixel, projects the target's position through the
 * play view and moves the control there. After drawing, the inset is undone, so every successful
 * placement must be paired with one InflateBounds.
 */
#include "Game/UI/HUD/ui_guitarget.h"

#include "Game/World/Object/go_gameobj.h"
#include "engine/console/consoleTypes.h"
#include "engine/gfx/dgl.h"
#include "engine/gui/guiTSControl.h"
#include "engine/sim/simBase.h"

namespace KVG {

namespace {

bool FindGameObjectTarget(S32 id, KVGuiTarget::TargetInfo& info)
{
   KVGameObj* object = Sim::findObject<KVGameObj>(SimObjectId(id));
   if (!object)
      return false;
   info.position = object->getPosition();
   const Box3F& box = object->getWorldBox();
   info.boxHeight = box.maxExtents.z - box.minExtents.z;
   return true;
}

// Never null, since SetTargetFinder puts the default back when given null; FindTarget can
// therefore call it unchecked.
KVGuiTarget::TargetFinder gTargetFinder = &FindGameObjectTarget;

} // namespace

IMPLEMENT_CONOBJECT(KVGuiTarget);

void KVGuiTarget::initPersistFields()
{
   addField("extent", TypePoint2I, Offset(mBounds.extent, KVGuiTarget));
   addField("target", TypeS32, Offset(target, KVGuiTarget));
   addField("renderFront", TypeBool, Offset(renderFront, KVGuiTarget));
   addField("worldOffset", TypePoint3F, Offset(worldOffset, KVGuiTarget));
   addField("screenOffset", TypePoint2I, Offset(screenOffset, KVGuiTarget));
   addField("bboxHeight", TypeBool, Offset(bboxHeight, KVGuiTarget));
   addField("alpha", TypeF32, Offset(alpha, KVGuiTarget));
   Parent::initPersistFields();
}

void KVGuiTarget::SetTargetFinder(TargetFinder finder)
{
   gTargetFinder = finder ? finder : &FindGameObjectTarget;
}

bool KVGuiTarget::FindTarget(S32 id, TargetInfo& info)
{
   return gTargetFinder(id, info);
}

GuiTSCtrl* KVGuiTarget::FindPlayView()
{
   return Sim::findObject<GuiTSCtrl>("PlayGui");
}

void KVGuiTarget::DeflateBounds()
{
   // Moving the corner by 1 and shrinking by 2 keeps the centre: a 100 x 40 control becomes 98 x
   // 38.
   mBounds.point.x += 1;
   mBounds.point.y += 1;
   mBounds.extent.x -= 2;
   mBounds.extent.y -= 2;
}

S32 KVGuiTarget::InflateBounds()
{
   mBounds.point.x -= 1;
   mBounds.point.y -= 1;
   mBounds.extent.x += 2;
   mBounds.extent.y += 2;
   return 2;
}

// On true the bounds are still inset and the caller must inflate them; on false they have their
// full size again.
bool KVGuiTarget::UpdatePlacement()
{
   TargetInfo info;
   if (!FindTarget(target, info))
      return false;
   DeflateBounds();
   if (!PlaceOverTarget(&info)) {
      InflateBounds();
      return false;
   }
   return true;
}

bool KVGuiTarget::PlaceOverTarget(const TargetInfo* info)
{
   GuiTSCtrl* view = FindPlayView();
   if (!view || !info)
      return false;
   // The height is added to the object's position, so bboxHeight lifts the anchor by one box
   // height.
   Point3F world(info->position.x + worldOffset.x, info->position.y + worldOffset.y,
                 info->position.z + worldOffset.z + (bboxHeight ? info->boxHeight : 0.0f));
   Point3F screen;
   if (!view->project(world, &screen))
      return false;
   GuiControl* parent = getParent();
   const Point2I origin = parent ? parent->localToGlobalCoord(Point2I(0, 0)) : Point2I(0, 0);
   // The projected point is global while the bounds are relative to the parent. With screen x 400,
   // width 98, no offset and the parent at 100, x is 400 - 49 - 100 = 251.
   mBounds.point.set(S32(screen.x) - mBounds.extent.x / 2 + screenOffset.x - origin.x,
                     S32(screen.y) - mBounds.extent.y / 2 + screenOffset.y - origin.y);
   return true;
}

void KVGuiTarget::RenderContent(const Point2I&) {}

void KVGuiTarget::onRender(Point2I, const RectI&)
{
   if (!mVisible || !UpdatePlacement())
      return;
   // A control that is not shown is still placed, and still reaches the InflateBounds below.
   if (shown) {
      GuiControl* parent = getParent();
      const Point2I origin = parent ? parent->localToGlobalCoord(mBounds.point) : mBounds.point;
      const RectI bounds(origin, mBounds.extent);
      dglSetClipRect(bounds);
      // With renderFront set the bitmap is drawn first, so the content lands on top of it;
      // otherwise the bitmap covers the content.
      if (renderFront && mTextureHandle) {
         dglSetBitmapModulation(ColorF(1.0f, 1.0f, 1.0f, alpha));
         dglDrawBitmapStretch(mTextureHandle, bounds);
      }
      // Runs in both cases, so that the bitmap's alpha does not tint the content.
      dglClearBitmapModulation();
      RenderContent(origin);
      if (!renderFront && mTextureHandle) {
         dglSetBitmapModulation(ColorF(1.0f, 1.0f, 1.0f, alpha));
         dglDrawBitmapStretch(mTextureHandle, bounds);
         dglClearBitmapModulation();
      }
   }
   // Without this the control would lose 2 pixels in width and height on every drawn frame.
   InflateBounds();
}

} // namespace KVG
