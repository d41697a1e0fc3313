#include "src/xmlText.h"

namespace KVG {

XMLText* XMLText::Make()
{
   return new XMLText;
}

void XMLText::Release()
{
   if (holders.fetch_sub(1, std::memory_order_acq_rel) == 1)
      delete this;
}

} // namespace KVG
