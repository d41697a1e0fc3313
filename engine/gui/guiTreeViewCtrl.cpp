/*
 * Keeps a tree of items in one flat vector, linked by integer ids: an item holds its parent's id
 * and its children's ids, and root ids have a list of their own. Insertion and removal keep both
 * directions in step. Drawing and mouse presses both number rows through getVisibleItems, so a row
 * means the same item to each. Items made for an object ask for its delete notification, which
 * leads through forgetObject to removeItem. Item pointers last only until the vector next grows or
 * shrinks, so code that changes the tree carries ids instead.
 */
#include "engine/gui/guiTreeViewCtrl.h"

#include <algorithm>
#include <cstdio>

#include "engine/console/console.h"
#include "engine/console/consoleFunctions.h"
#include "engine/console/consoleTypes.h"
#include "engine/core/stringFunctions.h"
#include "engine/game/demoGame.h"
#include "engine/gfx/dgl.h"
#include "engine/gui/guiTextCtrl.h"
#include "engine/gui/guiTypes.h"
#include "engine/sim/simBase.h"
#include "engine/sim/simSet.h"

IMPLEMENT_CONOBJECT(GuiTreeViewCtrl);

namespace {

std::string objectLabel(SimObject* obj)
{
   // Longer labels are cut to 255 characters plus the terminator. An unnamed object leaves the
   // middle part blank: id 12 of class SimSet reads "12:  - SimSet".
   char buf[256];
   std::snprintf(buf, sizeof(buf), "%u: %s - %s", obj->getId(), obj->getName() ? obj->getName() : "",
                 obj->getClassName());
   return buf;
}

} // namespace

void GuiTreeViewCtrl::initPersistFields()
{
   Parent::initPersistFields();
   addField("itemHeight", TypeS32, Offset(mItemHeight, GuiTreeViewCtrl));
   addField("indent", TypeS32, Offset(mIndent, GuiTreeViewCtrl));
}

GuiTreeViewCtrl::~GuiTreeViewCtrl() = default;

void GuiTreeViewCtrl::onRemove()
{
   // Gives up the notifications held on listed objects before the parent class takes the control
   // down.
   clearItems();
   Parent::onRemove();
}

// The pointer leads into mItems, so an insertion or removal can invalidate it. Ids start at 1,
// which lets 0 stand for "no item" and never match.
GuiTreeViewCtrl::Item* GuiTreeViewCtrl::getItem(S32 id)
{
   for (Item& item : mItems) {
      if (item.id == id)
         return &item;
   }
   return nullptr;
}

S32 GuiTreeViewCtrl::insertItem(S32 parent, const char* text, const char* value)
{
   // Parent 0 asks for a root item. Any other parent must exist, or the call ends before an id is
   // used up.
   Item* up = parent ? getItem(parent) : nullptr;
   if (parent && !up)
      return 0;
   Item item;
   item.id = mNextId++;
   item.parent = parent;
   item.text = text ? text : "";
   item.value = value ? value : "";
   // The link is recorded before the item is stored, because the push_back on mItems may
   // reallocate and leave up dangling.
   if (up)
      up->children.push_back(item.id);
   else
      mRoots.push_back(item.id);
   mItems.push_back(std::move(item));
   return mItems.back().id;
}

S32 GuiTreeViewCtrl::insertObject(S32 parent, SimObject* obj)
{
   if (!obj)
      return 0;
   // With an unknown parent id is 0, getItem finds nothing, and no notification is requested for
   // the object.
   const S32 id = insertItem(parent, objectLabel(obj).c_str());
   if (Item* item = getItem(id)) {
      item->inspectorData = true;
      item->object = obj;
      deleteNotify(obj);
   }
   return id;
}

void GuiTreeViewCtrl::open(SimObject* root)
{
   // The old items go even when root is null, so a failed lookup leaves an empty tree.
   clearItems();
   if (!root)
      return;
   struct Walk
   {
      GuiTreeViewCtrl* tree;
      void add(S32 parent, SimObject* obj)
      {
         // The new item's id becomes the parent for the set's members, so a set is stored ahead of
         // its members and they keep the set's order.
         const S32 id = tree->insertObject(parent, obj);
         if (SimSet* set = dynamic_cast<SimSet*>(obj)) {
            for (SimObject* member : *set)
               add(id, member);
         }
      }
   };
   Walk{this}.add(0, root);
}

