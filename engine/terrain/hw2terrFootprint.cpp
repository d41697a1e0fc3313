#include "engine/terrain/hw2terrFootprint.h"

#include <algorithm>
#include <cmath>

namespace hw2terr {

void footPrint::Resize(U32 w, U32 h)
{
   width = w;
   height = h;
   const size_t count = size_t(w) * size_t(h);
   if (count != cells.size())
      cells.assign(count, footPrintCell());
}

void footPrint::Rotate(F32 angle)
{
   rotation += angle;

   F32 a = angle;
   if (!std::isfinite(a))
      return;
   // Whole turns change nothing; removing them first keeps the quarter-turn count below
   // finite for any angle (stepping a huge angle by pi/2 would never move it).
   if (std::fabs(a) > M_2PI_F)
      a = std::fmod(a, M_2PI_F);

   const F32 eighth = M_PI_F / 4.0f;
   S32 q = 1;
   while (a > eighth) {
      q = q == 4 ? 1 : q + 1;
      a -= M_HALFPI_F;
   }
   while (a < -eighth) {
      q = q == 1 ? 4 : q - 1;
      a += M_HALFPI_F;
   }

   // A shape whose cells do not match its size (fields set by hand) only has its size and
   // centre turned, never read past its cells.
   const bool cellsMatch = cells.size() == size_t(width) * size_t(height);
   if (q == 2 || q == 4) {
      const U32 oldWidth = width;
      const U32 oldHeight = height;
      if (cellsMatch) {
         std::vector<footPrintCell> turned(cells.size());
         // New (column c, row r) is old (column r, row oldHeight - 1 - c).
         for (U32 r = 0; r < oldWidth; r++)
            for (U32 c = 0; c < oldHeight; c++)
               turned[c + r * oldHeight] = cells[r + (oldHeight - 1 - c) * oldWidth];
         cells.swap(turned);
      }
      width = oldHeight;
      height = oldWidth;
      const F32 oldOffsetX = offsetX;
      offsetX = F32(oldHeight) - offsetY;
      offsetY = oldOffsetX;
   }
   if (q == 3 || q == 4) {
      if (cellsMatch)
         std::reverse(cells.begin(), cells.end());
      offsetX = F32(width) - offsetX;
      offsetY = F32(height) - offsetY;
   }
}

void footPrint::ClearCellMarks()
{
   for (footPrintCell& cell : cells)
      cell.mark = 0;
}

} // namespace hw2terr
