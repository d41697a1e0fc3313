#pragma once
// A hash table from a small key (an id or an interned name) to a pointer, for lookups on the
// script's hot paths: open addressing in one array, a multiplicative hash, no division and no
// node per entry. A null pointer marks an empty slot, so null cannot be stored.

#include <cstdint>
#include <vector>

#include "engine/core/types.h"

template <typename Key, typename T> class SimPointerTable
{
public:
   T* find(Key key) const
   {
      if (mCount == 0)
         return nullptr;
      for (std::size_t i = home(key);; i = (i + 1) & mMask) {
         const Slot& s = mSlots[i];
         if (!s.value)
            return nullptr;
         if (s.key == key)
            return s.value;
      }
   }

   // Stores value (not null) under key, replacing what was there.
   void set(Key key, T* value)
   {
      if ((mCount + 1) * 2 > mSlots.size())
         grow();
      std::size_t i = home(key);
      for (; mSlots[i].value; i = (i + 1) & mMask) {
         if (mSlots[i].key == key) {
            mSlots[i].value = value;
            return;
         }
      }
      mSlots[i] = {key, value};
      ++mCount;
   }

   // The pointer that was stored under key, else null.
   T* remove(Key key)
   {
      if (mCount == 0)
         return nullptr;
      std::size_t hole = home(key);
      while (mSlots[hole].value && !(mSlots[hole].key == key))
         hole = (hole + 1) & mMask;
      T* removed = mSlots[hole].value;
      if (!removed)
         return nullptr;
      // Move later members of the run back so that no search stops early at the hole: one
      // may fill it unless its home lies cyclically within (hole, j].
      for (std::size_t j = (hole + 1) & mMask; mSlots[j].value; j = (j + 1) & mMask) {
         const std::size_t want = home(mSlots[j].key);
         if (((j - want) & mMask) >= ((j - hole) & mMask)) {
            mSlots[hole] = mSlots[j];
            hole = j;
         }
      }
      mSlots[hole].value = nullptr;
      --mCount;
      return removed;
   }

   std::size_t size() const { return mCount; }
   void clear()
   {
      mSlots.clear();
      mMask = 0;
      mCount = 0;
   }

   // fn(key, pointer) for every entry, in no order.
   template <typename Fn> void forEach(Fn&& fn) const
   {
      for (const Slot& s : mSlots)
         if (s.value)
            fn(s.key, s.value);
   }

private:
   struct Slot
   {
      Key key{};
      T* value = nullptr;
   };

   static std::uint64_t bitsOf(const void* key)
   {
      return std::uint64_t(reinterpret_cast<std::uintptr_t>(key));
   }
   static std::uint64_t bitsOf(std::uint64_t key) { return key; }

   std::size_t home(Key key) const
   {
      const std::uint64_t bits = bitsOf(key);
      return std::size_t((bits * 0x9E3779B97F4A7C15ull) >> 32) & mMask;
   }

   void grow()
   {
      std::vector<Slot> old;
      old.swap(mSlots);
      mSlots.assign(old.empty() ? 8 : old.size() * 2, Slot{});
      mMask = mSlots.size() - 1;
      mCount = 0;
      for (const Slot& s : old)
         if (s.value)
            set(s.key, s.value);
   }

   std::vector<Slot> mSlots;
   std::size_t mMask = 0;
   std::size_t mCount = 0;
};