// Appends id, then each child's subtree in turn. If 1 has children 2 and 4, and 2 has child 3, the
// result is 1, 2, 3, 4.
void GuiTreeViewCtrl::collectSubtree(S32 id, std::vector<S32>* out) const
{
   out->push_back(id);
   for (const Item& item : mItems) {
      if (item.id == id) {
         for (S32 child : item.children)
            collectSubtree(child, out);
         return;
      }
   }
}

void GuiTreeViewCtrl::unlink(S32 id)
{
   Item* item = getItem(id);
   if (!item)
      return;
   // The parent is used without a null check. This relies on a parent staying in mItems as long as
   // any child is linked to it, which is why removeItem unlinks before it erases anything.
   std::vector<S32>& siblings = item->parent ? getItem(item->parent)->children : mRoots;
   siblings.erase(std::remove(siblings.begin(), siblings.end(), id), siblings.end());
}

bool GuiTreeViewCtrl::removeItem(S32 id)
{
   if (!getItem(id))
      return false;
   std::vector<S32> doomed;
   // The ids are gathered before anything is erased, since the walk reads child lists from the
   // very items that are about to go.
   collectSubtree(id, &doomed);
   // Only the top item needs unlinking; the lists that name its descendants disappear with their
   // owners.
   unlink(id);
   for (S32 gone : doomed) {
      mSelectedItems.erase(std::remove(mSelectedItems.begin(), mSelectedItems.end(), gone),
                           mSelectedItems.end());
      const auto at = std::find_if(mItems.begin(), mItems.end(), [&](const Item& i) { return i.id == gone; });
      if (at == mItems.end())
         continue;
      if (SimObject* obj = at->object.getObject()) {
         // Still listed by another item: keep hearing of it.
         const bool shared = std::any_of(mItems.begin(), mItems.end(), [&](const Item& i) {
            return i.id != gone && i.object.getObject() == obj;
         });
         // If two doomed items stand for the same object, the first still sees the second and
         // keeps the notification; the second then clears it.
         if (!shared)
            clearNotify(obj);
      }
      // Erasing shifts the later items, so the next round looks its item up again by id.
      mItems.erase(at);
   }
   return true;
}

// Drops items and both selections together. mNextId keeps counting, so an id that a script still
// holds from before does not come to name a new item.
void GuiTreeViewCtrl::clearItems()
{
   for (Item& item : mItems) {
      if (SimObject* obj = item.object.getObject())
         clearNotify(obj);
   }
   mItems.clear();
   mRoots.clear();
   mSelectedItems.clear();
   mSelectedObjects.clear();
}

// Null has three causes: an unknown id (silent), a plain item (with an error), or an inspector
// item whose object no longer exists.
SimObject* GuiTreeViewCtrl::getItemObject(S32 id)
{
   Item* item = getItem(id);
   if (!item)
      return nullptr;
   if (!item->inspectorData) {
      Con::errorf("Tried to get the object for item %d, which is not InspectorData!", id);
      return nullptr;
   }
   return item->object.getObject();
}

S32 GuiTreeViewCtrl::findItemByObject(const SimObject* obj) const
{
   for (const Item& item : mItems) {
      // The test on obj matters because plain items hold an empty object link, which a null search
      // would otherwise match.
      if (obj && item.object.getObject() == obj)
         return item.id;
   }
   return 0;
}

// Counts the steps up the parent ids: 0 for a root item, 2 for a grandchild. onRender turns this
// into the indentation.
S32 GuiTreeViewCtrl::depthOf(const Item& item) const
{
   S32 depth = 0;
   for (S32 up = item.parent; up;) {
      const auto at = std::find_if(mItems.begin(), mItems.end(), [&](const Item& i) { return i.id == up; });
      if (at == mItems.end())
         break;
      depth++;
      up = at->parent;
   }
   return depth;
}

