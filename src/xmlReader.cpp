#include "src/xmlReader.h"

#include <utility>

namespace KVG {

XMLReader::XMLReader(std::u16string text, ErrorHandler* handler, const String& path)
   : text(std::move(text)), pos(0), line(0), handler(handler), prefix(path + "\n"), current(0), atEnd(false),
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
   CountLine(pos++);
}

void XMLReader::CountLine(std::size_t i)
{
   const UTF16 c = text[i];
   if (c == '\n')
      ++line;
   else if (c == '\r' && !(i + 1 < text.size() && text[i + 1] == '\n'))
      ++line;
}

void XMLReader::TakeUntil(UTF16 stop, std::u16string& out)
{
   if (atEnd || pos == 0 || current == stop)
      return;
   const std::size_t start = pos - 1; // the current character
   std::size_t end = start;
   while (end < text.size() && text[end] != stop)
      ++end;
   out.append(text, start, end - start);
   for (std::size_t i = start + 1; i <= end && i < text.size(); ++i)
      CountLine(i);
   if (end < text.size()) {
      current = text[end];
      pos = end + 1;
   } else {
      current = text.back();
      pos = text.size();
      atEnd = true;
   }
}

void XMLReader::Advance(bool skipBlanks)
{
   Step();
   while (skipBlanks && !atEnd && IsBlank(current) && pos < text.size())
      Step();
}

void XMLReader::Expect(char c, const char* what, bool skipBlanks)
{
   if (current != UTF16(U8(c)))
      Alert(String(what) + " expecting " + c + ", line " + line);
   Advance(skipBlanks);
}

String XMLReader::ReadName()
{
   std::string name;
   for (;;) {
      if (atEnd)
         break;
      const char low = char(current & 0xFF);
      const bool nameChar = (low >= 'A' && low <= 'Z') || (low >= 'a' && low <= 'z') ||
                            (low >= '0' && low <= '9') || low == '_' || low == ':';
      if (!nameChar)
         break;
      name += low;
      Advance(false);
   }
   if (!atEnd && IsBlank(current))
      Advance(true);
   return String(name.c_str());
}

kvwstring XMLReader::ReadQuoted()
{
   Expect('"', "quoted string", false);
   std::u16string value;
   TakeUntil('"', value);
   if (atEnd)
      Alert("unchecked quoted string");
   Expect('"', "quoted string", true);
   return kvwstring(value.c_str());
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
