/*
 * Allocates, shortens and reference-counts one character buffer that holds either bytes or 16-bit
 * units, with Allocate and Truncate both ending in Pad so that zeros follow the current size.
 */
#include "src/xmlText.h"

#include <algorithm>

namespace KVG {

XMLText* XMLText::Make()
{
   return new XMLText;
}

XMLText::XMLText()
{
   Allocate(0, false);
}

void XMLText::Release(S32 count)
{
   // fetch_sub returns the value before the subtraction, so equality with count means that no
   // holder is left.
   if (holders.fetch_sub(count, std::memory_order_acq_rel) == count)
      delete this;
}

void XMLText::Allocate(std::size_t count, bool isWide)
{
   // Not value-initialised: the reader fills every character at once.
   wide = isWide;
   size = count;
   if (wide) {
      bytes.reset();
      units = std::make_unique_for_overwrite<UTF16[]>(count + kPadding);
   } else {
      units.reset();
      bytes = std::make_unique_for_overwrite<U8[]>(count + kPadding);
   }
   Pad();
}

void XMLText::Truncate(std::size_t count)
{
   size = std::min(size, count);
   Pad();
}

void XMLText::Pad()
{
   if (wide)
      std::fill_n(units.get() + size, kPadding, UTF16(0));
   else
      std::fill_n(bytes.get() + size, kPadding, U8(0));
}

} // namespace KVG