std::vector<S32> GuiTreeViewCtrl::getVisibleItems() const
{
   std::vector<S32> rows;
   // Walks depth first, so a parent's row comes directly before its children's. A collapsed item
   // keeps its own row: if 1 has children 2 and 3, and 2 is collapsed over 4, the rows are 1, 2,
   // 3.
   struct Walk
   {
      const GuiTreeViewCtrl* tree;
      std::vector<S32>* rows;
      void visit(S32 id)
      {
         rows->push_back(id);
         for (const Item& item : tree->mItems) {
            if (item.id != id)
               continue;
            if (item.expanded)
               for (S32 child : item.children)
                  visit(child);
            return;
         }
      }
   };
   Walk walk{this, &rows};
   for (S32 root : mRoots)
      walk.visit(root);
   return rows;
}

bool GuiTreeViewCtrl::setItemExpanded(S32 id, bool expanded)
{
   Item* item = getItem(id);
   if (!item)
      return false;
   // Descendants keep their own flags, so expanding an item again brings its subtree back as it
   // was.
   item->expanded = expanded;
   return true;
}

S32 GuiTreeViewCtrl::getItemAtRow(S32 row) const
{
   const std::vector<S32> rows = getVisibleItems();
   // Rows outside the list, including -1, answer 0, which callers treat as "no item".
   return row >= 0 && row < S32(rows.size()) ? rows[U32(row)] : 0;
}

bool GuiTreeViewCtrl::selectItem(S32 id, bool select)
{
   Item* item = getItem(id);
   if (!item)
      return false;
   const auto at = std::find(mSelectedItems.begin(), mSelectedItems.end(), id);
   // The item's flag and mSelectedItems change together. Asking for the state an item already has
   // changes nothing and still answers true, so the result tells whether the item exists.
   if (select && at == mSelectedItems.end()) {
      item->selected = true;
      mSelectedItems.push_back(id);
      if (item->inspectorData)
         addSelectedObject(item->object.getObject());
   } else if (!select && at != mSelectedItems.end()) {
      item->selected = false;
      mSelectedItems.erase(at);
      if (item->inspectorData)
         removeSelectedObject(item->object.getObject());
   }
   return true;
}

void GuiTreeViewCtrl::clearSelection()
{
   // Objects that scripts listed without an item are dropped here as well.
   for (Item& item : mItems)
      item.selected = false;
   mSelectedItems.clear();
   mSelectedObjects.clear();
}

void GuiTreeViewCtrl::addSelectedObject(SimObject* obj)
{
   if (!obj)
      return;
   // An object is listed once, however many of its items are selected.
   for (const auto& listed : mSelectedObjects) {
      if (listed.getObject() == obj)
         return;
   }
   mSelectedObjects.emplace_back(obj);
}

void GuiTreeViewCtrl::removeSelectedObject(SimObject* obj)
{
   mSelectedObjects.erase(
      std::remove_if(mSelectedObjects.begin(), mSelectedObjects.end(),
                     [&](const SimObjectPtr<SimObject>& p) { return p.getObject() == obj; }),
      mSelectedObjects.end());
}

std::vector<SimObject*> GuiTreeViewCtrl::getSelectedObjects() const
{
   std::vector<SimObject*> out;
   // Links whose object has gone are skipped, so the result can be shorter than the stored list.
   for (const auto& listed : mSelectedObjects) {
      if (SimObject* obj = listed.getObject())
         out.push_back(obj);
   }
   return out;
}

void GuiTreeViewCtrl::deleteSelection()
{
   // The script runs before the selection is read, so changes it makes to the selection take
   // effect below.
   if (Con::isMethod(this, "onDeleteSelection"))
      Con::executef(this, "onDeleteSelection");
   if (mSelectedItems.empty()) {
      // Works on a copy, because a deletion can come back through onDeleteNotify and edit
      // mSelectedObjects. The copied links go null if one deletion takes another listed object
      // along, hence the test in the loop.
      std::vector<SimObjectPtr<SimObject>> doomed(mSelectedObjects.begin(), mSelectedObjects.end());
      mSelectedObjects.clear();
      for (const auto& obj : doomed) {
         if (obj)
            obj->deleteObject();
      }
   } else {
      // A copy again: selectItem and removeItem both erase from mSelectedItems during the loop.
      const std::vector<S32> selected = mSelectedItems;
      for (S32 id : selected) {
         Item* item = getItem(id);
         // An earlier deletion may have taken this item along.
         if (!item)
            continue;
         // Deselecting comes before the parent test, so a root item loses its selection but stays
         // in the tree with its object.
         selectItem(id, false);
         if (!item->parent)
            continue;
         // The object is fetched while the item still exists, and the item goes before the object
         // is deleted. A plain item yields null here and is only removed.
         SimObject* obj = getItemObject(id);
         removeItem(id);
         if (obj)
            obj->deleteObject();
      }
   }
   if (Con::isMethod(this, "onObjectDeleteCompleted"))
      Con::executef(this, "onObjectDeleteCompleted");
}

