/*
 * Expands script-supplied format text by hand in one left-to-right pass; FormatObjectString is the
 * one-argument case with a fixed limit.
 */
#include "Game/World/ObjectSystem/os_objectstrings.h"

namespace KVG {

namespace {

constexpr U32 kObjectStringLimit = 255;

} // namespace

std::string FormatScriptText(const char* format, const char* const* arguments, S32 argumentCount,
                             S32 replacements, U32 limit)
{
   std::string result;
   S32 next = 0;
   // A null format reads as empty. The limit is tested before each step, so a long argument can
   // still overshoot it; the resize after the loop makes the cut.
   for (const char* p = format ? format : ""; *p && result.size() < limit; p++) {
      if (p[0] != '%' || p[1] == '\0') {
         result += *p;
         continue;
      }
      if (p[1] == '%') {
         result += '%';
         p++;
      } else if (p[1] == 's' && next < replacements) {
         const char* argument = next < argumentCount && arguments[next] ? arguments[next] : "";
         result += argument;
         // A missing argument uses up a replacement too.
         next++;
         p++;
      } else {
         result += p[0];
         result += p[1];
         p++;
      }
   }
   if (result.size() > limit)
      result.resize(limit);
   return result;
}

std::string FormatObjectString(const char* format, const char* argument)
{
   return FormatScriptText(format, &argument, 1, 1, kObjectStringLimit);
}

} // namespace KVG
