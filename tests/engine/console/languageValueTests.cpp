// Numbers that keep their value wherever they are stored, and the edges of the language that
// must neither lose data nor hang: each row is a script and the exact lines it prints.

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "engine/console/evaluator.h"
#include "engine/console/parser.h"
#include "engine/sim/simBase.h"
#include "languageTestSupport.h"

using languageTest::LanguageFixture;

namespace {

// One script and its full output. Warnings are captured as well, so a script that prints an
// unexpected one fails its row.
struct Row
{
   // Becomes part of the test's name, so it must be unique in the table and use only characters
   // GoogleTest accepts there.
   const char* name;
   const char* script;
   // Lines joined with '\n', compared character for character. Trailing blanks count: the array
   // row ends in "9  " because two empty elements are each joined on with SPC.
   const char* expected;
};

// Many rows tell a stored number from its printed text. A third prints as 0.333333, and three
// times that text is 0.999999, so the comparison with 1 holds only if the full double was kept. In
// the nested frames row %v1499 is 1499 + %n, so wide(0) is 1499, wide(1) is 1500 + 1499 = 2999,
// wide(2) is 4500 and wide(3) is 6002. narrow(3) adds wide(1) three times and 3 + 2 + 1, giving
// 8997 + 6 = 9003. A frame that overwrote its caller's locals would change these sums.
const Row kRows[] = {
   // ---- numbers keep their value in globals and fields, and print as before
   {"GlobalKeepsAThird", "$a = 1/3; echo($a * 3 == 1); %l = 1/3; echo(%l * 3 == 1); echo($a);",
    "1\n1\n0.333333"},
   {"GlobalKeepsLargeFractions", "$big = 1234567.5; echo($big + 0.5); echo($big);", "1234568\n1.23457e+06"},
   {"FieldKeepsAThird",
    "%o = new ScriptObject() { third = 1/3; }; echo(%o.third * 3 == 1); %o.x = 2/3; echo(%o.x * 3 == 2);"
    " echo(%o.x); %o.delete();",
    "1\n1\n0.666667"},
   {"GlobalTextStaysText", "$t = \"007\"; echo($t); $t = 1.50; echo($t);", "007\n1.5"},
   {"CompoundOnGlobalStaysExact",
    "$c = 0; %l = 0; for (%i = 0; %i < 10; %i++) { $c += 0.1; %l += 0.1; } echo($c == %l); echo($c);",
    "1\n1"},
   {"MathReadsDoubles", "echo(mFloor(16777217)); echo(mCeil(\"16777216.5\")); echo(mAbs(-16777217));",
    "16777217\n16777217\n16777217"},
   {"InfinityAndNanRoundTrip",
    "$i = 1/0; echo($i); echo(-$i); $t = \"inf\"; echo($t + 1); echo(\"-inf\" * 2); echo(\"nan\" + 0);"
    " echo($i == \"inf\");",
    "inf\n-inf\ninf\n-inf\nnan\n1"},
   {"InfinityNeedsTheWholeWord", "echo(\"info\" + 1); echo(\"nano\" + 1); echo(\"inf \" + 1);", "1\n1\ninf"},
   {"HexTextReadsAlikeEverywhere",
    "echo(\"0x10\" + 0); if (\"0x10\") echo(\"true\"); else echo(\"false\"); echo(mFloor(\"0x10\"));",
    "0\nfalse\n0"},

   // ---- numbers pass exactly through script calls and returns
   {"ArgumentsAndResultsStayExact",
    "function third() { return 1/3; } function triple(%x) { return %x * 3; } echo(triple(third()) == 1);"
    " echo(third());",
    "1\n0.333333"},

   // ---- locals: a plain name and an indexed one that spells it are one variable
   {"IndexedLocalsMeetPlainOnes",
    "function f() { %a[1] = 5; %b2 = 7; %i = 2; return %a1 SPC %b[%i] SPC %a[\"1\"]; } echo(f());", "5 7 5"},
   {"NextTokenSetsALocalOfTheCaller",
    "function g(%t) { %rest = nextToken(%t, \"word\", \" \"); return %word @ \"|\" @ %rest; } echo(g(\"a b "
    "c\"));",
    "a|b c"},
   {"LocalsAreFreshForEachCall",
    "function h(%n) { if (%n > 0) { %mine = %n; h(%n - 1); return %mine; } return \"[\" @ %mine @ \"]\"; }"
    " echo(h(3)); echo(h(0));",
    "3\n[]"},

   // ---- a call site finds the definition in effect now
   {"RedefinitionReachesAnExistingCallSite",
    "function v() { return 1; } function callV() { return v(); } echo(callV());"
    " eval(\"function v() { return 2; }\"); echo(callV());",
    "1\n2"},
   {"PackagesReachAnExistingCallSite",
    "function w() { return \"base\"; } package Layer { function w() { return \"layer\"; } };"
    " function callW() { return w(); } echo(callW()); activatePackage(Layer); echo(callW());"
    " deactivatePackage(Layer); echo(callW());",
    "base\nlayer\nbase"},
   {"ANativeDefinedLaterReachesAnUnknownCallSite",
    "function callLater() { return later(); } echo(\"[\" @ callLater() @ \"]\");"
    " eval(\"function later() { return 9; }\"); echo(callLater());",
    "later: Unknown command.\n[]\n9"},

   // ---- a method call site finds the method for the object and chain it sees now
   {"MethodCallSiteFollowsTheObjectsClass",
    "function A::who(%this) { return \"A\"; } function B::who(%this) { return \"B\"; }"
    " function ask(%o) { return %o.who(); }"
    " %a = new ScriptObject() { class = \"A\"; }; %b = new ScriptObject() { class = \"B\"; };"
    " echo(ask(%a) @ ask(%b) @ ask(%a)); %a.class = \"B\"; echo(ask(%a));"
    " %a.delete(); %c = new ScriptObject() { class = \"A\"; }; echo(ask(%c)); %b.delete(); %c.delete();",
    "ABA\nB\nA"},
   {"MethodCallSiteFollowsNamesAndNewNamespaces",
    "function ScriptObject::who(%this) { return \"plain\"; } function ask(%o) { return %o.who(); }"
    " %o = new ScriptObject(); echo(ask(%o)); %o.setName(\"Named\"); echo(ask(%o));"
    " eval(\"function Named::who(%this) { return \\\"named\\\"; }\"); echo(ask(%o)); %o.delete();",
    "plain\nplain\nnamed"},

   // ---- an array read site sees every change to its elements
   {"ArrayReadSiteSeesRemovalsAndNewValues",
    "function r(%i) { return $arr[%i]; } $arr[1] = 5; $arr[2] = \"two\"; echo(r(1) SPC r(2) SPC r(1.0));"
    " deleteVariables(\"$arr*\"); echo(\"[\" @ r(1) @ \"]\"); $arr[1] = 7; $ARR1 = 8; echo(r(1));"
    " $arr[\"X\"] = 9; echo(r(\"x\") SPC r(-1) SPC r(4096));",
    "5 two 5\n[]\n8\n9  "},

   // ---- frames with many locals, nested, each keep their own
   {"NestedFramesWithManyLocals",
    "%body = \"\"; for (%i = 0; %i < 1500; %i++) %body = %body @ \"%v\" @ %i @ \" = \" @ %i @ \" + %n;\";"
    " eval(\"function wide(%n) { \" @ %body @ \" if (%n > 0) return wide(%n - 1) + %v1499; return %v1499; "
    "}\");"
    " function narrow(%n) { %a = %n; if (%n > 0) return narrow(%n - 1) + wide(1) + %a; return 0; }"
    " echo(wide(3)); echo(narrow(3));",
    "6002\n9003"},

   // ---- calls with more arguments than fit on the stack
   {"CallsWithManyArguments",
    "function many(%a, %b, %c, %d, %e, %f, %g, %h) { return %a @ %b @ %c @ %d @ %e @ %f @ %g @ %h; }"
    " echo(many(1, 2, 3, 4, 5, 6, 7, \"x\")); echo(1, 2, 3, 4, 5, 6, 7, 8);",
    "1234567x\n12345678"},

   // ---- ids pass into methods as numbers and print as before
   {"MethodThisPrintsAsItsId",
    "function ScriptObject::me(%this) { return %this @ \"|\" @ (%this $= %this.getId()); }"
    " %o = new ScriptObject(); echo(%o.me() $= %o.getId() @ \"|1\"); %o.delete();",
    "1"},

   // ---- words and fields with a negative index
   {"NegativeWordIndexReadsEmpty",
    "echo(\"[\" @ getWord(\"a b c\", -1) @ \"]\"); echo(getWords(\"a b c\", -1));"
    " echo(setWord(\"a b c\", -1, x)); echo(removeWord(\"a b c\", -2));",
    "[]\n\na b c\na b c"},
   {"NegativeFieldIndexReadsEmpty",
    "echo(\"[\" @ getField(\"a\\tb\", -1) @ \"]\"); echo(setField(\"a\\tb\", -1, x) $= \"a\\tb\");"
    " echo(\"[\" @ getRecord(\"a\\nb\", -1) @ \"]\");",
    "[]\n1\n[]"},

   // ---- datablocks keep their name's datablock
   {"DatablockRedeclaredAfterAnObjectTookItsName",
    "datablock SimDataBlock(Shared) { v = 1; }; new ScriptObject(Shared); datablock SimDataBlock(Shared) { v "
    "= 2; };"
    " echo(nameToID(Shared) != 0); echo(DataBlockGroup.getCount()); echo(DataBlockGroup.getObject(0).v);",
    "1\n1\n2"},
};

// Takes the console from LanguageFixture and the row from the parameter interface. SetUp and
// TearDown run around every row, so rows can reuse function names such as ask without meeting each
// other's definitions.
class LanguageExactness : public LanguageFixture, public ::testing::WithParamInterface<Row>
{};

TEST_P(LanguageExactness, PrintsTheExpectedLines)
{
   // The script is added to the failure message, since the row's name alone does not show what
   // ran.
   EXPECT_EQ(run(GetParam().script), GetParam().expected) << GetParam().script;
}

INSTANTIATE_TEST_SUITE_P(Rows, LanguageExactness, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<Row>& info) {
                            // Replaces GoogleTest's default numeric suffix, so a failure names its
                            // row, as in PrintsTheExpectedLines/GlobalKeepsAThird, and inserting a
                            // row does not rename the others.
                            return std::string(info.param.name);
                         });

