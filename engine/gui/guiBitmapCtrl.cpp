/*
 * Keeps a bitmap's name for the control's whole life but its texture only while the control is
 * awake. The field setter, the console method and onWake all go through setBitmap, which decides
 * whether to load; onRender draws whatever the handle then holds.
 */
#include "engine/gui/guiBitmapCtrl.h"

#include "engine/console/console.h"
#include "engine/console/consoleFunctions.h"
#include "engine/core/stringTable.h"
#include "engine/gfx/dgl.h"

IMPLEMENT_CONOBJECT(GuiBitmapCtrl);

void GuiBitmapCtrl::initPersistFields()
{
   Parent::initPersistFields();
   addGroup("Misc");
   addProtectedField("bitmap", TypeFilename, Offset(mBitmapName, GuiBitmapCtrl), &setBitmapProtected);
   addField("wrap", TypeBool, Offset(mWrap, GuiBitmapCtrl));
   endGroup("Misc");
}

bool GuiBitmapCtrl::setBitmapProtected(ConsoleObject* obj, const char* data)
{
   static_cast<GuiBitmapCtrl*>(obj)->setBitmap(data);
   return false;
}

bool GuiBitmapCtrl::onWake()
{
   if (!Parent::onWake())
      return false;
   // Loads a name that was set during sleep, when setBitmap only stores it.
   setBitmap(mBitmapName);
   return true;
}

void GuiBitmapCtrl::onSleep()
{
   mTextureHandle.clear();
   Parent::onSleep();
}

void GuiBitmapCtrl::setBitmap(const char* name)
{
   mBitmapName = StringTable->insert(name ? name : "", true);
   // Asleep, a non-empty name takes neither branch. After a failed load the name stays, so the
   // next wake tries again.
   if (!*mBitmapName) {
      mTextureHandle.clear();
   } else if (mAwake && !mTextureHandle.set(mBitmapName, BitmapTexture, true)) {
      Con::warnf("GuiBitmapCtrl: the bitmap \"%s\" cannot be loaded.", mBitmapName);
   }
   setUpdate();
}

void GuiBitmapCtrl::onRender(Point2I offset, const RectI& updateRect)
{
   if (mTextureHandle) {
      if (mWrap) {
         const S32 w = S32(mTextureHandle.getWidth()), h = S32(mTextureHandle.getHeight());
         // A bitmap of zero width or height would never advance the loops, hence the test. Tiles
         // are not trimmed here: 64-pixel tiles over 100 pixels start at 0 and 64 and reach 128.
         for (S32 y = 0; w > 0 && h > 0 && y < mBounds.extent.y; y += h)
            for (S32 x = 0; x < mBounds.extent.x; x += w)
               dglDrawBitmap(mTextureHandle, Point2I(offset.x + x, offset.y + y));
      } else {
         dglDrawBitmapStretch(mTextureHandle, RectI(offset, mBounds.extent));
      }
   }
   if (mProfile && mProfile->mBorder > 0)
      dglDrawRect(RectI(offset, mBounds.extent), mProfile->mBorderColor);
   renderChildControls(offset, updateRect);
}

ConsoleMethod(GuiBitmapCtrl, setBitmap, void, 3, 3, "(path)")
{
   object->setBitmap(argv[2]);
}
