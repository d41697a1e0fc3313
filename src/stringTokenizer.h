#pragma once
// Splits a text at any of a set of delimiter bytes. Empty tokens are dropped, so doubled,
// leading and trailing delimiters give nothing.

#include "src/kvString.h"
#include "src/list.h"

namespace KVG {

class StringTokenizer
{
public:
   StringTokenizer(const String& text, const String& delimiters);
   ~StringTokenizer();
   StringTokenizer(const StringTokenizer&) = delete;
   StringTokenizer& operator=(const StringTokenizer&) = delete;

   bool HasNext() const { return cursor.HasNext(); }
   // The next token; valid while the tokenizer lives.
   String* Next() { return static_cast<String*>(cursor.Next()); }
   S32 GetCount() const { return tokens.GetCount(); }

private:
   static List Split(const String& text, const String& delimiters);

   List tokens;
   ListIterator cursor;
};

} // namespace KVG
