#pragma once
// The console dialog's parts: GuiConsole shows the most recent console lines (errors and
// warnings in the profile's second and third font colours), GuiConsoleEditCtrl evaluates
// what is typed into it when Return is pressed.

#include "engine/gui/guiTextEditCtrl.h"

class GuiConsole : public GuiControl
{
public:
   typedef GuiControl Parent;
   DECLARE_CONOBJECT(GuiConsole);

   bool onWake() override;
   void onSleep() override;
   void onRender(Point2I offset, const RectI& updateRect) override;

   // The lines kept for showing (the newest last).
   static U32 getLineCount();
   static const char* getLine(U32 index);
   static constexpr U32 MaxLines = 200;
};

class GuiConsoleEditCtrl : public GuiTextEditCtrl
{
public:
   typedef GuiTextEditCtrl Parent;
   DECLARE_CONOBJECT(GuiConsoleEditCtrl);
   bool onKeyDown(const GuiEvent& event) override;
};
