/*
 * Carries an object from registration to deletion, reads and writes its fields by name, and builds
 * the namespace chain for method lookup. The registerObject overloads meet in registerWithId,
 * which enters the dictionaries, runs onAdd and undoes the entry on failure. On the way out
 * deleteObject flags the object, unregisterObject runs onRemove and cuts its links, and the
 * destructor cuts whatever is left. Links to watchers and weak pointers are held from both sides,
 * so either end can go first. Exceptions from the hooks called here are reported and not passed
 * on, so a teardown runs to its end.
 */
#include "engine/sim/simObject.h"

#include <atomic>
#include <exception>
#include <string>

#include "engine/console/console.h"
#include "engine/console/consoleTypes.h"
#include "engine/console/namespace.h"
#include "engine/console/typeValidators.h"
#include "engine/core/stringFunctions.h"
#include "engine/sim/simBase.h"
#include "engine/sim/simDictionary.h"
#include "engine/sim/simFieldDictionary.h"
#include "engine/sim/simManagerInternal.h"

IMPLEMENT_CONOBJECT(SimObject);

namespace {
// Interned on the first call and kept, so the field methods can recognise className by comparing
// pointers. fieldClass and fieldSuperClass work the same way.
StringTableEntry fieldClassName()
{
   static StringTableEntry s = StringTable->insert("className");
   return s;
}
StringTableEntry fieldClass()
{
   static StringTableEntry s = StringTable->insert("class");
   return s;
}
StringTableEntry fieldSuperClass()
{
   static StringTableEntry s = StringTable->insert("superClass");
   return s;
}

// "<Class>::<what>" for exception reports.
std::string describe(const SimObject* obj, const char* what)
{
   std::string s = obj->getClassName();
   s += "::";
   s += what;
   return s;
}

// The static field and element an index text names; false (with a message for a store) when
// the index is out of range.
bool resolveIndex(const SimObject* obj, const ConsoleObject::Field& f, const char* array, S32& index,
                  bool report)
{
   // No index text, or an empty one, means element 0. With elementCount 4, "3" gives index 3,
   // while "4" and "-1" return false.
   index = 0;
   if (array && *array) {
      index = dAtoi(array);
      if (index < 0 || index >= f.elementCount) {
         if (report)
            Con::errorf("%s: index %s is out of range for the field %s (%d elements).", obj->getClassName(),
                        array, f.pFieldname, f.elementCount);
         return false;
      }
   }
   return true;
}

StringTableEntry indexedSlot(StringTableEntry slotName, const char* array, bool create)
{
   // The index text joins the name with no separator, so item with index 3 is the slot item3, the
   // same one a plain write to item3 reaches.
   std::string full = slotName;
   full += array;
   return create ? StringTable->insert(full.c_str()) : StringTable->lookup(full.c_str());
}

// "name" followed by the index text, interned (lookup only when `create` is false).
inline StringTableEntry dynamicSlot(StringTableEntry slotName, const char* array, bool create)
{
   return !array || !*array ? slotName : indexedSlot(slotName, array, create);
}
} // namespace

SimObject::SimObject()
{
   // A new object gets its own stamp at once, so a call site that remembers an earlier object's
   // stamp does not take this one for it.
   touchNamespaceChain();
}

SimObject::~SimObject()
{
   detachFromEverything();
   delete mFieldDictionary;
}

void SimObject::initPersistFields()
{
   Parent::initPersistFields();
}

//------------------------------------------------------------------------------------------
// Registration

bool SimObject::registerObject()
{
   return registerWithId(0);
}

bool SimObject::registerObject(const char* name)
{
   assignName(name);
   return registerWithId(0);
}

bool SimObject::registerObject(SimObjectId id)
{
   return registerWithId(id);
}

bool SimObject::registerObject(SimObjectId id, const char* name)
{
   assignName(name);
   return registerWithId(id);
}

