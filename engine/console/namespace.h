#pragma once
// Namespaces: named tables of functions, native or script. A name maps to a stack of
// definitions: package layers on top, then the base script definition, then the native one
// it shadows. Keys ignore case.

#include <unordered_map>

#include "engine/core/stringTable.h"
#include "engine/core/tVector.h"
#include "engine/core/types.h"

class SimObject;
class ScriptFunction;

// Native callbacks. argv[0] is the function name; for a method argv[1] is the object id.
typedef const char* (*StringCallback)(SimObject* obj, S32 argc, const char** argv);
typedef S32 (*IntCallback)(SimObject* obj, S32 argc, const char** argv);
typedef F32 (*FloatCallback)(SimObject* obj, S32 argc, const char** argv);
typedef void (*VoidCallback)(SimObject* obj, S32 argc, const char** argv);
typedef bool (*BoolCallback)(SimObject* obj, S32 argc, const char** argv);

class Namespace
{
public:
   struct Entry
   {
      enum Type
      {
         ScriptFunctionType,
         StringCallbackType,
         IntCallbackType,
         FloatCallbackType,
         VoidCallbackType,
         BoolCallbackType,
      };

      Namespace* mNamespace = nullptr;
      StringTableEntry mFunctionName = nullptr;
      StringTableEntry mPackage = nullptr; // null outside packages
      Type mType = ScriptFunctionType;
      S32 mMinArgs = 0; // natives: counts include the name (and object)
      S32 mMaxArgs = 0;
      const char* mUsage = "";
      bool mIsMethod = false; // registered with ConsoleMethod / for a class
      union
      {
         StringCallback mStringCallback;
         IntCallback mIntCallback;
         FloatCallback mFloatCallback;
         VoidCallback mVoidCallback;
         BoolCallback mBoolCallback;
      };
      ScriptFunction* mFunction = nullptr; // script entries; owned
      Entry* mNext = nullptr;              // the definition this one shadows

      Entry() : mStringCallback(nullptr) {}
      ~Entry();
      Entry(const Entry&) = delete;
      Entry& operator=(const Entry&) = delete;

      bool isScript() const { return mType == ScriptFunctionType; }
      bool isNative() const { return mType != ScriptFunctionType; }

      // Runs the definition. Natives: the argument count is checked ("<name>: wrong number
      // of arguments." and the usage, then ""), exceptions go to Con::reportException, and
      // the result is text ("" for void, never null).
      const char* execute(S32 argc, const char** argv, SimObject* thisObj);
      // "Ns::name" or "name" for messages.
      const char* getQualifiedName(char* buf, U32 size) const;
   };

   // The global namespace has no name.
   StringTableEntry getName() const { return mName; }
   const char* getDisplayName() const { return mName ? mName : ""; }

   // The recorded parent link (linkNamespaces); used by static calls and by Parent:: without
   // an object. Object method dispatch does not follow it.
   Namespace* getParent() const { return mParent; }
   void setParent(Namespace* parent)
   {
      mParent = parent;
      ++sGeneration;
   }

   // The definition in effect for the name in this namespace only; null when none. The name
   // is interned (case-insensitively); lookupOwnText takes any text.
   Entry* lookupOwn(StringTableEntry fnName) const;
   Entry* lookupOwnText(const char* fnName) const;
   // This namespace, then along the recorded parent links.
   Entry* lookupRecursive(StringTableEntry fnName) const;

   // The definitions in effect, sorted by name (for dump()).
   void getEntryList(Vector<Entry*>& out) const;

   // Installing entries (console.cpp, packages). The namespace keeps pointers only; every
   // Entry lives until Con::shutdown.
   void pushEntry(Entry* e);   // on top (package activation)
   bool removeEntry(Entry* e); // anywhere in its stack (package deactivation)
   // Replaces the base script (answering the one it unlinked), or shadows the native (null).
   Entry* setBaseScriptEntry(Entry* e);
   void setNativeEntry(Entry* e); // replaces the native at the bottom
   void clearEntries();

   static Namespace* global();
   // Created on demand; null or "" gives the global namespace.
   static Namespace* find(const char* name);
   // Null when no namespace of that name exists yet.
   static Namespace* findExisting(const char* name);
   // Clears every namespace's entries and links; the Namespace objects stay (objects hold
   // pointers to them).
   static void resetAll();
   // Changes whenever any definition or link changes, so that a call site may keep the entry
   // it found while this stays the same. Never 0.
   static U32 getGeneration() { return sGeneration; }

   Namespace(StringTableEntry name) : mName(name) {}
   Namespace(const Namespace&) = delete;
   Namespace& operator=(const Namespace&) = delete;

private:
   static U32 sGeneration;
   StringTableEntry mName;
   Namespace* mParent = nullptr;
   std::unordered_map<StringTableEntry, Entry*> mEntries; // top of each stack
};
