// Calls from C++ and from the language: lookup along namespaces and dispatch.

#include <cstring>
#include <vector>

#include "engine/console/console.h"
#include "engine/console/consoleFunctions.h"
#include "engine/console/packages.h"
#include "engine/core/stringFunctions.h"
#include "engine/sim/simBase.h"

namespace {

// "Ns::fn" -> (Ns, fn); false when there is no "::".
bool splitQualified(const char* name, char* nsBuf, U32 nsSize, const char*& fn)
{
   // The split is at the first "::", so "Ns::f" gives "Ns" and "f". A name that starts with "::"
   // is not split, and lookupFunction then searches the global namespace for it whole.
   const char* sep = std::strstr(name, "::");
   if (!sep || sep == name)
      return false;
   // The terminator needs a byte too: with the callers' 256-byte buffers a namespace name of 255
   // characters fits, and one of 256 makes the whole name count as unqualified.
   const U32 len = U32(sep - name);
   if (len + 1 > nsSize)
      return false;
   std::memcpy(nsBuf, name, len);
   nsBuf[len] = 0;
   // fn points into name rather than into a copy, so it lasts only as long as name does. For
   // "Ns::" both outputs are already written when the result is false, so they count only on true.
   fn = sep + 2;
   return *fn != 0;
}

// Null stands for an empty name as well as for one the string table does not find; lookupMethod
// and lookupNamespaced take it as "no such function".
StringTableEntry lookupName(const char* name)
{
   return (name && *name) ? StringTable->lookup(name) : nullptr;
}

// argv with argv[1] replaced by the object's id text.
struct MethodArgs
{
   // Only the pointers are copied, so the caller's argv stays unchanged while the argument texts
   // must outlive the call.
   MethodArgs(SimObject* obj, S32 argc, const char** argv) : list(argv, argv + argc)
   {
      if (obj && obj->isRegistered())
         dSprintf(idText, sizeof(idText), "%u", obj->getId());
      else
         dStrcpy(idText, "0", sizeof(idText));
      // A call with the method name alone grows to two arguments, so the id always has its slot:
      // {"f"} becomes {"f", "12"} for object 12.
      if (list.size() < 2)
         list.resize(2, "");
      // This points into the struct itself, so the struct has to stay where it is until the call
      // returns; the list of a copy would still refer to the first one's idText.
      list[1] = idText;
   }
   char idText[16];
   std::vector<const char*> list;
};

// Searches the object's chain from its start when after is null, otherwise from the entry behind
// after. With the chain A, B, C and after = B, only C is searched, which keeps a Parent:: call
// from finding the running function again.
Namespace::Entry* findInChainAfter(SimObject* obj, Namespace* after, StringTableEntry fn)
{
   Namespace* chain[SimObject::MaxNamespaceChain];
   const U32 n = obj->getNamespaceChain(chain, SimObject::MaxNamespaceChain);
   U32 i = 0;
   if (after) {
      while (i < n && chain[i] != after)
         i++;
      // The running namespace need not be in this object's chain. Null then lets findParentEntry
      // go on to the recorded parent links.
      if (i == n)
         return nullptr;
      i++;
   }
   for (; i < n; i++)
      if (Namespace::Entry* e = chain[i]->lookupOwn(fn))
         return e;
   return nullptr;
}

// Common end of run-time and static registration. A null or empty name or a null callback is
// ignored without a message.
void addNative(const char* nsName, const char* name, Namespace::Entry::Type type, void* cb, const char* usage,
               S32 minArgs, S32 maxArgs, bool isMethod)
{
   if (!name || !*name || !cb)
      return;
   Namespace::Entry* e = Packages::newEntry();
   e->mNamespace = Namespace::find(nsName);
   e->mFunctionName = StringTable->insert(name);
   e->mType = type;
   e->mUsage = usage ? usage : "";
   e->mMinArgs = minArgs;
   e->mMaxArgs = maxArgs;
   // A native in a named namespace counts as a method even when registered with isMethod false, as
   // addCommand does. executeNamespaced and callParent rely on this flag when they decide whether
   // argv[1] names an object.
   e->mIsMethod = isMethod || (nsName && *nsName);
   // The callback arrives as void*, so type alone tells which signature to restore; a tag that
   // does not match the real function would make the later call undefined.
   switch (type) {
   case Namespace::Entry::StringCallbackType: e->mStringCallback = (StringCallback)cb; break;
   case Namespace::Entry::IntCallbackType: e->mIntCallback = (IntCallback)cb; break;
   case Namespace::Entry::FloatCallbackType: e->mFloatCallback = (FloatCallback)cb; break;
   case Namespace::Entry::VoidCallbackType: e->mVoidCallback = (VoidCallback)cb; break;
   case Namespace::Entry::BoolCallbackType: e->mBoolCallback = (BoolCallback)cb; break;
   case Namespace::Entry::ScriptFunctionType: break;
   }
   // The entry is handed over last, once its name, type, argument limits and callback are all set.
   e->mNamespace->setNativeEntry(e);
}

} // namespace

