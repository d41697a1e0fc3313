// Standard functions called by name from C++: one row per call.

#include "tests/engine/console/registryFixture.h"

using namespace registryTest;

namespace {

struct CallCase
{
   // The function's name comes first and its arguments follow as text, numbers included.
   // {"strpos", "abcabc", "b", "2"} starts looking at index 2, passes over the b at 1 and finds
   // the one at 4.
   std::vector<const char*> argv;
   const char* expected;
};

// The cast removes only the constness of the vector's elements, which execute's parameter type
// does not accept. Returning a std::string gives the caller its own copy of the result.
std::string run(const std::vector<const char*>& argv)
{
   return Con::execute(S32(argv.size()), const_cast<const char**>(argv.data()));
}

class BuiltinTable : public RegistryTest, public ::testing::WithParamInterface<CallCase>
{};

TEST_P(BuiltinTable, Call)
{
   const CallCase& c = GetParam();
   std::string shown;
   // Brackets make blanks and empty arguments visible in a failure message: a row may show as
   // [getWord][a  b][1].
   for (const char* a : c.argv)
      shown += std::string("[") + a + "]";
   EXPECT_EQ(run(c.argv), c.expected) << shown;
}

// The edges matter most here. A length past the end is clipped, so four characters into "abcdef"
// leaves "ef", while a start that is negative or past the end gives an empty string. strcmp("a",
// "B") is 1 because case counts and 'a' has the higher character code.
INSTANTIATE_TEST_SUITE_P(
   Strings, BuiltinTable,
   ::testing::Values(CallCase{{"strlen", "hello"}, "5"}, CallCase{{"strstr", "hello", "ll"}, "2"},
                     CallCase{{"strstr", "hello", "x"}, "-1"}, CallCase{{"strpos", "abcabc", "b", "2"}, "4"},
                     CallCase{{"strpos", "abc", "b", "9"}, "-1"}, CallCase{{"strchr", "a/b/c", "/"}, "/b/c"},
                     CallCase{{"getSubStr", "abcdef", "2", "3"}, "cde"},
                     CallCase{{"getSubStr", "abcdef", "4", "10"}, "ef"},
                     CallCase{{"getSubStr", "abc", "5", "1"}, ""},
                     CallCase{{"getSubStr", "abc", "-1", "1"}, ""}, CallCase{{"strupr", "aBc1"}, "ABC1"},
                     CallCase{{"strlwr", "aBc1"}, "abc1"}, CallCase{{"strcmp", "a", "B"}, "1"},
                     CallCase{{"stricmp", "abc", "ABC"}, "0"}, CallCase{{"stricmp", "a", "b"}, "-1"},
                     CallCase{{"strreplace", "a-b-c", "-", "+"}, "a+b+c"},
                     CallCase{{"strreplace", "aaa", "", "x"}, "aaa"}, CallCase{{"trim", " \t x y \n"}, "x y"},
                     CallCase{{"ltrim", "  x "}, "x "}, CallCase{{"rtrim", "  x "}, "  x"},
                     CallCase{{"stripChars", "a-b_c", "-_"}, "abc"}));

// Words split at a space, tab or newline, fields do not split at a space, and records keep their
// tabs. Neighbouring separators enclose an empty word, so word 1 of "a  b" is empty. Setting word
// 3 of "a b" first pads with an empty word 2, which gives the two spaces in "a b  X".
INSTANTIATE_TEST_SUITE_P(
   Units, BuiltinTable,
   ::testing::Values(
      CallCase{{"getWord", "a b\tc\nd", "2"}, "c"}, CallCase{{"getWord", "a b", "5"}, ""},
      CallCase{{"getWord", "a  b", "1"}, ""}, CallCase{{"getWordCount", "a b c"}, "3"},
      CallCase{{"getWordCount", "a b "}, "2"}, CallCase{{"getWordCount", ""}, "0"},
      CallCase{{"getWords", "a b c d", "1", "2"}, "b c"}, CallCase{{"getWords", "a b c d", "2"}, "c d"},
      CallCase{{"setWord", "a b c", "1", "X"}, "a X c"}, CallCase{{"setWord", "a b", "3", "X"}, "a b  X"},
      CallCase{{"removeWord", "a b c", "1"}, "a c"}, CallCase{{"removeWord", "a b c", "2"}, "a b"},
      CallCase{{"removeWord", "a b c", "7"}, "a b c"}, CallCase{{"firstWord", "one two three"}, "one"},
      CallCase{{"restWords", "one two three"}, "two three"}, CallCase{{"restWords", "one"}, ""},
      CallCase{{"getField", "a b\tc d\te", "1"}, "c d"}, CallCase{{"getFieldCount", "a b\tc d"}, "2"},
      CallCase{{"getFields", "a\tb\tc", "1", "2"}, "b\tc"},
      CallCase{{"setField", "a\tb", "0", "x y"}, "x y\tb"},
      CallCase{{"getRecord", "r1 x\nr2\tq", "1"}, "r2\tq"}, CallCase{{"getRecordCount", "a\nb\nc"}, "3"}));

// Results are compared as printed text, so fractions show six significant digits, while 2 to the
// power 31 prints in full. mFloor rounds down rather than towards zero, taking -1.5 to -2.
// Normalizing a zero vector gives zeros back instead of dividing by its length.
INSTANTIATE_TEST_SUITE_P(
   Math, BuiltinTable,
   ::testing::Values(
      CallCase{{"mFloor", "-1.5"}, "-2"}, CallCase{{"mCeil", "1.2"}, "2"}, CallCase{{"mAbs", "-3"}, "3"},
      CallCase{{"mSqrt", "2"}, "1.41421"}, CallCase{{"mPow", "2", "31"}, "2147483648"},
      CallCase{{"mSin", "0"}, "0"}, CallCase{{"mAtan", "1", "1"}, "0.785398"},
      CallCase{{"mRadToDeg", "3.14159265358979"}, "180"}, CallCase{{"mFloatLength", "3.14159", "2"}, "3.14"},
      CallCase{{"mFloatLength", "2", "0"}, "2"}, CallCase{{"mClamp", "5", "0", "3"}, "3"},
      CallCase{{"VectorAdd", "1 2 3", "1 1 1"}, "2 3 4"}, CallCase{{"VectorSub", "1 2 3", "1 1 1"}, "0 1 2"},
      CallCase{{"VectorScale", "1 2 3", "0.5"}, "0.5 1 1.5"}, CallCase{{"VectorDot", "1 2 3", "4 5 6"}, "32"},
      CallCase{{"VectorCross", "1 0 0", "0 1 0"}, "0 0 1"}, CallCase{{"VectorLen", "3 4 0"}, "5"},
      CallCase{{"VectorNormalize", "0 0 5"}, "0 0 1"}, CallCase{{"VectorNormalize", "0 0 0"}, "0 0 0"},
      CallCase{{"VectorDist", "1 1 1", "1 1 3"}, "2"}));

// These rows depend on objects that exist before any script runs, and on their ids: DataBlockGroup
// must be 2. isMethod is asked with a class name and with an object's name.
INSTANTIATE_TEST_SUITE_P(
   Program, BuiltinTable,
   ::testing::Values(CallCase{{"isFunction", "strlen"}, "1"}, CallCase{{"isFunction", "noSuchThing"}, "0"},
                     CallCase{{"call", "strlen", "abcd"}, "4"}, CallCase{{"isObject", "RootGroup"}, "1"},
                     CallCase{{"isObject", "1"}, "1"}, CallCase{{"isObject", "0"}, "0"},
                     CallCase{{"isObject", ""}, "0"}, CallCase{{"nameToID", "DataBlockGroup"}, "2"},
                     CallCase{{"nameToID", "nobody"}, "-1"},
                     CallCase{{"isMethod", "SimSet", "getCount"}, "1"},
                     CallCase{{"isMethod", "RootGroup", "getCount"}, "1"},
                     CallCase{{"isMethod", "RootGroup", "fly"}, "0"}));

TEST_F(RegistryTest, EchoJoinsWithoutSeparator)
{
   const char* argv[] = {"echo", "a", "b", " c"};
   Con::execute(4, argv);
   // Stops the test on a wrong count, because the next lines index into the list.
   ASSERT_EQ(lines().size(), 1u);
   EXPECT_EQ(lines()[0].text, "ab c");
   EXPECT_EQ(lines()[0].level, Con::Normal);
   const char* w[] = {"warn", "w"};
   Con::execute(2, w);
   const char* e[] = {"error", "e"};
   Con::execute(2, e);
   // Lines pile up in call order, so the echo stays at 0, the warning is at 1 and the error at 2.
   EXPECT_EQ(lines()[1].level, Con::Warning);
   EXPECT_EQ(lines()[2].level, Con::Error);
}

TEST_F(RegistryTest, CallWarnsForAnUnknownFunction)
{
   const char* argv[] = {"call", "noSuchThing"};
   // An unknown name is not fatal: the caller gets an empty string and the console prints the
   // warning.
   EXPECT_STREQ(Con::execute(2, argv), "");
   EXPECT_TRUE(printed("noSuchThing: Unknown command.")) << allText();
}

TEST_F(RegistryTest, GetRandomRangesAndSeed)
{
   const char* seed[] = {"setRandomSeed", "1234"};
   Con::execute(2, seed);
   const char* getSeed[] = {"getRandomSeed"};
   EXPECT_STREQ(Con::execute(1, getSeed), "1234");
   // Samples the three forms repeatedly, as one draw says little about a range. With no argument
   // the result stays below 1, while the integer forms include both ends: 0 to 3, and -2 to 2.
   for (int i = 0; i < 200; i++) {
      const char* none[] = {"getRandom"};
      const F64 f = atof(Con::execute(1, none));
      EXPECT_GE(f, 0.0);
      EXPECT_LT(f, 1.0);
      const char* one[] = {"getRandom", "3"};
      const int n = atoi(Con::execute(2, one));
      EXPECT_GE(n, 0);
      EXPECT_LE(n, 3);
      const char* two[] = {"getRandom", "-2", "2"};
      const int m = atoi(Con::execute(3, two));
      EXPECT_GE(m, -2);
      EXPECT_LE(m, 2);
   }
   // The same seed gives the same sequence.
   Con::execute(2, seed);
   // A wide range, so two unrelated draws are unlikely to match by chance.
   const char* one[] = {"getRandom", "1000000"};
   // Copied into a string, so the later calls cannot change the value being compared.
   const std::string first = Con::execute(2, one);
   // Without seeding again, the next draw would continue the sequence instead of repeating its
   // first value.
   Con::execute(2, seed);
   EXPECT_EQ(first, Con::execute(2, one));
}

// Leading separators are skipped, so the token is "alpha" and not an empty string. The call
// returns the rest of the text without the separator that ended the token.
TEST_F(RegistryTest, NextTokenSetsTheVariable)
{
   const char* argv[] = {"nextToken", "  alpha beta", "tok", " "};
   EXPECT_STREQ(Con::execute(4, argv), "beta");
   EXPECT_STREQ(Con::getVariable("tok"), "alpha"); // no language: the global of that name
}

} // namespace