bool SimObject::registerWithId(SimObjectId id)
{
   if (mRegistered || isDeleted()) {
      Con::errorf("%s: registerObject on an object that is %s.", getClassName(),
                  mRegistered ? "already registered" : "being deleted");
      return false;
   }
   if (id == 0) {
      id = Sim::allocateObjectId(isDataBlock());
      if (id == 0) {
         Con::errorf("%s: no datablock id is left (%u..%u are taken).", getClassName(),
                     (U32)Sim::DataBlockObjectIdFirst, (U32)Sim::DataBlockObjectIdLast);
         return false;
      }
   } else if (!Sim::claimObjectId(id)) {
      Con::errorf("%s: the object id %u is taken.", getClassName(), id);
      return false;
   }

   mId = id;
   mFlags &= ~(Removed | Added);
   mRegistered = true;
   // Entered before onAdd, so code run from onAdd can already find the object by id or name.
   Sim::idDictionary().insert(this);
   Sim::nameDictionary().insert(this);

   bool added = false;
   // While this is set, deleteObject just records the request: freeing the object now would leave
   // onAdd and the lines below running on freed memory.
   mAdding = true;
   mDeleteAskedWhileAdding = false;
   try {
      added = onAdd();
   } catch (...) {
      Con::reportException(describe(this, "onAdd").c_str(), std::current_exception());
      added = false;
   }
   mAdding = false;
   if (added && mDeleteAskedWhileAdding) {
      // Its script asked for its end inside onAdd: it leaves as a removed object would, and
      // the caller deletes it as after any failed registration.
      unregisterObject();
      // Otherwise isRemoved would go on answering true. The object now looks like any other failed
      // registration, and deletedItselfWhileAdding tells the caller the difference.
      mFlags &= ~Removed;
      mId = 0;
      return false;
   }
   if (added)
      return true;

   // Failed: no onRemove, no dictionary entry, no group or set; the caller deletes it.
   Sim::idDictionary().remove(this);
   Sim::nameDictionary().remove(this);
   mRegistered = false;
   mFlags &= ~Added;
   if (mGroup)
      mGroup->removeObject(this);
   // The loop relies on each removeObject call shortening mSets; without that it would not end.
   while (!mSets.empty())
      mSets.last()->removeObject(this);
   Sim::cancelPendingEvents(this);
   mId = 0;
   return false;
}

void SimObject::unregisterObject()
{
   // Removed is set before onRemove runs, so a nested call from inside onRemove returns here, as
   // does a call on an unregistered object.
   if (!mRegistered || (mFlags & Removed))
      return;
   mFlags |= Removed;
   mUnregistering = true;
   try {
      onRemove();
   } catch (...) {
      Con::reportException(describe(this, "onRemove").c_str(), std::current_exception());
      mFlags &= ~Added;
   }
   // A group that is removing its members is busy with its own list, so the member does not take
   // itself out in the middle of that.
   if (mGroup && !mGroup->isRemovingMembers())
      mGroup->removeObject(this);
   while (!mSets.empty())
      mSets.last()->removeObject(this);
   Sim::idDictionary().remove(this);
   Sim::nameDictionary().remove(this);
   mRegistered = false;
   Sim::cancelPendingEvents(this);
   processDeleteNotifies();
   mUnregistering = false;
}

void SimObject::deleteObject()
{
   // A second request returns at once, including one made from onRemove while this deletion is
   // under way. The deferred case below therefore arises when unregisterObject was called directly
   // and Deleted is not yet set.
   if (isDeleted())
      return;
   if (mAdding) {
      mDeleteAskedWhileAdding = true;
      return;
   }
   if (Sim::isFixedObject(this)) {
      Con::errorf("%s: the fixed group %s cannot be deleted.", getClassName(), getName() ? getName() : "");
      return;
   }
   if (mUnregistering) {
      // Asked from inside its own removal (onRemove or a delete notification): freed once the
      // removal has finished, at the next advance of simulation time.
      Sim::addDeferredDelete(this);
      return;
   }
   mFlags |= Deleted;
   if (mRegistered)
      unregisterObject();
   else
      processDeleteNotifies();
   // unregisterObject has already cancelled events, but a delete notification that ran after that
   // may have posted more, and those must not outlive the object.
   Sim::cancelPendingEvents(this);
   delete this;
}

