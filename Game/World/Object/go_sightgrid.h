#pragma once
// SightGrid: the visibility pattern an object reveals around itself, one row of rowSize
// values (0 hidden .. 1 fully seen) per row of cells from the low corner of its sight square.
// A game object datablock builds it from its sight rows; the fog of war reads it.

#include <vector>

#include "engine/core/types.h"

namespace KVG {

class SightGrid
{
public:
   explicit SightGrid(S32 rowSize);
   virtual ~SightGrid() = default;

   // A new row of rowSize zeros, then the numbers of the text from the left into it until the
   // row is full or the text has no further number. Null adds nothing; "" adds zeros.
   void AddRow(const char* text);

   S32 GetRowSize() const { return rowSize; }
   S32 GetRowCount() const { return S32(rows.size()); }
   // 0 outside the grid.
   F32 GetValue(S32 row, S32 column) const;

private:
   std::vector<std::vector<F32>> rows;
   S32 rowSize;
};

} // namespace KVG
