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
   current = text[pos++];
   if (current == '\n')
      ++line;
   else if (current == '\r' && !(pos < text.size() && text[pos] == '\n'))
      ++line;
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
   while (!atEnd && current != '"') {
      value += current;
      Advance(false);
   }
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