void SimObject::safeDeleteObject()
{
   Sim::addDeferredDelete(this);
}

bool SimObject::onAdd()
{
   mFlags |= Added;
   return true;
}

void SimObject::onRemove()
{
   mFlags &= ~Added;
}

void SimObject::unregisterAsGroupMember()
{
   unregisterObject();
}

void SimObject::detachFromEverything()
{
   // After deleteObject these steps mostly find nothing left. They matter for an object destroyed
   // directly, which may still be registered, grouped, watched or pointed to.
   if (mRegistered) {
      Sim::idDictionary().remove(this);
      Sim::nameDictionary().remove(this);
      mRegistered = false;
   }
   if (mPendingEvents)
      Sim::cancelPendingEvents(this);
   Sim::forgetDeferredDelete(this);
   if (mGroup) {
      mGroup->removeMemberRaw(this);
      mGroup = nullptr;
   }
   while (!mSets.empty()) {
      SimSet* set = mSets.last();
      mSets.pop_back();
      set->removeMemberRaw(this);
   }
   processDeleteNotifies();
   // The other side of deleteNotify: the objects this one watches must forget it, or their later
   // removal would call onDeleteNotify on freed memory.
   while (!mWatching.empty()) {
      SimObject* watched = mWatching.last();
      mWatching.pop_back();
      watched->mNotifyTargets.remove(this);
   }
   while (mPtrList)
      mPtrList->detach();
}

//------------------------------------------------------------------------------------------
// State

const char* SimObject::getIdString() const
{
   // mId keeps its number after unregisterObject, so the flag decides: an object that had id 1500
   // then reads "0" here, while getId still returns 1500.
   char* buf = Con::getReturnBuffer(Con::NumberBufferSize);
   Con::formatNumber(F64(mRegistered ? mId : 0u), buf); // whole: digits only, no printf
   return buf;
}

void SimObject::setSelected(bool sel)
{
   if (sel)
      mFlags |= Selected;
   else
      mFlags &= ~Selected;
}

void SimObject::setExpanded(bool exp)
{
   if (exp)
      mFlags |= Expanded;
   else
      mFlags &= ~Expanded;
}

void SimObject::assignName(const char* name)
{
   StringTableEntry newName = (name && *name) ? StringTable->insert(name) : nullptr;
   // Taken out while mObjectName still holds the old name and put back under the new one, so no
   // entry stays under a name the object has lost.
   if (mRegistered)
      Sim::nameDictionary().remove(this);
   mObjectName = newName;
   touchNamespaceChain();
   if (mRegistered)
      Sim::nameDictionary().insert(this);
}

namespace {
std::atomic<U32> gChainStamps{0};
}

void SimObject::touchNamespaceChain()
{
   // fetch_add returns the old count, so the first stamp is 1 and the next 2. Relaxed order is
   // enough: the stamps must differ, not order other memory.
   mChainStamp = gChainStamps.fetch_add(1, std::memory_order_relaxed) + 1;
}

Namespace* SimObject::getNamespace() const
{
   // A namespace that was set wins, then an existing one with the object's name, then the class's
   // own. An object named Foo falls through to its class when no namespace Foo exists.
   if (mNamespace)
      return mNamespace;
   if (mObjectName)
      if (Namespace* ns = Namespace::findExisting(mObjectName))
         return ns;
   AbstractClassRep* rep = getClassRep();
   return rep ? rep->getNameSpace() : nullptr;
}

U32 SimObject::getNamespaceChain(Namespace** out, U32 max) const
{
   U32 n = 0;
   // Skips null and repeated namespaces and drops what does not fit in max. The first mention
   // keeps its place: with the name Foo and the class field also Foo, Foo is entered once, ahead
   // of the classes.
   auto add = [&](Namespace* ns) {
      if (!ns || n >= max)
         return;
      for (U32 i = 0; i < n; i++)
         if (out[i] == ns)
            return;
      out[n++] = ns;
   };
   add(mNamespace);
   if (mObjectName)
      add(Namespace::findExisting(mObjectName));
   const StringTableEntry linkFields[] = {fieldClassName(), fieldClass(), fieldSuperClass()};
   for (StringTableEntry field : linkFields) {
      const char* nsName = getDataField(field, nullptr);
      if (nsName && *nsName)
         add(Namespace::findExisting(nsName));
   }
   for (AbstractClassRep* rep = getClassRep(); rep; rep = rep->getParentClass())
      add(rep->getNameSpace());
   return n;
}