void GuiTreeViewCtrl::forgetObject(SimObject* obj)
{
   removeSelectedObject(obj);
   // Searches afresh each time, since several items may stand for one object and removing one can
   // take others below it along. The search depends on the items' links still resolving to obj at
   // this point.
   for (S32 id = findItemByObject(obj); id; id = findItemByObject(obj))
      removeItem(id);
}

void GuiTreeViewCtrl::onDeleteNotify(SimObject* obj)
{
   forgetObject(obj);
   Parent::onDeleteNotify(obj);
}

void GuiTreeViewCtrl::onRender(Point2I offset, const RectI& updateRect)
{
   if (mProfile && mProfile->mOpaque)
      dglDrawRectFill(RectI(offset, mBounds.extent), mProfile->mFillColor);
   ColorF previous;
   // Text drawing changes the modulation colour, so it is saved here and put back before the child
   // controls draw.
   dglGetBitmapModulation(&previous);
   const std::vector<S32> rows = getVisibleItems();
   for (U32 r = 0; r < rows.size(); r++) {
      const Item* item = getItem(rows[r]);
      const S32 y = offset.y + S32(r) * mItemHeight;
      // Rows only go downwards, so the first one below the update area ends the loop. Rows above
      // it are still drawn.
      if (y > updateRect.point.y + updateRect.extent.y)
         break;
      if (item->selected && mProfile)
         dglDrawRectFill(RectI(Point2I(offset.x, y), Point2I(mBounds.extent.x, mItemHeight)),
                         mProfile->mFillColorHL);
      guiSetFontModulation(mProfile,
                           item->selected ? GuiControlProfile::ColorSEL : GuiControlProfile::BaseColor);
      // At depth 2 with an indent of 12 the text starts 26 pixels in, and the width left for it
      // shrinks by the same 26.
      const S32 x = offset.x + 2 + depthOf(*item) * mIndent;
      renderFittedText(x, y, mBounds.extent.x - (x - offset.x), mItemHeight, item->text.c_str());
   }
   dglSetBitmapModulation(previous);
   renderChildControls(offset, updateRect);
}

bool GuiTreeViewCtrl::onMouseDown(const GuiEvent& event)
{
   const Point2I local = globalToLocalCoord(event.mousePoint);
   // With 16-pixel rows a press at y 35 falls in row 2. A height of zero or less gives row -1 and
   // so no item, which also avoids dividing by zero.
   const S32 id = getItemAtRow(mItemHeight > 0 ? local.y / mItemHeight : -1);
   const bool adding = (event.modifier & (InputEvent::Shift | InputEvent::Ctrl)) != 0;
   // This happens before the row is examined, so a plain press below the last row empties the
   // selection.
   if (!adding)
      clearSelection();
   if (id) {
      const Item* item = getItem(id);
      // With Shift or Ctrl the press toggles the item. Without them clearSelection has just reset
      // the flag, so the item always ends up selected.
      selectItem(id, !(adding && item->selected));
      if (Con::isMethod(this, "onSelect"))
         Con::executef(this, "onSelect", id);
   }
   return true;
}

//--- console

ConsoleMethod(GuiTreeViewCtrl, open, void, 3, 3, "(object) Lists the object and its members.")
{
   // Script arguments start at argv[2]; the two entries before it, which the argument limits also
   // count, are the method name and the object.
   object->open(Sim::findObject(argv[2]));
}

ConsoleMethod(GuiTreeViewCtrl, insertItem, S32, 4, 5,
              "(parent, text[, value]) The new item's id, 0 for none.")
{
   return object->insertItem(dAtoi(argv[2]), argv[3], argc > 4 ? argv[4] : "");
}

