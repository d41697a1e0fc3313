// Object strings: the formatter that never hands script or settings text to printf, and the
// table read from the sample content's settings, with the sample booster list beside it.

#include <gtest/gtest.h>

#include <string>

#include "Game/World/ObjectSystem/os_objectman.h"
#include "Game/World/ObjectSystem/os_objectstrings.h"
#include "src/gameApp.h"
#include "src/kvString.h"
#include "tests/Game/World/ObjectSystem/testComponents.h"

using namespace testComponents;

TEST(ObjectStringFormat, ReplacesOnlyTheFirstPlaceholderAndCopiesTheRest)
{
   // A doubled percent is consumed as a pair before a placeholder is looked for. In "%%s is %s"
   // the pair yields one percent, the s after it is plain text, and the argument lands at the
   // later %s. Specifiers other than %s, such as %d and %n, and a lone percent at the end come out
   // as they went in.
   const struct
   {
      const char* format;
      const char* argument;
      std::string expected;
   } cases[] = {
      {"%s and %s", "Ada", "Ada and %s"},
      {"%d %n %s", "Ada", "%d %n Ada"},
      {"100%%", "x", "100%"},
      {"%%s is %s", "kept", "%s is kept"},
      {"ends with %", "x", "ends with %"},
      {"no placeholder", "x", "no placeholder"},
      {"%s", "", ""},
      {"", "x", ""},
   };
   for (const auto& c : cases)
      EXPECT_EQ(KVG::FormatObjectString(c.format, c.argument), c.expected) << c.format;
}

TEST(ObjectStringFormat, MissingArgumentsAndLongResults)
{
   // With a null argument list and a count of 0, both placeholders become empty text, which leaves
   // two spaces where each stood.
   EXPECT_EQ(KVG::FormatScriptText("a %s b %s c", nullptr, 0, 2, 100), "a  b  c");
   const char* arguments[] = {"1", "2"};
   // The third placeholder has no third argument, so it too becomes empty and the text ends with
   // the dash.
   EXPECT_EQ(KVG::FormatScriptText("%s-%s-%s", arguments, 2, 3, 100), "1-2-");
   EXPECT_EQ(KVG::FormatObjectString(nullptr, "x"), "");

   // The result is cut at 255 characters: 6 for "Text: " and 249 of the 400 letters, so the
   // exclamation mark is lost.
   const std::string longArgument(400, 'w');
   const std::string result = KVG::FormatObjectString("Text: %s!", longArgument.c_str());
   EXPECT_EQ(result.size(), 255u);
   EXPECT_EQ(result.substr(0, 6), "Text: ");
   // The limit counts output, not input: 300 percents collapse to 150, which fits in 255.
   EXPECT_EQ(KVG::FormatScriptText(std::string(300, '%').c_str(), nullptr, 0, 1, 255), std::string(150, '%'));
}

namespace {

class ObjectStringsTest : public ObjectManTest
{};

} // namespace

TEST_F(ObjectStringsTest, TheSampleContentHoldsObjectStringsAndBoosters)
{
   KVG::String text;
   EXPECT_FALSE(manager->LookupObjectString("employed", text)); // no table yet

   KVG::GameApp app("assets/xml", "", (std::string(HW_SOURCE_DIR) + "/content").c_str());
   // The bound is inclusive, so LoadNextXML runs once more than the load count, which is read only
   // once.
   for (int i = 0, n = app.GetLoadCount(); i <= n; ++i)
      app.LoadNextXML();
   Con::evaluate("kvgLoadObjectStrings(); kvgLoadBoosters();");
   ASSERT_TRUE(manager->LookupObjectString("EMPLOYED", text));
   EXPECT_STREQ(text.CStr(), "%s is at work");
   // A failed lookup must leave the caller's text as it was, so a known value is put there first.
   text = "unchanged";
   EXPECT_FALSE(manager->LookupObjectString("nosuchkey", text));
   EXPECT_STREQ(text.CStr(), "unchanged");
   EXPECT_EQ(
      std::string(Con::evaluate("return kvgFormatObjectString(kvgGetObjectString(\"full\"), \"mill\");")),
      "No room left at the mill");
   EXPECT_EQ(std::string(Con::evaluate("return kvgGetObjectString(\"nosuchkey\");")), "");
   // This has to be an ASSERT, because the next lines index into the entries.
   ASSERT_EQ(manager->GetBoosters().GetEntries().size(), 2u);
   EXPECT_STREQ(manager->GetBoosters().GetEntries()[0].boosterName, "WindmillData");
   EXPECT_FLOAT_EQ(manager->GetBoosters().GetEntries()[1].boostValue, 0.25f);
}
