/*
 * Stores registry keys and values in one settings file and works on a fresh read of it at each
 * call. An operation checks the root, then builds a Session, which takes the shared mutex and
 * loads the file. Reads copy their answer out before the Session ends; writes change the parsed
 * contents in memory and then save the file as a whole. Nothing parsed outlives a call, so a new
 * file path or changed file counts from the next one.
 */
#include "engine/platform/platformRegistry.h"

#include <cstdio>
#include <mutex>

#include "engine/platform/hostFiles.h"
#include "engine/platform/platformText.h"
#include "engine/platform/platformWarning.h"
#include "engine/platform/registryFormat.h"

namespace Platform::Registry {

namespace {

// Far above anything the game stores; a larger file is treated as damaged.
constexpr size_t kMaxFileBytes = 4 * 1024 * 1024;

// Guards gFileOverride as well as the whole load, change and save cycle, so two threads setting
// different values do not lose one of them.
std::mutex gRegistryMutex;
std::string gFileOverride;

// Call with gRegistryMutex held, since it reads gFileOverride. An empty result means there is no
// configuration folder either.
std::string filePath()
{
   if (!gFileOverride.empty())
      return gFileOverride;
   const std::string folder = host::userConfigDirectory();
   return folder.empty() ? std::string() : folder + "/registry.ini";
}

bool samePath(const std::vector<std::string>& a, const std::vector<std::string>& b)
{
   if (a.size() != b.size())
      return false;
   for (size_t i = 0; i < a.size(); ++i)
      if (!equalsIgnoreAsciiCase(a[i], b[i]))
         return false;
   return true;
}

// A key's leading components name the keys above it, which exist with it.
bool startsWithPath(const std::vector<std::string>& path, const std::vector<std::string>& prefix)
{
   // The path {"Soft", "Game"} starts with {"soft"}, but {"Soft"} does not start with {"Soft",
   // "Game"}. An empty prefix matches any path.
   if (prefix.size() > path.size())
      return false;
   for (size_t i = 0; i < prefix.size(); ++i)
      if (!equalsIgnoreAsciiCase(path[i], prefix[i]))
         return false;
   return true;
}

// One load-modify-save cycle under the lock.
class Session
{
public:
   // Members are initialised in declaration order, so the lock is held before filePath() runs and
   // is released last. Since the mutex is not recursive, a thread must not build a second Session
   // or call getFilePath while one is alive.
   Session() : mGuard(gRegistryMutex), mPath(filePath()) { load(); }

   // Finds only keys with an entry of their own, unlike keyExists. The pointer goes stale when
   // findOrAddKey appends a key, because the vector may move its elements.
   Key* findKey(Root root, const std::vector<std::string>& path)
   {
      for (Key& key : mContents.keys)
         if (key.root == root && samePath(key.path, path))
            return &key;
      return nullptr;
   }

   // An empty path means the root itself, which is taken to exist. With only {"Soft", "Game"}
   // stored, {"Soft"} exists too, though findKey returns null for it.
   bool keyExists(Root root, const std::vector<std::string>& path) const
   {
      if (path.empty())
         return true;
      for (const Key& key : mContents.keys)
         if (key.root == root && startsWithPath(key.path, path))
            return true;
      return false;
   }

   // An existing key keeps its stored spelling when asked for in another case. The reference holds
   // until the next key is added.
   Key& findOrAddKey(Root root, const std::vector<std::string>& path)
   {
      if (Key* const key = findKey(root, path))
         return *key;
      Key added;
      added.root = root;
      added.path = path;
      mContents.keys.push_back(std::move(added));
      return mContents.keys.back();
   }

   // The result points into this Session's contents, so copy what is needed before the Session
   // ends.
   const Value* findValue(Root root, const std::vector<std::string>& path, std::string_view name)
   {
      Key* const key = findKey(root, path);
      if (!key)
         return nullptr;
      for (const Value& value : key->values)
         if (equalsIgnoreAsciiCase(value.name, name))
            return &value;
      return nullptr;
   }

   // A new value starts as an empty string; the caller then fills in its type and data.
   Value& findOrAddValue(Key& key, std::string_view name)
   {
      for (Value& value : key.values)
         if (equalsIgnoreAsciiCase(value.name, name))
            return value;
      key.values.push_back(Value{std::string(name), false, std::string(), 0});
      return key.values.back();
   }

