/*
 * Keeps one process-wide table of namespaces, each mapping an interned function name to a linked
 * stack of definitions whose top is the one in effect. Lookups read only that top, while the
 * installing methods splice entries in or out by walking the mNext links. Changes to definitions
 * bump a shared generation counter, which tells call sites that an entry they kept may be stale.
 * Running an entry goes to its script body or to a native callback whose result is turned into
 * text.
 */
#include "engine/console/namespace.h"

#include <algorithm>
#include <unordered_set>

#include "engine/console/console.h"
#include "engine/console/scriptFunction.h"
#include "engine/core/stringFunctions.h"

namespace {

struct NamespaceTable
{
   std::unordered_map<StringTableEntry, Namespace*> byName;
   Namespace* global = nullptr;
};

NamespaceTable& table()
{
   static NamespaceTable* t = new NamespaceTable; // lives for the process: objects hold pointers
   return *t;
}

// Only the union member that mType names may be read, so the switch must match how the entry was
// registered.
const char* callbackResultText(Namespace::Entry& e, SimObject* thisObj, S32 argc, const char** argv)
{
   switch (e.mType) {
   case Namespace::Entry::StringCallbackType: {
      const char* r = e.mStringCallback(thisObj, argc, argv);
      return r ? r : "";
   }
   case Namespace::Entry::IntCallbackType: return Con::getIntString(e.mIntCallback(thisObj, argc, argv));
   case Namespace::Entry::FloatCallbackType:
      return Con::getFloatString(e.mFloatCallback(thisObj, argc, argv));
   case Namespace::Entry::VoidCallbackType: e.mVoidCallback(thisObj, argc, argv); return "";
   case Namespace::Entry::BoolCallbackType: return Con::getBoolString(e.mBoolCallback(thisObj, argc, argv));
   case Namespace::Entry::ScriptFunctionType: break;
   }
   return "";
}

} // namespace

Namespace::Entry::~Entry()
{
   delete mFunction;
}

const char* Namespace::Entry::getQualifiedName(char* buf, U32 size) const
{
   if (mNamespace && mNamespace->getName())
      dSprintf(buf, size, "%s::%s", mNamespace->getName(), mFunctionName);
   else
      dSprintf(buf, size, "%s", mFunctionName);
   return buf;
}

const char* Namespace::Entry::execute(S32 argc, const char** argv, SimObject* thisObj)
{
   // Script entries leave before the argument check and the try block, so neither the count limits
   // nor the exception report here applies to them.
   if (isScript()) {
      if (!mFunction)
         return "";
      const char* r = mFunction->call(this, thisObj, argc, argv);
      return r ? r : "";
   }

   // A limit of 0 means no limit on that side. With limits 2 and 3, argc 1 or 4 is refused; with 2
   // and 0, 4 passes. argc counts the name itself.
   if ((mMinArgs && argc < mMinArgs) || (mMaxArgs && argc > mMaxArgs)) {
      char name[256];
      Con::errorf("%s: wrong number of arguments.", getQualifiedName(name, sizeof(name)));
      if (mUsage && *mUsage)
         Con::errorf("%s", mUsage);
      return "";
   }

   try {
      return callbackResultText(*this, thisObj, argc, argv);
   } catch (...) {
      char name[256];
      Con::reportException(getQualifiedName(name, sizeof(name)), std::current_exception());
   }
   return "";
}

//------------------------------------------------------------------------------------------

Namespace::Entry* Namespace::lookupOwn(StringTableEntry fnName) const
{
   if (!fnName)
      return nullptr;
   // Keys are compared by pointer, so fnName must come from the string table; equal text at
   // another address finds nothing.
   auto it = mEntries.find(fnName);
   return it == mEntries.end() ? nullptr : it->second;
}

Namespace::Entry* Namespace::lookupOwnText(const char* fnName) const
{
   if (!fnName || !*fnName)
      return nullptr;
   StringTableEntry key = StringTable->lookup(fnName);
   return key ? lookupOwn(key) : nullptr;
}

Namespace::Entry* Namespace::lookupRecursive(StringTableEntry fnName) const
{
   // The links are recorded as scripts give them; a loop must not hang the lookup.
   std::unordered_set<const Namespace*> seen;
   // insert() reports false for a namespace already visited, so links A to B to A end after B with
   // null.
   for (const Namespace* ns = this; ns && seen.insert(ns).second; ns = ns->mParent) {
      if (Entry* e = ns->lookupOwn(fnName))
         return e;
   }
   return nullptr;
}

