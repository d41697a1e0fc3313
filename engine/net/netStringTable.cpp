/*
 * Stores shared strings in numbered slots, each with a reference count. The slots, the
 * text-to-slot map and the heap of free slots must change together. The first reference to a text
 * fills a slot and the last one empties it; the number can then go to another text, so an index is
 * only meaningful while its reference is held.
 */
#include "engine/net/netStringTable.h"

#include <algorithm>
#include <functional>

const char* NetStringHandle::getString() const
{
   return NetStringTable::lookupString(mIndex);
}

std::vector<NetStringTable::Entry>& NetStringTable::entries()
{
   // Slot 0 stays empty: it is the null handle.
   static std::vector<Entry> sEntries(1);
   return sEntries;
}

std::unordered_map<std::string, U32>& NetStringTable::index()
{
   static std::unordered_map<std::string, U32> sIndex;
   return sIndex;
}

std::vector<U32>& NetStringTable::freeList()
{
   static std::vector<U32> sFree;
   return sFree;
}

U32 NetStringTable::addString(const char* text)
{
   if (!text || !*text)
      return 0;
   auto& map = index();
   auto it = map.find(text);
   if (it != map.end()) {
      entries()[it->second].refCount++;
      return it->second;
   }
   auto& list = entries();
   auto& free = freeList();
   U32 slot;
   if (!free.empty()) {
      // Lowest free slot first, so indices stay small.
      std::pop_heap(free.begin(), free.end(), std::greater<U32>());
      // pop_heap has moved the smallest number to the back: with 2 and 5 free, this takes 2.
      slot = free.back();
      free.pop_back();
   } else {
      slot = U32(list.size());
      list.emplace_back();
   }
   list[slot].text = text;
   list[slot].refCount = 1;
   map.emplace(list[slot].text, slot);
   return slot;
}

void NetStringTable::addHandle(NetStringHandle& handle, const char* text)
{
   handle.mIndex = addString(text);
}

void NetStringTable::releaseHandle(NetStringHandle& handle)
{
   decStringRef(handle.mIndex);
   handle.mIndex = 0;
}

void NetStringTable::incStringRef(U32 slot)
{
   // Slot 0, unknown slots and freed ones are ignored, so a freed entry cannot be revived here.
   auto& list = entries();
   if (slot == 0 || slot >= list.size() || list[slot].refCount == 0)
      return;
   list[slot].refCount++;
}

void NetStringTable::decStringRef(U32 slot)
{
   auto& list = entries();
   if (slot == 0 || slot >= list.size() || list[slot].refCount == 0)
      return;
   if (--list[slot].refCount != 0)
      return;
   // The map entry must go before the text is cleared, since the text is its key.
   index().erase(list[slot].text);
   list[slot].text.clear();
   freeList().push_back(slot);
   std::push_heap(freeList().begin(), freeList().end(), std::greater<U32>());
}

const char* NetStringTable::lookupString(U32 slot)
{
   auto& list = entries();
   if (slot == 0 || slot >= list.size() || list[slot].refCount == 0)
      return "";
   // For short use only: freeing the entry or growing the table can invalidate the pointer.
   return list[slot].text.c_str();
}

U32 NetStringTable::getRefCount(U32 slot)
{
   auto& list = entries();
   return slot < list.size() ? list[slot].refCount : 0;
}

U32 NetStringTable::findString(const char* text)
{
   if (!text || !*text)
      return 0;
   auto it = index().find(text);
   return it == index().end() ? 0 : it->second;
}

U32 NetStringTable::getEntryCount()
{
   return U32(index().size());
}
