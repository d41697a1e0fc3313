/*
 * Checks text handling and the formats that text and data are stored in: parsing, comparison,
 * bounded copies, formatting, encodings, checksums and streams. Many cases fix behaviour that
 * differs from the plain C functions, such as accepting null or always ending a truncated copy.
 * The stream tests read values back in the order they were written, as these calls carry no type
 * with the data.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/crc.h"
#include "engine/core/memStream.h"
#include "engine/core/stringFunctions.h"
#include "engine/core/unicode.h"

TEST(Text, AtobTable)
{
   struct Case
   {
      const char* text;
      bool value;
   };
   // A text is true if it is the word "true" in any case or starts with a number other than zero.
   // "0.5" shows that the fraction counts, and "12abc" that trailing text is ignored.
   const Case cases[] = {
      {"true", true}, {"TRUE", true}, {"True", true},   {"1", true},    {"-2", true},   {"0.5", true},
      {"0", false},   {"", false},    {"false", false}, {"yes", false}, {"0.0", false}, {"12abc", true},
   };
   for (const Case& c : cases)
      EXPECT_EQ(dAtob(c.text), c.value) << c.text;
   EXPECT_FALSE(dAtob(nullptr));
}

TEST(Text, NumbersReadAsTheCLibraryDoes)
{
   EXPECT_EQ(dAtoi("12abc"), 12);
   EXPECT_EQ(dAtoi("abc"), 0);
   EXPECT_EQ(dAtoi(" -7"), -7);
   EXPECT_FLOAT_EQ(dAtof("2.5e1x"), 25.0f);
   // Null reads as 0, where the C function would have undefined behaviour.
   EXPECT_EQ(dAtof(nullptr), 0.0f);
}

TEST(Text, CaseFoldingIsAsciiOnly)
{
   EXPECT_EQ(dStricmp("Hello", "hELLO"), 0);
   EXPECT_LT(dStricmp("abc", "abd"), 0);
   EXPECT_NE(dStricmp("\xC9", "\xE9"), 0); // Latin-1 letters are not folded
   // The first 7 characters are "Terrain"; the letters after them differ but are not looked at.
   EXPECT_EQ(dStrnicmp("TerrainX", "terrainY", 7), 0);
   // As unsigned bytes 0xFF is 255, above 'a' at 97; as a signed char it would be -1 and sort
   // first.
   EXPECT_GT(dStrcmp("\xFF", "a"), 0); // unsigned byte order
   char s[] = "MiXeD \xE9";
   EXPECT_STREQ(dStrupr(s), "MIXED \xE9");
}

TEST(Text, BoundedCopiesAlwaysTerminate)
{
   // Room for five characters and the terminator. The size passed to dStrcat is that of the whole
   // buffer, not of the space left, so "ab" gains only "cde".
   char buf[6];
   dStrcpy(buf, "truncate me", sizeof(buf));
   EXPECT_STREQ(buf, "trunc");
   dStrcpy(buf, "ab", sizeof(buf));
   dStrcat(buf, "cdefgh", sizeof(buf));
   EXPECT_STREQ(buf, "abcde");
   dStrncpy(buf, "xyz", 2, sizeof(buf));
   EXPECT_STREQ(buf, "xy");
   char small[8];
   // The result is the number of characters stored, 7, where snprintf would report the full 12.
   EXPECT_EQ(dSprintf(small, sizeof(small), "%d-%s", 12345, "abcdef"), 7);
   EXPECT_STREQ(small, "12345-a");
}

TEST(Text, WindowsSixtyFourBitFormat)
{
   char buf[64];
   dSprintfI64(buf, sizeof(buf), "%I64d/%I64u", S64(-9000000000LL), U64(18000000000ULL));
   EXPECT_STREQ(buf, "-9000000000/18000000000");
   // Only the size of a conversion changes: the text around it stays as written.
   dSprintfI64(buf, sizeof(buf), "I64 %%I64 %5I64x", S64(255));
   EXPECT_STREQ(buf, "I64 %I64    ff");
   // A long format is not cut short.
   const std::string pad(2000, 'x');
   std::string big(4096, '\0');
   dSprintfI64(big.data(), big.size(), (pad + "%I64d").c_str(), S64(-9000000000LL));
   EXPECT_STREQ(big.c_str(), (pad + "-9000000000").c_str());
}

TEST(Text, SscanfLeavesUnreadValues)
{
   S32 a = 7, b = 9;
   // %i recognises the 0x prefix and reads 16. The second conversion finds no input, so the count
   // is 1 and b keeps its value.
   EXPECT_EQ(dSscanf("0x10", "%i %i", &a, &b), 1);
   EXPECT_EQ(a, 16);
   EXPECT_EQ(b, 9);
}

TEST(Unicode, ConversionsRoundTrip)
{
   const std::string latin1 = "caf\xE9";
   EXPECT_EQ(convertLatin1toUTF8(latin1.c_str()), "caf\xC3\xA9");
   EXPECT_EQ(convertUTF8toLatin1("caf\xC3\xA9"), latin1);
   const UTF16String wide = convertUTF8toUTF16("a\xE2\x82\xAC\xF0\x9F\x98\x80"); // a, euro, emoji
   // The letter and the euro sign take one unit each, the emoji a surrogate pair: 1 + 1 + 2 = 4.
   ASSERT_EQ(wide.size(), 4u);
   EXPECT_EQ(wide[1], u'\u20AC');
   EXPECT_EQ(convertUTF16toUTF8(wide), "a\xE2\x82\xAC\xF0\x9F\x98\x80");
   // The euro sign does not exist in Latin-1 and becomes a question mark.
   EXPECT_EQ(convertUTF16toLatin1(u"\u00e9\u20ac"), "\xE9?");
   EXPECT_EQ(convertUTF8toUTF16("\xC3"), UTF16String(u"\uFFFD")); // cut sequence
   EXPECT_EQ(dStrlen(u"four"), 4u);
   UTF16 buf[8];
   // The size counts UTF-16 units, not bytes: 7 characters and the terminator fit, so the last
   // digit is dropped.
   dSprintf(buf, 8, "%d", -1234567);
   EXPECT_EQ(UTF16String(buf), UTF16String(u"-123456"));
}

TEST(Crc, StandardCheckValueAndContinuation)
{
   const char text[] = "123456789";
   EXPECT_EQ(calculateCRC(text, 9), 0xCBF43926u);
   const U32 first = calculateCRC(text, 4);
   // Passing the first result as the start value continues the checksum, so 4 + 5 bytes in two
   // calls match 9 in one.
   EXPECT_EQ(calculateCRC(text + 4, 5, first), 0xCBF43926u);
}

TEST(MemStream, ShortReadsAndStrings)
{
   MemStream s;
   s.write(U32(0xDEADBEEF));
   s.writeString("name");
   s.write(true);
   s.setPosition(0);
   U32 v = 0;
   EXPECT_TRUE(s.read(&v));
   EXPECT_EQ(v, 0xDEADBEEFu);
   char buf[256];
   EXPECT_TRUE(s.readString(buf));
   EXPECT_STREQ(buf, "name");
   bool b = false;
   EXPECT_TRUE(s.read(&b));
   EXPECT_TRUE(b);
   EXPECT_EQ(s.bytesLeft(), 0u);
   EXPECT_FALSE(s.read(&v));
   // A failed read sets the value to 0 rather than leaving the old one.
   EXPECT_EQ(v, 0u);
   EXPECT_EQ(s.getStatus(), Stream::EOS);
}

#include <cstdlib>
#include <string>

#include <unistd.h>

#include "engine/core/fileStream.h"
#include "tests/support/tempDir.h"

TEST(FileStream, WritesAndReadsThroughThePlatformResolver)
{
   const hwtest::TempDir tmp;
   const std::string& dir = tmp.path();
   const std::string path = std::string(dir) + "/Data.BIN";
   {
      FileStream out;
      ASSERT_TRUE(out.open(path.c_str(), FileStream::Write));
      EXPECT_TRUE(out.write(S32(-2)));
      EXPECT_TRUE(out.writeString("terrain"));
   }
   FileStream in;
   // Lookup ignores case and accepts backslashes.
   ASSERT_TRUE(in.open((std::string(dir) + "\\data.bin").c_str(), FileStream::Read));
   // 4 bytes for the integer, 1 for the string's length and 7 for "terrain".
   EXPECT_EQ(in.getStreamSize(), 12u);
   S32 v = 0;
   EXPECT_TRUE(in.read(&v));
   EXPECT_EQ(v, -2);
   char buf[256];
   EXPECT_TRUE(in.readString(buf));
   EXPECT_STREQ(buf, "terrain");
   EXPECT_FALSE(in.read(&v));
   EXPECT_EQ(in.getStatus(), Stream::EOS);
   in.close();
   std::remove(path.c_str());
   FileStream missing;
   EXPECT_FALSE(missing.open((std::string(dir) + "/nothing").c_str(), FileStream::Read));
}
