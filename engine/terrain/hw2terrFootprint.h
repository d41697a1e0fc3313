#pragma once
// The footprint of a placeable object: a small grid of footprint cells (columns x rows,
// row-major) with its centre, turned in quarter turns as the object turns.

#include <vector>

#include "engine/core/types.h"

namespace hw2terr {

// A footprint cell's kind is its code modulo 4, sign kept: 0 open ground, 1 open to all but
// buildings, 2 never open, 3 not tested against the grid.
enum CellKind : S32
{
   CellOpen = 0,
   CellOpenToNonBuildings = 1,
   CellClosed = 2,
   CellUnchecked = 3,
};
inline S32 CellKindOf(S32 code)
{
   return code % 4;
}

struct footPrintCell
{
   U8 used = 1;              // 0: the cell is not part of the shape
   S32 code = CellUnchecked; // placement code (see CellKind)
   F32 value = 0.0f;
   S32 mark = 0; // the last placement check's result for this cell
};

class footPrint
{
public:
   footPrint() = default;
   footPrint(const footPrint&) = default;
   footPrint& operator=(const footPrint&) = default;
   virtual ~footPrint() = default;

   // Stores the new size; the cells are made anew (defaults) only when their count changes.
   void Resize(U32 w, U32 h);
   // Adds angle (radians) to the rotation and turns the cells by the nearest quarter turns
   // of angle alone.
   void Rotate(F32 angle);
   // Every cell's mark word to 0.
   void ClearCellMarks();

   // No bounds check: column < width, row < height.
   footPrintCell& GetCell(U32 column, U32 row) { return cells[column + row * width]; }
   const footPrintCell& GetCell(U32 column, U32 row) const { return cells[column + row * width]; }
   U32 GetCellCount() const { return U32(cells.size()); }

   U32 width = 0;       // columns
   U32 height = 0;      // rows
   F32 offsetX = 0.0f;  // centre, in cells from the first column
   F32 offsetY = 0.0f;  // centre, in cells from the first row
   F32 rotation = 0.0f; // radians, the sum of all turns
   std::vector<footPrintCell> cells;
};

} // namespace hw2terr
