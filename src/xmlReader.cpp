#include "src/xmlReader.h"

#include <bit>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "src/xmlNode.h"

namespace KVG {

XMLReader::XMLReader(const XMLText& source, ErrorHandler* handler, const String& path)
   : text(source.Units()), pos(0), line(0), handler(handler), prefix(path + "\n"), current(0), atEnd(false),
     abandoned(false)
{
}

void XMLReader::Step()
{
   if (pos >= text.size()) {
      atEnd = true;
      return;
   }
   current = text[pos];
   if (current <= '\r') // nothing above ends a line
      CountLine(pos);
   ++pos;
}

void XMLReader::CountLine(std::size_t i)
{
   const UTF16 c = text[i];
   if (c == '\n')
      ++line;
   else if (c == '\r' && !(i + 1 < text.size() && text[i + 1] == '\n'))
      ++line;
}

std::size_t XMLReader::TakeUntil(UTF16 stop, std::size_t& start, std::size_t& end)
{
   start = end = pos;
   if (atEnd || pos == 0 || current == stop)
      return end;
   start = pos - 1; // the current character, which is not `stop`
   const std::size_t size = text.size();
   const UTF16* const units = text.data();
   constexpr std::size_t kNoZero = ~std::size_t(0);
   std::size_t zero = units[start] == 0 ? start : kNoZero;
   // One pass finds the end, the first 0 unit and counts the lines on the way (as CountLine
   // does).
#if defined(__SSE2__)
   // Eight units at a time pass over runs holding neither `stop` nor a unit below 14; a
   // unit from 0x8000 up also stops the run (the test is signed) and is taken one by one.
   const __m128i stops = _mm_set1_epi16(short(stop));
   const __m128i fourteen = _mm_set1_epi16(14);
#endif
   for (end = pos; end < size; ++end) {
#if defined(__SSE2__)
      if (end + 8 <= size) {
         const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(units + end));
         const int hits =
            _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi16(v, stops), _mm_cmplt_epi16(v, fourteen)));
         if (hits == 0) {
            end += 7;
            continue;
         }
         end += std::size_t(std::countr_zero(unsigned(hits))) / 2;
      }
#endif
      const UTF16 c = units[end];
      if (c == stop)
         break;
      if (c > '\r')
         continue;
      if (c == '\n' || (c == '\r' && !(end + 1 < size && units[end + 1] == '\n')))
         ++line;
      else if (c == 0 && zero == kNoZero)
         zero = end;
   }
   const std::size_t cut = zero == kNoZero ? end : zero;
   if (end < size && units[end] <= '\r')
      CountLine(end);
   if (end < text.size()) {
      current = text[end];
      pos = end + 1;
   } else {
      current = text.back();
      pos = text.size();
      atEnd = true;
   }
   return cut;
}

void XMLReader::Advance(bool skipBlanks)
{
   Step();
   if (!skipBlanks || atEnd)
      return;
   // As Step would, one blank at a time, but without leaving the loop; the last character
   // stays current even when blank.
   const std::size_t size = text.size();
   const UTF16* const units = text.data();
   std::size_t p = pos;
   UTF16 c = current;
   S32 lines = line;
   while (p < size && IsBlank(c)) {
      c = units[p];
      if (c == '\n' || (c == '\r' && !(p + 1 < size && units[p + 1] == '\n')))
         ++lines;
      ++p;
   }
   pos = p;
   current = c;
   line = lines;
}

void XMLReader::Expect(char c, const char* what, bool skipBlanks)
{
   if (current != UTF16(U8(c)))
      AlertExpecting(c, what);
   Advance(skipBlanks);
}

void XMLReader::AlertExpecting(char c, const char* what) const
{
   Alert(String(what) + " expecting " + c + ", line " + line);
}

namespace {
struct NameChars
{
   bool is[256] = {};
   constexpr NameChars()
   {
      for (int c = 0; c < 256; ++c)
         is[c] = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
                 c == ':';
   }
};
constexpr NameChars kNameChars;

// Tested on the low byte.
bool isNameChar(UTF16 c)
{
   return kNameChars.is[c & 0xFF];
}
} // namespace

const String& XMLReader::ReadName()
{
   // The name is the run of name characters from the current one; none of them ends a line.
   if (atEnd || pos == 0 || !isNameChar(current)) {
      if (!atEnd && IsBlank(current))
         Advance(true);
      return XMLNode::InternName("", 0);
   }
   const std::size_t size = text.size();
   const UTF16* const units = text.data();
   const std::size_t first = pos - 1; // the current character
   char small[64];
   std::size_t end = pos;
   small[0] = char(units[first] & 0xFF);
   // Names nearly always fit the small buffer: copied while found.
   while (end < size && isNameChar(units[end])) {
      if (end - first < sizeof(small))
         small[end - first] = char(units[end] & 0xFF);
      ++end;
   }
   const std::size_t n = end - first;
   if (end < size) {
      current = units[end];
      pos = end + 1;
      if (current <= '\r')
         CountLine(end);
   } else {
      current = text.back();
      pos = size;
      atEnd = true;
   }
   if (!atEnd && IsBlank(current))
      Advance(true);
   if (n < sizeof(small))
      return XMLNode::InternName(small, n);
   std::string large(n, 0);
   for (std::size_t i = 0; i < n; ++i)
      large[i] = char(units[first + i] & 0xFF);
   return XMLNode::InternName(large.data(), n);
}

void XMLReader::ReadQuoted(std::size_t& start, std::size_t& end)
{
   Expect('"', "quoted string", false);
   end = TakeUntil('"', start, end);
   if (atEnd)
      Alert("unchecked quoted string");
   Expect('"', "quoted string", true);
}

void XMLReader::Alert(const String& message) const
{
   if (handler && !abandoned)
      handler->alert((prefix + message).CStr());
}

void XMLReader::Abandon()
{
   abandoned = true;
   atEnd = true;
   pos = text.size();
}

} // namespace KVG
