/*
 * Keeps the registry of console classes and the fields each of them exposes to script. Static
 * class representations link themselves into one list as they are constructed; initialize then
 * sorts that list, resolves parents, hands out net class ids and collects the fields, once per
 * program. Namespaces and consoleInit are handled anew on each call. The field registration
 * functions write to a list that initialize lends them through sCurrentFieldList, so they do
 * nothing at any other time. Object lookups go through getClassRep and cope with it being null.
 */
#include "engine/console/consoleObject.h"

#include <algorithm>
#include <vector>

#include "engine/console/console.h"
#include "engine/console/consoleTypes.h"
#include "engine/console/namespace.h"
#include "engine/console/typeValidators.h"
#include "engine/core/stringFunctions.h"

// Constant initialisation comes before any constructor runs, so representations in other source
// files can link themselves in whatever the order of static initialisation.
AbstractClassRep* AbstractClassRep::sClassList = nullptr;
bool AbstractClassRep::sInitialized = false;
ConsoleObject::FieldList* ConsoleObject::sCurrentFieldList = nullptr;

namespace {
// Callers check the range first: NetClassTypeNone is -1 and would index before the array.
std::vector<AbstractClassRep*>& classesByType(NetClassType type)
{
   static std::vector<AbstractClassRep*> lists[NetClassTypesCount];
   return lists[type];
}
} // namespace

//------------------------------------------------------------------------------------------

const char* EnumTable::labelOf(S32 value) const
{
   // When several labels share a value, the earliest in the table is answered.
   for (S32 i = 0; i < size; i++)
      if (table[i].index == value)
         return table[i].label;
   return nullptr;
}

// Leaves out untouched when it answers false, so a caller may preset a default.
bool EnumTable::valueOf(const char* label, S32& out) const
{
   if (!label)
      return false;
   for (S32 i = 0; i < size; i++) {
      if (!dStricmp(table[i].label, label)) {
         out = table[i].index;
         return true;
      }
   }
   return false;
}

//------------------------------------------------------------------------------------------

AbstractClassRep::AbstractClassRep(const char* name, NetClassType netType, NetEventDir dir)
   : mClassName(name), mNetClassType(netType), mNetEventDir(dir)
{
   // Only links the representation in; the rest waits for initialize. One constructed after the
   // first initialize would get no parent, id or fields, since that part does not run again.
   mNextClass = sClassList;
   sClassList = this;
}

// Compares pointers, not text, so the name must come from the StringTable. Until initialize has
// built the index it scans the list; both ways answer the first field of a name and skip group
// markers.
const AbstractClassRep::Field* AbstractClassRep::findField(StringTableEntry name) const
{
   if (!name)
      return nullptr;
   if (mFieldIndex.size())
      return mFieldIndex.find(name);
   for (const Field& f : mFieldList)
      if (f.pFieldname == name && !f.isGroupMarker())
         return &f;
   return nullptr;
}

// Parents are null until initialize resolves them, so before that a class matches only itself.
bool AbstractClassRep::isClass(const AbstractClassRep* other) const
{
   for (const AbstractClassRep* r = this; r; r = r->mParentClass)
      if (r == other)
         return true;
   return false;
}

AbstractClassRep* AbstractClassRep::findClassRep(const char* name)
{
   if (!name || !*name)
      return nullptr;
   for (AbstractClassRep* r = sClassList; r; r = r->mNextClass)
      if (!dStricmp(r->mClassName, name))
         return r;
   return nullptr;
}

AbstractClassRep* AbstractClassRep::findClassRep(NetClassType type, S32 classId)
{
   if (type < 0 || type >= NetClassTypesCount)
      return nullptr;
   const auto& list = classesByType(type);
   // The sign is tested before the cast, as -1 would turn into a huge unsigned number.
   return (classId >= 0 && U32(classId) < list.size()) ? list[classId] : nullptr;
}

U32 AbstractClassRep::getClassCount(NetClassType type)
{
   if (type < 0 || type >= NetClassTypesCount)
      return 0;
   return U32(classesByType(type).size());
}

ConsoleObject* AbstractClassRep::create(const char* className)
{
   AbstractClassRep* rep = findClassRep(className);
   return rep ? rep->create() : nullptr;
}

ConsoleObject* AbstractClassRep::create(NetClassType type, S32 classId)
{
   AbstractClassRep* rep = findClassRep(type, classId);
   return rep ? rep->create() : nullptr;
}

