#pragma once
// GuiTreeViewCtrl: a tree of labelled items, one row each, indented by depth. An item either
// carries inspector data (the object it stands for) or is plain text with a value. Opening
// the tree on an object lists it and, for a set, its members below it. Items follow their
// objects: an object that goes away takes its item (and the item's children) with it.
//
// The tree keeps two selections: its selected items, and the objects listed as selected
// (each selected inspector item lists its object; scripts may list objects without items).
// Deleting the selection tells script "onDeleteSelection" first and "onObjectDeleteCompleted"
// last.

#include <string>
#include <vector>

#include "engine/gui/guiControl.h"
#include "engine/sim/simObjectPtr.h"

class GuiTreeViewCtrl : public GuiControl
{
public:
   typedef GuiControl Parent;
   DECLARE_CONOBJECT(GuiTreeViewCtrl);
   static void initPersistFields();

   struct Item
   {
      S32 id = 0;
      S32 parent = 0; // 0: a root item
      std::string text;
      std::string value;
      bool inspectorData = false;
      SimObjectPtr<SimObject> object;
      bool selected = false;
      bool expanded = true;
      std::vector<S32> children;
   };

   ~GuiTreeViewCtrl() override;
   void onRemove() override;

   //--- items
   // A plain item under parent (0 for the root); the new id, 0 when the parent is unknown.
   S32 insertItem(S32 parent, const char* text, const char* value = "");
   // An item with inspector data for obj, labelled with its id, name and class.
   S32 insertObject(S32 parent, SimObject* obj);
   // Empties the tree and lists root with its members (recursively for sets).
   void open(SimObject* root);
   // Removes an item and everything below it; false for an unknown id.
   bool removeItem(S32 id);
   void clearItems();
   Item* getItem(S32 id);
   S32 getItemCount() const { return S32(mItems.size()); }
   // The item's object; an item without inspector data prints an error and answers null.
   SimObject* getItemObject(S32 id);
   S32 findItemByObject(const SimObject* obj) const;
   // The visible rows, top to bottom (children of collapsed items are left out).
   std::vector<S32> getVisibleItems() const;
   bool setItemExpanded(S32 id, bool expanded);

   //--- selection
   bool selectItem(S32 id, bool select = true);
   void clearSelection();
   const std::vector<S32>& getSelectedItems() const { return mSelectedItems; }
   // Objects listed as selected, with or without an item.
   void addSelectedObject(SimObject* obj);
   void removeSelectedObject(SimObject* obj);
   std::vector<SimObject*> getSelectedObjects() const;

   // Deletes the selected items that have a parent with their objects, or without selected
   // items the objects listed as selected.
   virtual void deleteSelection();

   void onDeleteNotify(SimObject* obj) override;

   //--- drawing and the mouse: a press selects the row (Shift or Ctrl adds to the selection)
   void onRender(Point2I offset, const RectI& updateRect) override;
   bool onMouseDown(const GuiEvent& event) override;
   S32 getItemHeight() const { return mItemHeight; }
   S32 getItemAtRow(S32 row) const;

protected:
   S32 depthOf(const Item& item) const;
   void forgetObject(SimObject* obj);
   void unlink(S32 id);
   void collectSubtree(S32 id, std::vector<S32>* out) const;

   std::vector<Item> mItems; // in insertion order
   std::vector<S32> mRoots;
   std::vector<S32> mSelectedItems;
   std::vector<SimObjectPtr<SimObject>> mSelectedObjects;
   S32 mNextId = 1;
   S32 mItemHeight = 16;
   S32 mIndent = 12;
};
