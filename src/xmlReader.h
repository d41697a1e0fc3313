#pragma once
// The character-level reader of a settings file: the current character, the 0-based line
// counter, and the expectations whose failures become alerts prefixed with the file's path.
// It reads the text at the width it was stored in (Unit: U8 for an 8-bit file, UTF16 for a
// 16-bit one); characters come out as units either way.

#include <bit>
#include <cstddef>
#include <string>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/core/types.h"
#include "src/errorHandler.h"
#include "src/kvString.h"
#include "src/xmlNode.h"
#include "src/xmlText.h"

namespace KVG {

// Letters, digits, "_" and ":".
struct XMLNameChars
{
   bool is[256] = {};
   constexpr XMLNameChars()
   {
      for (int c = 0; c < 256; ++c)
         is[c] = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
                 c == ':';
   }
};
inline constexpr XMLNameChars kXMLNameChars;

// What does not depend on the text's width.
class XMLReaderBase
{
public:
   S32 GetLine() const { return line; }
   // Alerts the path, a line end and the message, unless reading has been given up.
   void Alert(const String& message) const;

   // Tab, line feed, carriage return and blank, as bits of one mask.
   static bool IsBlank(UTF16 c) { return c <= ' ' && ((0x100002600ull >> c) & 1) != 0; }
   // Letters, digits, "_" and ":", tested on the low byte.
   static bool IsNameChar(UTF16 c) { return kXMLNameChars.is[c & 0xFF]; }

protected:
   XMLReaderBase(ErrorHandler* handler, const String& path);
   // Kept out of Expect, which runs for nearly every character of markup.
   [[gnu::noinline]] void AlertExpecting(char c, const char* what) const;

   S32 line;
   ErrorHandler* handler;
   String prefix;
   bool abandoned;
};

template <typename Unit> class XMLReader : public XMLReaderBase
{
public:
   // Reads units[0, size), which must outlive the reader and be followed by at least
   // XMLText::kPadding zero units.
   XMLReader(const Unit* units, std::size_t size, ErrorHandler* handler, const String& path)
      : XMLReaderBase(handler, path), units(units), size(size), pos(0), current(0), atEnd(false)
   {
   }

   UTF16 Current() const { return current; }
   // True once an advance found no character left; Current then keeps the last character.
   bool AtEnd() const { return atEnd; }

   // Moves to the next character; with skipBlanks also past tabs, line ends and blanks.
   [[gnu::always_inline]] void Advance(bool skipBlanks)
   {
      Step();
      if (skipBlanks && !atEnd && IsBlank(current))
         SkipBlanks();
   }
   // Alerts "<what> expecting <c>, line <n>" unless the current character is c; then advances.
   [[gnu::always_inline]] void Expect(char c, const char* what, bool skipBlanks)
   {
      if (current != UTF16(U8(c)))
         AlertExpecting(c, what);
      Advance(skipBlanks);
   }
   // The run of name characters from the current one, interned (XMLNode::InternName); blanks
   // after the name are skipped.
   const String& ReadName();
   // Where a piece of the input stands: units start..end-1, and where it would end as a
   // terminated text (at its first 0 unit, or at end).
   struct Piece
   {
      std::size_t start;
      std::size_t end;
      std::size_t cut;
   };
   // A double-quoted text taken as it stands (no entities, line ends kept), ended at any 0
   // unit in it.
   Piece ReadQuoted()
   {
      Expect('"', "quoted string", false);
      const Piece piece = TakeUntil('"');
      if (atEnd)
         Alert("unchecked quoted string");
      Expect('"', "quoted string", true);
      return piece;
   }
   // Passes over the current character and those after it up to `stop` (not included) or the
   // end, in one piece; afterwards the reader stands as after advancing one character at a
   // time.
   [[gnu::always_inline]] Piece TakeUntil(UTF16 stop);
   // Appends input units start..end-1, each widened to a unit.
   void AppendInput(std::size_t start, std::size_t end, std::u16string& out) const
   {
      const std::size_t old = out.size();
      out.resize(old + (end - start));
      UTF16* const to = out.data() + old;
      for (std::size_t i = start; i < end; ++i)
         to[i - start] = units[i];
   }

   // Stops reading: no further characters and no further alerts.
   void Abandon()
   {
      abandoned = true;
      atEnd = true;
      pos = size;
   }

private:
   // How many units one block of the scan covers.
   static constexpr std::size_t kBlock = 16 / sizeof(Unit);
   static_assert(XMLText::kPadding >= kBlock);

   // Whether consuming the unit at i ends a line: a line feed, or a carriage return that is
   // not followed by one.
   bool EndsLine(std::size_t i) const
   {
      return units[i] == '\n' || (units[i] == '\r' && !(i + 1 < size && units[i + 1] == '\n'));
   }
   [[gnu::always_inline]] void Step()
   {
      if (pos >= size) {
         atEnd = true;
         return;
      }
      current = units[pos];
      if (current <= '\r' && EndsLine(pos)) // nothing above ends a line
         ++line;
      ++pos;
   }
   void SkipBlanks();
   // One bit for each byte of the block whose unit is `stop` or below 14.
   static unsigned StopsIn(const Unit* block, UTF16 stop);

   const Unit* units;
   std::size_t size;
   std::size_t pos;
   UTF16 current;
   bool atEnd;
};

template <typename Unit> void XMLReader<Unit>::SkipBlanks()
{
   // As Step would, one blank at a time, but without leaving the loop; the last character
   // stays current even when blank.
   std::size_t p = pos;
   UTF16 c = current;
   S32 lines = line;
   while (p < size && IsBlank(c)) {
      c = units[p];
      if (c <= '\r' && EndsLine(p))
         ++lines;
      ++p;
   }
   pos = p;
   current = c;
   line = lines;
}

template <typename Unit> unsigned XMLReader<Unit>::StopsIn(const Unit* block, UTF16 stop)
{
#if defined(__SSE2__)
   const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(block));
   if constexpr (sizeof(Unit) == 1) {
      const __m128i low = _mm_cmpeq_epi8(_mm_subs_epu8(v, _mm_set1_epi8(13)), _mm_setzero_si128());
      return unsigned(_mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(v, _mm_set1_epi8(char(stop))), low)));
   } else {
      const __m128i low = _mm_cmpeq_epi16(_mm_subs_epu16(v, _mm_set1_epi16(13)), _mm_setzero_si128());
      return unsigned(_mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi16(v, _mm_set1_epi16(short(stop))), low)));
   }
