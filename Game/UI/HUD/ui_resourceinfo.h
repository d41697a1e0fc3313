#pragma once
// The resource info display: a small HUD control floating over a game object that shows a row
// of resource gains and losses, each a sign, a number and a resource icon ("+ 5 [gold]",
// "- 2 [wood]"). Scripts add entries with the adder field addResourceData ("amount icon") and
// animate it from "OnStart" with speed, delay and fade. Icons come from a process-wide table
// filled by addResourceInfoIcon(path, r, g, b).

#include "Game/UI/HUD/ui_guitarget.h"
#include "engine/core/mColor.h"
#include "engine/core/tVector.h"
#include "engine/gfx/gTexManager.h"

namespace KVG {

class KVResourceInfo : public KVGuiTarget
{
public:
   typedef KVGuiTarget Parent;
   DECLARE_CONOBJECT(KVResourceInfo);
   static void initPersistFields();

   struct Entry
   {
      StringTableEntry sign;
      StringTableEntry number;
      S32 icon;
   };

   bool onAdd() override;
   void onRemove() override;
   bool UpdatePlacement() override;
   bool PlaceOverTarget(const TargetInfo* target) override;
   void RenderContent(const Point2I& position) override;

   // Appends an entry ("amount icon"); nothing for an amount of 0 or icon -1.
   void AddResourceData(S32 amount, S32 icon);
   const Vector<Entry>& GetEntries() const { return entries; }
   S32 GetRowHeight() const { return rowHeight; }
   const Point3F& GetAnchor() const { return anchor; }

   //--- the icon table
   // The new icon's index, or -1 when its bitmap cannot be loaded (the table is unchanged).
   static S32 AddIcon(const char* path, const ColorF& color);
   static U32 GetIconCount();
   static void ClearIcons();

private:
   static bool resourceValidator(ConsoleObject* obj, const char* data);
   void LayOut();
   void RefreshAnchor(const TargetInfo& info);

   Vector<Entry> entries;
   F32 speed = 5.0f;
   F32 delay = 1.0f;
   F32 fade = 1.0f;
   S32 textSpacing = 1;
   S32 iconSpacing = 1;
   S32 resourceSpacing = 5;
   S32 rowHeight = 0;
   S32 textHeight = 0;
   S32 iconWidth = 5;
   S32 iconHeight = 5;
   Point3F anchor;
   Point2I addResourceData;
};

} // namespace KVG