void Namespace::getEntryList(Vector<Entry*>& out) const
{
   out.clear();
   for (const auto& kv : mEntries)
      out.push_back(kv.second);
   // The map has no useful order; sorting ignores case, as the keys do.
   std::sort(out.begin(), out.end(),
             [](const Entry* a, const Entry* b) { return dStricmp(a->mFunctionName, b->mFunctionName) < 0; });
}

U32 Namespace::sGeneration = 1;

// The entry must not already be in a stack, since its mNext is overwritten here.
void Namespace::pushEntry(Entry* e)
{
   ++sGeneration;
   Entry*& top = mEntries[e->mFunctionName];
   e->mNext = top;
   top = e;
}

bool Namespace::removeEntry(Entry* e)
{
   ++sGeneration;
   auto it = mEntries.find(e->mFunctionName);
   if (it == mEntries.end())
      return false;
   // Walking the address of each link lets the top and a deeper entry be unlinked by the same
   // assignment.
   for (Entry** link = &it->second; *link; link = &(*link)->mNext) {
      if (*link == e) {
         *link = e->mNext;
         e->mNext = nullptr;
         // An empty stack must leave the map, or getEntryList would collect a null and dereference
         // it while sorting.
         if (!it->second)
            mEntries.erase(it);
         return true;
      }
   }
   return false;
}

// With package P over script S over native N, the walk stops at S: the result is P, e, N, and S is
// returned detached. With P over N only, e goes between them and null is returned.
Namespace::Entry* Namespace::setBaseScriptEntry(Entry* e)
{
   ++sGeneration;
   // Package layers stay on top; the base script replaces the base script or shadows the native.
   Entry** link = &mEntries[e->mFunctionName];
   while (*link && (*link)->mPackage)
      link = &(*link)->mNext;
   Entry* replaced = nullptr;
   if (*link && (*link)->isScript()) {
      replaced = *link;
      e->mNext = replaced->mNext;
      replaced->mNext = nullptr;
   } else {
      e->mNext = *link;
   }
   *link = e;
   return replaced;
}

void Namespace::setNativeEntry(Entry* e)
{
   ++sGeneration;
   Entry** link = &mEntries[e->mFunctionName];
   // Passes package and base script entries alike, so the native stays at the bottom, where the
   // other installers expect it.
   while (*link && (*link)->isScript())
      link = &(*link)->mNext;
   if (*link) {
      e->mNext = (*link)->mNext;
      (*link)->mNext = nullptr;
   } else {
      e->mNext = nullptr;
   }
   *link = e;
}

void Namespace::clearEntries()
{
   ++sGeneration;
   // Drops pointers only; the entries themselves are not deleted.
   mEntries.clear();
}

Namespace* Namespace::global()
{
   NamespaceTable& t = table();
   if (!t.global)
      t.global = new Namespace(nullptr);
   return t.global;
}

// The global namespace is held apart from byName, so it is reached by empty text and not by a
// name.
Namespace* Namespace::find(const char* text)
{
   if (!text || !*text)
      return global();
   StringTableEntry name = StringTable->insert(text);
   NamespaceTable& t = table();
   auto it = t.byName.find(name);
   if (it != t.byName.end())
      return it->second;
   Namespace* ns = new Namespace(name);
   t.byName.emplace(name, ns);
   ++sGeneration; // a name that found no namespace before finds this one now
   return ns;
}

Namespace* Namespace::findExisting(const char* name)
{
   if (!name || !*name)
      return global();
   // Uses lookup where find() uses insert, so asking about an unknown name creates no namespace
   // and leaves the generation alone.
   StringTableEntry key = StringTable->lookup(name);
   if (!key)
      return nullptr;
   NamespaceTable& t = table();
   auto it = t.byName.find(key);
   return it == t.byName.end() ? nullptr : it->second;
}

void Namespace::resetAll()
{
   ++sGeneration;
   NamespaceTable& t = table();
   for (auto& kv : t.byName) {
      kv.second->clearEntries();
      kv.second->mParent = nullptr;
   }
   // Needs its own call because the loop over byName does not reach the global namespace.
   global()->clearEntries();
}