void AbstractClassRep::initialize()
{
   if (!sInitialized) {
      // Sorted by name, so that class ids and listings do not depend on link order.
      std::vector<AbstractClassRep*> all;
      for (AbstractClassRep* r = sClassList; r; r = r->mNextClass)
         all.push_back(r);
      // Names that differ only in case compare equal at first; the exact comparison then settles
      // them, so that their ids do not depend on the order they started in.
      std::sort(all.begin(), all.end(), [](const AbstractClassRep* a, const AbstractClassRep* b) {
         const S32 c = dStricmp(a->mClassName, b->mClassName);
         return c ? c < 0 : dStrcmp(a->mClassName, b->mClassName) < 0;
      });
      sClassList = nullptr;
      // Walks backwards because each step puts its class in front: for A, B, C it links C, then B,
      // then A, and the list reads A, B, C.
      for (auto it = all.rbegin(); it != all.rend(); ++it) {
         (*it)->mNextClass = sClassList;
         sClassList = *it;
      }

      for (AbstractClassRep* r : all)
         r->mParentClass = r->resolveParent();

      for (S32 t = 0; t < NetClassTypesCount; t++)
         classesByType(NetClassType(t)).clear();
      // Each net type counts from 0 on its own: data blocks Bar and Foo get 0 and 1 even if an
      // event class sorted between them, which gets 0 in its own list.
      for (AbstractClassRep* r : all) {
         if (r->mNetClassType == NetClassTypeNone)
            continue;
         auto& list = classesByType(r->mNetClassType);
         r->mClassId = S32(list.size());
         list.push_back(r);
      }

      for (AbstractClassRep* r : all) {
         ConsoleObject::FieldList fields;
         // A class's initPersistFields calls its parent's first, so the list gathers inherited
         // fields ahead of its own. Each class thus owns a full copy and lookups need not climb to
         // the parent.
         ConsoleObject::sCurrentFieldList = &fields;
         r->runInitPersistFields();
         ConsoleObject::sCurrentFieldList = nullptr;
         r->mFieldList = fields;
         r->mFieldIndex.clear();
         // The index holds pointers into mFieldList, so it is built after the copy, not from the
         // temporary list, and mFieldList must not change afterwards. The first field of a name
         // wins.
         for (const Field& f : r->mFieldList)
            if (f.pFieldname && !f.isGroupMarker() && !r->mFieldIndex.find(f.pFieldname))
               r->mFieldIndex.set(f.pFieldname, &f);
      }
      sInitialized = true;
   }

   // Namespaces are rebuilt on every Con::init (shutdown clears them).
   for (AbstractClassRep* r = sClassList; r; r = r->mNextClass)
      r->mNamespace = Namespace::find(r->mClassName);
   // Needs its own pass: the list is sorted by name, so a parent can come after its child and
   // would not have its namespace yet in the pass above.
   for (AbstractClassRep* r = sClassList; r; r = r->mNextClass)
      if (r->mParentClass)
         r->mNamespace->setParent(r->mParentClass->mNamespace);
   // Shutdown clears the variables the classes define, so each init defines them again.
   for (AbstractClassRep* r = sClassList; r; r = r->mNextClass)
      r->runConsoleInit();
}

// sInitialized stays true as well, so the next initialize goes straight to the namespaces and
// consoleInit.
void AbstractClassRep::shutdown()
{
   // Fields and ids stay: they are properties of the program.
}

//------------------------------------------------------------------------------------------

const char* ConsoleObject::getClassName() const
{
   AbstractClassRep* rep = getClassRep();
   return rep ? rep->getClassName() : "";
}

bool ConsoleObject::isMemberOfClass(const char* className) const
{
   if (!className)
      return false;
   for (AbstractClassRep* r = getClassRep(); r; r = r->getParentClass())
      if (!dStricmp(r->getClassName(), className))
         return true;
   return false;
}

const ConsoleObject::Field* ConsoleObject::findField(StringTableEntry fieldName) const
{
   AbstractClassRep* rep = getClassRep();
   return rep ? rep->findField(fieldName) : nullptr;
}

const ConsoleObject::FieldList& ConsoleObject::getFieldList() const
{
   // Shared by objects without a class representation, so that a reference can be returned for
   // them too.
   static const FieldList empty;
   AbstractClassRep* rep = getClassRep();
   return rep ? rep->getFieldList() : empty;
}

ConsoleObject* ConsoleObject::create(const char* className)
{
   return AbstractClassRep::create(className);
}

