#include "engine/core/memory.h"

#include <pthread.h>

#include <cstdlib>
#include <cstring>

namespace {
constexpr U32 kLiveMagic = 0x4D454D31; // "MEM1"
constexpr U32 kFreedMagic = 0x46524545;

// 48 bytes keeps the user block 16-byte aligned.
struct alignas(16) Header
{
   Header* prev;
   Header* next;
   const char* file;
   std::size_t size;
   S32 line;
   U32 magic;
};
static_assert(sizeof(Header) % 16 == 0, "header must keep alignment");

// Plain C state with constant initialisation: usable before any static constructor runs,
// and never torn down, so static destructors may still allocate and free.
pthread_mutex_t gLock = PTHREAD_MUTEX_INITIALIZER;
Header* gHead = nullptr;
std::size_t gLiveCount = 0;
std::size_t gLiveBytes = 0;
std::size_t gTotal = 0;
U32 gFailNext = 0;

struct Lock
{
   Lock() { pthread_mutex_lock(&gLock); }
   ~Lock() { pthread_mutex_unlock(&gLock); }
};

Header* headerOf(void* ptr)
{
   return reinterpret_cast<Header*>(ptr) - 1;
}

void link(Header* h)
{
   h->prev = nullptr;
   h->next = gHead;
   if (gHead)
      gHead->prev = h;
   gHead = h;
   ++gLiveCount;
   ++gTotal;
   gLiveBytes += h->size;
}

void unlink(Header* h)
{
   if (h->prev)
      h->prev->next = h->next;
   else
      gHead = h->next;
   if (h->next)
      h->next->prev = h->prev;
   --gLiveCount;
   gLiveBytes -= h->size;
}

bool consumeFailure()
{
   if (gFailNext == 0)
      return false;
   --gFailNext;
   return true;
}
} // namespace

void* dMalloc_r(std::size_t size, const char* file, int line)
{
   Lock lock;
   if (consumeFailure())
      return nullptr;
   if (size > ~std::size_t(0) - sizeof(Header))
      return nullptr;
   Header* h = static_cast<Header*>(std::malloc(sizeof(Header) + size));
   if (!h)
      return nullptr;
   h->file = file;
   h->line = line;
   h->size = size;
   h->magic = kLiveMagic;
   link(h);
   return h + 1;
}

void* dRealloc_r(void* ptr, std::size_t size, const char* file, int line)
{
   if (!ptr)
      return dMalloc_r(size, file, line);
   if (size == 0) {
      dFree(ptr);
      return nullptr;
   }
   void* fresh = dMalloc_r(size, file, line);
   if (!fresh)
      return nullptr;
   const std::size_t old = headerOf(ptr)->size;
   std::memcpy(fresh, ptr, old < size ? old : size);
   dFree(ptr);
   return fresh;
}

void dFree(void* ptr)
{
   if (!ptr)
      return;
   Header* h = headerOf(ptr);
   {
      Lock lock;
      if (h->magic != kLiveMagic) {
         // Not ours or already freed: refusing is safer than corrupting the list.
         std::abort();
      }
      h->magic = kFreedMagic;
      unlink(h);
   }
   std::free(h);
}

namespace Memory {
Stats getStats()
{
   Lock lock;
   return Stats{gLiveCount, gLiveBytes, gTotal};
}

std::size_t forEachLive(void (*visit)(const Record&, void* user), void* user)
{
   Lock lock;
   std::size_t n = 0;
   for (Header* h = gHead; h; h = h->next, ++n)
      visit(Record{h + 1, h->size, h->file, h->line}, user);
   return n;
}

std::size_t countLive(const char* fileFragment)
{
   Lock lock;
   std::size_t n = 0;
   for (Header* h = gHead; h; h = h->next)
      if (h->file && std::strstr(h->file, fileFragment))
         ++n;
   return n;
}

bool findRecord(const void* ptr, Record& out)
{
   Lock lock;
   for (Header* h = gHead; h; h = h->next) {
      if (h + 1 == ptr) {
         out = Record{h + 1, h->size, h->file, h->line};
         return true;
      }
   }
   return false;
}

void failNextAllocations(U32 count)
{
   Lock lock;
   gFailNext = count;
}
} // namespace Memory

// ---- global operators: everything goes through the manager -------------------------------

namespace {
void* throwingAlloc(std::size_t size, const char* file, int line)
{
   void* p = dMalloc_r(size ? size : 1, file, line);
   if (!p)
      throw std::bad_alloc();
   return p;
}
} // namespace

void* operator new(std::size_t size)
{
   return throwingAlloc(size, nullptr, 0);
}
void* operator new[](std::size_t size)
{
   return throwingAlloc(size, nullptr, 0);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
   return dMalloc_r(size ? size : 1, nullptr, 0);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept
{
   return dMalloc_r(size ? size : 1, nullptr, 0);
}
void operator delete(void* ptr) noexcept
{
   dFree(ptr);
}
void operator delete[](void* ptr) noexcept
{
   dFree(ptr);
}
void operator delete(void* ptr, std::size_t) noexcept
{
   dFree(ptr);
}
void operator delete[](void* ptr, std::size_t) noexcept
{
   dFree(ptr);
}
void operator delete(void* ptr, const std::nothrow_t&) noexcept
{
   dFree(ptr);
}
void operator delete[](void* ptr, const std::nothrow_t&) noexcept
{
   dFree(ptr);
}

void* operator new(std::size_t size, const char* file, int line)
{
   return throwingAlloc(size, file, line);
}
void* operator new[](std::size_t size, const char* file, int line)
{
   return throwingAlloc(size, file, line);
}
void* operator new(std::size_t size, const std::nothrow_t&, const char* file, int line) noexcept
{
   return dMalloc_r(size ? size : 1, file, line);
}
void* operator new[](std::size_t size, const std::nothrow_t&, const char* file, int line) noexcept
{
   return dMalloc_r(size ? size : 1, file, line);
}
void operator delete(void* ptr, const char*, int) noexcept
{
   dFree(ptr);
}
void operator delete[](void* ptr, const char*, int) noexcept
{
   dFree(ptr);
}
void operator delete(void* ptr, const std::nothrow_t&, const char*, int) noexcept
{
   dFree(ptr);
}
void operator delete[](void* ptr, const std::nothrow_t&, const char*, int) noexcept
{
   dFree(ptr);
}