#else
   unsigned hits = 0;
   for (std::size_t i = 0; i < kBlock; ++i)
      if (block[i] == stop || block[i] <= '\r')
         hits |= ((1u << sizeof(Unit)) - 1) << (i * sizeof(Unit));
   return hits;
#endif
}

template <typename Unit> inline typename XMLReader<Unit>::Piece XMLReader<Unit>::TakeUntil(UTF16 stop)
{
   if (atEnd || pos == 0 || current == stop)
      return Piece{pos, pos, pos};
   const std::size_t start = pos - 1; // the current character, which is not `stop`
   constexpr std::size_t kNoZero = ~std::size_t(0);
   std::size_t zero = units[start] == 0 ? start : kNoZero;
   // One pass finds the end and the first 0 unit and counts the lines on the way, a block at
   // a time over runs holding neither `stop` nor a unit below 14. The padding makes a block
   // past the end safe to read; what lies past the end counts as a stop.
   S32 lines = line;
   std::size_t end = pos;
   while (end < size) {
      unsigned hits = StopsIn(units + end, stop);
      if (end + kBlock > size)
         hits |= ~0u << ((size - end) * sizeof(Unit));
      if (hits == 0) {
         end += kBlock;
         continue;
      }
      end += std::size_t(std::countr_zero(hits)) / sizeof(Unit);
      if (end >= size)
         break;
      const UTF16 c = units[end];
      if (c == stop)
         break;
      if (EndsLine(end))
         ++lines;
      else if (c == 0 && zero == kNoZero)
         zero = end;
      ++end;
   }
   line = lines;
   if (end < size) {
      pos = end;
      Step();
   } else {
      end = size;
      current = units[size - 1];
      pos = size;
      atEnd = true;
   }
   return Piece{start, end, zero == kNoZero ? end : zero};
}

template <typename Unit> const String& XMLReader<Unit>::ReadName()
{
   // The name is the run of name characters from the current one; none of them ends a line.
   if (atEnd || pos == 0 || !IsNameChar(current)) {
      if (!atEnd && IsBlank(current))
         Advance(true);
      return XMLNode::InternName("", 0);
   }
   const std::size_t first = pos - 1; // the current character
   std::size_t end = pos;
   while (end < size && IsNameChar(units[end]))
      ++end;
   const std::size_t n = end - first;
   pos = end;
   if (end < size)
      Step();
   else {
      current = units[size - 1];
      atEnd = true;
   }
   if (!atEnd && IsBlank(current))
      Advance(true);
   if constexpr (sizeof(Unit) == 1) {
      // An 8-bit name is interned straight from the input.
      return XMLNode::InternName(reinterpret_cast<const char*>(units + first), n);
   } else {
      std::string narrow(n, 0);
      for (std::size_t i = 0; i < n; ++i)
         narrow[i] = char(units[first + i] & 0xFF);
      return XMLNode::InternName(narrow.data(), n);
   }
}

} // namespace KVG
