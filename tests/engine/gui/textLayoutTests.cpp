// Text lines formed for wrapped text, measured with the fixed-metric font (every glyph 4 wide).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/gui/guiControl.h"
#include "tests/engine/console/registryFixture.h"

namespace {

// Forms the lines and copies each one out as a string. A formed line holds only a start and a
// length within the text, so it has to be cut from the same text that was passed in.
std::vector<std::string> linesOf(const char* text, U32 wrap)
{
   auto font = GFont::createFixedMetric(4, 10, 8);
   Vector<GuiTextLine> lines;
   GuiControl::formTextLines(font.get(), text, wrap, lines);
   std::vector<std::string> out;
   for (const GuiTextLine& l : lines)
      out.push_back(std::string(text + l.start, l.length));
   return out;
}

TEST(TextLayoutTest, LinesBreakAtWordsHyphensAndNewlines)
{
   struct Case
   {
      const char* name;
      const char* text;
      U32 wrap; // pixels: 4 per character
      std::vector<std::string> lines;
   };
   // With 4 pixels per character, a wrap of 28 holds 7 characters: "one two" is exactly 28 wide
   // and stays whole, and "three" moves down without the blank before it. At 12, "a--" just fits
   // and "b" moves. At 16, "abcdefgh" is 32 wide, so it stands alone and keeps its blank, as "ab "
   // does at width 0. Empty text gives no line at all, while two newlines in a row give an empty
   // one between them.
   const Case cases[] = {
      {"fits on one line", "one two", 40, {"one two"}},
      {"breaks before the word that does not fit", "one two three", 28, {"one two", "three"}},
      {"blanks before a moved word are dropped", "ab    cd", 16, {"ab", "cd"}},
      {"breaks after hyphens", "well-known fact", 24, {"well-", "known", "fact"}},
      {"hyphens after a word stay with it", "a--b", 12, {"a--", "b"}},
      {"a word wider than the line stands alone with its blanks", "abcdefgh ij", 16, {"abcdefgh ", "ij"}},
      {"a newline ends the line", "ab\ncd", 400, {"ab", "cd"}},
      {"two newlines leave an empty line", "ab\n\ncd", 400, {"ab", "", "cd"}},
      {"a newline after blanks ends the line after it", "ab \ncd", 400, {"ab ", "cd"}},
      {"zero width puts each word on its own line", "ab cd", 0, {"ab ", "cd"}},
      {"empty text has no lines", "", 40, {}},
   };
   for (const Case& c : cases)
      EXPECT_EQ(linesOf(c.text, c.wrap), c.lines) << c.name;
}

class TextMeasureTest : public registryTest::RegistryTest
{};

TEST_F(TextMeasureTest, WrappedHeightCountsLinesOnlyWithTextWrap)
{
   GuiControlProfile* profile = hwNew GuiControlProfile;
   ASSERT_TRUE(profile->registerObject("FixedProfile"));
   profile->mFontType = "missing face that falls back";
   GuiControl* control = hwNew GuiControl;
   ASSERT_TRUE(control->registerObject());
   control->setControlProfile(profile);
   GFont* font = profile->getFont();
   ASSERT_NE(font, nullptr) << "the bundled fallback face";
   const U32 h = font->getHeight();
   // The width of 10 is far too small for the text, but it has no effect while the profile's text
   // wrap is off.
   EXPECT_EQ(control->getWrappedTextHeight(10, "many words in a row", 1.0f), h) << "no wrap: one line";
   profile->mTextWrap = true;
   // Measuring the first two words gives a width at which they just fit, whatever face was loaded,
   // so "in a row" has to go to a second line.
   const U32 width = font->getStrWidth("many words");
   EXPECT_EQ(control->getWrappedTextHeight(S32(width), "many words in a row", 1.0f), 2 * h);
   // Twice the width at twice the scale gives the same wrap width as before, so the result is
   // again two lines and not one.
   EXPECT_EQ(control->getWrappedTextHeight(S32(width * 2), "many words in a row", 2.0f), 2 * h)
      << "the wrap width is divided by the scale";
   EXPECT_GT(control->getStringWidth("abc"), 0u);
   // The control goes before the profile it still uses.
   control->deleteObject();
   profile->deleteObject();
}

TEST_F(TextMeasureTest, AProfileWithoutAFontMeasuresNothingAndDrawsNothing)
{
   // The font directory is shared by all profiles, so it is set back with null once the checks are
   // done; otherwise later tests would look for their faces in a folder that does not exist.
   GFont::setFontDirectory("/nonexistent");
   GuiControlProfile* profile = hwNew GuiControlProfile;
   ASSERT_TRUE(profile->registerObject("NoFontProfile"));
   profile->mFontSize = 0; // no font can be made at size 0
   GuiControl* control = hwNew GuiControl;
   ASSERT_TRUE(control->registerObject());
   control->setControlProfile(profile);
   EXPECT_EQ(profile->getFont(), nullptr);
   EXPECT_TRUE(printed("Failed to load/create profile font (Arial/0)")) << allText();
   // Without a font both measures are 0, unlike the case with a font and no wrap, where the height
   // is that of one line.
   EXPECT_EQ(control->getStringWidth("abc"), 0u);
   EXPECT_EQ(control->getWrappedTextHeight(100, "abc", 1.0f), 0u);
   // There is no result to compare: the step passes if drawing returns normally although the
   // profile has no font.
   control->renderFittedText(0, 0, 100, 20, "abc");
   GFont::setFontDirectory(nullptr);
   control->deleteObject();
   profile->deleteObject();
}

} // namespace
