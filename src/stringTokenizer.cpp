/*
 * Splits the whole text at construction into heap-allocated strings, then hands them out through a
 * cursor over the list.
 */
#include "src/stringTokenizer.h"

#include <string>

#include "engine/core/memory.h"

namespace KVG {

// The cursor takes the list's head when it is built, so tokens must stay declared before cursor.
StringTokenizer::StringTokenizer(const String& text, const String& delimiters)
   : tokens(Split(text, delimiters)), cursor(tokens)
{
}

StringTokenizer::~StringTokenizer()
{
   // A fresh iterator starts at the head, so tokens already handed out are freed too.
   ListIterator it(tokens);
   while (it.HasNext())
      delete static_cast<String*>(it.Next());
}

List StringTokenizer::Split(const String& text, const String& delimiters)
{
   List out;
   std::string token;
   const char* const bytes = text.CStr();
   // The terminating NUL ends the last token too.
   for (S32 i = 0; i <= text.GetLength(); ++i) {
      const char c = bytes[i];
      if (c == 0 || delimiters.Find(c) >= 0) {
         if (!token.empty())
            out.Add(hwNew String(token.c_str()));
         token.clear();
      } else {
         token += c;
      }
   }
   return out;
}

} // namespace KVG