void* ConsoleObject::getFieldAddress(const Field& f, S32 index) const
{
   // Starts from the ConsoleObject base because Offset measured from there. With offset 16, a type
   // size of 4 and index 2 the result is base + 24. An unknown type gives the first element for
   // any index; the caller keeps index below elementCount.
   char* base = (char*)static_cast<const ConsoleObject*>(this) + f.offset;
   const ConsoleBaseType* type = ConsoleBaseType::getType(S32(f.type));
   return base + (type ? index * type->getTypeSize() : 0);
}

namespace {
AbstractClassRep::Field makeField(const char* fieldName, U32 type, std::size_t offset)
{
   AbstractClassRep::Field f;
   // Interning is what lets findField and removeField compare names by pointer.
   f.pFieldname = StringTable->insert(fieldName);
   f.type = type;
   f.offset = U32(offset);
   return f;
}
} // namespace

// A group is a marker entry in the field list, and the fields between the start and end markers
// belong to it by position. The group name and docs are kept as pointers, so they must outlive the
// class; string literals do.
void ConsoleObject::addGroup(const char* groupName, const char* groupDocs)
{
   if (!sCurrentFieldList)
      return;
   Field f = makeField(groupName, AbstractClassRep::StartGroupFieldType, 0);
   f.pGroupname = groupName;
   f.pFieldDocs = groupDocs;
   sCurrentFieldList->push_back(f);
}

void ConsoleObject::endGroup(const char* groupName)
{
   if (!sCurrentFieldList)
      return;
   Field f = makeField(groupName, AbstractClassRep::EndGroupFieldType, 0);
   f.pGroupname = groupName;
   sCurrentFieldList->push_back(f);
}

void ConsoleObject::addField(const char* fieldName, U32 fieldType, std::size_t fieldOffset, S32 elementCount,
                             const EnumTable* table, const char* fieldDocs)
{
   if (!sCurrentFieldList)
      return;
   Field f = makeField(fieldName, fieldType, fieldOffset);
   // A count of 0 or less becomes 1, so a field has at least one element.
   f.elementCount = elementCount < 1 ? 1 : elementCount;
   f.table = table;
   f.pFieldDocs = fieldDocs;
   sCurrentFieldList->push_back(f);
}

void ConsoleObject::addField(const char* fieldName, U32 fieldType, std::size_t fieldOffset,
                             const char* fieldDocs)
{
   addField(fieldName, fieldType, fieldOffset, 1, nullptr, fieldDocs);
}

void ConsoleObject::addFieldV(const char* fieldName, U32 fieldType, std::size_t fieldOffset,
                              TypeValidator* validator, const char* fieldDocs)
{
   if (!sCurrentFieldList)
      return;
   Field f = makeField(fieldName, fieldType, fieldOffset);
   f.validator = validator;
   f.pFieldDocs = fieldDocs;
   // The validator learns the interned field name. It holds one name, so a validator shared by
   // several fields keeps the last one registered.
   if (validator)
      validator->fieldName = f.pFieldname;
   sCurrentFieldList->push_back(f);
}

// Registers like addField and adds the two access functions; the validator stays null.
void ConsoleObject::addProtectedField(const char* fieldName, U32 fieldType, std::size_t fieldOffset,
                                      AbstractClassRep::SetDataNotify setDataFn,
                                      AbstractClassRep::GetDataNotify getDataFn, S32 elementCount,
                                      const EnumTable* table, const char* fieldDocs)
{
   if (!sCurrentFieldList)
      return;
   Field f = makeField(fieldName, fieldType, fieldOffset);
   f.setDataFn = setDataFn;
   f.getDataFn = getDataFn;
   f.elementCount = elementCount < 1 ? 1 : elementCount;
   f.table = table;
   f.pFieldDocs = fieldDocs;
   sCurrentFieldList->push_back(f);
}

// Lets a derived class drop an inherited field after calling its parent's initPersistFields. Only
// the list being built changes, so the parent class keeps the field. Answers false outside
// registration or when no field matches.
bool ConsoleObject::removeField(const char* fieldName)
{
   if (!sCurrentFieldList || !fieldName)
      return false;
   StringTableEntry name = StringTable->insert(fieldName);
   for (U32 i = 0; i < sCurrentFieldList->size(); i++) {
      Field& f = (*sCurrentFieldList)[i];
      if (f.pFieldname == name && !f.isGroupMarker()) {
         // Erasing shifts the later entries down, so the loop ends here instead of going on with a
         // stale index.
         sCurrentFieldList->erase(i);
         return true;
      }
   }
   return false;
}
