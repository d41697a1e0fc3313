// Field and method sites keep the object and the field entry they found. These cases change
// what a site found between two runs of it: a field removed, objects deleted and made again
// (possibly at the same address), an object deleted while its assignment or call is under way.

#include <gtest/gtest.h>

#include <string>

#include "engine/console/console.h"
#include "engine/sim/simBase.h"
#include "engine/sim/simDatablock.h"
#include "languageTestSupport.h"

using languageTest::capturedText;
using languageTest::LanguageFixture;

namespace {

struct SiteRow
{
   const char* name;
   const char* script;
   // The printed lines joined by line breaks, with none after the last.
   const char* printed;
};

// GoogleTest finds this overload by the argument's type and uses it to show the parameter; without
// it the struct would appear as raw bytes.
void PrintTo(const SiteRow& row, std::ostream* os)
{
   *os << row.name;
}

// The fixture already brings in the GoogleTest base class, so only the parameter interface is
// added; TestWithParam would bring in that base a second time.
class LanguageSiteCache : public LanguageFixture, public ::testing::WithParamInterface<SiteRow>
{};

// Each row runs one piece of script source several times while its target changes. In the row with
// 50 objects each pass adds i and then 2 * i, so the sum is 3 * 1275 = 3825; a value left over
// from a deleted object would change it. Assigning empty text removes a field, and the next pass
// must create it anew. When the value's own evaluation deletes the target, the assignment is
// dropped and the script goes on.
const SiteRow kRows[] = {
   {"FieldRemovedAndSetAgain",
    "%o = new ScriptObject();"
    "for (%i = 0; %i < 3; %i++) {"
    "   %o.x = %i; %o.x += 10; echo(%o.x); %o.x = \"\"; echo(\"[\" @ %o.x @ \"]\");"
    "   %o.y[%i] = 7;" // likely to reuse the removed field's memory
    "}"
    "echo(%o.y0 SPC %o.y1 SPC %o.y2);",
    "10\n[]\n11\n[]\n12\n[]\n7 7 7"},
   {"ObjectsMadeAndDeletedThroughOneSite",
    "%sum = 0;"
    "for (%i = 1; %i <= 50; %i++) {"
    "   %o = new ScriptObject() { x = %i; };"
    "   %sum += %o.x; %o.x = %o.x * 2; %sum += %o.x; %o.delete();"
    "}"
    "echo(%sum);",
    "3825"},
   {"TwoObjectsThroughOneMethodSite",
    "function Pt::get(%this) { return %this.v; }"
    "%a = new ScriptObject() { class = \"Pt\"; v = 1; }; %b = new ScriptObject() { class = \"Pt\"; v = 2; };"
    "for (%i = 0; %i < 4; %i++) { %o = %i % 2 ? %b : %a; echo(%o.get()); }",
    "1\n2\n1\n2"},
   {"ValueDeletesTheTarget",
    "function gone(%o) { %o.delete(); return 5; }"
    "%o = new ScriptObject() { x = 1; }; %o.x = gone(%o); echo(isObject(%o));"
    "%p = new ScriptObject() { x = 1; }; %q = new ScriptObject(); %p.x = gone(%q) + 1; echo(%p.x);",
    "0\n6"},
   {"TextThenNumberInOneField",
    "%o = new ScriptObject();"
    "for (%i = 0; %i < 4; %i++) { %o.x = %i % 2 ? \"t\" @ %i : %i; echo(%o.x); }",
    "0\nt1\n2\nt3"},
   {"ClassFieldWrittenThroughTheSiteRelinksMethods",
    "function A::who(%this) { return \"A\"; } function B::who(%this) { return \"B\"; }"
    "%o = new ScriptObject() { class = \"A\"; };"
    "for (%i = 0; %i < 3; %i++) { %o.class = %i % 2 ? \"B\" : \"A\"; echo(%o.who()); }",
    "A\nB\nA"},
};

TEST_P(LanguageSiteCache, SeesTheChange)
{
   EXPECT_EQ(run(GetParam().script), GetParam().printed);
}

// The row name becomes part of the test name, so it must be unique here and hold only letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Rows, LanguageSiteCache, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<SiteRow>& info) { return info.param.name; });

class LanguageSiteErrors : public LanguageFixture
{};

TEST_F(LanguageSiteErrors, AnArgumentDeletingTheObjectStopsTheCall)
{
   // The first call shows that the method works. In the second, the argument deletes %t before the
   // method is entered, so the call reports a missing object and its result is empty.
   const std::string printed = run("function gone(%o) { %o.delete(); return 5; }"
                                   "function Thing::m(%this, %a) { return \"ran\"; }"
                                   "%t = new ScriptObject() { class = \"Thing\"; };"
                                   "echo(%t.m(1)); echo(\"[\" @ %t.m(gone(%t)) @ \"]\");");
   EXPECT_NE(printed.find("ran\n"), std::string::npos) << printed;
   EXPECT_NE(printed.find("Unable to find object"), std::string::npos) << printed;
   EXPECT_NE(printed.find("[]"), std::string::npos) << printed;
}

TEST_F(LanguageSiteErrors, ADatablockLogsEveryNumberWrittenAtOneSite)
{
   // LangTestData is defined beside the table tests, so that source has to be linked into the same
   // test program.
   run("datablock LangTestData(SiteData) { capacity = 1; };"
       "for (%i = 2; %i <= 4; %i++) SiteData.capacity = %i;");
   // The cast gives null both when no such object exists and when it is not a datablock.
   SimDataBlock* data = dynamic_cast<SimDataBlock*>(Sim::findObject("SiteData"));
   ASSERT_NE(data, nullptr) << capturedText();
   const Vector<SimDataBlock::Assignment>& log = data->getAssignmentLog();
   // The declaration's 1 is the first entry, and the loop adds 2, 3 and 4. A write that reached
   // the field without being logged would leave fewer than four.
   ASSERT_EQ(log.size(), 4u);
   EXPECT_EQ(log[1].value, "2");
   EXPECT_EQ(log[3].value, "4");
}

} // namespace