namespace Con {

Namespace::Entry* lookupFunction(const char* name)
{
   if (!name || !*name)
      return nullptr;
   char ns[256];
   const char* fn = nullptr;
   // A qualified name takes the recursive search, which also follows parent links; a plain name is
   // looked up in the global namespace alone.
   if (splitQualified(name, ns, sizeof(ns), fn))
      return lookupNamespaced(ns, fn);
   return Namespace::global()->lookupOwn(lookupName(name));
}

Namespace::Entry* lookupMethod(SimObject* obj, const char* name)
{
   if (!obj)
      return nullptr;
   StringTableEntry fn = lookupName(name);
   if (!fn)
      return nullptr;
   return findInChainAfter(obj, nullptr, fn);
}

Namespace::Entry* lookupNamespaced(const char* nsName, const char* fnName)
{
   StringTableEntry fn = lookupName(fnName);
   if (!fn)
      return nullptr;
   // Uses findExisting, unlike lookupNamespace, so asking for a function in an unknown namespace
   // does not create that namespace.
   Namespace* ns = Namespace::findExisting(nsName);
   return ns ? ns->lookupRecursive(fn) : nullptr;
}

const char* execute(S32 argc, const char** argv)
{
   if (argc < 1 || !argv || !argv[0])
      return "";
   char ns[256];
   const char* fn = nullptr;
   // argv goes on unchanged, so the function called as "Ns::f" still sees that full text in
   // argv[0].
   if (splitQualified(argv[0], ns, sizeof(ns), fn))
      return executeNamespaced(ns, argc, argv);
   Namespace::Entry* e = lookupFunction(argv[0]);
   return e ? e->execute(argc, argv, nullptr) : "";
}

const char* execute(SimObject* obj, S32 argc, const char** argv)
{
   if (!obj || argc < 1 || !argv || !argv[0])
      return "";
   Namespace::Entry* e = lookupMethod(obj, argv[0]);
   if (!e)
      return "";
   // The argument list is built only after the method is found, and stays on this stack frame
   // until execute returns.
   MethodArgs args(obj, argc, argv);
   return e->execute(S32(args.list.size()), args.list.data(), obj);
}

const char* executeNamespaced(const char* nsName, S32 argc, const char** argv)
{
   if (argc < 1 || !argv || !argv[0])
      return "";
   const char* fn = argv[0];
   char nsBuf[256];
   const char* bare = nullptr;
   // argv[0] may be bare or qualified. The qualifier is dropped here and nsName decides: nsName
   // "B" with argv[0] "A::f" looks for f in B.
   if (splitQualified(fn, nsBuf, sizeof(nsBuf), bare))
      fn = bare;
   Namespace::Entry* e = lookupNamespaced(nsName, fn);
   if (!e)
      return "";
   // Only native methods get an object, looked up from argv[1]. For a script function obj stays
   // null and the arguments, including argv[1], pass through as given.
   SimObject* obj = nullptr;
   if (e->isNative() && e->mIsMethod && argc >= 2)
      obj = Sim::findObject(argv[1]);
   return e->execute(argc, argv, obj);
}

Namespace::Entry* findParentEntry(Namespace::Entry* running, SimObject* thisObj)
{
   if (!running)
      return nullptr;
   // A definition shadowed in the same namespace comes before anything further up, so a package
   // function reaches the one it overrides first.
   if (running->mNext)
      return running->mNext;
   if (thisObj) {
      if (Namespace::Entry* e = findInChainAfter(thisObj, running->mNamespace, running->mFunctionName))
         return e;
   }
   // Reached with an object too, when its chain has no further definition or does not contain the
   // running namespace.
   Namespace* parent = running->mNamespace ? running->mNamespace->getParent() : nullptr;
   return parent ? parent->lookupRecursive(running->mFunctionName) : nullptr;
}

const char* callParent(Namespace::Entry* running, SimObject* thisObj, S32 argc, const char** argv)
{
   Namespace::Entry* e = findParentEntry(running, thisObj);
   if (!e)
      return "";
   // The object is resolved after the search on purpose of order: findParentEntry has already run
   // without an object, so a static call follows the parent links even when argv[1] names one.
   if (!thisObj && e->isNative() && e->mIsMethod && argc >= 2)
      thisObj = Sim::findObject(argv[1]);
   return e->execute(argc, argv, thisObj);
}

bool isFunction(const char* name)
{
   return lookupFunction(name) != nullptr;
}

bool isMethod(SimObject* obj, const char* name)
{
   return lookupMethod(obj, name) != nullptr;
}

Namespace* lookupNamespace(const char* name)
{
   return Namespace::find(name);
}

bool linkNamespaces(const char* parent, const char* child)
{
   if (!parent || !*parent || !child || !*child)
      return false;
   Namespace* p = Namespace::find(parent);
   Namespace* c = Namespace::find(child);
   // Linking a namespace to itself answers true but sets nothing, since a namespace that is its
   // own parent would make a walk along the parents endless.
   if (p != c)
      c->setParent(p);
   return true;
}

bool unlinkNamespaces(const char* parent, const char* child)
{
   if (!parent || !*parent || !child || !*child)
      return false;
   // Neither name is created by a failed unlink, and only the direct parent matches: with C under
   // B under A, unlinking A from C answers false.
   Namespace* p = Namespace::findExisting(parent);
   Namespace* c = Namespace::findExisting(child);
   if (!p || !c || c->getParent() != p)
      return false;
   c->setParent(nullptr);
   return true;
}

void reportMethodObjectMismatch(const char* className, const char* methodName)
{
   errorf("%s::%s: called on an object that is not a %s.", className, methodName, className);
}

// Each use defines the overload with a namespace and the one without. CbType and EntryType must
// belong together, because the cast to void* drops the signature and addNative restores it from
// the tag.
#define HW_ADD_COMMAND(CbType, EntryType)                                                                    \
   void addCommand(const char* nsName, const char* name, CbType cb, const char* usage, S32 minArgs,          \
                   S32 maxArgs)                                                                              \
   {                                                                                                         \
      addNative(nsName, name, Namespace::Entry::EntryType, (void*)cb, usage, minArgs, maxArgs, false);       \
   }                                                                                                         \
   void addCommand(const char* name, CbType cb, const char* usage, S32 minArgs, S32 maxArgs)                 \
   {                                                                                                         \
      addNative(nullptr, name, Namespace::Entry::EntryType, (void*)cb, usage, minArgs, maxArgs, false);      \
   }

HW_ADD_COMMAND(StringCallback, StringCallbackType)
HW_ADD_COMMAND(IntCallback, IntCallbackType)
HW_ADD_COMMAND(FloatCallback, FloatCallbackType)
HW_ADD_COMMAND(VoidCallback, VoidCallbackType)
HW_ADD_COMMAND(BoolCallback, BoolCallbackType)

} // namespace Con

