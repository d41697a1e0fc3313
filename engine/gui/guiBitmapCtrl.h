/*
 * The name outlives sleep while the texture handle does not, so getTextureHandle is of use only
 * while the control is awake.
 */
#pragma once
// A control showing a bitmap, stretched over the control or tiled ("wrap").

#include "engine/gui/guiControl.h"

class GuiBitmapCtrl : public GuiControl
{
public:
   typedef GuiControl Parent;
   DECLARE_CONOBJECT(GuiBitmapCtrl);
   static void initPersistFields();

   bool onWake() override;
   void onSleep() override;
   void onRender(Point2I offset, const RectI& updateRect) override;

   void setBitmap(const char* name);
   const char* getBitmapName() const { return mBitmapName; }
   const TextureHandle& getTextureHandle() const { return mTextureHandle; }

protected:
   static bool setBitmapProtected(ConsoleObject* obj, const char* data);

   StringTableEntry mBitmapName = "";
   // Filled by setBitmap while awake and cleared by onSleep or an empty name.
   TextureHandle mTextureHandle;
   bool mWrap = false;
};
