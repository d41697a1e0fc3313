#pragma once
// SimObject: the engine object with an id, a name, flags, a namespace, persistent and dynamic
// fields, group membership and delete notification.
//
// Life cycle: construct (touches no registry) -> optionally set fields, name, namespace ->
// registerObject() (takes an id, enters the dictionaries, runs onAdd) -> ... ->
// deleteObject() (unregisters: onRemove, leaves group and sets and dictionaries, notifies;
// then frees at once). An object that is never registered can still be named (not findable),
// given a namespace, receive method calls and be deleted.

#include "engine/console/consoleObject.h"
#include "engine/core/stringTable.h"
#include "engine/core/tVector.h"
#include "engine/core/types.h"
#include "engine/sim/simFieldDictionary.h"

class Namespace;
class SimGroup;
class SimSet;
class SimObjectPtrBase;
class Stream;

typedef U32 SimObjectId;
typedef U32 SimTime;

class SimObject : public ConsoleObject
{
public:
   typedef ConsoleObject Parent;

   enum Flags : U32
   {
      Deleted = 1u << 0, // deleteObject has started
      Removed = 1u << 1, // unregistration has started
      Added = 1u << 2,   // set by SimObject::onAdd, cleared by SimObject::onRemove
      Selected = 1u << 3,
      Expanded = 1u << 4,
      ModStaticFields = 1u << 5,
      ModDynamicFields = 1u << 6,
   };

   // Writer flags.
   enum WriteFlags : U32
   {
      SelectedOnly = 1u << 0,
      NoFilter = 1u << 1, // bypasses the write filter
   };

   SimObject();
   ~SimObject() override;

   DECLARE_CONOBJECT(SimObject);
   static void initPersistFields();

   //--- registration
   bool registerObject();
   bool registerObject(const char* name);
   bool registerObject(SimObjectId id);
   bool registerObject(SimObjectId id, const char* name);
   void unregisterObject();
   // Unregisters when registered, drops this object's events, frees it at once. Only for
   // objects made with hwNew. After the call `this` is gone: return at once.
   void deleteObject();
   // Deleted at the next Sim::advanceTime.
   void safeDeleteObject();

   virtual bool onAdd();
   virtual void onRemove();
   // A SimGroup member's turn in its group's removal; the default unregisters itself.
   virtual void unregisterAsGroupMember();
   virtual void onGroupAdd() {}
   virtual void onGroupRemove() {}
   virtual bool isDataBlock() const { return false; }

   //--- state
   SimObjectId getId() const { return mId; }
   const char* getIdString() const;                  // a return buffer; "0" when unregistered
   bool isRegistered() const { return mRegistered; } // in the id dictionary
   bool isProperlyAdded() const { return (mFlags & Added) != 0; }
   bool isDeleted() const { return (mFlags & Deleted) != 0; }
   bool isRemoved() const { return (mFlags & (Deleted | Removed)) != 0; }
   // The object deleted itself while it was being added: its registration failed on purpose.
   bool deletedItselfWhileAdding() const { return mDeleteAskedWhileAdding; }
   bool isSelected() const { return (mFlags & Selected) != 0; }
   void setSelected(bool sel);
   bool isExpanded() const { return (mFlags & Expanded) != 0; }
   void setExpanded(bool exp);
   U32 getFlags() const { return mFlags; }

   U32 getType() const { return mTypeMask; }
   void setTypeMask(U32 mask) { mTypeMask = mask; }

   //--- name and namespace
   StringTableEntry getName() const { return mObjectName; } // null when none
   // Interns the name; a registered object moves in the name dictionary. Null or "" clears.
   void assignName(const char* name);
   // The namespace set with setNamespace, else null.
   Namespace* getNamespace() const;
   void setNamespace(Namespace* ns)
   {
      mNamespace = ns;
      touchNamespaceChain();
   }
   // Changes (to a value no object had before) whenever anything the namespace chain is made
   // of changes here: the namespace, the name, or the className/class/superClass fields. With
   // the namespaces' generation it tells a call site that the method it found still holds.
   U32 getChainStamp() const { return mChainStamp; }
   // The namespaces of method lookup, in order, each once: the name's, the className/class/
   // superClass ones, then the classes from the most derived. Returns the count.
   enum
   {
      MaxNamespaceChain = 64
   };
   U32 getNamespaceChain(Namespace** out, U32 max) const;
   bool isMethod(const char* methodName) const;