// A script the parser must refuse, with the place and reason it must report.
struct BadScript
{
   // Not owned: the text has to stay alive until the tests have run.
   const char* text;
   S32 line;
   const char* reason;
};

// Needs no LanguageFixture, because the test hands the text straight to the parser and runs
// nothing.
class LanguageSyntaxReasons : public ::testing::TestWithParam<BadScript>
{};

TEST_P(LanguageSyntaxReasons, NameTheReasonAndTheLine)
{
   const BadScript& bad = GetParam();
   Script::ParseError err;
   // A refused script yields a null program and fills err. The check does not stop the test, so a
   // wrong line or reason is reported too.
   EXPECT_EQ(Script::parse(bad.text, U32(std::strlen(bad.text)), "bad.cs", err), nullptr);
   EXPECT_EQ(err.line, bad.line) << bad.text;
   EXPECT_EQ(err.what, bad.reason) << bad.text;
}

std::string deepBlocks(int depth)
{
   std::string text = "\n";
   for (int i = 0; i < depth; ++i)
      text += "{";
   return text + "\n";
}

// A named constant because the first row below keeps its c_str() pointer, which would dangle if
// taken from a temporary. The depth must stay above the parser's nesting limit for that row to get
// its reason.
const std::string kDeep = deepBlocks(100000);

