/*
 * Checks wildcard matching and the conversions between narrow, UTF-8 and UTF-16 text with tables
 * of inputs and expected results. Narrow text is read as UTF-8 where it is valid and byte by byte
 * as Latin-1 elsewhere, and the matcher is held to the same reading.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/platform/platformText.h"

namespace {

using namespace Platform;

TEST(PlatformText, WildcardTable)
{
   struct Case
   {
      const char* pattern;
      const char* name;
      bool matches;
   };
   // "*.*" also matches a name without a dot. "*a" against "banana" needs the star to try again
   // after the first 'a', since the pattern must reach the end of the name.
   const Case cases[] = {
      {"*", "anything", true},
      {"*", "", true},
      {"*.data", "a.data", true},
      {"*.data", "A.DATA", true},
      {"*.data", "a.data.bak", false},
      {"*.data", "data", false},
      {"*.*", "noextension", true},
      {"?.txt", "a.txt", true},
      {"?.txt", "ab.txt", false},
      {"a*b*c", "aXbYc", true},
      {"a*b*c", "aXbYcZ", false},
      {"*a", "banana", true},
      {"map??", "MAP01", true},
      {"caf?", "caf\xc3\xa9", true}, // '?' is one character
      {"caf??", "caf\xc3\xa9", false},
      {"\xc3\x89*", "\xc3\xa9t\xc3\xa9", false}, // ASCII-only folding
      {"caf\xe9*", "caf\xc3\xa9.txt", true},     // a Latin-1 pattern reads as its characters
      {"*-\xe6\x9d\x91", "H\xc3\xa5rnwick-\xe6\x9d\x91", true},
      {"*-?", "H\xc3\xa5rnwick-\xe6\x9d\x91", true},
      {"", "", true},
      {"", "x", false},
   };
   for (const Case& c : cases)
      EXPECT_EQ(matchesWildcard(c.pattern, c.name), c.matches) << c.pattern << " / " << c.name;
}

TEST(PlatformText, NarrowTextIsUtf8WithLatin1ForOtherBytes)
{
   struct Case
   {
      std::string narrow;
      std::string utf8;
      std::u16string utf16;
   };
   // The bad sequences are well formed at first sight: c0 af would decode to '/' in two bytes
   // instead of one, and ed a0 80 to the surrogate U+D800. In the mixed case only e9 falls back to
   // Latin-1, and decoding resumes with the very next byte.
   const Case cases[] = {
      {"plain", "plain", u"plain"},
      {"H\xc3\xa5rnwick-\xe6\x9d\x91", "H\xc3\xa5rnwick-\xe6\x9d\x91", u"H\u00e5rnwick-\u6751"},
      {"\xf0\x9f\x98\x80", "\xf0\x9f\x98\x80", u"\U0001F600"},
      // not UTF-8: each byte is a Latin-1 character
      {"caf\xe9 \xff", "caf\xc3\xa9 \xc3\xbf", u"caf\u00e9 \u00ff"},
      {"\xc0\xaf", "\xc3\x80\xc2\xaf", u"\u00c0\u00af"},                   // overlong
      {"\xed\xa0\x80", "\xc3\xad\xc2\xa0\xc2\x80", u"\u00ed\u00a0\u0080"}, // a surrogate
      {"x\xe6\x9d", "x\xc3\xa6\xc2\x9d", u"x\u00e6\u009d"},                // cut short
      {"\xe9\xe6\x9d\x91", "\xc3\xa9\xe6\x9d\x91", u"\u00e9\u6751"},       // mixed
   };
   for (const Case& c : cases) {
      // Both conversions are checked from the same bytes, so the two can't drift apart in what
      // they accept as UTF-8.
      EXPECT_EQ(narrowToUtf8(c.narrow), c.utf8) << c.narrow;
      EXPECT_EQ(narrowToUtf16(c.narrow), c.utf16) << c.narrow;
      // Whatever the narrow bytes, wide and back gives their UTF-8 reading.
      EXPECT_EQ(utf16ToUtf8(narrowToUtf16(c.narrow)), c.utf8) << c.narrow;
   }
}

TEST(PlatformText, Conversions)
{
   EXPECT_EQ(utf16ToUtf8(u"\u00e9\U0001F600"), "\xc3\xa9\xf0\x9f\x98\x80");
   // A surrogate without its partner becomes U+FFFD, ef bf bd, and the text after it is kept. It
   // is built from a number because a string literal can't name a surrogate.
   EXPECT_EQ(utf16ToUtf8(std::u16string(1, char16_t(0xD800)) + u"x"), "\xef\xbf\xbdx");
   EXPECT_EQ(narrowToUtf16(utf16ToUtf8(u"\u65e5\u672c")), u"\u65e5\u672c");
   // A null pointer reads as empty text for both widths.
   EXPECT_TRUE(narrowView(nullptr).empty());
   EXPECT_TRUE(wideView(nullptr).empty());
}

} // namespace
