/*
 * Checks how random text templates are cut into parts, expanded and chosen, and how they are read
 * from settings. RTGEntry is tested alone through Parts. The Generator fixture stores templates
 * under keys with Add and expands expressions with Text, while GeneratorSettings fills the
 * generator from an XML block. Choices draw on the engine's random state, so tests that expect a
 * particular choice seed it with dSrand first.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "Game/Utilities/randomTextGenerator.h"
#include "engine/core/random.h"
#include "src/xmlSettings.h"
#include "tests/Game/Utilities/graphTestSupport.h"
#include "tests/src/scriptTestSupport.h"

namespace {

using KVG::RandomTextGenerator;
using KVG::RTGEntry;
typedef std::vector<std::string> Texts;

// Compared as exact text, since a failed expansion puts this message into the result instead of
// throwing.
const std::string kError = "RTG ERROR: Cannot Create Text";

Texts Parts(const char* text)
{
   const RTGEntry entry(text);
   Texts out;
   for (S32 i = 0; i < entry.GetPartCount(); ++i)
      out.push_back(entry.GetPart(i).CStr());
   return out;
}

TEST(RTGEntry, CutsTemplatesIntoLiteralsAndReferences)
{
   // A reference part keeps its opening bracket and loses the closing one, which tells it apart
   // from literal text. "[a][b]" therefore gives "[a", an empty literal and "[b". A closing
   // bracket outside a reference is plain text, and a second opening bracket inside one stays in
   // the key. An unclosed reference after text is still a part, but "[abc" alone gives no parts.
   const struct Case
   {
      const char* text;
      Texts parts;
   } cases[] = {
      {"Alda", {"Alda"}},
      {"", {""}},
      {"Old [name] Smith", {"Old ", "[name", " Smith"}},
      {"[first] [last]", {"[first", " ", "[last"}},
      {"[a][b]", {"[a", "", "[b"}},
      {"[x]y", {"[x", "y"}},
      {"[trade|title] of [place]", {"[trade|title", " of ", "[place"}},
      {"[abc", {}},
      {"tail [key", {"tail ", "[key"}},
      {"a]b[c]", {"a]b", "[c"}},
      {"[[a]]", {"[[a", "]"}},
   };
   for (const Case& c : cases)
      EXPECT_EQ(Parts(c.text), c.parts) << c.text;
}

class Generator : public ::testing::Test
{
protected:
   void Add(const char* key, const char* text) { generator.AddTemplate(key, text); }
   std::string Text(const char* expression, RandomTextGenerator::Fallback fallback = nullptr)
   {
      return generator.GetText(expression, fallback).CStr();
   }

   RandomTextGenerator generator;
};

TEST_F(Generator, IsTheInstanceWhileItLives)
{
   EXPECT_EQ(RandomTextGenerator::GetInstance(), &generator);
}

TEST_F(Generator, ExpandsReferencesAndReportsWhatIsMissing)
{
   Add("plain", "Alda");
   Add("name", "Bram");
   Add("smith", "Old [name] Smith");
   Add("stranger", "Old [nobody] Smith");
   Add("family", "[smith], son of [name]");
   Add("open", "[abc");
   // References nest: "family" expands [smith], whose own [name] becomes Bram. A missing key
   // replaces just its reference, so the text around it in "stranger" stays. "open" gives an empty
   // text and no error, because its key exists but its template has no parts.
   const struct Case
   {
      const char* expression;
      std::string text;
   } cases[] = {
      {"plain", "Alda"},
      {"smith", "Old Bram Smith"},
      {"family", "Old Bram Smith, son of Bram"},
      {"stranger", "Old " + kError + " Smith"},
      {"nobody", kError},
      {"Plain", kError}, // keys are case-sensitive
      {"", ""},
      {"open", ""},
   };
   for (const Case& c : cases)
      EXPECT_EQ(Text(c.expression), c.text) << c.expression;
}

TEST_F(Generator, AKeyWithoutTemplatesAsksTheFallback)
{
   Add("title", "[rank] Hale");
   // The fallback gets the bare key, without the bracket, and its answer takes the place of the
   // error text. This holds for a reference inside a template and for the expression itself.
   const RandomTextGenerator::Fallback fallback = [](const KVG::String& key) {
      return KVG::String("<") + key + ">";
   };
   EXPECT_EQ(Text("title", fallback), "<rank> Hale");
   EXPECT_EQ(Text("rank", fallback), "<rank>");
}

TEST_F(Generator, SelfReferenceEndsAtTheDepthLimit)
{
   Add("echo", "x[echo]");
   // The expansion at depth 0 and those down to kMaxDepth write one x apiece, which makes
   // kMaxDepth + 1. The reference below them is refused and leaves the error text.
   EXPECT_EQ(Text("echo"), std::string(RandomTextGenerator::kMaxDepth + 1, 'x') + kError);
   Add("ping", "p[pong]");
   Add("pong", "q[ping]");
   // The depth limit also has to end a cycle that runs through two keys.
   const std::string both = Text("ping");
   EXPECT_EQ(both.substr(0, 4), "pqpq");
   EXPECT_NE(both.find(kError), std::string::npos);
   // A template that doubles itself stops at the reference budget, not after 2^16 expansions.
   Add("twice", "[twice][twice]");
   const std::string doubled = Text("twice");
   EXPECT_NE(doubled.find(kError), std::string::npos);
   // "twice" has no literal text, so its output is made of error texts alone. The bound allows one
   // for each permitted reference and one more.
   EXPECT_LE(doubled.size(), std::size_t(RandomTextGenerator::kMaxReferences + 1) * kError.size());
}

TEST_F(Generator, ChoicesUseTheFifteenBitGenerator)
{
   Add("k0", "zero");
   Add("k1", "one");
   Add("k2", "two");
   Add("many", "first");
   Add("many", "second");
   Add("many", "third");
   Add("many", "fourth");
   const char* const alternatives[] = {"zero", "one", "two"};
   const char* const templates[] = {"first", "second", "third", "fourth"};
   // The same seed is set again before each call, so the generator's draw equals the one taken
   // here. Alternatives use the remainder and templates use the scaled value: a draw of 16384
   // gives 16384 % 3 = 1, "one", but 16384 / 32768 * 4 = 2, "third".
   for (U32 seed = 1; seed < 40; ++seed) {
      dSrand(seed);
      const S32 draw = dRand();
      dSrand(seed);
      EXPECT_EQ(Text("k0|k1|k2"), alternatives[draw % 3]) << seed;
      dSrand(seed);
      EXPECT_EQ(Text("many"), templates[S32(draw / 32768.0 * 4)]) << seed;
   }
   // One template and no "|": no draw at all.
   dSrand(5);
   Text("k1");
   // The state still equals the seed, so nothing was drawn. A needless draw would shift the later
   // choices of a seeded run.
   EXPECT_EQ(dRandGetState(), 5u);
}

TEST_F(Generator, ChoicesAreEvenAndRepeatFromASeed)
{
   Add("settler", "Alda");
   Add("settler", "Bram");
   Add("settler", "Cora");
   Add("a", "A");
   Add("b", "B");
   Add("either", "[a|b]");
   dSrand(1234);
   std::map<std::string, int> settlers, sides;
   Texts first;
   for (int i = 0; i < 3000; ++i) {
      first.push_back(Text("settler"));
      ++settlers[first.back()];
      ++sides[Text("either")];
   }
   // Of 3000 turns, an even choice gives about 1000 per settler and 1500 per side. The limits
   // leave a margin of 150, and the fixed seed makes the counts repeatable.
   for (const char* name : {"Alda", "Bram", "Cora"}) {
      EXPECT_GT(settlers[name], 850) << name;
      EXPECT_LT(settlers[name], 1150) << name;
   }
   EXPECT_GT(sides["A"], 1350);
   EXPECT_GT(sides["B"], 1350);

   dSrand(1234);
   for (int i = 0; i < 3000; ++i) {
      ASSERT_EQ(Text("settler"), first[std::size_t(i)]) << i;
      // The result is not needed, but the call must stay: it uses up the same draw as in the first
      // pass, and without it the next settler would differ.
      Text("either");
   }
}

class GeneratorSettings : public ::testing::Test
{
protected:
   // release() gives the node away, so the temporary smart pointer does not delete it at the end
   // of the statement.
   void Block(const char* xml) { settings.AddTopElement(hwtest::ParseXML(xml, &handler).release()); }

   hwtest::RecordingHandler handler;
   // Declared after the handler because it is built with the handler's address.
   KVG::XMLSettings settings{&handler, nullptr};
   RandomTextGenerator generator;
};

TEST_F(GeneratorSettings, ReadsEveryChildOfTheBlock)
{
   // The greeting attribute counts as a child like the elements do, so the block yields three
   // keys: greeting, name and Name. The repeated name element adds a second template under one
   // key.
   Block("<rtg greeting=\"Hello, [name]\"><name>Alda</name><name>Bram</name>"
         "<Name>Cora</Name></rtg>");
   // These leftovers show that Clear drops the templates too: "name" would otherwise count three
   // after loading.
   generator.AddTemplate("name", "left over");
   generator.AddTemplate("old", "gone");
   generator.Clear();
   EXPECT_EQ(generator.GetKeyCount(), 0);

   generator.LoadFromSettings();
   EXPECT_EQ(generator.GetKeyCount(), 3);
   EXPECT_EQ(generator.GetTemplateCount("name"), 2);
   EXPECT_EQ(generator.GetTemplateCount("Name"), 1);
   EXPECT_EQ(generator.GetTemplateCount("greeting"), 1);
   EXPECT_EQ(generator.GetTemplateCount("old"), 0);
   EXPECT_EQ(generator.GetText("Name"), "Cora");
   const std::string greeting = generator.GetText("greeting").CStr();
   EXPECT_TRUE(greeting == "Hello, Alda" || greeting == "Hello, Bram") << greeting;
   EXPECT_EQ(handler.alerts, Texts{});

   generator.LoadFromSettings();
   EXPECT_EQ(generator.GetTemplateCount("name"), 4) << "loading again appends";
}

TEST_F(GeneratorSettings, AMissingBlockIsAlertedAndLoadsNothing)
{
   Block("<application/>");
   generator.LoadFromSettings();
   EXPECT_EQ(generator.GetKeyCount(), 0);
   EXPECT_EQ(handler.alerts, Texts{"Error: /rtg not found!"});
}

} // namespace
