#pragma once
// The decoded text of one settings file. Node values point into it instead of copying their
// text, so it stays alive while any node still holds it.

#include <atomic>
#include <string>

#include "engine/core/types.h"

namespace KVG {

class XMLText
{
public:
   // Held once by the caller.
   static XMLText* Make();
   XMLText(const XMLText&) = delete;
   XMLText& operator=(const XMLText&) = delete;

   void Hold() { holders.fetch_add(1, std::memory_order_relaxed); }
   // Frees the text when the last holder lets go.
   void Release();

   std::u16string& Units() { return units; }
   const std::u16string& Units() const { return units; }

private:
   XMLText() = default;
   ~XMLText() = default;

   std::atomic<S32> holders{1};
   std::u16string units;
};

} // namespace KVG
