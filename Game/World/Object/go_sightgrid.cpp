// Sight rows read from the settings text.

#include "Game/World/Object/go_sightgrid.h"

#include <cstdlib>

#include "engine/core/stringFunctions.h"

namespace KVG {

// A negative size becomes 0, since AddRow casts it to size_t and would otherwise ask for a huge
// row.
SightGrid::SightGrid(S32 size) : rowSize(size < 0 ? 0 : size) {}

void SightGrid::AddRow(const char* text)
{
   if (!text)
      return;
   std::vector<F32> row(size_t(rowSize), 0.0f);
   const char* at = text;
   for (S32 i = 0; i < rowSize; i++) {
      while (*at && dIsspace(*at))
         at++;
      if (!*at)
         break;
      char* end = nullptr;
      const F32 v = std::strtof(at, &end);
      // strtof leaves end at the start when it reads no number. With rowSize 4, "1 0.5 x" gives
      // the row 1, 0.5, 0, 0.
      if (end == at)
         break;
      row[size_t(i)] = v;
      at = end;
   }
   rows.push_back(std::move(row));
}

F32 SightGrid::GetValue(S32 row, S32 column) const
{
   if (row < 0 || column < 0 || row >= GetRowCount() || column >= rowSize)
      return 0.0f;
   return rows[size_t(row)][size_t(column)];
}

} // namespace KVG
