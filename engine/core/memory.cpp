#include "engine/core/memory.h"

#include <sched.h>

#include <atomic>
#include <cstdlib>
#include <cstring>

namespace {
constexpr U32 kPlainMagic = 0x4D454D30;    // "MEM0": counted, not recorded
constexpr U32 kRecordedMagic = 0x4D454D31; // "MEM1": on the record list
constexpr U32 kFreedMagic = 0x46524545;

// Right before every user block. 16 bytes keeps the block 16-byte aligned.
struct alignas(16) Tail
{
   std::size_t size;
   U32 magic;
   S32 line;
};
static_assert(sizeof(Tail) == 16, "tail must keep alignment");

// Before the tail of an allocation that names its source: the record list's links.
struct alignas(16) Links
{
   Links* prev;
   Links* next;
   const char* file;
   void* unused;
};
static_assert(sizeof(Links) % 16 == 0, "links must keep alignment");

// The common path (plain new, every std::string) only touches its own thread's counters; the
// lock guards the record list, which only allocations made with a source location join, and
// the list of counter blocks. Plain C state with constant initialisation: usable before any
// static constructor runs, and never torn down, so static destructors may still allocate and
// free.
//
// Only the owning thread writes a block, so its updates are plain loads and stores; other
// threads read them for the totals. A block outlives its thread (it is small and threads are
// few): an allocation freed on another thread is counted down there, and the sum stays right.
struct Counters
{
   std::atomic<S64> live{0};
   std::atomic<S64> bytes{0};
   std::atomic<S64> total{0};
   Counters* next = nullptr;
};

std::atomic<U32> gFailNext{0};
// A spin lock: what it guards is a few stores (or a walk of the list for a report), so a
// waiting thread yields and tries again rather than going to sleep.
std::atomic_flag gLock = ATOMIC_FLAG_INIT;
Links* gHead = nullptr;
Counters* gCounters = nullptr;
thread_local Counters* tCounters = nullptr;

struct Lock
{
   Lock()
   {
      while (gLock.test_and_set(std::memory_order_acquire))
         sched_yield();
   }
   ~Lock() { gLock.clear(std::memory_order_release); }
};

Tail* tailOf(const void* ptr)
{
   return reinterpret_cast<Tail*>(const_cast<void*>(ptr)) - 1;
}

Links* linksOf(Tail* tail)
{
   return reinterpret_cast<Links*>(tail) - 1;
}

void* userOf(Links* links)
{
   return reinterpret_cast<Tail*>(links + 1) + 1;
}

void link(Links* l)
{
   l->prev = nullptr;
   l->next = gHead;
   if (gHead)
      gHead->prev = l;
   gHead = l;
}

void unlink(Links* l)
{
   if (l->prev)
      l->prev->next = l->next;
   else
      gHead = l->next;
   if (l->next)
      l->next->prev = l->prev;
}

bool consumeFailure()
{
   U32 left = gFailNext.load(std::memory_order_relaxed);
   if (left == 0)
      return false;
   while (left != 0)
      if (gFailNext.compare_exchange_weak(left, left - 1, std::memory_order_relaxed))
         return true;
   return false;
}

Counters& myCounters()
{
   if (Counters* c = tCounters)
      return *c;
   void* raw = std::malloc(sizeof(Counters));
   if (!raw)
      std::abort(); // no memory for a thread's first allocation: nothing sensible is left
   Counters* c = new (raw) Counters;
   {
      Lock lock;
      c->next = gCounters;
      gCounters = c;
   }
   tCounters = c;
   return *c;
}

void bump(std::atomic<S64>& counter, S64 by)
{
   counter.store(counter.load(std::memory_order_relaxed) + by, std::memory_order_relaxed);
}

void count(std::size_t size)
{
   Counters& c = myCounters();
   bump(c.live, 1);
   bump(c.bytes, S64(size));
   bump(c.total, 1);
}

void uncount(std::size_t size)
{
   Counters& c = myCounters();
   bump(c.live, -1);
   bump(c.bytes, -S64(size));
}

Memory::Record recordOf(Links* l)
{
   const Tail* t = reinterpret_cast<const Tail*>(l + 1);
   return Memory::Record{userOf(l), t->size, l->file, t->line};
}
} // namespace

void* dMalloc_r(std::size_t size, const char* file, int line)
{
   if (consumeFailure())
      return nullptr;
   const std::size_t extra = sizeof(Tail) + (file ? sizeof(Links) : 0);
   if (size > ~std::size_t(0) - extra)
      return nullptr;
   char* block = static_cast<char*>(std::malloc(extra + size));
   if (!block)
      return nullptr;
   Tail* t = reinterpret_cast<Tail*>(block + extra) - 1;
   t->size = size;
   t->line = line;
   count(size);
   if (!file) {
      t->magic = kPlainMagic;
      return t + 1;
   }
   t->magic = kRecordedMagic;
   Links* l = linksOf(t);
   l->file = file;
   Lock lock;
   link(l);
   return t + 1;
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
   const std::size_t old = tailOf(ptr)->size;
   std::memcpy(fresh, ptr, old < size ? old : size);
   dFree(ptr);
   return fresh;
}

void dFree(void* ptr)
{
   if (!ptr)
      return;
   Tail* t = tailOf(ptr);
   if (t->magic == kPlainMagic) {
      t->magic = kFreedMagic;
      uncount(t->size);
      std::free(t);
      return;
   }
   // Not ours or already freed: refusing is safer than corrupting the list.
   if (t->magic != kRecordedMagic)
      std::abort();
   t->magic = kFreedMagic;
   Links* l = linksOf(t);
   {
      Lock lock;
      unlink(l);
   }
   uncount(t->size);
   std::free(l);
}

namespace Memory {
Stats getStats()
{
   S64 live = 0, bytes = 0, total = 0;
   {
      Lock lock;
      for (const Counters* c = gCounters; c; c = c->next) {
         live += c->live.load(std::memory_order_relaxed);
         bytes += c->bytes.load(std::memory_order_relaxed);
         total += c->total.load(std::memory_order_relaxed);
      }
   }
   return Stats{std::size_t(live), std::size_t(bytes), std::size_t(total)};
}

std::size_t forEachLive(void (*visit)(const Record&, void* user), void* user)
{
   Lock lock;
   std::size_t n = 0;
   for (Links* l = gHead; l; l = l->next, ++n)
      visit(recordOf(l), user);
   return n;
}

std::size_t countLive(const char* fileFragment)
{
   Lock lock;
   std::size_t n = 0;
   for (Links* l = gHead; l; l = l->next)
      if (std::strstr(l->file, fileFragment))
         ++n;
   return n;
}

bool findRecord(const void* ptr, Record& out)
{
   Lock lock;
   for (Links* l = gHead; l; l = l->next) {
      if (userOf(l) == ptr) {
         out = recordOf(l);
         return true;
      }
   }
   return false;
}

void failNextAllocations(U32 count)
{
   gFailNext.store(count, std::memory_order_relaxed);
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
