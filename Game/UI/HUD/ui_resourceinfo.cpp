/*
 * Collects resource gains and losses as entries, lays them out as one row and draws the row over a
 * game object in the play view. Script assignments arrive through a field setter; the next
 * UpdatePlacement runs the OnStart callback, measures the row and then places it over the target.
 * A rowHeight of 0 means that the row still has to be laid out, and adding an entry to a finished
 * row sets it back to 0. Drawing relies on the sizes from that layout and takes colours and
 * textures from one icon table shared by the process.
 */
#include "Game/UI/HUD/ui_resourceinfo.h"

#include <GL/gl.h>

#include <cstdio>
#include <string>

#include "Game/Utilities/objectNamespace.h"
#include "engine/console/console.h"
#include "engine/console/consoleFunctions.h"
#include "engine/console/consoleTypes.h"
#include "engine/core/stringFunctions.h"
#include "engine/core/stringTable.h"
#include "engine/gfx/dgl.h"
#include "engine/gfx/glContext.h"
#include "engine/gui/guiTSControl.h"
#include "engine/terrain/hw2terr.h"

namespace KVG {

namespace {

// Three parallel tables indexed by icon index.
struct IconTable
{
   Vector<ColorF> colors;
   Vector<std::string> paths;
   Vector<TextureHandle> textures;
};

// Built on first use and never deleted, so no static destructor releases the texture handles while
// the process shuts down.
IconTable& icons()
{
   static IconTable* table = new IconTable;
   return *table;
}

} // namespace

IMPLEMENT_CONOBJECT(KVResourceInfo);

void KVResourceInfo::initPersistFields()
{
   Parent::initPersistFields();
   addField("speed", TypeF32, Offset(speed, KVResourceInfo));
   addField("delay", TypeF32, Offset(delay, KVResourceInfo));
   addField("fade", TypeF32, Offset(fade, KVResourceInfo));
   // "alpha" (the opacity of text and icons) is the target control's field of that name.
   addField("textSpacing", TypeS32, Offset(textSpacing, KVResourceInfo));
   addField("iconSpacing", TypeS32, Offset(iconSpacing, KVResourceInfo));
   addField("resourceSpacing", TypeS32, Offset(resourceSpacing, KVResourceInfo));
   addProtectedField("addResourceData", TypePoint2I, Offset(addResourceData, KVResourceInfo),
                     &KVResourceInfo::resourceValidator);
}

// The setter behind addResourceData: the text "5 2" becomes AddResourceData(5, 2), and text
// without two numbers is ignored. Returning false keeps the engine from storing the value in the
// field, which serves only as an entry point.
bool KVResourceInfo::resourceValidator(ConsoleObject* obj, const char* data)
{
   S32 amount = 0, icon = -1;
   if (std::sscanf(data, "%d %d", &amount, &icon) == 2)
      static_cast<KVResourceInfo*>(obj)->AddResourceData(amount, icon);
   return false;
}

void KVResourceInfo::AddResourceData(S32 amount, S32 icon)
{
   if (amount == 0 || icon == -1)
      return;
   char number[16];
   std::snprintf(number, sizeof(number), "%i", amount < 0 ? -amount : amount);
   // Both texts are interned, so an entry holds plain pointers that it does not have to free. An
   // amount of -5 is stored as "-" and "5".
   entries.push_back(
      {StringTable->insert(amount < 0 ? "-" : "+", true), StringTable->insert(number, true), icon});
   if (rowHeight != 0) {
      // LayOut takes the icon size from the extent, so the extent must go back from the whole row
      // to one icon before the row is measured again. The zero also makes the next UpdatePlacement
      // call OnStart again.
      rowHeight = 0;
      mBounds.extent.set(iconWidth, iconHeight);
   }
}

bool KVResourceInfo::onAdd()
{
   if (!Parent::onAdd())
      return false;
   LinkObjectNamespace(this);
   TargetInfo info;
   if (!FindTarget(target, info)) {
      Con::errorf("KVResourceInfo::onAdd: %d is not a game object.", target);
      UnlinkObjectNamespace(this);
      return false;
   }
   RefreshAnchor(info);
   return true;
}

void KVResourceInfo::onRemove()
{
   UnlinkObjectNamespace(this);
   Parent::onRemove();
}

// The anchor outlives the target: PlaceOverTarget refreshes it while the target is found and
// otherwise keeps the last one, so the row stays where the object was. Its height is the terrain's
// and not the object's.
void KVResourceInfo::RefreshAnchor(const TargetInfo& info)
{
   anchor.set(info.position.x, info.position.y, hw2terr::GetTerrainHeight(info.position.x, info.position.y));
}

// Needs at least one entry, since it measures entries[0]. With a sign of 6, a number of 8,
// spacings of 1 and an icon of 5, an entry is 21 wide; two entries with a resource spacing of 5
// make 47.
void KVResourceInfo::LayOut()
{
   // Read before the extent is overwritten with the row's size below.
   iconWidth = mBounds.extent.x;
   iconHeight = mBounds.extent.y;
   GFont* font = mProfile ? mProfile->getFont() : nullptr;
   S32 width = 0;
   for (U32 i = 0; i < entries.size(); i++) {
      const Entry& e = entries[i];
      const S32 signWidth = font ? S32(font->getStrWidth(e.sign)) : 0;
      const S32 numberWidth = font ? S32(font->getStrWidth(e.number)) : 0;
      width += signWidth + numberWidth + textSpacing + iconSpacing + iconWidth;
      if (i + 1 < entries.size())
         width += resourceSpacing;
   }
   textHeight = S32(getWrappedTextHeight(1000, entries[0].number, 1.0f));
   rowHeight = textHeight > rowHeight ? textHeight : rowHeight;
   if (rowHeight < iconHeight)
      rowHeight = iconHeight;
   mBounds.extent.set(width, rowHeight);
}

bool KVResourceInfo::UpdatePlacement()
{
   if (rowHeight == 0) {
      if (entries.empty())
         return false;
      // The script may delete the control from its callback.
      SimObjectPtr<KVResourceInfo> self(this);
      Con::executef(this, "OnStart");
      if (!self)
         return false;
      LayOut();
   }
   DeflateBounds();
   if (!PlaceOverTarget(nullptr)) {
      InflateBounds();
      return false;
   }
   return true;
}

bool KVResourceInfo::PlaceOverTarget(const TargetInfo*)
{
   GuiTSCtrl* view = FindPlayView();
   if (!view)
      return false;
   TargetInfo info;
   F32 boxHeight = 0.0f;
   if (FindTarget(target, info)) {
      RefreshAnchor(info);
      boxHeight = info.boxHeight;
   }
   const Point3F world(anchor.x + worldOffset.x, anchor.y + worldOffset.y,
                       anchor.z + worldOffset.z + (bboxHeight ? boxHeight : 0.0f));
   Point3F screen;
   if (!view->project(world, &screen))
      return false;
   GuiControl* parent = getParent();
   const Point2I origin = parent ? parent->localToGlobalCoord(Point2I(0, 0)) : Point2I(0, 0);
   // Centres the row on the projected point, in the parent's coordinates: for a screen x of 400, a
   // width of 47 and no offsets, x is 400 - 23 = 377.
   Point2I pos(S32(screen.x) - mBounds.extent.x / 2 + screenOffset.x - origin.x,
               S32(screen.y) - mBounds.extent.y / 2 + screenOffset.y - origin.y);
   // Kept inside the play view; a control that had to be moved is not shown.
   const Point2I viewOrigin = view->localToGlobalCoord(Point2I(0, 0));
   const RectI area(Point2I(viewOrigin.x - origin.x, viewOrigin.y - origin.y), view->getExtent());
   bool moved = false;
   if (pos.x < area.point.x) {
      pos.x = area.point.x;
      moved = true;
   }
   if (pos.y < area.point.y) {
      pos.y = area.point.y;
      moved = true;
   }
   if (pos.x + mBounds.extent.x > area.point.x + area.extent.x) {
      pos.x = area.point.x + area.extent.x - mBounds.extent.x;
      moved = true;
   }
   if (pos.y + mBounds.extent.y > area.point.y + area.extent.y) {
      pos.y = area.point.y + area.extent.y - mBounds.extent.y;
      moved = true;
   }
   mBounds.point = pos;
   return !moved;
}

void KVResourceInfo::RenderContent(const Point2I& position)
{
   if (!GFX::makeActiveCurrent())
      return;
   GFont* font = mProfile ? mProfile->getFont() : nullptr;
   glDisable(GL_LIGHTING);
   glEnable(GL_BLEND);
   glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
   const IconTable& table = icons();
   S32 x = position.x;
   const S32 textTop = position.y + (rowHeight - textHeight) / 2;
   const S32 iconTop = position.y + (rowHeight - iconHeight) / 2;
   for (const Entry& e : entries) {
      // An icon index outside the table draws its text in the font colour and no icon.
      const bool hasIcon = e.icon >= 0 && U32(e.icon) < table.colors.size();
      ColorF color;
      if (hasIcon) {
         color = table.colors[U32(e.icon)];
      } else if (mProfile) {
         const ColorI& c = mProfile->mFontColors[GuiControlProfile::BaseColor];
         color.set(c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, 1.0f);
      }
      color.a = F32(ColorI::toByte(alpha)) / 255.0f;
      dglSetBitmapModulation(color);
      x += S32(dglDrawText(font, Point2I(x, textTop), e.sign));
      x += textSpacing;
      x += S32(dglDrawText(font, Point2I(x, textTop), e.number));
      x += iconSpacing;
      if (hasIcon) {
         // White leaves the icon its own colours, so only the opacity changes.
         dglSetBitmapModulation(ColorF(1.0f, 1.0f, 1.0f, alpha));
         dglDrawBitmapStretch(table.textures[U32(e.icon)], RectI(x, iconTop, iconWidth, iconHeight));
      }
      // The icon's width is added even when no icon was drawn, so that the row matches the width
      // from LayOut.
      x += iconWidth + resourceSpacing;
   }
   dglClearBitmapModulation();
   glDisable(GL_BLEND);
}

S32 KVResourceInfo::AddIcon(const char* path, const ColorF& color)
{
   TextureHandle texture(path, BitmapTexture, true);
   if (!texture)
      return -1;
   IconTable& table = icons();
   table.colors.push_back(ColorF(color.r, color.g, color.b, 1.0f));
   table.paths.push_back(path);
   table.textures.push_back(texture);
   return S32(table.colors.size()) - 1;
}

U32 KVResourceInfo::GetIconCount()
{
   return icons().colors.size();
}

// Entries keep their indices when the table is emptied; until new icons take those places, such
// entries are drawn without an icon.
void KVResourceInfo::ClearIcons()
{
   IconTable& table = icons();
   table.colors.clear();
   table.paths.clear();
   table.textures.clear();
}

ConsoleFunction(addResourceInfoIcon, S32, 5, 5, "(path, r, g, b) The new icon's index, or -1.")
{
   return KVResourceInfo::AddIcon(argv[1], ColorF(dAtof(argv[2]), dAtof(argv[3]), dAtof(argv[4]), 1.0f));
}

} // namespace KVG
