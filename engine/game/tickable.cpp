/*
 * Keeps a list of living tickable objects that can be walked while objects join or leave it.
 * Constructors append, and destructors erase or, during a walk, leave a null that is swept out
 * later.
 */
#include "engine/game/tickable.h"

#include <algorithm>
#include <vector>

namespace {

struct TickableRegistry
{
   std::vector<ITickable*> objects; // null where one left during a walk
   U32 walkDepth = 0;
   bool hasHoles = false;
};

TickableRegistry& registry()
{
   // Never destroyed: static tickables may leave after other statics are gone.
   static TickableRegistry* r = new TickableRegistry;
   return *r;
}

// Waits for the outermost walk: with two nested walks, the inner one's end leaves depth 1 and the
// holes stay.
void compact(TickableRegistry& r)
{
   if (r.walkDepth || !r.hasHoles)
      return;
   r.objects.erase(std::remove(r.objects.begin(), r.objects.end(), nullptr), r.objects.end());
   r.hasHoles = false;
}

} // namespace

ITickable::ITickable()
{
   registry().objects.push_back(this);
}

ITickable::~ITickable()
{
   TickableRegistry& r = registry();
   auto it = std::find(r.objects.begin(), r.objects.end(), this);
   if (it == r.objects.end())
      return;
   // Erasing here would shift later objects down and make the running walk skip one.
   if (r.walkDepth) {
      *it = nullptr;
      r.hasHoles = true;
   } else {
      r.objects.erase(it);
   }
}

U32 ITickable::getCount()
{
   const TickableRegistry& r = registry();
   return U32(
      std::count_if(r.objects.begin(), r.objects.end(), [](const ITickable* t) { return t != nullptr; }));
}

void ITickable::forEach(const std::function<void(ITickable&)>& visit)
{
   TickableRegistry& r = registry();
   // Objects created by visit land past this count and wait for the next walk. Indexing also
   // survives a reallocation of the vector.
   const std::size_t count = r.objects.size();
   r.walkDepth++;
   // Restores the depth even if visit throws.
   struct DepthGuard
   {
      TickableRegistry& r;
      ~DepthGuard()
      {
         r.walkDepth--;
         compact(r);
      }
   } guard{r};
   for (std::size_t i = 0; i < count; i++) {
      if (ITickable* t = r.objects[i])
         visit(*t);
   }
}
