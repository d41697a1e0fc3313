/*
 * Implements the look shared by GUI controls: cursors that draw a bitmap at a hot spot, and
 * profiles that hold colours, font, bitmap and sounds. Both expose their members to script through
 * initPersistFields. A profile copies defaults when constructed and loads its font and bitmap when
 * the first holder arrives or a getter needs them; the last holder's release drops them. For
 * negative border values, loading the bitmap also cuts it into cells. The console type at the end
 * lets a field refer to a profile by name or id.
 */
#include "engine/gui/guiTypes.h"

#include "engine/audio/audioDataBlock.h"
#include "engine/console/console.h"
#include "engine/console/consoleFunctions.h"
#include "engine/core/stringFunctions.h"
#include "engine/core/stringTable.h"
#include "engine/gfx/dgl.h"
#include "engine/sim/simBase.h"

IMPLEMENT_CONOBJECT(GuiCursor);
IMPLEMENT_CONOBJECT(GuiControlProfile);

//------------------------------------------------------------------------------------------
// Cursor

void GuiCursor::initPersistFields()
{
   Parent::initPersistFields();
   addField("hotSpot", TypePoint2I, Offset(mHotSpot, GuiCursor));
   addField("renderOffset", TypePoint2I, Offset(mHotSpot, GuiCursor));
   addField("bitmapName", TypeFilename, Offset(mBitmapName, GuiCursor));
   addField("extent", TypePoint2I, Offset(mExtent, GuiCursor));
}

bool GuiCursor::onAdd()
{
   if (!Parent::onAdd())
      return false;
   // Having no bitmap, or one that fails to load, does not stop the cursor from being added;
   // render has a fallback for it.
   if (mBitmapName && *mBitmapName) {
      mTexture.set(mBitmapName, BitmapTexture, true);
      // If either side is not positive, both are replaced by the bitmap's size: an extent of 16 by
      // 0 with a 32 by 32 bitmap becomes 32 by 32.
      if (mTexture && (mExtent.x <= 0 || mExtent.y <= 0))
         mExtent.set(S32(mTexture.getWidth()), S32(mTexture.getHeight()));
   }
   return true;
}

void GuiCursor::render(const Point2I& pos, const ColorI& color)
{
   // Tries the bitmap again for a cursor that has none loaded, for instance because its name was
   // set after onAdd.
   if (!mTexture && mBitmapName && *mBitmapName)
      mTexture.set(mBitmapName, BitmapTexture, true);
   // Shifts the image so that the hot spot lands on pos: with pos (100, 80) and hot spot (4, 2)
   // drawing starts at (96, 78).
   const Point2I at(pos.x - mHotSpot.x, pos.y - mHotSpot.y);
   if (!mTexture) {
      // Without its bitmap a cursor is still visible as a small arrow-sized block.
      dglDrawRectFill(RectI(at, Point2I(4, 4)), color);
      return;
   }
   ColorF previous;
   dglGetBitmapModulation(&previous);
   // Modulation takes fractions, so 255 becomes 1.0 and 128 about 0.5. The earlier value is
   // restored afterwards so that later drawing is not tinted.
   dglSetBitmapModulation(ColorF(color.r / 255.0f, color.g / 255.0f, color.b / 255.0f, color.a / 255.0f));
   dglDrawBitmapStretch(mTexture, RectI(at, mExtent));
   dglSetBitmapModulation(previous);
}

//------------------------------------------------------------------------------------------
// Profile

namespace {

// Each entry pairs a value with its script word, so the order here need not follow the enum, where
// right comes before center. The count passed to kAlignTable must match the number of entries.
const EnumTable::Enums kAlignEnums[] = {
   {GuiControlProfile::LeftJustify, "left"},
   {GuiControlProfile::CenterJustify, "center"},
   {GuiControlProfile::RightJustify, "right"},
};
const EnumTable kAlignTable(3, kAlignEnums);

} // namespace

GuiControlProfile::GuiControlProfile()
{
   // The colour array has no initializer in the class, so all entries become opaque black first.
   // They stay so if there is no default profile to copy from.
   for (ColorI& c : mFontColors)
      c.set(0, 0, 0, 255);
   if (auto* def = Sim::findObject<GuiControlProfile>("GuiDefaultProfile"))
      copyUsualFields(*def);
}

GuiControlProfile::~GuiControlProfile() = default;