//------------------------------------------------------------------------------------------
// Static registration

namespace {
// Returns the head pointer by reference so that link() can replace it. Being a local static, it is
// ready for constructors that run during static initialization in other source files.
ConsoleConstructor*& constructorList()
{
   static ConsoleConstructor* head = nullptr;
   return head;
}
} // namespace

// Pushes onto the front without allocating. The object itself is the list node, so it must still
// exist when installAll walks the list.
void ConsoleConstructor::link()
{
   mNextConstructor = constructorList();
   constructorList() = this;
}

// Construction only stores the arguments and links the object; namespaces and the string table are
// not touched until installAll.
#define HW_CONSOLE_CONSTRUCTOR(CbType, EntryType, member)                                                    \
   ConsoleConstructor::ConsoleConstructor(const char* className, const char* funcName, CbType cb,            \
                                          const char* usage, S32 minArgs, S32 maxArgs, bool isMethod)        \
      : mClassName(className), mFuncName(funcName), mUsage(usage), mMinArgs(minArgs), mMaxArgs(maxArgs),     \
        mIsMethod(isMethod), mType(Namespace::Entry::EntryType), mNextConstructor(nullptr)                   \
   {                                                                                                         \
      member = cb;                                                                                           \
      link();                                                                                                \
   }

HW_CONSOLE_CONSTRUCTOR(StringCallback, StringCallbackType, mSC)
HW_CONSOLE_CONSTRUCTOR(IntCallback, IntCallbackType, mIC)
HW_CONSOLE_CONSTRUCTOR(FloatCallback, FloatCallbackType, mFC)
HW_CONSOLE_CONSTRUCTOR(VoidCallback, VoidCallbackType, mVC)
HW_CONSOLE_CONSTRUCTOR(BoolCallback, BoolCallbackType, mBC)

void ConsoleConstructor::installAll()
{
   // The list is newest first; install oldest first so that a later registration of the same
   // name wins, as it would at run time.
   std::vector<ConsoleConstructor*> all;
   // The list is read but not emptied, so a later call installs the same functions again.
   for (ConsoleConstructor* c = constructorList(); c; c = c->mNextConstructor)
      all.push_back(c);
   for (auto it = all.rbegin(); it != all.rend(); ++it) {
      ConsoleConstructor* c = *it;
      // mSC is read whatever mType is, which requires the callback members to share storage;
      // addNative then casts by mType.
      addNative(c->mClassName, c->mFuncName, c->mType, (void*)c->mSC, c->mUsage, c->mMinArgs, c->mMaxArgs,
                c->mIsMethod);
   }
}
