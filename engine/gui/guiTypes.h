#pragma once
// GUI profiles (how a control looks: colours, border, font, bitmap, sounds) and cursors.
//
// A new profile starts as a copy of the usual fields of "GuiDefaultProfile" when that exists;
// the text-rendering fields (textWrap, textShadow, textResize, textShadowOffset,
// textshadowColor) always start at their defaults. The font and bitmap are loaded on first
// use and held while controls using the profile are awake.

#include <memory>

#include "engine/console/consoleTypes.h"
#include "engine/core/mColor.h"
#include "engine/core/mPoint.h"
#include "engine/core/mRect.h"
#include "engine/core/tVector.h"
#include "engine/gfx/gFont.h"
#include "engine/gfx/gTexManager.h"
#include "engine/sim/simObject.h"

class AudioProfile;

class GuiCursor : public SimObject
{
public:
   typedef SimObject Parent;
   DECLARE_CONOBJECT(GuiCursor);
   static void initPersistFields();
   bool onAdd() override;

   const Point2I& getHotSpot() const { return mHotSpot; }
   const Point2I& getExtent() const { return mExtent; }
   // Draws with the hot spot at pos, in colour.
   void render(const Point2I& pos, const ColorI& color);

private:
   StringTableEntry mBitmapName = "";
   Point2I mHotSpot;
   Point2I mExtent;
   TextureHandle mTexture;
};

class GuiControlProfile : public SimObject
{
public:
   typedef SimObject Parent;
   enum AlignmentType
   {
      LeftJustify,
      RightJustify,
      CenterJustify,
   };
   enum ColorIndex
   {
      BaseColor = 0,
      ColorHL,
      ColorNA,
      ColorSEL,
      ColorUser0,
      ColorCount = 10,
   };

   GuiControlProfile();
   ~GuiControlProfile() override;
   DECLARE_CONOBJECT(GuiControlProfile);
   static void initPersistFields();

   // Controls hold the profile while they are awake.
   void incRefCount();
   void decRefCount();
   S32 getRefCount() const { return mRefCount; }

   // The font, created on first use; null when it cannot be made.
   GFont* getFont();
   const TextureHandle& getBitmap();
   // The cells of the profile bitmap for borders -1 and -2: rectangles separated by lines of
   // the colour of the bitmap's top-left pixel, top to bottom and left to right. Answers the
   // number of cells (0 without a kept bitmap).
   U32 constructBitmapArray();
   const Vector<RectI>& getBitmapArrayRects() const { return mBitmapArrayRects; }

   bool mTabable = false;
   bool mCanKeyFocus = false;
   bool mModal = true;
   bool mOpaque = false;
   // text rendering
   bool mTextWrap = false;
   bool mTextShadow = false;
   bool mTextResize = true;
   Point2I mTextShadowOffset = Point2I(1, 1);
   ColorI mTextShadowColor = ColorI(0, 0, 0, 255);

   ColorI mFillColor = ColorI(255, 0, 255, 255);
   ColorI mFillColorHL = ColorI(255, 0, 255, 255);
   ColorI mFillColorNA = ColorI(255, 0, 255, 255);
   S32 mBorder = 0;
   S32 mBorderThickness = 1;
   ColorI mBorderColor = ColorI(255, 0, 255, 255);
   ColorI mBorderColorHL = ColorI(255, 0, 255, 255);
   ColorI mBorderColorNA = ColorI(255, 0, 255, 255);

   StringTableEntry mFontType = "Arial";
   S32 mFontSize = 14;
   ColorI mFontColors[ColorCount];
   S32 mAlignment = LeftJustify;
   Point2I mTextOffset;
   bool mAutoSizeWidth = false;
   bool mAutoSizeHeight = false;
   ColorI mCursorColor = ColorI(0, 0, 0, 255);

   StringTableEntry mBitmapName = "";
   AudioProfile* mSoundButtonDown = nullptr;
   AudioProfile* mSoundButtonOver = nullptr;

private:
   void copyUsualFields(const GuiControlProfile& from);
   void loadResources();

   S32 mRefCount = 0;
   std::shared_ptr<GFont> mFont;
   TextureHandle mBitmap;
   Vector<RectI> mBitmapArrayRects;
   bool mTriedFont = false;
};

DefineConsoleType(TypeGuiProfile)