// Copies field by field, so a new member follows the default profile only if it is added here. The
// reference count and the loaded font and bitmap stay out, because each profile manages its own.
void GuiControlProfile::copyUsualFields(const GuiControlProfile& from)
{
   mTabable = from.mTabable;
   mCanKeyFocus = from.mCanKeyFocus;
   mModal = from.mModal;
   mOpaque = from.mOpaque;
   mFillColor = from.mFillColor;
   mFillColorHL = from.mFillColorHL;
   mFillColorNA = from.mFillColorNA;
   mBorder = from.mBorder;
   mBorderThickness = from.mBorderThickness;
   mBorderColor = from.mBorderColor;
   mBorderColorHL = from.mBorderColorHL;
   mBorderColorNA = from.mBorderColorNA;
   mFontType = from.mFontType;
   mFontSize = from.mFontSize;
   for (S32 i = 0; i < ColorCount; i++)
      mFontColors[i] = from.mFontColors[i];
   mAlignment = from.mAlignment;
   mTextOffset = from.mTextOffset;
   mAutoSizeWidth = from.mAutoSizeWidth;
   mAutoSizeHeight = from.mAutoSizeHeight;
   mCursorColor = from.mCursorColor;
   mBitmapName = from.mBitmapName;
   // Only the pointers are copied, so both profiles refer to the same sound objects.
   mSoundButtonDown = from.mSoundButtonDown;
   mSoundButtonOver = from.mSoundButtonOver;
}

void GuiControlProfile::initPersistFields()
{
   Parent::initPersistFields();
   addField("tab", TypeBool, Offset(mTabable, GuiControlProfile));
   addField("canKeyFocus", TypeBool, Offset(mCanKeyFocus, GuiControlProfile));
   addField("modal", TypeBool, Offset(mModal, GuiControlProfile));
   addField("opaque", TypeBool, Offset(mOpaque, GuiControlProfile));
   addField("textWrap", TypeBool, Offset(mTextWrap, GuiControlProfile));
   addField("textShadow", TypeBool, Offset(mTextShadow, GuiControlProfile));
   addField("textResize", TypeBool, Offset(mTextResize, GuiControlProfile));
   addField("textShadowOffset", TypePoint2I, Offset(mTextShadowOffset, GuiControlProfile));
   addField("textshadowColor", TypeColorI, Offset(mTextShadowColor, GuiControlProfile));
   addField("fillColor", TypeColorI, Offset(mFillColor, GuiControlProfile));
   addField("fillColorHL", TypeColorI, Offset(mFillColorHL, GuiControlProfile));
   addField("fillColorNA", TypeColorI, Offset(mFillColorNA, GuiControlProfile));
   addField("border", TypeS32, Offset(mBorder, GuiControlProfile));
   addField("borderThickness", TypeS32, Offset(mBorderThickness, GuiControlProfile));
   addField("borderColor", TypeColorI, Offset(mBorderColor, GuiControlProfile));
   addField("borderColorHL", TypeColorI, Offset(mBorderColorHL, GuiControlProfile));
   addField("borderColorNA", TypeColorI, Offset(mBorderColorNA, GuiControlProfile));
   addField("fontType", TypeString, Offset(mFontType, GuiControlProfile));
   addField("fontSize", TypeS32, Offset(mFontSize, GuiControlProfile));
   // Exposes the whole array, while the four fields after it name its entries 0 to 3. They share
   // storage: setting fontColorHL also changes fontColors[1], and the last write wins.
   addField("fontColors", TypeColorI, Offset(mFontColors, GuiControlProfile), ColorCount);
   addField("fontColor", TypeColorI, Offset(mFontColors[BaseColor], GuiControlProfile));
   addField("fontColorHL", TypeColorI, Offset(mFontColors[ColorHL], GuiControlProfile));
   addField("fontColorNA", TypeColorI, Offset(mFontColors[ColorNA], GuiControlProfile));
   addField("fontColorSEL", TypeColorI, Offset(mFontColors[ColorSEL], GuiControlProfile));
   // The table lets scripts write the words from kAlignTable for the stored number.
   addField("justify", TypeEnum, Offset(mAlignment, GuiControlProfile), 1, &kAlignTable);
   addField("textOffset", TypePoint2I, Offset(mTextOffset, GuiControlProfile));
   addField("autoSizeWidth", TypeBool, Offset(mAutoSizeWidth, GuiControlProfile));
   addField("autoSizeHeight", TypeBool, Offset(mAutoSizeHeight, GuiControlProfile));
   addField("cursorColor", TypeColorI, Offset(mCursorColor, GuiControlProfile));
   addField("bitmap", TypeFilename, Offset(mBitmapName, GuiControlProfile));
   addField("soundButtonDown", TypeAudioProfilePtr, Offset(mSoundButtonDown, GuiControlProfile));
   addField("soundButtonOver", TypeAudioProfilePtr, Offset(mSoundButtonOver, GuiControlProfile));
}

void GuiControlProfile::incRefCount()
{
   // Only the step from 0 to 1 loads; further holders just raise the count.
   if (mRefCount++ == 0)
      loadResources();
}

