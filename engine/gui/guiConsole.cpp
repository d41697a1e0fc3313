/*
 * Keeps a shared tail of console output, draws it, and runs typed lines as script. While at least
 * one GuiConsole is awake, keepLine is attached to the console and appends to one list, which
 * every GuiConsole and the static getters read. Entering a line clears the edit field, echoes the
 * text and evaluates it.
 */
#include "engine/gui/guiConsole.h"

#include <SDL2/SDL_keycode.h>

#include <deque>
#include <string>

#include "engine/console/console.h"
#include "engine/gfx/dgl.h"

IMPLEMENT_CONOBJECT(GuiConsole);
IMPLEMENT_CONOBJECT(GuiConsoleEditCtrl);

namespace {

struct Line
{
   Con::LogLevel level;
   std::string text;
};

std::deque<Line>& lines()
{
   // Allocated on first use and never freed, so it stays usable while other statics are destroyed
   // at exit.
   static auto* kept = new std::deque<Line>;
   return *kept;
}

// Only the step from 0 to 1 adds keepLine and only the step back to 0 removes it, so two awake
// consoles do not store each line twice.
S32 gAwakeConsoles = 0;

void keepLine(Con::LogLevel level, const char* text)
{
   auto& kept = lines();
   kept.push_back({level, text ? text : ""});
   while (kept.size() > GuiConsole::MaxLines)
      kept.pop_front();
}

} // namespace

U32 GuiConsole::getLineCount()
{
   return U32(lines().size());
}

// The pointer stays good until that line is dropped from the front of the list; an index past the
// end gives "".
const char* GuiConsole::getLine(U32 index)
{
   return index < lines().size() ? lines()[index].text.c_str() : "";
}

bool GuiConsole::onWake()
{
   if (!Parent::onWake())
      return false;
   // Lines are kept from the first console shown on.
   if (gAwakeConsoles++ == 0)
      Con::addConsumer(keepLine);
   return true;
}

void GuiConsole::onSleep()
{
   if (--gAwakeConsoles == 0)
      Con::removeConsumer(keepLine);
   Parent::onSleep();
}

void GuiConsole::onRender(Point2I offset, const RectI& updateRect)
{
   if (mProfile && mProfile->mOpaque)
      dglDrawRectFill(RectI(offset, mBounds.extent), mProfile->mFillColor);
   GFont* font = mProfile ? mProfile->getFont() : nullptr;
   if (font && font->getHeight() > 0) {
      const S32 height = S32(font->getHeight());
      const auto& kept = lines();
      S32 y = offset.y + mBounds.extent.y - height;
      ColorF previous;
      dglGetBitmapModulation(&previous);
      // Runs from the bottom row up and includes a row cut by the top edge: with height 16, extent
      // 50 and offset 0, rows go at 34, 18, 2 and -14.
      for (auto it = kept.rbegin(); it != kept.rend() && y + height > offset.y; ++it, y -= height) {
         const S32 colour = it->level == Con::Error     ? GuiControlProfile::ColorNA
                            : it->level == Con::Warning ? GuiControlProfile::ColorHL
                                                        : GuiControlProfile::BaseColor;
         guiSetFontModulation(mProfile, colour);
         dglDrawText(font, Point2I(offset.x + 2, y), it->text.c_str());
      }
      dglSetBitmapModulation(previous);
   }
   renderChildControls(offset, updateRect);
}

bool GuiConsoleEditCtrl::onKeyDown(const GuiEvent& event)
{
   if (event.keyCode != U32(SDLK_RETURN) && event.keyCode != U32(SDLK_KP_ENTER))
      return Parent::onKeyDown(event);
   const std::string text = getText();
   // Cleared before evaluating, so text that the script puts into this field is not wiped
   // afterwards.
   setText("");
   if (!text.empty()) {
      Con::printf("==>%s", text.c_str());
      Con::evaluate(text.c_str(), false);
   }
   return true;
}