bool SimObject::isMethod(const char* methodName) const
{
   return Con::isMethod(const_cast<SimObject*>(this), methodName);
}

bool SimObject::isChildOfGroup(const SimGroup* group) const
{
   for (const SimGroup* g = mGroup; g; g = g->getGroup())
      if (g == group)
         return true;
   return false;
}

//------------------------------------------------------------------------------------------
// Fields

const char* SimObject::getDataField(StringTableEntry slotName, const char* array) const
{
   if (!slotName)
      return "";
   if (const Field* f = findField(slotName)) {
      S32 index = 0;
      if (!resolveIndex(this, *f, array, index, false))
         return "";
      // The type's reader gets the start of the field plus the index, while setDataField moves the
      // address itself and passes index 0.
      const char* text = Con::getData(S32(f->type), getFieldAddress(*f, 0), index, f->table);
      if (f->getDataFn) {
         // A protected getter receives the text already formatted from memory and may replace it;
         // if it throws, the field reads as empty.
         try {
            text = f->getDataFn(const_cast<SimObject*>(this), text);
         } catch (...) {
            Con::reportException(describe(this, slotName).c_str(), std::current_exception());
            text = "";
         }
      }
      return text ? text : "";
   }
   if (!mFieldDictionary)
      return "";
   StringTableEntry slot = dynamicSlot(slotName, array, false);
   const char* value = slot ? mFieldDictionary->getFieldValue(slot) : nullptr;
   return value ? value : "";
}

void SimObject::setDataField(StringTableEntry slotName, const char* array, const char* value)
{
   if (!slotName)
      return;
   if (!value)
      value = "";
   if (slotName == fieldClassName() || slotName == fieldClass() || slotName == fieldSuperClass())
      touchNamespaceChain();
   if (const Field* f = findField(slotName)) {
      S32 index = 0;
      if (!resolveIndex(this, *f, array, index, true))
         return;
      void* ptr = getFieldAddress(*f, index);
      try {
         // Protected setter, then the type's store, then the validator on the stored value.
         if (!f->setDataFn || f->setDataFn(this, value)) {
            const char* argv[1] = {value};
            Con::setData(S32(f->type), ptr, 0, 1, argv, f->table);
            if (f->validator)
               f->validator->validateType(this, ptr);
         }
      } catch (...) {
         Con::reportException(describe(this, slotName).c_str(), std::current_exception());
      }
      // Reached also when the protected setter returned false or something threw, so this flag and
      // onFieldAssigned mean that a write was asked for, not that the value changed.
      mFlags |= ModStaticFields;
   } else {
      if (!mFieldDictionary)
         mFieldDictionary = hwNew SimFieldDictionary;
      mFieldDictionary->setFieldValue(dynamicSlot(slotName, array, true), value);
      mFlags |= ModDynamicFields;
   }
   onFieldAssigned(slotName, array, value);
}

void SimObject::setDataFieldNumber(StringTableEntry slotName, const char* array, F64 number)
{
   // A static field stores through its type, which takes text, so the number is formatted for it.
   // A null name goes the same way and is dropped by setDataField.
   if (!slotName || findField(slotName)) {
      char text[Con::NumberBufferSize];
      Con::formatNumber(number, text);
      setDataField(slotName, array, text);
      return;
   }
   if (slotName == fieldClassName() || slotName == fieldClass() || slotName == fieldSuperClass())
      touchNamespaceChain();
   if (!mFieldDictionary)
      mFieldDictionary = hwNew SimFieldDictionary;
   mFieldDictionary->setFieldNumber(dynamicSlot(slotName, array, true), number);
   mFlags |= ModDynamicFields;
   onFieldNumberAssigned(slotName, array, number);
}