ConsoleMethod(GuiTreeViewCtrl, insertObject, S32, 4, 4, "(parent, object) An item standing for the object.")
{
   return object->insertObject(dAtoi(argv[2]), Sim::findObject(argv[3]));
}

ConsoleMethod(GuiTreeViewCtrl, removeItem, bool, 3, 3, "(item)")
{
   return object->removeItem(dAtoi(argv[2]));
}

ConsoleMethod(GuiTreeViewCtrl, clear, void, 2, 2, "()")
{
   object->clearItems();
}

ConsoleMethod(GuiTreeViewCtrl, getItemCount, S32, 2, 2, "()")
{
   return object->getItemCount();
}

ConsoleMethod(GuiTreeViewCtrl, getItemText, const char*, 3, 3, "(item)")
{
   GuiTreeViewCtrl::Item* item = object->getItem(dAtoi(argv[2]));
   if (!item)
      return "";
   // The text is copied to a console buffer, with one byte more for the terminator, so that the
   // result does not point into an item that may be removed.
   char* buf = Con::getReturnBuffer(U32(item->text.size() + 1));
   dStrcpy(buf, item->text.c_str(), item->text.size() + 1);
   return buf;
}

ConsoleMethod(GuiTreeViewCtrl, getItemValue, const char*, 3, 3, "(item)")
{
   GuiTreeViewCtrl::Item* item = object->getItem(dAtoi(argv[2]));
   if (!item)
      return "";
   char* buf = Con::getReturnBuffer(U32(item->value.size() + 1));
   dStrcpy(buf, item->value.c_str(), item->value.size() + 1);
   return buf;
}

ConsoleMethod(GuiTreeViewCtrl, getParent, S32, 3, 3, "(item) The parent item, 0 for a root item.")
{
   GuiTreeViewCtrl::Item* item = object->getItem(dAtoi(argv[2]));
   // An unknown item also answers 0, so a script cannot tell it from a root item by this result.
   return item ? item->parent : 0;
}

ConsoleMethod(GuiTreeViewCtrl, getItemObject, S32, 3, 3, "(item) The item's object id, -1 for none.")
{
   SimObject* obj = object->getItemObject(dAtoi(argv[2]));
   return obj ? S32(obj->getId()) : -1;
}

ConsoleMethod(GuiTreeViewCtrl, findItemByObjectId, S32, 3, 3, "(object) Its item, 0 for none.")
{
   return object->findItemByObject(Sim::findObject(argv[2]));
}

ConsoleMethod(GuiTreeViewCtrl, selectItem, bool, 3, 4, "(item[, select])")
{
   // Leaving out the second argument selects the item.
   return object->selectItem(dAtoi(argv[2]), argc < 4 || dAtob(argv[3]));
}

ConsoleMethod(GuiTreeViewCtrl, clearSelection, void, 2, 2, "()")
{
   object->clearSelection();
}

ConsoleMethod(GuiTreeViewCtrl, getSelectedItem, S32, 2, 2, "() The first selected item, 0 for none.")
{
   return object->getSelectedItems().empty() ? 0 : object->getSelectedItems().front();
}

ConsoleMethod(GuiTreeViewCtrl, getSelectedItemList, const char*, 2, 2,
              "() The selected items, space-separated.")
{
   std::string list;
   // The separator goes in front of every id but the first, giving for example "3 5 9" in the
   // order the items were selected.
   for (S32 id : object->getSelectedItems())
      list += (list.empty() ? "" : " ") + std::to_string(id);
   char* buf = Con::getReturnBuffer(U32(list.size() + 1));
   dStrcpy(buf, list.c_str(), list.size() + 1);
   return buf;
}

ConsoleMethod(GuiTreeViewCtrl, addSelectedObject, void, 3, 3, "(object) Lists the object as selected.")
{
   object->addSelectedObject(Sim::findObject(argv[2]));
}

ConsoleMethod(GuiTreeViewCtrl, getSelectedObjectCount, S32, 2, 2, "()")
{
   return S32(object->getSelectedObjects().size());
}

ConsoleMethod(GuiTreeViewCtrl, deleteSelection, void, 2, 2, "() Deletes the selected items' objects.")
{
   object->deleteSelection();
}
