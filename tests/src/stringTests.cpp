/*
 * Pins down the behaviour of the 8-bit String, the 16-bit kvwstring and the StringTokenizer,
 * mostly at their edges: empty needles, zero characters, the smallest integer, bytes above 0x7F
 * and failed allocation. The tests are independent, and the tables pair each input with its
 * expected results. Two helpers turn results into standard types so that whole values can be
 * compared.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/memory.h"
#include "src/kvString.h"
#include "src/kvwString.h"
#include "src/stringTokenizer.h"

namespace {

using KVG::kvwstring;
using KVG::String;

// Built from pointer and length, so a zero unit inside the text would show up in the comparison
// instead of cutting it short.
std::u16string Units(const kvwstring& w)
{
   return std::u16string(w.CStr(), std::size_t(w.GetLength()));
}

std::vector<std::string> Tokens(const char* text, const char* delimiters)
{
   KVG::StringTokenizer tokenizer(text, delimiters);
   std::vector<std::string> out;
   while (tokenizer.HasNext())
      out.emplace_back(tokenizer.Next()->CStr());
   return out;
}

TEST(String, SearchTable)
{
   struct Case
   {
      const char* text;
      const char* needle;
      int find;
      bool starts, ends;
   };
   // An empty needle is found at 0 in "abc" but gives -1 in an empty text, although it counts as a
   // start and an end of both. In "aab" the search for "ab" fails at 0 after one matching
   // character and has to try again from 1.
   const Case cases[] = {
      {"abc", "", 0, true, true},        {"", "", -1, true, true},          {"abc", "bc", 1, false, true},
      {"abc", "abcd", -1, false, false}, {"bcd", "abcd", -1, false, false}, {"abcabc", "ca", 2, false, false},
      {"abc", "ab", 0, true, false},     {"aab", "ab", 1, false, true},
   };
   for (const Case& c : cases) {
      const String s(c.text);
      EXPECT_EQ(s.Find(String(c.needle)), c.find) << c.text << " / " << c.needle;
      EXPECT_EQ(s.StartsWith(c.needle), c.starts) << c.text << " / " << c.needle;
      EXPECT_EQ(s.StartsWith(String(c.needle)), c.starts) << c.text << " / " << c.needle;
      EXPECT_EQ(s.EndsWith(c.needle), c.ends) << c.text << " / " << c.needle;
   }
   EXPECT_EQ(String("").Find('a'), -1);
   EXPECT_EQ(String("banana").Find('n'), 2);
}

// The second argument is an end position that is not included: (1, 4) gives "bcd". An end before
// the start gives an empty string.
TEST(String, SubstringAndCase)
{
   const String s("abcdef");
   EXPECT_EQ(s.Substring(3, 3), "");
   EXPECT_EQ(s.Substring(4, 2), "");
   EXPECT_EQ(s.Substring(1, 4), "bcd");
   EXPECT_EQ(s.Substring(2), "cdef");
   EXPECT_EQ(s.Substring(0, 99), "abcdef"); // kept inside the string
   EXPECT_EQ(String("A/b/C").Replace('/', '\\'), "A\\b\\C");
   EXPECT_EQ(String("MiXeD 09 \xC9\xE9").ToLower(), "mixed 09 \xC9\xE9"); // only A-Z change
}

// A plain 0 is appended as a number, but char(0) adds nothing, so the length stays in step with
// the text.
TEST(String, ConcatenationAndComparison)
{
   EXPECT_EQ(String("a") + 0, "a0");
   EXPECT_EQ(String("a") + char(0), "a");
   // The smallest integer has no positive counterpart in 32 bits, so formatting by negating first
   // would overflow.
   EXPECT_EQ(String("n") + S32_MIN, "n-2147483648");
   EXPECT_EQ(String("ab") + "cd", "abcd");
   EXPECT_EQ("x" + String("y"), "xy");
   String s("a");
   s += String("b");
   s += 'c';
   s += char(0);
   EXPECT_EQ(s, "abc");
   EXPECT_EQ(s.GetLength(), 3);
   const String& same = s;
   s = same; // self-assignment keeps the value
   EXPECT_EQ(s, "abc");
   s.Clear();
   EXPECT_EQ(s.GetLength(), 0);
   EXPECT_STREQ(s.CStr(), "");

   EXPECT_EQ(String("a").Compare(String("b")), -1);
   EXPECT_EQ(String("b").Compare(String("a")), 1);
   EXPECT_EQ(String("ab").Compare(String("ab")), 0);
   // 0xE9 is 233 unsigned, above 'z' at 122; as a signed char it would be -23 and sort first.
   EXPECT_EQ(String("\xE9").Compare(String("z")), 1); // unsigned byte order
   EXPECT_TRUE(String("abc") != "abd");
   EXPECT_TRUE(String("abc") == String("abc"));
   EXPECT_FALSE(String("abc") == "ABC");
}

TEST(String, BuffersComeFromTheMemoryManager)
{
   const String s("recorded");
   Memory::Record record{};
   ASSERT_TRUE(Memory::findRecord(s.CStr(), record));
   EXPECT_EQ(record.size, 9u); // exactly length + 1
   ASSERT_NE(record.file, nullptr);
   EXPECT_NE(std::string(record.file).find("src/kvString.cpp"), std::string::npos);
}

// The constructor widens a byte unsigned, so E9 becomes 00E9, while appending a char extends its
// sign and gives FFE9. Both come back as E9 when narrowed.
TEST(WideString, WideningNarrowingAndSignedChars)
{
   const kvwstring widened("\xE9");
   EXPECT_EQ(Units(widened), std::u16string(1, u'\x00E9'));
   const kvwstring added = kvwstring() + char('\xE9');
   EXPECT_EQ(Units(added), std::u16string(1, char16_t(0xFFE9)));
   String back;
   widened.ToString(back);
   EXPECT_EQ(back, "\xE9");
   added.ToString(back);
   EXPECT_EQ(back, "\xE9");

   EXPECT_TRUE(kvwstring(String("caf\xE9")) == "caf\xE9");
   EXPECT_TRUE(kvwstring(u"ab") == kvwstring("ab"));
   EXPECT_FALSE(kvwstring(u"ab") == kvwstring(u"aB"));
}

TEST(WideString, Concatenation)
{
   const kvwstring minimum = kvwstring() + S32_MIN;
   EXPECT_EQ(minimum.GetLength(), 11);
   EXPECT_TRUE(minimum == "-2147483648");
   EXPECT_TRUE(kvwstring(u"a") + kvwstring(u"b") + u"c" + u'd' == "abcd");
   EXPECT_TRUE("x" + kvwstring(u"\x0101") == kvwstring(u"x\x0101"));
   kvwstring w;
   w += u'\x4E2D';
   w += u'z';
   EXPECT_EQ(Units(w), u"\x4E2Dz");
   const kvwstring& same = w;
   w = same;
   EXPECT_EQ(w.GetLength(), 2);
   EXPECT_EQ(Units(kvwstring(u"ab", u"cd")), u"abcd");
}

// The count is set back to 0 so that the later append can allocate. A string that failed still has
// a readable terminator and can be used again.
TEST(WideString, FailedAllocationLeavesItEmpty)
{
   Memory::failNextAllocations(1);
   const kvwstring w(u"lost");
   Memory::failNextAllocations(0);
   EXPECT_EQ(w.GetLength(), 0);
   EXPECT_EQ(w.CStr()[0], 0);
   EXPECT_TRUE(w + u"x" == "x");
}

// Each character of the delimiter text separates on its own, and runs of delimiters produce no
// empty tokens.
TEST(StringTokenizer, SplitTable)
{
   typedef std::vector<std::string> Names;
   EXPECT_EQ(Tokens("/a//b/", "/"), (Names{"a", "b"}));
   EXPECT_EQ(Tokens("", "/"), Names{});
   EXPECT_EQ(Tokens("///", "/"), Names{});
   EXPECT_EQ(Tokens("a b,c", " ,"), (Names{"a", "b", "c"}));
   EXPECT_EQ(Tokens("abc", ""), (Names{"abc"}));
}

} // namespace
