#pragma once
// The net string table: reference-counted texts known by index. Index 0 is the empty
// handle. Handles are plain values; references are taken and dropped explicitly with
// addHandle/releaseHandle, so a holder releases exactly what it added.

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/types.h"

class NetStringHandle
{
public:
   NetStringHandle() = default;
   explicit NetStringHandle(U32 index) : mIndex(index) {}

   U32 getIndex() const { return mIndex; }
   bool isNull() const { return mIndex == 0; }
   // The text, "" for the empty handle or a released entry.
   const char* getString() const;

   bool operator==(const NetStringHandle& o) const { return mIndex == o.mIndex; }
   bool operator!=(const NetStringHandle& o) const { return mIndex != o.mIndex; }

private:
   friend class NetStringTable;
   U32 mIndex = 0;
};

class NetStringTable
{
public:
   // The entry of the text, added or with one more reference. "" and null give 0.
   static U32 addString(const char* text);
   // Points the handle at the text's entry and adds a reference. The handle's previous
   // entry is left alone.
   static void addHandle(NetStringHandle& handle, const char* text);
   // Drops one reference; the entry goes at zero. A no-op for index 0. The handle becomes 0.
   static void releaseHandle(NetStringHandle& handle);
   // One more reference to an entry already held.
   static void incStringRef(U32 index);
   static void decStringRef(U32 index);
   // The text, "" for 0, out of range or a freed entry.
   static const char* lookupString(U32 index);
   static U32 getRefCount(U32 index);
   // The entry of the text without adding a reference; 0 when none.
   static U32 findString(const char* text);
   // Live entries (tests).
   static U32 getEntryCount();

private:
   struct Entry
   {
      std::string text;
      U32 refCount = 0;
   };
   static std::vector<Entry>& entries();
   static std::unordered_map<std::string, U32>& index();
   static std::vector<U32>& freeList();
};