bool SimObject::getDataFieldNumber(StringTableEntry slotName, const char* array, F64& out) const
{
   if (!slotName || !mFieldDictionary || findField(slotName))
      return false;
   StringTableEntry slot = dynamicSlot(slotName, array, false);
   return slot && mFieldDictionary->getFieldNumber(slot, out);
}

SimFieldDictionary::Entry* SimObject::findDynamicEntry(StringTableEntry slotName) const
{
   if (!slotName || !mFieldDictionary || slotName == fieldClassName() || slotName == fieldClass() ||
       slotName == fieldSuperClass() || findField(slotName))
      return nullptr;
   return mFieldDictionary->findEntry(slotName);
}

void SimObject::setEntryNumber(SimFieldDictionary::Entry& entry, F64 number)
{
   SimFieldDictionary::setEntryNumber(entry, number);
   mFlags |= ModDynamicFields;
   // The index is null because the entry's name already includes it: the entry for item with index
   // 3 is reported as item3.
   onFieldNumberAssigned(entry.slotName, nullptr, number);
}

void SimObject::onFieldAssigned(StringTableEntry, const char*, const char*) {}

void SimObject::onFieldNumberAssigned(StringTableEntry, const char*, F64) {}

//------------------------------------------------------------------------------------------
// Delete notification

void SimObject::deleteNotify(SimObject* obj)
{
   // The link is kept on both sides, in mNotifyTargets there and mWatching here. Asking twice
   // still leaves one link, so onDeleteNotify runs once for it.
   if (!obj || obj == this || obj->isDeleted())
      return;
   if (obj->mNotifyTargets.contains(this))
      return;
   obj->mNotifyTargets.push_back(this);
   mWatching.push_back(obj);
}

void SimObject::clearNotify(SimObject* obj)
{
   if (!obj)
      return;
   obj->mNotifyTargets.remove(this);
   mWatching.remove(obj);
}

void SimObject::onDeleteNotify(SimObject*) {}

void SimObject::processDeleteNotifies()
{
   // A watcher freed during another's notification takes itself off the list.
   while (!mNotifyTargets.empty()) {
      SimObject* watcher = mNotifyTargets.last();
      // Both sides of the link go before the call, so a watcher that frees itself inside
      // onDeleteNotify has no link to this object left to undo.
      mNotifyTargets.pop_back();
      watcher->mWatching.remove(this);
      try {
         watcher->onDeleteNotify(this);
      } catch (...) {
         Con::reportException(describe(watcher, "onDeleteNotify").c_str(), std::current_exception());
      }
   }
   // Weak references are cleared last, so they still read this object while the notifications run.
   while (mPtrList)
      mPtrList->detach();
}

//------------------------------------------------------------------------------------------
// Set membership and references

void SimObject::addSetMembership(SimSet* set)
{
   if (!mSets.contains(set))
      mSets.push_back(set);
}

void SimObject::removeSetMembership(SimSet* set)
{
   mSets.remove(set);
}

void SimObjectPtrBase::attach(SimObject* obj)
{
   // Goes in at the head of the object's list: with A already there, adding B gives B, then A. An
   // earlier link is not undone here, so detach has to come first, as in reset.
   mObj = obj;
   mPrev = nullptr;
   mNext = nullptr;
   if (!obj)
      return;
   mNext = obj->mPtrList;
   if (mNext)
      mNext->mPrev = this;
   obj->mPtrList = this;
}

void SimObjectPtrBase::detach()
{
   if (!mObj)
      return;
   // No predecessor means this is the head, so the object's own mPtrList moves on; the loops that
   // detach until mPtrList is null depend on it.
   if (mPrev)
      mPrev->mNext = mNext;
   else
      mObj->mPtrList = mNext;
   if (mNext)
      mNext->mPrev = mPrev;
   mObj = nullptr;
   mPrev = nullptr;
   mNext = nullptr;
}
