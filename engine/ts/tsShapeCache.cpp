/*
 * Keeps one TSShape per resolved path in a process-wide map guarded by a mutex. load() looks the
 * path up, reads the file on a miss and stores the result; a failure leaves the map unchanged. The
 * map holds shared pointers, so clearing it drops only the cache's own references.
 */
#include "engine/ts/tsShapeCache.h"

#include <map>
#include <mutex>

#include "engine/console/console.h"
#include "engine/core/stringFunctions.h"
#include "engine/platform/platformFiles.h"

namespace {

struct Cache
{
   std::mutex lock;
   std::map<std::string, std::shared_ptr<TSShape>> shapes; // by resolved host path
};

Cache& cache()
{
   static Cache c;
   return c;
}

} // namespace

namespace TSShapeCache {

std::shared_ptr<TSShape> load(const char* path, std::string* error)
{
   const std::string key = (path && *path) ? Platform::resolvePath(path, false) : std::string();
   Cache& c = cache();
   {
      std::lock_guard<std::mutex> guard(c.lock);
      auto it = c.shapes.find(key);
      if (!key.empty() && it != c.shapes.end())
         return it->second;
   }

   std::string why;
   std::shared_ptr<TSShape> shape;
   if (key.empty())
      why = std::string(path ? path : "") + ": " + ((path && *path) ? "no such file" : "no file name");
   else
      shape = TSShape::loadFile(path, &why);
   if (!shape) {
      Con::errorf("Unable to load shape %s", why.c_str());
      if (error)
         *error = why;
      return nullptr;
   }
   std::lock_guard<std::mutex> guard(c.lock);
   // The lock is not held while the file is read, so two threads can load the same path at once.
   // emplace() keeps an entry that is already there, so both callers get the first shape stored.
   auto inserted = c.shapes.emplace(key, shape);
   return inserted.first->second;
}

bool isLoaded(const char* path)
{
   if (!path || !*path)
      return false;
   const std::string key = Platform::resolvePath(path, false);
   Cache& c = cache();
   std::lock_guard<std::mutex> guard(c.lock);
   return !key.empty() && c.shapes.count(key) != 0;
}

U32 getLoadedCount()
{
   Cache& c = cache();
   std::lock_guard<std::mutex> guard(c.lock);
   return (U32)c.shapes.size();
}

void purge()
{
   Cache& c = cache();
   std::lock_guard<std::mutex> guard(c.lock);
   c.shapes.clear();
}

} // namespace TSShapeCache
