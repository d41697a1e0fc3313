/*
 * Wraps std::vector behind 32-bit sizes and indexes, with raw pointers as iterators. Indexes are
 * not checked, so callers keep them in range, and first, last and the pops need a non-empty array.
 * Any call that grows the storage may move the elements, after which earlier iterators, references
 * and address() results are invalid.
 */
#pragma once
// The engine's Vector: an ordered array with the operations game code expects by name.

#include <algorithm>
#include <vector>

#include "engine/core/types.h"

template <typename T> class Vector
{
public:
   typedef T* iterator;
   typedef const T* const_iterator;

   Vector() = default;

   U32 size() const { return U32(mItems.size()); }
   bool empty() const { return mItems.empty(); }
   void clear() { mItems.clear(); }
   void reserve(U32 n) { mItems.reserve(n); }
   // Growing adds value-initialised elements (0 for numbers, null for pointers); shrinking
   // destroys those at the end.
   void setSize(U32 n) { mItems.resize(n); }
   void increment(U32 n = 1) { mItems.resize(mItems.size() + n); }
   // Clamped at empty: removing 5 from 3 elements leaves 0 instead of wrapping to a huge size.
   void decrement(U32 n = 1) { mItems.resize(n > mItems.size() ? 0 : mItems.size() - n); }
   void compact() { mItems.shrink_to_fit(); }

   void push_back(const T& v) { mItems.push_back(v); }
   void push_front(const T& v) { mItems.insert(mItems.begin(), v); }
   void pop_back() { mItems.pop_back(); }
   // Shifts every remaining element down by one, so the cost grows with the size.
   void pop_front() { mItems.erase(mItems.begin()); }
   // Puts a default T before index; an index equal to size() appends.
   void insert(U32 index) { mItems.insert(mItems.begin() + index, T()); }
   void insert(U32 index, const T& v) { mItems.insert(mItems.begin() + index, v); }
   // Keeps the order of the rest.
   void erase(U32 index) { mItems.erase(mItems.begin() + index); }
   void erase(iterator it) { erase(U32(it - begin())); }
   // Moves the last element into the gap; order is not kept.
   void erase_fast(U32 index)
   {
      // Skipped for the last element, which would otherwise be moved onto itself. Erasing index 0
      // of {1, 2, 3, 4} gives {4, 2, 3}.
      if (index + 1 != mItems.size())
         mItems[index] = std::move(mItems.back());
      mItems.pop_back();
   }
   void erase_fast(iterator it) { erase_fast(U32(it - begin())); }
   // Removes only the first element equal to v, keeps the order of the rest, and tells whether one
   // was found.
   bool remove(const T& v)
   {
      auto it = std::find(mItems.begin(), mItems.end(), v);
      if (it == mItems.end())
         return false;
      mItems.erase(it);
      return true;
   }
   bool contains(const T& v) const { return std::find(mItems.begin(), mItems.end(), v) != mItems.end(); }

   T& first() { return mItems.front(); }
   const T& first() const { return mItems.front(); }
   T& last() { return mItems.back(); }
   const T& last() const { return mItems.back(); }
   T& operator[](U32 i) { return mItems[i]; }
   const T& operator[](U32 i) const { return mItems[i]; }

   iterator begin() { return mItems.data(); }
   iterator end() { return mItems.data() + mItems.size(); }
   const_iterator begin() const { return mItems.data(); }
   const_iterator end() const { return mItems.data() + mItems.size(); }
   T* address() { return mItems.data(); }
   const T* address() const { return mItems.data(); }

private:
   std::vector<T> mItems;
};