   bool save()
   {
      if (mPath.empty())
         return false;
      // The folder must exist before anything is renamed or written, as on a first run it may not.
      const std::string folder = host::parentOf(mPath);
      if (!folder.empty() && !host::makeDirectories(folder, 0700))
         return false;
      if (mDamaged) {
         // Keep what was there for inspection rather than overwrite it.
         const std::string kept = mPath + ".damaged";
         // Must come before the write, which would otherwise replace the damaged file. If it
         // cannot be moved aside, the save fails and leaves it in place. A copy kept earlier under
         // the same name is replaced.
         if (std::rename(mPath.c_str(), kept.c_str()) != 0)
            return false;
         // Cleared so that another save in this Session does not move the newly written file
         // aside.
         mDamaged = false;
      }
      return host::writeFileAtomically(mPath, formatContents(mContents));
   }

private:
   void load()
   {
      std::string text;
      // No file yet is an ordinary empty registry, with no warning and nothing to keep aside.
      if (mPath.empty() || !host::isFile(mPath))
         return;
      if (host::readFile(mPath, kMaxFileBytes, text) && parseContents(text, mContents))
         return;
      // A parse that fails partway may have added keys already; they are dropped so that callers
      // see all of the file or none of it.
      mContents.keys.clear();
      mDamaged = true;
      printWarning(("Warning: the settings file \"" + mPath + "\" is damaged; reading it as empty").c_str());
   }

   std::lock_guard<std::mutex> mGuard;
   std::string mPath;
   Contents mContents;
   bool mDamaged = false;
};

bool validRoot(Root root)
{
   return root == HKEY_CURRENT_USER || root == HKEY_LOCAL_MACHINE;
}

// Shared path of the typed setters: assign runs inside the locked Session, between finding the
// value and saving. It must not call back into the registry functions, which would take the same
// mutex again.
template <typename Assign> bool setValue(Root root, const char* keyPath, const char* name, Assign assign)
{
   if (!validRoot(root))
      return false;
   Session session;
   Key& key = session.findOrAddKey(root, splitKeyPath(narrowView(keyPath)));
   assign(session.findOrAddValue(key, narrowView(name)));
   return session.save();
}

} // namespace

bool createKey(Root root, const char* keyPath)
{
   if (!validRoot(root))
      return false;
   const std::vector<std::string> path = splitKeyPath(narrowView(keyPath));
   Session session;
   // An existing key returns without a save, so repeated calls do not rewrite the file.
   if (session.keyExists(root, path))
      return true;
   session.findOrAddKey(root, path);
   return session.save();
}

bool openKey(Root root, const char* keyPath)
{
   if (!validRoot(root))
      return false;
   Session session;
   return session.keyExists(root, splitKeyPath(narrowView(keyPath)));
}

bool setString(Root root, const char* keyPath, const char* name, const char* value)
{
   const std::string text(narrowView(value));
   // The type flag and both data fields are set together, so a value that was a number keeps no
   // trace of it. Capturing text by reference works because setValue calls the lambda before it
   // returns.
   return setValue(root, keyPath, name, [&text](Value& v) {
      v.isDword = false;
      v.text = text;
      v.dword = 0;
   });
}

bool setDword(Root root, const char* keyPath, const char* name, U32 value)
{
   return setValue(root, keyPath, name, [value](Value& v) {
      v.isDword = true;
      v.text.clear();
      v.dword = value;
   });
}

bool getString(Root root, const char* keyPath, const char* name, std::string& value)
{
   if (!validRoot(root))
      return false;
   Session session;
   const Value* const found = session.findValue(root, splitKeyPath(narrowView(keyPath)), narrowView(name));
   // There is no conversion between types: a number read as a string counts as not found, and the
   // caller's value stays untouched.
   if (!found || found->isDword)
      return false;
   value = found->text;
   return true;
}

bool getDword(Root root, const char* keyPath, const char* name, U32& value)
{
   if (!validRoot(root))
      return false;
   Session session;
   const Value* const found = session.findValue(root, splitKeyPath(narrowView(keyPath)), narrowView(name));
   // The same rule the other way round: a stored string is not parsed as a number.
   if (!found || !found->isDword)
      return false;
   value = found->dword;
   return true;
}

void setFilePath(const char* hostPath)
{
   std::lock_guard<std::mutex> guard(gRegistryMutex);
   // An empty path removes the override, and filePath goes back to the user's configuration
   // folder.
   gFileOverride = std::string(narrowView(hostPath));
}

std::string getFilePath()
{
   std::lock_guard<std::mutex> guard(gRegistryMutex);
   return filePath();
}

} // namespace Platform::Registry
