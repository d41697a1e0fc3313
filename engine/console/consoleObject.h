#pragma once
// Console classes: class representations (name, parent, namespace, create function, net class
// type and id) and persistent fields.
//
// A console class declares
//    typedef BaseClass Parent;
//    DECLARE_CONOBJECT(MyClass);
//    static void initPersistFields();   // optional; call Parent::initPersistFields() first
//    static void consoleInit();         // optional; runs at every Con::init
// and its .cpp says IMPLEMENT_CONOBJECT(MyClass) (or IMPLEMENT_CO_DATABLOCK, _NETOBJECT, ...).

#include <cstddef>
#include <type_traits>
#include <unordered_map>

#include "engine/core/memory.h"
#include "engine/core/stringTable.h"
#include "engine/core/tVector.h"
#include "engine/core/types.h"
#include "engine/sim/simPointerTable.h"

class ConsoleObject;
class Namespace;
class SimObject;
class TypeValidator;

struct EnumTable
{
   struct Enums
   {
      S32 index;
      const char* label;
   };
   S32 size;
   const Enums* table;

   EnumTable(S32 sSize, const Enums* sTable) : size(sSize), table(sTable) {}
   // The label of a value, or null.
   const char* labelOf(S32 value) const;
   // The value of a label (ignoring case); false when none matches.
   bool valueOf(const char* label, S32& out) const;
};

enum NetClassType
{
   NetClassTypeNone = -1, // plain console classes
   NetClassTypeObject = 0,
   NetClassTypeDataBlock,
   NetClassTypeEvent,
   NetClassTypesCount,
};

enum NetEventDir
{
   NetEventDirAny,
   NetEventDirServerToClient,
   NetEventDirClientToServer,
};

class AbstractClassRep
{
public:
   // Protected setter: false means the engine stores nothing (the setter may have stored the
   // value itself). Getter: gets the stored value's text and answers the text to show.
   typedef bool (*SetDataNotify)(ConsoleObject* obj, const char* data);
   typedef const char* (*GetDataNotify)(ConsoleObject* obj, const char* data);

   enum ACRFieldTypes
   {
      StartGroupFieldType = 0xFFFFFFF0,
      EndGroupFieldType = 0xFFFFFFF1,
   };

   struct Field
   {
      StringTableEntry pFieldname = nullptr; // interned ignoring case
      const char* pGroupname = nullptr;
      const char* pFieldDocs = nullptr;
      bool groupExpand = false;
      U32 type = 0;   // console type id, or a group marker
      U32 offset = 0; // from the ConsoleObject base
      S32 elementCount = 1;
      const EnumTable* table = nullptr;
      TypeValidator* validator = nullptr;
      SetDataNotify setDataFn = nullptr;
      GetDataNotify getDataFn = nullptr;

      bool isGroupMarker() const { return type == StartGroupFieldType || type == EndGroupFieldType; }
   };
   typedef Vector<Field> FieldList;

   AbstractClassRep(const char* name, NetClassType netType, NetEventDir dir);
   virtual ~AbstractClassRep() = default;
   AbstractClassRep(const AbstractClassRep&) = delete;
   AbstractClassRep& operator=(const AbstractClassRep&) = delete;

   const char* getClassName() const { return mClassName; }
   AbstractClassRep* getParentClass() const { return mParentClass; }
   Namespace* getNameSpace() const { return mNamespace; }
   NetClassType getNetClassType() const { return mNetClassType; }
   NetEventDir getNetEventDir() const { return mNetEventDir; }
   // Per net class type, in sorted-name order; -1 for plain classes (and before init).
   S32 getClassId() const { return mClassId; }
   const FieldList& getFieldList() const { return mFieldList; }
   // Null when the class has no field of that name (names ignore case).
   const Field* findField(StringTableEntry name) const;
   bool isClass(const AbstractClassRep* other) const; // this class or one derived from it
   bool isCreatable() const { return mCreatable; }

   virtual ConsoleObject* create() const = 0;

   // All classes, in registration order until init, sorted by name afterwards.
   static AbstractClassRep* getClassList() { return sClassList; }
   AbstractClassRep* getNextClass() const { return mNextClass; }
   static AbstractClassRep* findClassRep(const char* name); // ignoring case
   static AbstractClassRep* findClassRep(NetClassType type, S32 classId);
   static U32 getClassCount(NetClassType type);
   static ConsoleObject* create(const char* className);
   static ConsoleObject* create(NetClassType type, S32 classId);

   // Con::init: parents, namespaces, fields, class ids. Idempotent.
   static void initialize();
   static void shutdown();
   static bool isInitialized() { return sInitialized; }

protected:
   virtual AbstractClassRep* resolveParent() const = 0;
   virtual void runInitPersistFields() = 0;
   virtual void runConsoleInit() = 0;

   const char* mClassName;
   AbstractClassRep* mParentClass = nullptr;
   Namespace* mNamespace = nullptr;
   NetClassType mNetClassType;
   NetEventDir mNetEventDir;
   S32 mClassId = -1;
   bool mCreatable = false;
   FieldList mFieldList;
   // Every field access looks its name up: the first field of each name, without a scan.
   SimPointerTable<StringTableEntry, const Field> mFieldIndex;
   AbstractClassRep* mNextClass = nullptr;

   static AbstractClassRep* sClassList;
   static bool sInitialized;
   friend class ConsoleObject;
};