INSTANTIATE_TEST_SUITE_P(Table, LanguageSyntaxReasons,
                         ::testing::Values(BadScript{kDeep.c_str(), 2, "nested too deeply"},
                                           BadScript{"echo(1);\nbreak;", 2, "break outside a loop or switch"},
                                           BadScript{"function f()\n{\n   echo(1);\n", 4, "missing '}'"},
                                           BadScript{"if (1)\n{\n   echo(1);\n\n", 5, "missing '}'"}));

// An else-if can be parsed as an if nested inside the previous else, which would make a long chain
// look very deep. This chain has to parse although it has thousands of links. It is only parsed,
// so the value of %x never selects a branch.
TEST(LanguageElseIf, ALongChainIsNotANestingError)
{
   std::string text = "%x = 5000; if (%x == 0) %r = 0;";
   // The opening if tests 0 and the loop adds 1 to 5999, which makes 6000 conditions before the
   // final else.
   for (int i = 1; i < 6000; ++i)
      text += "\nelse if (%x == " + std::to_string(i) + ") %r = " + std::to_string(i) + ";";
   text += "\nelse %r = -1;\nreturn %r;";
   Script::ParseError err;
   const auto program = Script::parse(text.c_str(), U32(text.size()), "chain.cs", err);
   // On failure the parser's own reason and line are shown, which tells a nesting error from a
   // slip in the generated text.
   ASSERT_NE(program, nullptr) << err.what << " line " << err.line;
}

} // namespace

namespace {

// Checks both sides of the switch to exponent form: 999999999999999, with fifteen digits, prints
// in full, while 1e15 prints as 1e+15. Negative values follow the same rule, and 1234567890 shows
// that whole numbers are not cut to six digits as fractions are.
TEST(ConsoleNumbers, WholeNumbersPrintAsIntegersUpToTheLimit)
{
   const struct
   {
      F64 value;
      const char* text;
   } cases[] = {{0, "0"},
                {7, "7"},
                {-7, "-7"},
                {1234567890, "1234567890"},
                {999999999999999.0, "999999999999999"},
                {-999999999999999.0, "-999999999999999"},
                {1e15, "1e+15"},
                {-2147483648.0, "-2147483648"}};
   for (const auto& c : cases) {
      // The caller supplies the storage, so the array must have the size the console declares for
      // a formatted number.
      char buf[Con::NumberBufferSize];
      Con::formatNumber(c.value, buf);
      // Compares the characters; EXPECT_EQ on these two would compare addresses. The loop goes on
      // after a mismatch, so each wrong case is reported.
      EXPECT_STREQ(buf, c.text) << c.value;
   }
}

} // namespace
