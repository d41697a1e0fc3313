#pragma once
// The character-level reader of a settings file: the current character, the 0-based line
// counter, and the expectations whose failures become alerts prefixed with the file's path.

#include <string>

#include "engine/core/types.h"
#include "src/errorHandler.h"
#include "src/kvString.h"
#include "src/kvwString.h"
#include "src/xmlText.h"

namespace KVG {

class XMLReader
{
public:
   // Reads source's text, which must outlive the reader.
   XMLReader(const XMLText& source, ErrorHandler* handler, const String& path);

   UTF16 Current() const { return current; }
   // True once an advance found no character left; Current then keeps the last character.
   bool AtEnd() const { return atEnd; }
   S32 GetLine() const { return line; }

   // Moves to the next character; with skipBlanks also past tabs, line ends and blanks.
   void Advance(bool skipBlanks);
   // Alerts "<what> expecting <c>, line <n>" unless the current character is c; then advances.
   void Expect(char c, const char* what, bool skipBlanks);
   // Letters, digits, "_" and ":" (tested on the low byte); blanks after the name are skipped.
   // The name is interned (XMLNode::InternName).
   const String& ReadName();
   // A double-quoted text taken as it stands (no entities, line ends kept): where it stands
   // in the input, ended at any 0 unit in it.
   void ReadQuoted(std::size_t& start, std::size_t& end);
   // Passes over the current character and those after it up to `stop` (not included) or the
   // end, in one piece, and answers where they stand in the input; afterwards the reader
   // stands as after advancing one character at a time. Answers where they would end as a
   // terminated text: at the first 0 unit among them, or at end.
   std::size_t TakeUntil(UTF16 stop, std::size_t& start, std::size_t& end);
   void AppendInput(std::size_t start, std::size_t end, std::u16string& out) const
   {
      out.append(text, start, end - start);
   }

   // Alerts the path, a line end and the message, unless reading has been given up.
   void Alert(const String& message) const;
   // Stops reading: no further characters and no further alerts.
   void Abandon();

   // Tab, line feed, carriage return and blank, as bits of one mask.
   static bool IsBlank(UTF16 c) { return c <= ' ' && ((0x100002600ull >> c) & 1) != 0; }

private:
   void Step();
   // Kept out of Expect, which runs for nearly every character of markup.
   [[gnu::noinline]] void AlertExpecting(char c, const char* what) const;
   // The line counter's share of consuming the character at i.
   void CountLine(std::size_t i);

   const std::u16string& text;
   std::size_t pos;
   S32 line;
   ErrorHandler* handler;
   String prefix;
   UTF16 current;
   bool atEnd;
   bool abandoned;
};

} // namespace KVG
