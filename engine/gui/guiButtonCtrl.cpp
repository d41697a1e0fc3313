/*
 * Turns mouse and key events into one action, and draws the button from the state those events
 * leave behind. A press sets mDepressed, drags and enter or leave events keep mMouseOver current,
 * and a release inside the bounds leads to onAction, as Return and Space do directly. The drawing
 * class only reads these two flags, together with mActive, to choose its colours.
 */
#include "engine/gui/guiButtonCtrl.h"

#include <SDL2/SDL_keycode.h>

#include "engine/audio/audio.h"
#include "engine/console/console.h"
#include "engine/console/consoleFunctions.h"
#include "engine/core/stringTable.h"
#include "engine/gfx/dgl.h"
#include "engine/gui/guiCanvas.h"

IMPLEMENT_CONOBJECT(GuiButtonBaseCtrl);
IMPLEMENT_CONOBJECT(GuiButtonCtrl);

void GuiButtonBaseCtrl::initPersistFields()
{
   Parent::initPersistFields();
   addField("text", TypeCaseString, Offset(mButtonText, GuiButtonBaseCtrl));
}

void GuiButtonBaseCtrl::setText(const char* text)
{
   mButtonText = StringTable->insert(text ? text : "", true);
   setUpdate();
}

bool GuiButtonBaseCtrl::onMouseDown(const GuiEvent&)
{
   if (!mActive)
      return false;
   if (mProfile && mProfile->mSoundButtonDown)
      Audio::play(mProfile->mSoundButtonDown);
   mDepressed = true;
   setUpdate();
   return true;
}

bool GuiButtonBaseCtrl::onMouseDragged(const GuiEvent& event)
{
   if (!mActive)
      return false;
   // While the button holds the mouse the canvas sends drags and no enter or leave events, so the
   // hover flag is worked out here. mDepressed stays set, so dragging out and back in before the
   // release still clicks.
   const bool inside = RectI(Point2I(0, 0), mBounds.extent).pointInRect(globalToLocalCoord(event.mousePoint));
   mMouseOver = inside;
   return true;
}

bool GuiButtonBaseCtrl::onMouseUp(const GuiEvent& event)
{
   if (!mActive)
      return false;
   const bool inside = RectI(Point2I(0, 0), mBounds.extent).pointInRect(globalToLocalCoord(event.mousePoint));
   // The pressed state is read, then cleared before onAction, because the action may delete the
   // button; no member is touched after it.
   const bool wasDown = mDepressed;
   mDepressed = false;
   setUpdate();
   if (wasDown && inside)
      onAction();
   return true;
}

void GuiButtonBaseCtrl::onMouseEnter(const GuiEvent&)
{
   // Set for an inactive button too, so one that is activated under the pointer is drawn
   // highlighted at once.
   mMouseOver = true;
   if (mActive && mProfile && mProfile->mSoundButtonOver)
      Audio::play(mProfile->mSoundButtonOver);
   setUpdate();
}

void GuiButtonBaseCtrl::onMouseLeave(const GuiEvent&)
{
   mMouseOver = false;
   setUpdate();
}

bool GuiButtonBaseCtrl::onKeyDown(const GuiEvent& event)
{
   if (mActive && (event.keyCode == U32(SDLK_RETURN) || event.keyCode == U32(SDLK_SPACE))) {
      onAction();
      return true;
   }
   return Parent::onKeyDown(event);
}

void GuiButtonBaseCtrl::onAction()
{
   // The command may delete the button.
   SimObjectPtr<GuiButtonBaseCtrl> self(this);
   if (Con::isMethod(this, "onClick"))
      Con::executef(this, "onClick");
   // Null when the onClick handler deleted the button, in which case the command is not run.
   if (self)
      self->execConsoleCallback();
}

void GuiButtonCtrl::onRender(Point2I offset, const RectI& updateRect)
{
   const RectI bounds(offset, mBounds.extent);
   if (mProfile) {
      // Inactive wins over every other state. A button held with the pointer dragged off keeps the
      // highlighted fill through mDepressed, while its border below goes back to normal.
      const ColorI& fill = !mActive                     ? mProfile->mFillColorNA
                           : (mDepressed || mMouseOver) ? mProfile->mFillColorHL
                                                        : mProfile->mFillColor;
      dglDrawRectFill(bounds, fill);
      const ColorI& border = !mActive     ? mProfile->mBorderColorNA
                             : mMouseOver ? mProfile->mBorderColorHL
                                          : mProfile->mBorderColor;
      if (mProfile->mBorder != 0)
         dglDrawRect(bounds, border);
   }
   // The font colour is set through the shared bitmap modulation, so the earlier value is put back
   // before the children draw.
   ColorF previous;
   dglGetBitmapModulation(&previous);
   guiSetFontModulation(mProfile, !mActive     ? GuiControlProfile::ColorNA
                                  : mDepressed ? GuiControlProfile::ColorSEL
                                  : mMouseOver ? GuiControlProfile::ColorHL
                                               : GuiControlProfile::BaseColor);
   // A pressed button's text moves one pixel right and down.
   const S32 press = mDepressed ? 1 : 0;
   renderFittedText(offset.x + press, offset.y + press, mBounds.extent.x, mBounds.extent.y, mButtonText);
   dglSetBitmapModulation(previous);
   renderChildControls(offset, updateRect);
}

ConsoleMethod(GuiButtonBaseCtrl, setText, void, 3, 3, "(text)")
{
   object->setText(argv[2]);
}

ConsoleMethod(GuiButtonBaseCtrl, getText, const char*, 2, 2, "()")
{
   return object->getText();
}

// Goes straight to onAction, so mActive is not consulted and no press sound or pressed look
// occurs.
ConsoleMethod(GuiButtonBaseCtrl, performClick, void, 2, 2, "() As if clicked.")
{
   object->onAction();
}
