#pragma once
// The text of one settings file as it was read: a byte a character for an 8-bit file, a unit a
// character for a 16-bit one. Node values point into it instead of copying their text, so it
// stays alive while any node still holds it.

#include <atomic>
#include <cstddef>
#include <memory>

#include "engine/core/types.h"

namespace KVG {

class XMLText
{
public:
   // Zero units after the text, so that a scan may read a whole block from any place in it.
   static constexpr std::size_t kPadding = 16;

   // Held once by the caller.
   static XMLText* Make();
   XMLText(const XMLText&) = delete;
   XMLText& operator=(const XMLText&) = delete;

   void Hold() { holders.fetch_add(1, std::memory_order_relaxed); }
   void Hold(S32 count) { holders.fetch_add(count, std::memory_order_relaxed); }
   // Frees the text when the last holder lets go.
   void Release() { Release(1); }
   void Release(S32 count);

   // Room for count characters of the given width, left to be filled; the padding is set.
   void Allocate(std::size_t count, bool wide);
   // Keeps only the first count characters (a read that came up short).
   void Truncate(std::size_t count);

   bool IsWide() const { return wide; }
   std::size_t Size() const { return size; }
   // Of an 8-bit text.
   U8* Bytes() { return bytes.get(); }
   const U8* Bytes() const { return bytes.get(); }
   // Of a 16-bit text.
   UTF16* Units() { return units.get(); }
   const UTF16* Units() const { return units.get(); }

private:
   XMLText();
   ~XMLText() = default;
   void Pad();

   std::atomic<S32> holders{1};
   std::unique_ptr<U8[]> bytes;
   std::unique_ptr<UTF16[]> units;
   std::size_t size = 0;
   bool wide = false;
};

} // namespace KVG
