/*
 * Draws one piece of text in the profile's font and base colour and gives scripts access to it.
 * The colour travels through the global bitmap modulation: onRender saves it, sets the font
 * colour, lets renderFittedText pick it up and puts the old value back before the children draw.
 */
#include "engine/gui/guiTextCtrl.h"

#include "engine/console/console.h"
#include "engine/console/consoleFunctions.h"
#include "engine/core/stringTable.h"
#include "engine/gfx/dgl.h"

IMPLEMENT_CONOBJECT(GuiTextCtrl);

void guiSetFontModulation(const GuiControlProfile* profile, S32 colorIndex)
{
   // Without a profile the current modulation stays in force.
   if (!profile)
      return;
   const ColorI& c = profile->mFontColors[colorIndex];
   dglSetBitmapModulation(ColorF(c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f));
}

void GuiTextCtrl::initPersistFields()
{
   Parent::initPersistFields();
   addField("text", TypeCaseString, Offset(mText, GuiTextCtrl));
}

void GuiTextCtrl::setText(const char* text)
{
   // Null is stored as empty text, so getText does not return null after a call.
   mText = StringTable->insert(text ? text : "", true);
   setUpdate();
}

void GuiTextCtrl::onRender(Point2I offset, const RectI& updateRect)
{
   if (mProfile && mProfile->mOpaque)
      dglDrawRectFill(RectI(offset, mBounds.extent), mProfile->mFillColor);
   ColorF previous;
   dglGetBitmapModulation(&previous);
   guiSetFontModulation(mProfile, GuiControlProfile::BaseColor);
   const Point2I textOffset = mProfile ? mProfile->mTextOffset : Point2I(0, 0);
   renderFittedText(offset.x + textOffset.x, offset.y + textOffset.y, mBounds.extent.x, mBounds.extent.y,
                    mText);
   dglSetBitmapModulation(previous);
   renderChildControls(offset, updateRect);
}

ConsoleMethod(GuiTextCtrl, setText, void, 3, 3, "(text)")
{
   object->setText(argv[2]);
}

ConsoleMethod(GuiTextCtrl, getText, const char*, 2, 2, "()")
{
   return object->getText();
}
