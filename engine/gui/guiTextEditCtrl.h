#pragma once
// A one-line text field. A click gives it the keyboard; typed characters go in at the cursor,
// Return runs the "validate" command (then the altCommand), Escape runs "escapeCommand".

#include <string>

#include "engine/gui/guiTextCtrl.h"

class GuiTextEditCtrl : public GuiTextCtrl
{
public:
   typedef GuiTextCtrl Parent;
   DECLARE_CONOBJECT(GuiTextEditCtrl);
   static void initPersistFields();

   bool onMouseDown(const GuiEvent& event) override;
   bool onKeyDown(const GuiEvent& event) override;
   void onRender(Point2I offset, const RectI& updateRect) override;

   void setText(const char* text);
   const char* getText() const { return mTextBuffer.c_str(); }
   void selectAll();
   U32 getCursorPos() const { return mCursorPos; }
   bool hasSelection() const { return mSelectAll; }

private:
   void insertChar(char c);
   void runScript(StringTableEntry script);

   std::string mTextBuffer;
   U32 mCursorPos = 0;
   bool mSelectAll = false;
   S32 mMaxLength = 255;
   StringTableEntry mValidateCommand = "";
   StringTableEntry mEscapeCommand = "";
};
