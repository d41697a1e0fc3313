/*
 * Declares the interface through which the console reads and writes C++ values as text, and the
 * macros that add a type to it. A type is one static object whose constructor registers it and
 * fills in a global id variable; other code uses that id to get back to the object and call
 * getData or setData. Datablock pointers share one implementation in a middle class, while a small
 * template supplies the casts for each concrete class.
 */
#pragma once
// Console types: how a field or bound variable of a C++ type reads and writes as text.
// Registration is open: game code defines its own types with the same macros.
//
//   header:  DefineConsoleType(TypeFoo)
//   .cpp:    ConsoleType(TypeFoo, sizeof(Foo), "foo")
//            ConsoleGetType(TypeFoo) { ... return text; }
//            ConsoleSetType(TypeFoo) { ... parse argc/argv into *(Foo*)dptr ... }

#include "engine/console/consoleObject.h"
#include "engine/core/types.h"

class SimObject;

class ConsoleBaseType
{
public:
   // Writes the new id through idPtr. Both names are kept as pointers, not copied, so they must
   // outlive the object; the macros pass string literals.
   ConsoleBaseType(S32 size, S32* idPtr, const char* typeName, const char* className);
   virtual ~ConsoleBaseType() = default;
   // A copy would carry an id that the registry maps to the original, so copying is disabled.
   ConsoleBaseType(const ConsoleBaseType&) = delete;
   ConsoleBaseType& operator=(const ConsoleBaseType&) = delete;

   S32 getTypeID() const { return mTypeID; }
   S32 getTypeSize() const { return mTypeSize; }
   const char* getTypeName() const { return mTypeName; }       // "TypeS32"
   const char* getTypeClassName() const { return mClassName; } // "int", "point2iList"

   // The returned text may be a literal, the stored string itself or a console return buffer, so
   // the caller must not free it. An enum type needs tbl to turn its value into a label.
   virtual const char* getData(void* dptr, const EnumTable* tbl, U32 flag) = 0;
   // argv[0] is already the first value, not a function name. There is no result to test: the
   // engine's types report bad input on the console.
   virtual void setData(void* dptr, S32 argc, const char** argv, const EnumTable* tbl, U32 flag) = 0;
   virtual bool isDatablockType() const { return false; }

   // Gives null for an id outside 0 to getTypeCount() - 1.
   static ConsoleBaseType* getType(S32 typeID);
   static ConsoleBaseType* getTypeByName(const char* typeName);
   static ConsoleBaseType* getTypeByClassName(const char* className);
   static S32 getTypeCount();

private:
   S32 mTypeSize;
   // Index into the registry, fixed at construction.
   S32 mTypeID;
   const char* mTypeName;
   // May be null; such a type cannot be found by class name.
   const char* mClassName;
};

// Supplies its own semicolon, which is why uses can follow each other without one.
#define DefineConsoleType(TypeName) extern S32 TypeName;

// The id starts as the constant -1, set before any constructor runs, so the registering
// constructor's write is not overwritten later. The class and its instance sit in an unnamed
// namespace, so the getter and setter must be defined in the same source file. Both are needed,
// because the instance is created right here.
#define ConsoleType(TypeName, storageSize, className)                                                        \
   S32 TypeName = -1;                                                                                        \
   namespace {                                                                                               \
   class ConsoleType_##TypeName final : public ConsoleBaseType                                               \
   {                                                                                                         \
   public:                                                                                                   \
      ConsoleType_##TypeName() : ConsoleBaseType(storageSize, &TypeName, #TypeName, className) {}            \
      const char* getData(void* dptr, const EnumTable* tbl, U32 flag) override;                              \
      void setData(void* dptr, S32 argc, const char** argv, const EnumTable* tbl, U32 flag) override;        \
   };                                                                                                        \
   ConsoleType_##TypeName gConsoleTypeInstance_##TypeName;                                                   \
   }

