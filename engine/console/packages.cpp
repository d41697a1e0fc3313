/*
 * Keeps every function entry made here in one owning map and layers packages of script definitions
 * over the namespaces' entry chains. Con functions check and intern the raw names, then hand over
 * to Packages, which works on interned pointers. A definition without a package becomes its
 * function's base entry; one with a package joins that package's list and is linked into the
 * namespace only while the package is active. Replaced entries are queued and stay alive until
 * freeReplaced.
 */
#include "engine/console/packages.h"

#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/console/console.h"
#include "engine/console/scriptFunction.h"

namespace {

struct Package
{
   StringTableEntry name = nullptr;
   bool active = false;
   std::vector<Namespace::Entry*> entries; // in definition order
};

struct PackageState
{
   // Keyed by the raw pointer, so an entry can be freed when only its address is known, as
   // freeReplaced does.
   std::unordered_map<Namespace::Entry*, std::unique_ptr<Namespace::Entry>> allEntries;
   std::vector<Namespace::Entry*> replaced; // unlinked, waiting for freeReplaced
   std::vector<std::unique_ptr<Package>> packages;
};

PackageState& state()
{
   // Allocated once and never deleted, so it outlasts static destruction at exit.
   static PackageState* s = new PackageState;
   return *s;
}

Package* findPackageByKey(StringTableEntry name)
{
   for (auto& p : state().packages)
      if (p->name == name)
         return p.get();
   return nullptr;
}

Package* findPackage(const char* name)
{
   if (!name || !*name)
      return nullptr;
   StringTableEntry key = StringTable->lookup(name);
   return key ? findPackageByKey(key) : nullptr;
}

} // namespace

namespace Packages {

Namespace::Entry* newEntry()
{
   auto entry = std::make_unique<Namespace::Entry>();
   // Taken before the move below, which leaves the unique_ptr empty.
   Namespace::Entry* const e = entry.get();
   state().allEntries.emplace(e, std::move(entry));
   return e;
}

void freeAllEntries()
{
   // The queue points into allEntries, so it must not survive it.
   state().replaced.clear();
   state().allEntries.clear();
}

void freeReplaced()
{
   PackageState& s = state();
   // Freeing a body may free its file, whose destructors run no script; take the list first
   // all the same, so that the loop never sees it change.
   std::vector<Namespace::Entry*> gone;
   gone.swap(s.replaced);
   for (Namespace::Entry* e : gone)
      s.allEntries.erase(e);
}

U32 replacedCount()
{
   return U32(state().replaced.size());
}

void reset()
{
   state().packages.clear();
}

void defineScript(Namespace* ns, StringTableEntry fnName, ScriptFunction* body, StringTableEntry package)
{
   Namespace::Entry* e = newEntry();
   e->mNamespace = ns;
   e->mFunctionName = fnName;
   e->mPackage = package;
   e->mType = Namespace::Entry::ScriptFunctionType;
   e->mFunction = body;
   e->mIsMethod = ns != Namespace::global();

   if (!package) {
      // The displaced base entry may still be running, so it is queued rather than freed.
      if (Namespace::Entry* old = ns->setBaseScriptEntry(e))
         state().replaced.push_back(old);
      return;
   }

   Package* p = findPackageByKey(package);
   if (!p) {
      state().packages.push_back(std::make_unique<Package>());
      p = state().packages.back().get();
      p->name = package;
   }
   // A reference, so that assigning to it below swaps the entry within the list and keeps
   // definition order.
   for (auto& old : p->entries) {
      if (old->mNamespace == ns && old->mFunctionName == fnName) {
         if (p->active) {
            // Take the old definition's place in the stack.
            Namespace::Entry* top = ns->lookupOwn(fnName);
            if (top == old) {
               ns->removeEntry(old);
               ns->pushEntry(e);
            } else {
               // Splicing keeps whatever was pushed later on top: top -> old -> base becomes top
               // -> e -> base.
               for (Namespace::Entry* it = top; it; it = it->mNext) {
                  if (it->mNext == old) {
                     e->mNext = old->mNext;
                     it->mNext = e;
                     old->mNext = nullptr;
                     break;
                  }
               }
            }
         }
         // Must come before the assignment, which overwrites the list slot that old refers to.
         state().replaced.push_back(old);
         old = e;
         return;
      }
   }
   p->entries.push_back(e);
   if (p->active)
      ns->pushEntry(e);
}

bool activate(const char* name)
{
   Package* p = findPackage(name);
   if (!p)
      return false;
   // Pushing the same entries twice would corrupt their mNext links, so a repeated call only
   // reports success.
   if (p->active)
      return true;
   for (Namespace::Entry* e : p->entries)
      e->mNamespace->pushEntry(e);
   p->active = true;
   return true;
}

bool deactivate(const char* name)
{
   Package* p = findPackage(name);
   if (!p || !p->active)
      return false;
   // Names the entry instead of popping the top, since a package activated later may lie above it.
   for (Namespace::Entry* e : p->entries)
      e->mNamespace->removeEntry(e);
   p->active = false;
   return true;
}

bool exists(const char* name)
{
   return findPackage(name) != nullptr;
}

bool isActive(const char* name)
{
   const Package* p = findPackage(name);
   return p && p->active;
}

} // namespace Packages

namespace Con {

void defineScriptFunction(const char* nsName, const char* fnName, ScriptFunction* body,
                          const char* packageName)
{
   // The body belongs to this call, so a nameless definition has to delete it.
   if (!fnName || !*fnName) {
      delete body;
      return;
   }
   Namespace* ns = Namespace::find(nsName);
   StringTableEntry pkg = (packageName && *packageName) ? StringTable->insert(packageName) : nullptr;
   Packages::defineScript(ns, StringTable->insert(fnName), body, pkg);
}

bool activatePackage(const char* name)
{
   return Packages::activate(name);
}

bool deactivatePackage(const char* name)
{
   return Packages::deactivate(name);
}

bool isPackage(const char* name)
{
   return Packages::exists(name);
}

bool isPackageActive(const char* name)
{
   return Packages::isActive(name);
}

} // namespace Con
