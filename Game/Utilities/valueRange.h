#pragma once
// A list of values with a cursor, filled by a query and read once from the front.

#include <cstddef>
#include <vector>

#include "engine/core/types.h"

namespace KVG {

template <typename T> class ValueRange
{
public:
   virtual ~ValueRange() = default;

   // The value at the cursor, and the cursor moves on; false at the end or when empty.
   bool GetNext(T& out)
   {
      if (cursor >= values.size())
         return false;
      out = values[cursor++];
      return true;
   }

   void Clear()
   {
      values.clear();
      cursor = 0;
   }
   void Append(const T& value) { values.push_back(value); }
   void Rewind() { cursor = 0; }
   S32 GetCount() const { return S32(values.size()); }

private:
   std::vector<T> values;
   std::size_t cursor = 0;
};

} // namespace KVG
