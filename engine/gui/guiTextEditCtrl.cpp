/*
 * Edits one line of text held in a buffer of its own, separate from the parent's text. The cursor
 * is a byte index from 0 to the buffer's size, and each edit moves it along with the text.
 * Selection is all or nothing: one flag covers the whole buffer. Keys arrive in onKeyDown, which
 * edits the buffer, runs a script or passes the event to the parent; onRender then draws the
 * buffer, selection and cursor.
 */
#include "engine/gui/guiTextEditCtrl.h"

#include <SDL2/SDL_keycode.h>

#include "engine/console/console.h"
#include "engine/console/consoleFunctions.h"
#include "engine/gfx/dgl.h"

IMPLEMENT_CONOBJECT(GuiTextEditCtrl);

void GuiTextEditCtrl::initPersistFields()
{
   Parent::initPersistFields();
   addField("validate", TypeString, Offset(mValidateCommand, GuiTextEditCtrl));
   addField("escapeCommand", TypeString, Offset(mEscapeCommand, GuiTextEditCtrl));
   addField("maxLength", TypeS32, Offset(mMaxLength, GuiTextEditCtrl));
}

void GuiTextEditCtrl::setText(const char* text)
{
   mTextBuffer = text ? text : "";
   // A negative maximum means no limit. The cut comes before the cursor is placed, so the cursor
   // cannot lie past the end.
   if (mMaxLength >= 0 && mTextBuffer.size() > std::size_t(mMaxLength))
      mTextBuffer.resize(std::size_t(mMaxLength));
   mCursorPos = U32(mTextBuffer.size());
   mSelectAll = false;
   setUpdate();
}

void GuiTextEditCtrl::selectAll()
{
   // Empty text has nothing to select, so hasSelection stays false.
   mSelectAll = !mTextBuffer.empty();
   mCursorPos = U32(mTextBuffer.size());
}

bool GuiTextEditCtrl::onMouseDown(const GuiEvent&)
{
   if (!mActive)
      return false;
   setFirstResponder();
   mCursorPos = U32(mTextBuffer.size());
   mSelectAll = false;
   return true;
}

void GuiTextEditCtrl::insertChar(char c)
{
   // The selection goes before the length check, so a full field can be typed over: with a maximum
   // of 3 and "abc" selected, typing x leaves "x".
   if (mSelectAll) {
      mTextBuffer.clear();
      mCursorPos = 0;
      mSelectAll = false;
   }
   if (mMaxLength >= 0 && mTextBuffer.size() >= std::size_t(mMaxLength))
      return;
   mTextBuffer.insert(mTextBuffer.begin() + mCursorPos, c);
   mCursorPos++;
}

void GuiTextEditCtrl::runScript(StringTableEntry script)
{
   if (script && *script)
      Con::evaluate(script, false);
}

bool GuiTextEditCtrl::onKeyDown(const GuiEvent& event)
{
   if (!mActive)
      return false;
   switch (event.keyCode) {
   case SDLK_RETURN:
   case SDLK_KP_ENTER: {
      // The validate script may delete this control. The SimObjectPtr then turns null, and the
      // callback is skipped instead of running on a dead object.
      SimObjectPtr<GuiTextEditCtrl> self(this);
      runScript(mValidateCommand);
      if (self)
         self->execAltConsoleCallback();
      return true;
   }
   // Nothing here touches the control after its script has run.
   case SDLK_ESCAPE: runScript(mEscapeCommand); return true;
   case SDLK_BACKSPACE:
      if (mSelectAll) {
         mTextBuffer.clear();
         mCursorPos = 0;
         mSelectAll = false;
      } else if (mCursorPos > 0) {
         mTextBuffer.erase(mCursorPos - 1, 1);
         mCursorPos--;
      }
      return true;
   case SDLK_DELETE:
      if (mCursorPos < mTextBuffer.size())
         mTextBuffer.erase(mCursorPos, 1);
      return true;
   case SDLK_LEFT:
      mSelectAll = false;
      if (mCursorPos > 0)
         mCursorPos--;
      return true;
   case SDLK_RIGHT:
      mSelectAll = false;
      if (mCursorPos < mTextBuffer.size())
         mCursorPos++;
      return true;
   case SDLK_HOME: mCursorPos = 0; return true;
   case SDLK_END: mCursorPos = U32(mTextBuffer.size()); return true;
   default: break;
   }
   // Control characters and 127 are left out; codes from 128 to 255 go in as a single byte.
   if (event.ascii >= 32 && event.ascii < 256 && event.ascii != 127) {
      insertChar(char(event.ascii));
      return true;
   }
   // A printable key is the field's: its character follows as a text event.
   if (event.keyCode >= 32 && event.keyCode < 127)
      return true;
   return Parent::onKeyDown(event);
}

void GuiTextEditCtrl::onRender(Point2I offset, const RectI& updateRect)
{
   const RectI bounds(offset, mBounds.extent);
   if (mProfile && mProfile->mOpaque)
      dglDrawRectFill(bounds, isFirstResponder() ? mProfile->mFillColorHL : mProfile->mFillColor);
   if (mProfile && mProfile->mBorder != 0)
      dglDrawRect(bounds, mProfile->mBorderColor);
   GFont* font = mProfile ? mProfile->getFont() : nullptr;
   if (font) {
      // Inset by 2 pixels and centred in height: a control 20 high with a font 14 high starts the
      // text 3 down. A font implies a profile, so mProfile needs no further check in this block.
      const Point2I textAt(offset.x + 2 + mProfile->mTextOffset.x,
                           offset.y + (mBounds.extent.y - S32(font->getHeight())) / 2);
      ColorF previous;
      dglGetBitmapModulation(&previous);
      // Drawn before the text, which would otherwise be covered.
      if (mSelectAll)
         dglDrawRectFill(
            RectI(textAt, Point2I(S32(font->getStrWidth(mTextBuffer.c_str())), S32(font->getHeight()))),
            mProfile->mFillColorHL);
      guiSetFontModulation(mProfile, mSelectAll ? GuiControlProfile::ColorSEL : GuiControlProfile::BaseColor);
      dglDrawText(font, textAt, mTextBuffer.c_str(), mProfile->mFontColors);
      dglSetBitmapModulation(previous);
      if (isFirstResponder()) {
         // The cursor stands after the width of the first mCursorPos bytes.
         const S32 x = textAt.x + S32(font->getStrNWidth(mTextBuffer.c_str(), mCursorPos));
         dglDrawLine(x, textAt.y, x, textAt.y + S32(font->getHeight()) - 1, mProfile->mCursorColor);
      }
   }
   renderChildControls(offset, updateRect);
}

ConsoleMethod(GuiTextEditCtrl, setText, void, 3, 3, "(text)")
{
   object->setText(argv[2]);
}

ConsoleMethod(GuiTextEditCtrl, getText, const char*, 2, 2, "()")
{
   return object->getText();
}

ConsoleMethod(GuiTextEditCtrl, selectAll, void, 2, 2, "()")
{
   object->selectAll();
}