   //--- groups and sets
   SimGroup* getGroup() const { return mGroup; }
   bool isChildOfGroup(const SimGroup* group) const;

   //--- fields
   const char* getDataField(StringTableEntry slotName, const char* array) const;
   void setDataField(StringTableEntry slotName, const char* array, const char* value);
   // A dynamic field keeps a number exactly (its text is the console's number text); a static
   // field stores the text through its type as setDataField does.
   void setDataFieldNumber(StringTableEntry slotName, const char* array, F64 number);
   // The number a dynamic field holds; false when it holds text, is static or is unset.
   bool getDataFieldNumber(StringTableEntry slotName, const char* array, F64& out) const;
   // A set dynamic field's entry, for a script's field site to keep while nothing is removed
   // (SimFieldDictionary::getRemovals). Null for a class field and for className, class and
   // superClass, whose writes change the namespace chain.
   SimFieldDictionary::Entry* findDynamicEntry(StringTableEntry slotName) const;
   // Stores a number in an entry of this object found above, as setDataFieldNumber does.
   void setEntryNumber(SimFieldDictionary::Entry& entry, F64 number);
   // Every setDataField passes here; datablocks record it.
   virtual void onFieldAssigned(StringTableEntry slotName, const char* array, const char* value);
   // A number stored in a dynamic field passes here instead, so that its text is made only for
   // those that want it; an override of onFieldAssigned that must see numbers overrides this.
   virtual void onFieldNumberAssigned(StringTableEntry slotName, const char* array, F64 number);
   SimFieldDictionary* getFieldDictionary() const { return mFieldDictionary; }
   virtual void inspectPostApply() {}

   //--- delete notification: this object's onDeleteNotify(obj) runs when obj is unregistered
   // or deleted (after its onRemove, before it is freed).
   void deleteNotify(SimObject* obj);
   void clearNotify(SimObject* obj);
   virtual void onDeleteNotify(SimObject* obj);

   //--- writing as script text
   virtual void write(Stream& stream, U32 tabStop, U32 flags = 0);
   void writeFields(Stream& stream, U32 tabStop);
   bool save(const char* fileName, bool onlySelected = false);
   // Scene objects answer true; the write filter (Sim::setWriteFilter) is asked for them only.
   virtual bool usesWriteFilter() const { return false; }

   //--- for Sim internals
   void addSetMembership(SimSet* set);
   void removeSetMembership(SimSet* set);
   void setGroupInternal(SimGroup* group) { mGroup = group; }
   U32 getPendingEventCount() const { return mPendingEvents; }
   void incPendingEvents() { mPendingEvents++; }
   void decPendingEvents()
   {
      if (mPendingEvents)
         mPendingEvents--;
   }

protected:
   bool registerWithId(SimObjectId id);

private:
   friend class SimObjectPtrBase;
   void processDeleteNotifies();
   void detachFromEverything();

   SimObjectId mId = 0;
   StringTableEntry mObjectName = nullptr;
   U32 mFlags = 0;
   U32 mTypeMask = 0;
   bool mRegistered = false;
   bool mUnregistering = false;
   // Set while onAdd runs: a deletion asked for then is carried out once onAdd has returned.
   bool mAdding = false;
   bool mDeleteAskedWhileAdding = false;
   SimGroup* mGroup = nullptr;
   Namespace* mNamespace = nullptr;
   void touchNamespaceChain();
   U32 mChainStamp = 0; // set by the constructor
   SimFieldDictionary* mFieldDictionary = nullptr;
   Vector<SimSet*> mSets;             // sets (not the group) holding this object
   Vector<SimObject*> mNotifyTargets; // objects to tell when this one goes
   Vector<SimObject*> mWatching;      // objects this one asked to hear about
   SimObjectPtrBase* mPtrList = nullptr;
   U32 mPendingEvents = 0;
};
