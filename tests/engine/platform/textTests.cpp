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
      {"", "", true},
      {"", "x", false},
   };
   for (const Case& c : cases)
      EXPECT_EQ(matchesWildcard(c.pattern, c.name), c.matches) << c.pattern << " / " << c.name;
}

TEST(PlatformText, Conversions)
{
   EXPECT_EQ(latin1ToUtf8("caf\xe9 \xff"), "caf\xc3\xa9 \xc3\xbf");
   EXPECT_EQ(utf8ToLatin1("caf\xc3\xa9 \xe6\x97\xa5 \xff"), "caf\xe9 ? ?"); // outside, malformed
   EXPECT_EQ(utf8ToLatin1("\xc0\xaf"), "??");                               // overlong
   EXPECT_EQ(utf16ToUtf8(u"\u00e9\U0001F600"), "\xc3\xa9\xf0\x9f\x98\x80");
   EXPECT_EQ(utf16ToUtf8(std::u16string(1, char16_t(0xD800)) + u"x"), "\xef\xbf\xbdx");
   EXPECT_EQ(utf8ToUtf16("\xf0\x9f\x98\x80\xff"), u"\U0001F600\uFFFD");
   EXPECT_EQ(utf8ToUtf16(utf16ToUtf8(u"\u65e5\u672c")), u"\u65e5\u672c");
   EXPECT_TRUE(narrowView(nullptr).empty());
   EXPECT_TRUE(wideView(nullptr).empty());
}

} // namespace