template <typename T> class ConcreteClassRep : public AbstractClassRep
{
public:
   ConcreteClassRep(const char* name, NetClassType netType, NetEventDir dir)
      : AbstractClassRep(name, netType, dir)
   {
      mCreatable = !std::is_abstract_v<T> && std::is_default_constructible_v<T>;
   }

   ConsoleObject* create() const override
   {
      if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>)
         return hwNew T;
      else
         return nullptr;
   }

protected:
   AbstractClassRep* resolveParent() const override { return T::getParentStaticClassRep(); }
   void runInitPersistFields() override { T::initPersistFields(); }
   void runConsoleInit() override { T::consoleInit(); }
};

class ConsoleObject
{
public:
   typedef AbstractClassRep::Field Field;
   typedef AbstractClassRep::FieldList FieldList;

   ConsoleObject() = default;
   virtual ~ConsoleObject() = default;
   ConsoleObject(const ConsoleObject&) = delete;
   ConsoleObject& operator=(const ConsoleObject&) = delete;

   virtual AbstractClassRep* getClassRep() const { return nullptr; }
   static AbstractClassRep* getStaticClassRep() { return nullptr; }
   static AbstractClassRep* getParentStaticClassRep() { return nullptr; }

   const char* getClassName() const;
   bool isMemberOfClass(const char* className) const; // ignoring case
   const Field* findField(StringTableEntry fieldName) const;
   const FieldList& getFieldList() const;

   // Null when the class is unknown or cannot be created (abstract). Ignores case.
   static ConsoleObject* create(const char* className);

   static void initPersistFields() {}
   static void consoleInit() {}

   // Field registration, only inside initPersistFields. Offsets come from Offset().
   static void addGroup(const char* groupName, const char* groupDocs = nullptr);
   static void endGroup(const char* groupName);
   static void addField(const char* fieldName, U32 fieldType, std::size_t fieldOffset, S32 elementCount = 1,
                        const EnumTable* table = nullptr, const char* fieldDocs = nullptr);
   static void addField(const char* fieldName, U32 fieldType, std::size_t fieldOffset, const char* fieldDocs);
   static void addFieldV(const char* fieldName, U32 fieldType, std::size_t fieldOffset,
                         TypeValidator* validator, const char* fieldDocs = nullptr);
   static void addProtectedField(const char* fieldName, U32 fieldType, std::size_t fieldOffset,
                                 AbstractClassRep::SetDataNotify setDataFn,
                                 AbstractClassRep::GetDataNotify getDataFn = nullptr, S32 elementCount = 1,
                                 const EnumTable* table = nullptr, const char* fieldDocs = nullptr);
   static bool removeField(const char* fieldName);

   // Address of a field's element.
   void* getFieldAddress(const Field& f, S32 index) const;

private:
   static FieldList* sCurrentFieldList;
   friend class AbstractClassRep;
};

// The offset of a member from the ConsoleObject base of its class, so that classes with
// several bases work too. It is address arithmetic on a made-up address, nothing is read
// there; clang's dynamic type check would read it, so it is off for this one computation.
#if defined(__clang__)
#define HW_NO_SANITIZE_VPTR __attribute__((no_sanitize("vptr")))
#else
#define HW_NO_SANITIZE_VPTR
#endif
#define Offset(field, className)                                                                             \
   ([]() HW_NO_SANITIZE_VPTR -> std::size_t {                                                                \
      const className* const at = reinterpret_cast<const className*>(4096);                                  \
      return std::size_t(reinterpret_cast<const char*>(&at->field) -                                         \
                         reinterpret_cast<const char*>(static_cast<const ConsoleObject*>(at)));              \
   }())

#define DECLARE_CONOBJECT(className)                                                                         \
   static ConcreteClassRep<className> dynClassRep;                                                           \
   static AbstractClassRep* getParentStaticClassRep();                                                       \
   static AbstractClassRep* getStaticClassRep();                                                             \
   AbstractClassRep* getClassRep() const override

#define HW_IMPLEMENT_CLASS_REP(className, netType, netDir)                                                   \
   AbstractClassRep* className::getClassRep() const                                                          \
   {                                                                                                         \
      return &className::dynClassRep;                                                                        \
   }                                                                                                         \
   AbstractClassRep* className::getStaticClassRep()                                                          \
   {                                                                                                         \
      return &className::dynClassRep;                                                                        \
   }                                                                                                         \
   AbstractClassRep* className::getParentStaticClassRep()                                                    \
   {                                                                                                         \
      return Parent::getStaticClassRep();                                                                    \
   }                                                                                                         \
   ConcreteClassRep<className> className::dynClassRep(#className, netType, netDir)

#define IMPLEMENT_CONOBJECT(className) HW_IMPLEMENT_CLASS_REP(className, NetClassTypeNone, NetEventDirAny)
#define IMPLEMENT_CO_NETOBJECT(className)                                                                    \
   HW_IMPLEMENT_CLASS_REP(className, NetClassTypeObject, NetEventDirAny)
#define IMPLEMENT_CO_DATABLOCK(className)                                                                    \
   HW_IMPLEMENT_CLASS_REP(className, NetClassTypeDataBlock, NetEventDirAny)
#define IMPLEMENT_CO_NETEVENT(className) HW_IMPLEMENT_CLASS_REP(className, NetClassTypeEvent, NetEventDirAny)
#define IMPLEMENT_CO_SERVEREVENT(className)                                                                  \
   HW_IMPLEMENT_CLASS_REP(className, NetClassTypeEvent, NetEventDirServerToClient)
#define IMPLEMENT_CO_CLIENTEVENT(className)                                                                  \
   HW_IMPLEMENT_CLASS_REP(className, NetClassTypeEvent, NetEventDirClientToServer)
