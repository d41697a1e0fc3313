#pragma once
// Buttons: a press inside and a release inside run the command (and "onClick"). The profile's
// sounds play on press and when the pointer comes over the button.

#include "engine/gui/guiTextCtrl.h"

class GuiButtonBaseCtrl : public GuiControl
{
public:
   typedef GuiControl Parent;
   DECLARE_CONOBJECT(GuiButtonBaseCtrl);
   static void initPersistFields();

   bool onMouseDown(const GuiEvent& event) override;
   bool onMouseUp(const GuiEvent& event) override;
   bool onMouseDragged(const GuiEvent& event) override;
   void onMouseEnter(const GuiEvent& event) override;
   void onMouseLeave(const GuiEvent& event) override;
   bool onKeyDown(const GuiEvent& event) override;
   virtual void onAction();

   void setText(const char* text);
   const char* getText() const { return mButtonText; }
   bool isDepressed() const { return mDepressed; }
   bool isHighlighted() const { return mMouseOver; }

protected:
   StringTableEntry mButtonText = "";
   bool mDepressed = false;
   bool mMouseOver = false;
};

class GuiButtonCtrl : public GuiButtonBaseCtrl
{
public:
   typedef GuiButtonBaseCtrl Parent;
   DECLARE_CONOBJECT(GuiButtonCtrl);
   void onRender(Point2I offset, const RectI& updateRect) override;
};