// Expands to the function's head only, so the body follows the macro and can use dptr, tbl and
// flag by name. The attributes silence warnings for the ones it ignores.
#define ConsoleGetType(TypeName)                                                                             \
   const char* ConsoleType_##TypeName::getData(                                                              \
      [[maybe_unused]] void* dptr, [[maybe_unused]] const EnumTable* tbl, [[maybe_unused]] U32 flag)
#define ConsoleSetType(TypeName)                                                                             \
   void ConsoleType_##TypeName::setData([[maybe_unused]] void* dptr, [[maybe_unused]] S32 argc,              \
                                        [[maybe_unused]] const char** argv,                                  \
                                        [[maybe_unused]] const EnumTable* tbl, [[maybe_unused]] U32 flag)

// Datablock references: one type per datablock class, resolved by name or id with a class
// test. The storage is a T*.
class ConsoleDataBlockPtrTypeBase : public ConsoleBaseType
{
public:
   // The size is that of a pointer whatever the class, since the field holds a reference and not
   // the datablock.
   ConsoleDataBlockPtrTypeBase(S32* idPtr, const char* typeName, const char* className)
      : ConsoleBaseType(sizeof(void*), idPtr, typeName, className)
   {
   }
   const char* getData(void* dptr, const EnumTable* tbl, U32 flag) override;
   void setData(void* dptr, S32 argc, const char** argv, const EnumTable* tbl, U32 flag) override;
   bool isDatablockType() const override { return true; }

protected:
   // The object as the stored pointer type, or null when it is not one.
   virtual void* castTo(SimObject* obj) const = 0;
   // Does no check: stored must be null or a pointer that castTo of the same type produced.
   virtual SimObject* castFrom(void* stored) const = 0;
};

template <typename T> class ConsoleDataBlockPtrType final : public ConsoleDataBlockPtrTypeBase
{
public:
   ConsoleDataBlockPtrType(S32* idPtr, const char* typeName, const char* className)
      : ConsoleDataBlockPtrTypeBase(idPtr, typeName, className)
   {
   }

protected:
   // The dynamic cast is the class test: an object of an unrelated class gives null. The address
   // returned is that of the T, which may differ from the SimObject's.
   void* castTo(SimObject* obj) const override { return dynamic_cast<T*>(obj); }
   // Goes back to T* first and lets the compiler convert that to SimObject*. Casting the void*
   // straight to SimObject* would skip the address adjustment needed when that base is not at the
   // start of T.
   SimObject* castFrom(void* stored) const override { return static_cast<T*>(stored); }
};

// header: DefineConsoleType(TypeFooDataPtr)    .cpp: IMPLEMENT_DATABLOCK_PTR_TYPE(TypeFooDataPtr, FooData)
#define IMPLEMENT_DATABLOCK_PTR_TYPE(TypeName, DataClass)                                                    \
   S32 TypeName = -1;                                                                                        \
   static ConsoleDataBlockPtrType<DataClass> gConsoleTypeInstance_##TypeName(&TypeName, #TypeName, #DataClass)

// The engine's types.
DefineConsoleType(TypeS32) DefineConsoleType(TypeF32) DefineConsoleType(TypeBool) DefineConsoleType(TypeS64)
   DefineConsoleType(TypeS32Vector) DefineConsoleType(TypeF32Vector) DefineConsoleType(TypeString)
      DefineConsoleType(TypeCaseString) DefineConsoleType(TypeFilename) DefineConsoleType(TypeEnum)
         DefineConsoleType(TypePoint2I) DefineConsoleType(TypePoint2F) DefineConsoleType(TypePoint3F)
            DefineConsoleType(TypePoint4F) DefineConsoleType(TypeRectI) DefineConsoleType(TypeRectF)
               DefineConsoleType(TypeColorF) DefineConsoleType(TypeColorI)
                  DefineConsoleType(TypePoint2IVector) DefineConsoleType(TypeSimObjectPtr)
                     DefineConsoleType(TypeSimDataBlockPtr)
