#pragma once
// The memory manager. Every allocation of the process goes through it and is counted; an
// allocation made with a source location (hwNew, dMalloc) is also recorded with its file and
// line, for the memory report. Plain allocations (new, std::string) take no lock and carry a
// 16-byte header only. It works from the first static constructor to the last static
// destructor.

#include <cstddef>
#include <new>

#include "engine/core/types.h"

void* dMalloc_r(std::size_t size, const char* file, int line);
void* dRealloc_r(void* ptr, std::size_t size, const char* file, int line);
void dFree(void* ptr);

#define dMalloc(size) dMalloc_r((size), __FILE__, __LINE__)
#define dRealloc(ptr, size) dRealloc_r((ptr), (size), __FILE__, __LINE__)

void* operator new(std::size_t size, const char* file, int line);
void* operator new[](std::size_t size, const char* file, int line);
void* operator new(std::size_t size, const std::nothrow_t&, const char* file, int line) noexcept;
void* operator new[](std::size_t size, const std::nothrow_t&, const char* file, int line) noexcept;
void operator delete(void* ptr, const char* file, int line) noexcept;
void operator delete[](void* ptr, const char* file, int line) noexcept;
void operator delete(void* ptr, const std::nothrow_t&, const char* file, int line) noexcept;
void operator delete[](void* ptr, const std::nothrow_t&, const char* file, int line) noexcept;

// Recording allocations: `hwNew T(...)`; the no-throw form answers null when memory runs out.
#define hwNew new (__FILE__, __LINE__)
#define hwNewNothrow new (std::nothrow, __FILE__, __LINE__)

namespace Memory {
struct Stats
{
   std::size_t liveAllocations;
   std::size_t liveBytes;
   std::size_t totalAllocations;
};

struct Record
{
   const void* ptr;
   std::size_t size;
   const char* file; // the source file the allocation named
   int line;
};

Stats getStats();

// Calls `visit` for every live recorded allocation while the manager is locked: the visitor must not
// allocate. Returns the number visited.
std::size_t forEachLive(void (*visit)(const Record&, void* user), void* user);

// Live recorded allocations whose file name contains `fileFragment`.
std::size_t countLive(const char* fileFragment);

// The record of a pointer returned with a source location; false for any other pointer.
bool findRecord(const void* ptr, Record& out);

// Test seam: the next `count` allocations fail (0 turns it off).
void failNextAllocations(U32 count);
} // namespace Memory
