#pragma once
// A line of text in the profile's font and colour, fitted into the control.

#include <string>

#include "engine/gui/guiControl.h"

class GuiTextCtrl : public GuiControl
{
public:
   typedef GuiControl Parent;
   DECLARE_CONOBJECT(GuiTextCtrl);
   static void initPersistFields();

   void onRender(Point2I offset, const RectI& updateRect) override;
   void setText(const char* text);
   const char* getText() const { return mText; }

protected:
   StringTableEntry mText = "";
};

// Sets the modulation to a profile font colour (by its index).
void guiSetFontModulation(const GuiControlProfile* profile, S32 colorIndex);
