#pragma once
// The memory manager. Every allocation of the process goes through it and records the source
// file and line it came from (0 and null for allocations made without the hwNew macro).
// It works from the first static constructor to the last static destructor.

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
   const char* file; // null when the allocation came without a source location
   int line;
};

Stats getStats();

// Calls `visit` for every live allocation while the manager is locked: the visitor must not
// allocate. Returns the number visited.
std::size_t forEachLive(void (*visit)(const Record&, void* user), void* user);

// Live allocations whose recorded file name contains `fileFragment`.
std::size_t countLive(const char* fileFragment);

// The record of a pointer returned by the manager; false when it is not one of ours.
bool findRecord(const void* ptr, Record& out);

// Test seam: the next `count` allocations fail (0 turns it off).
void failNextAllocations(U32 count);
} // namespace Memory