void GuiControlProfile::decRefCount()
{
   // A call at zero returns before the decrement, so the count never turns negative. With two
   // holders the first release goes from 2 to 1 and returns, and the second reaches 0 and frees
   // the resources.
   if (mRefCount <= 0 || --mRefCount > 0)
      return;
   mFont.reset();
   mBitmap.clear();
   // Allows a new attempt at the font after the next load, even if the last one failed.
   mTriedFont = false;
}

void GuiControlProfile::loadResources()
{
   // Called for their side effect: both getters load what is not there yet, and the results are
   // not needed.
   getFont();
   getBitmap();
}

GFont* GuiControlProfile::getFont()
{
   // The flag makes a failed font cost one attempt and one error message, not one per call.
   // Callers must then expect null until the last holder's release resets it.
   if (!mFont && !mTriedFont) {
      mTriedFont = true;
      // A negative size is raised to 0 before the conversion, which would otherwise turn it into a
      // huge unsigned number.
      mFont = GFont::create(mFontType, U32(mFontSize > 0 ? mFontSize : 0),
                            Con::getVariable("$GUI::fontCacheDirectory"));
      if (!mFont)
         Con::errorf("Failed to load/create profile font (%s/%d)", mFontType, mFontSize);
   }
   return mFont.get();
}

const TextureHandle& GuiControlProfile::getBitmap()
{
   if (!mBitmap && mBitmapName && *mBitmapName) {
      // Border bitmaps are cut into cells, so their pixels are kept.
      const TextureHandleType type = mBorder < 0 ? BitmapKeepTexture : BitmapTexture;
      // After a failure the handle that callers get back is empty, so they need to test it before
      // drawing.
      if (!mBitmap.set(mBitmapName, type, true))
         Con::errorf("Failed to load profile bitmap (%s)", mBitmapName);
      else if (mBorder < 0)
         constructBitmapArray();
   }
   return mBitmap;
}

U32 GuiControlProfile::constructBitmapArray()
{
   // Starts from an empty list, so a reload replaces the old cells instead of adding to them.
   mBitmapArrayRects.clear();
   const GBitmap* bitmap = mBitmap.getBitmap();
   if (!bitmap || bitmap->isEmpty())
      return 0;
   ColorI separator;
   bitmap->getColor(0, 0, separator);
   // A pixel that cannot be read counts as separator, so it never starts or extends a cell.
   auto isCell = [&](U32 x, U32 y) {
      ColorI c;
      return bitmap->getColor(x, y, c) && c != separator;
   };
   const U32 w = bitmap->getWidth(), h = bitmap->getHeight();
   for (U32 y = 0; y < h; y++)
      for (U32 x = 0; x < w; x++) {
         // A cell starts where a cell pixel has separators (or the edge) above and to its left.
         if (!isCell(x, y) || (x > 0 && isCell(x - 1, y)) || (y > 0 && isCell(x, y - 1)))
            continue;
         // The size is measured along the cell's top row and left column only, so cells are
         // expected to be solid rectangles free of the separator colour. If a cell covers x 1 to
         // 4, right ends at 4 and the width is 4 - 1 + 1 = 4.
         U32 right = x, bottom = y;
         while (right + 1 < w && isCell(right + 1, y))
            right++;
         while (bottom + 1 < h && isCell(x, bottom + 1))
            bottom++;
         mBitmapArrayRects.push_back(RectI(S32(x), S32(y), S32(right - x + 1), S32(bottom - y + 1)));
      }
   return mBitmapArrayRects.size();
}

//------------------------------------------------------------------------------------------
// The profile reference type: by name or id, profiles only.

ConsoleType(TypeGuiProfile, sizeof(GuiControlProfile*), "GuiProfile")

   ConsoleGetType(TypeGuiProfile)
{
   // dptr points at the field holding the profile pointer, not at the profile. A null or unnamed
   // profile reads as empty text.
   GuiControlProfile* profile = *static_cast<GuiControlProfile**>(dptr);
   return profile && profile->getName() ? profile->getName() : "";
}

ConsoleSetType(TypeGuiProfile)
{
   if (argc != 1) {
      Con::errorf("(TypeGuiProfile) Cannot set multiple args to a single profile.");
      return;
   }
   GuiControlProfile* profile = Sim::findObject<GuiControlProfile>(argv[0]);
   // An unknown name leaves the field as it was and reports an error. An empty argument that finds
   // no profile passes this test and stores null, which clears the field.
   if (!profile && argv[0][0]) {
      Con::errorf("GuiControlProfile: requested gui profile (%s) does not exist.", argv[0]);
      return;
   }
   // Only the pointer is stored; the profile's reference count is left to the controls that hold
   // it.
   GuiControlProfile** slot = static_cast<GuiControlProfile**>(dptr);
   *slot = profile;
}
