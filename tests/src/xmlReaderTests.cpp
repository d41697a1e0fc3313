/*
 * Feeds byte strings and streams to XMLDocument and checks the resulting tree of XMLNode objects
 * together with the exact messages sent to the error handler. Parse is the common route: it wraps
 * the bytes in a memory stream, loads them under the name "t.xml" and returns the document with
 * its handler. Malformed text raises alerts but still leaves a tree, while stream and encoding
 * problems go to error. Attributes and child elements share one ordered child list, and line
 * numbers start at 0. Later tests cover long runs of text, streams that report odd sizes, and
 * changes to the tree after loading.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "src/xmlDocument.h"
#include "src/xmlNode.h"
#include "tests/src/srcTestSupport.h"

namespace {

using hwtest::Bytes;
using hwtest::RecordingHandler;
using KVG::XMLDocument;
using KVG::XMLNode;
typedef std::vector<std::string> Texts;

struct Parsed
{
   // Declared before the document so that it outlives it. Lookups made after loading also report
   // here.
   RecordingHandler handler;
   XMLDocument document;
   XMLNode* top() const { return document.GetTopNode(); }
};

std::unique_ptr<Parsed> Parse(const std::string& bytes)
{
   // Held on the heap so that the handler keeps its address when the result is returned.
   auto parsed = std::make_unique<Parsed>();
   KVG::StuffFilePtr stream = KVG::OpenMemory(bytes.data(), S32(bytes.size()));
   // Load reports success even for malformed text; the tests look at the recorded messages
   // instead. The stream is closed on return, so nothing read from the tree later may depend on
   // it.
   EXPECT_TRUE(parsed->document.Load("t.xml", stream.get(), &parsed->handler));
   return parsed;
}

std::string Value(const XMLNode* node)
{
   return node ? node->GetValueString().CStr() : "<null>";
}

// Lists attributes as well as elements, in the order in which they were read.
std::vector<std::string> ChildNames(const XMLNode* node)
{
   std::vector<std::string> out;
   KVG::XMLNodeIterator it(node);
   while (it.HasNext())
      out.emplace_back(it.Next()->GetName().CStr());
   return out;
}

TEST(XMLReader, WellFormedFile)
{
   const auto p = Parse("<?xml version=\"1.0\"?>\n"
                        "<application mode=\"fast\">\n"
                        "\t<exceptionhandler>\n"
                        "\t\t<final reporterrors=\"0\"><logonclose>1</logonclose></final>\n"
                        "\t</exceptionhandler>\n"
                        "</application>\n");
   EXPECT_EQ(p->handler.alerts, Texts{});
   EXPECT_EQ(p->document.GetDeclaration()->GetName(), "xml");
   EXPECT_EQ(Value(p->document.GetDeclaration()->FindChild("version")), "1.0");
   XMLNode* const top = p->top();
   EXPECT_EQ(top->GetName(), "application");
   EXPECT_EQ(top->GetLine(), 1);
   EXPECT_EQ(ChildNames(top), (std::vector<std::string>{"mode", "exceptionhandler"}));
   const XMLNode* const final = top->FindNode("exceptionhandler/final");
   ASSERT_NE(final, nullptr);
   EXPECT_EQ(final->GetLine(), 3);
   EXPECT_EQ(final->GetParent()->GetName(), "exceptionhandler");
   EXPECT_TRUE(final->FindNode("logonclose")->GetBool());
   EXPECT_FALSE(final->FindNode("reporterrors")->GetBool());
   // The lookup path leaves out the node it starts from, but the full path includes it.
   EXPECT_EQ(top->FindNode("exceptionhandler/final/reporterrors")->GetFullPath(),
             "application/exceptionhandler/final/reporterrors");
}

TEST(XMLReader, MalformedInputAlerts)
{
   struct Case
   {
      const char* what;
      std::string text;
      Texts alerts;
   };
   const Case cases[] = {
      {"mismatched end tag", "<a>\n<b>x</c>\n<d>y</d>\n</a>", {"t.xml\nend tag </c> does not match <b>"}},
      {"missing end tags", "<a>\n<b>", {"t.xml\nmissing end tag for <b>", "t.xml\nmissing end tag for <a>"}},
      {"no opening bracket", "a/>", {"t.xml\nxml file start expecting <, line 0"}},
      {"unquoted value",
       "<a b=c/>",
       {"t.xml\nquoted string expecting \", line 0", "t.xml\nunchecked quoted string",
        "t.xml\nquoted string expecting \", line 0"}},
      {"attribute without value",
       "<a>\n<b></b>\n<c d/>\n</a>",
       {"t.xml\nproperty expecting =, line 2", "t.xml\nquoted string expecting \", line 2",
        "t.xml\nunchecked quoted string", "t.xml\nquoted string expecting \", line 3",
        "t.xml\nmissing end tag for <a>"}},
      {"line ends CR LF and CR",
       "<a>\r\n\r<b c/></a>",
       {"t.xml\nproperty expecting =, line 2", "t.xml\nquoted string expecting \", line 2",
        "t.xml\nunchecked quoted string", "t.xml\nquoted string expecting \", line 2",
        "t.xml\nmissing end tag for <a>"}},
      {"dash inside a comment",
       "<!-- a-b -->\n<a/>",
       {"t.xml\nxml comment end expecting -, line 0", "t.xml\nxml comment end expecting >, line 0",
        "t.xml\nxml element begin expecting <, line 0", "t.xml\nproperty expecting =, line 0",
        "t.xml\nquoted string expecting \", line 0", "t.xml\nunchecked quoted string",
        "t.xml\nquoted string expecting \", line 1"}},
      {"empty element cut short", "<a/", {"t.xml\nstart tag expecting >, line 0"}},
      {"empty file", "", {"t.xml\nxml file start expecting <, line 0"}},
      {"end tag cut short", "<a></a", {"t.xml\ntag ending expecting >, line 0"}},
      {"unfinished declaration",
       "<?xml version=\"1\"",
       {"t.xml\nxml settings end expecting ?, line 0", "t.xml\nxml file begin expecting >, line 0",
        "t.xml\nxml file begin expecting <, line 0"}},
   };
   for (const Case& c : cases) {
      const auto p = Parse(c.text);
      EXPECT_EQ(p->handler.alerts, c.alerts) << c.what;
      EXPECT_EQ(p->handler.errors, Texts{}) << c.what;
      // Even an empty file yields a top node, so callers can tell bad text from a stream that
      // could not be read.
      EXPECT_NE(p->top(), nullptr) << c.what;
   }
}

// The wrong end tag </c> still closes <b>, so "d" becomes its sibling and not its child.
TEST(XMLReader, MismatchStillCompletesTheElement)
{
   const auto p = Parse("<a>\n<b>x</c>\n<d>y</d>\n</a>");
   EXPECT_EQ(ChildNames(p->top()), (std::vector<std::string>{"b", "d"}));
   EXPECT_EQ(Value(p->top()->FindNode("b")), "x");
   EXPECT_EQ(Value(p->top()->FindNode("d")), "y");
}

TEST(XMLReader, Encodings)
{
   // Low byte first: 0x2D, 0x4E is the unit 4E2D.
   const std::string wide = Bytes({'<', 0, 'a', 0, '>', 0, 0x2D, 0x4E, '<', 0, '/', 0, 'a', 0, '>', 0});
   struct Case
   {
      const char* what;
      std::string bytes;
      std::u16string value;
   };
   const Case cases[] = {
      {"UTF-16 with mark", Bytes({0xFF, 0xFE}) + wide, u"\x4E2D"},
      {"UTF-16 without mark", wide, u"\x4E2D"},
      {"UTF-8 mark skipped, bytes kept", Bytes({0xEF, 0xBB, 0xBF}) + "<a>\xC3\xA9</a>", u"\x00C3\x00A9"},
      {"8-bit", "<a>\xE9</a>", u"\x00E9"},
   };
   for (const Case& c : cases) {
      const auto p = Parse(c.bytes);
      EXPECT_EQ(p->handler.alerts, Texts{}) << c.what;
      EXPECT_EQ(p->handler.errors, Texts{}) << c.what;
      ASSERT_EQ(p->top()->GetName(), "a") << c.what;
      const KVG::kvwstring& value = p->top()->GetValue();
      EXPECT_EQ(std::u16string(value.CStr(), std::size_t(value.GetLength())), c.value) << c.what;
   }

   // EF starts a UTF-8 mark, but "x" and "y" do not complete it, so the encoding is unknown. Load
   // still returns true here, as Parse expects.
   const auto broken = Parse(Bytes({0xEF, 'x', 'y'}));
   EXPECT_EQ(broken->handler.errors,
             Texts{"Unknown XML encoding type encountered while decoding t.xml.  Aborting process."});
}

// A null stream is the case in which Load returns false: one error names the file and no top node
// is made.
TEST(XMLReader, StreamProblemsGoToError)
{
   RecordingHandler handler;
   XMLDocument document;
   EXPECT_FALSE(document.Load("gone.xml", nullptr, &handler));
   EXPECT_EQ(handler.errors, Texts{"Unable to read StuffFile: gone.xml"});
   EXPECT_EQ(document.GetTopNode(), nullptr);
}

TEST(XMLReader, ValuesAndConversions)
{
   const auto p = Parse("<a n=\"x\">\n"
                        "<five> 5 </five><amp>a&amp;b</amp><f>2.5</f>\n"
                        "<t1>1</t1><t2>-3</t2><t3>true</t3><f1>TRUE</f1><f2>yes</f2><f3>0</f3>\n"
                        "<a>child</a>\n"
                        "</a>");
   const XMLNode* const top = p->top();
   // The blank before the text is dropped and the one after it is kept. Entities such as &amp;
   // stay as written.
   EXPECT_EQ(Value(top->FindNode("five")), "5 ");
   EXPECT_EQ(top->FindNode("five")->GetInt(), 5);
   EXPECT_EQ(Value(top->FindNode("amp")), "a&amp;b");
   EXPECT_EQ(top->FindNode("f")->GetFloat(), 2.5f);
   // Among these values, non-zero numbers and the exact lower-case word "true" count as true;
   // "TRUE" and "yes" do not.
   for (const char* yes : {"t1", "t2", "t3"})
      EXPECT_TRUE(top->FindNode(yes)->GetBool()) << yes;
   for (const char* no : {"f1", "f2", "f3"})
      EXPECT_FALSE(top->FindNode(no)->GetBool()) << no;
   // Line ends and blanks after end tags belong to the parent's text.
   EXPECT_EQ(Value(top).substr(0, 1), "\n");
   EXPECT_EQ(p->handler.alerts, Texts{});

   // Single quotes delimit nothing: the value runs to the next double quote, here none.
   const auto single = Parse("<q s='1'>x</q>");
   // The single quote is consumed where a double quote was due, so the value starts at 1 and takes
   // in the rest of the file.
   EXPECT_EQ(Value(single->top()->FindNode("s")), "1'>x</q>");
   EXPECT_EQ(single->handler.alerts.size(), 3u);
}

// An attribute is placed before the elements, so a lookup by name reaches it first; the element of
// the same name has to be fetched by its index.
TEST(XMLReader, AttributeBeforeChildOfTheSameName)
{
   const auto p = Parse("<r a=\"attribute\"><a>element</a></r>");
   EXPECT_EQ(ChildNames(p->top()), (std::vector<std::string>{"a", "a"}));
   EXPECT_EQ(Value(p->top()->GetNode("a")), "attribute");
   EXPECT_EQ(Value(p->top()->GetChild(1)), "element");
   EXPECT_EQ(p->top()->GetChild(2), nullptr);
   EXPECT_EQ(KVG::XMLChildCount(p->top()), 2);
   EXPECT_EQ(KVG::XMLChildCount(nullptr), 0);
   EXPECT_EQ(KVG::XMLChildAt(nullptr, 0), nullptr);
}

// FindNode returns null without a word, whereas GetNode and RequireChild also alert with the full
// path from the top. The handler is therefore checked as empty before those two are called.
TEST(XMLReader, PathLookups)
{
   const auto p = Parse("<r><x><y>1</y></x><empty/></r>");
   const XMLNode* const top = p->top();
   EXPECT_EQ(top->FindNode("x//y"), top->FindNode("x/y"));
   EXPECT_EQ(top->FindNode("/x/y/"), top->FindNode("x/y"));
   EXPECT_EQ(top->FindNode(""), top);
   EXPECT_EQ(top->FindNode("///"), top);
   const XMLNode* const empty = top->FindNode("empty");
   ASSERT_NE(empty, nullptr);
   EXPECT_EQ(empty->FindNode(""), nullptr); // no children: null for every path
   EXPECT_EQ(top->FindNode("X"), nullptr);  // names are case-sensitive
   EXPECT_EQ(p->handler.alerts, Texts{});

   EXPECT_EQ(top->GetNode("x/zz"), nullptr);
   EXPECT_EQ(top->RequireChild("nope"), nullptr);
   EXPECT_EQ(p->handler.alerts, (Texts{"Error: r/x/zz not found!", "Error: r/nope not found!"}));
}

// Reading stops at the limit with a single alert, not with a further "missing end tag" for each
// open element. The depth is measured by following first children down.
TEST(XMLReader, DeepNestingStopsWithOneAlert)
{
   std::string text;
   for (int i = 0; i < 2000; ++i)
      text += "<n>";
   const auto p = Parse(text);
   ASSERT_EQ(p->handler.alerts.size(), 1u);
   EXPECT_EQ(p->handler.alerts[0], "t.xml\nelements nested deeper than 256 levels are not read");
   int depth = 0;
   for (const XMLNode* node = p->top(); node; node = node->GetChild(0))
      ++depth;
   EXPECT_EQ(depth, XMLDocument::kMaxDepth);
}

} // namespace

namespace {

// Text and quoted values taken in one piece count their line ends as the character-by-
// character reading did: the alerts after them name the same lines.
TEST(XMLReader, LinesCountedAcrossTextAndQuotedValues)
{
   const auto p = Parse("<a v=\"one\r\ntwo\rthree\nfour\">text\r\n\r\nmore\r<b c/></a>");
   EXPECT_EQ(p->handler.alerts,
             (Texts{"t.xml\nproperty expecting =, line 6", "t.xml\nquoted string expecting \", line 6",
                    "t.xml\nunchecked quoted string", "t.xml\nquoted string expecting \", line 6",
                    "t.xml\nmissing end tag for <a>"}));
   ASSERT_NE(p->top(), nullptr);
   // Line ends are counted but not converted; the value keeps them as they were.
   EXPECT_EQ(Value(p->top()->FindNode("v")), "one\r\ntwo\rthree\nfour");
}

TEST(XMLReader, TextRunningToTheEndIsKept)
{
   const auto p = Parse("<a>tail without end");
   EXPECT_EQ(p->handler.alerts, Texts{"t.xml\nmissing end tag for <a>"});
   EXPECT_EQ(Value(p->top()), "tail without end");
}

// A node with many children finds them by name; the lookup follows later changes.
TEST(XMLReader, ManyChildrenAreFoundByNameAfterChanges)
{
   // Gives 201 children, with the last one repeating the name c7.
   std::string text = "<top>";
   for (int i = 0; i < 200; ++i)
      text += "<c" + std::to_string(i) + ">" + std::to_string(i) + "</c" + std::to_string(i) + ">";
   text += "<c7>second</c7></top>";
   const auto p = Parse(text);
   XMLNode* top = p->top();
   ASSERT_NE(top, nullptr);
   EXPECT_EQ(Value(top->FindNode("c0")), "0");
   EXPECT_EQ(Value(top->FindNode("c199")), "199");
   EXPECT_EQ(Value(top->FindNode("c7")), "7"); // the first of a name
   EXPECT_EQ(top->FindNode("c200"), nullptr);

   XMLNode* const first7 = top->FindNode("c7");
   ASSERT_TRUE(top->RemoveChild(first7));
   // A removed child belongs to the caller, who has to delete it. The next lookup must then reach
   // the second c7 and not the deleted node.
   delete first7;
   EXPECT_EQ(Value(top->FindNode("c7")), "second");

   // The rename is made on the child, yet lookups through the parent have to follow it: the old
   // name disappears and the new one is found.
   top->FindNode("c8")->SetName("renamed");
   EXPECT_EQ(top->FindNode("c8"), nullptr);
   EXPECT_EQ(Value(top->FindNode("renamed")), "8");

   XMLNode* const added = new XMLNode();
   added->SetName("late");
   // The tree owns the node from here on, so the test does not delete it.
   top->AddChild(added);
   EXPECT_EQ(top->FindNode("late"), added);
}

} // namespace

TEST(XMLReader, NamesOfAnyLengthAndAtTheEnd)
{
   const std::string longName(100, 'n');
   const auto p = Parse("<top>\n<" + longName + "\n k=\"v\"/>\n</top>");
   EXPECT_TRUE(p->handler.alerts.empty());
   ASSERT_NE(p->top(), nullptr);
   EXPECT_EQ(ChildNames(p->top()), Texts{longName});
   const XMLNode* const attribute = p->top()->FindNode((longName + "/k").c_str());
   EXPECT_EQ(Value(attribute), "v");
   ASSERT_NE(attribute, nullptr);
   EXPECT_EQ(attribute->GetLine(), 2);

   // The file ends inside the name, and the part already read is still kept as the name.
   const auto cut = Parse("<top><ab");
   ASSERT_NE(cut->top(), nullptr);
   EXPECT_EQ(ChildNames(cut->top()), Texts{"ab"});
}

TEST(XMLReader, ValuesOutliveTheirDocument)
{
   XMLNode* top = nullptr;
   {
      const auto p = Parse("<top k=\"attr\">text<a>one</a><b>two</b></top>");
      // Ownership of the tree passes to the test; the document and its handler are destroyed at
      // the end of this block while the nodes live on.
      top = p->document.TakeTopNode();
   }
   ASSERT_NE(top, nullptr);
   EXPECT_EQ(Value(top->FindNode("k")), "attr");
   EXPECT_EQ(Value(top->FindNode("b")), "two");
   EXPECT_EQ(top->GetValue(), "text");
   // A node taken out of the tree keeps its value after the rest is gone.
   XMLNode* const a = top->FindNode("a");
   // Taken out first, because deleting "top" deletes the children it still has. From then on the
   // test has to delete "a" itself.
   ASSERT_TRUE(top->RemoveChild(a));
   delete top;
   EXPECT_EQ(Value(a), "one");
   a->SetValue("changed");
   EXPECT_EQ(Value(a), "changed");
   delete a;
}

// Long runs of text are passed over in pieces: a line end, a high unit or a 0 unit at any
// place in them must still be seen, in 8-bit and 16-bit files alike.
TEST(XMLReader, LongRunsKeepLinesAndUnitsAtEveryOffset)
{
   const auto wide = [](const std::u16string& text) {
      std::string bytes = Bytes({0xFF, 0xFE});
      for (const char16_t c : text) {
         bytes += char(c & 0xFF);
         bytes += char(c >> 8);
      }
      return bytes;
   };
   // Blanks just after a start tag are skipped, so every run starts with a letter.
   for (std::size_t at = 1; at <= 20; ++at) {
      // 0x9000 has a low byte of 0, so a scan that looked at single bytes could mistake it for a
      // zero unit.
      for (const char16_t mark : {u'\n', u'\r', char16_t(0x9000), char16_t(0)}) {
         std::u16string run(21, u'x');
         run[at] = mark;
         const std::u16string file = u"<a k=\"" + run + u"\">" + run + u"<c/></a>";
         // The run appears twice before <c/>, once in the attribute and once in the text, so one
         // line end in it moves <c/> down by two lines.
         const S32 lines = mark == u'\n' || mark == u'\r' ? 2 : 0;
         // A zero unit ends the value at its position: with at = 5 five units are kept, otherwise
         // all 21.
         const std::size_t kept = mark == 0 ? at : run.size();
         std::string narrow;
         for (const char16_t c : file)
            narrow += char(c & 0xFF);
         for (const std::string& bytes : {wide(file), narrow}) {
            // Cut to 8 bits, 0x9000 would become 0 and test another case, so the narrow form is
            // skipped.
            if (mark == 0x9000 && bytes == narrow)
               continue;
            const auto p = Parse(bytes);
            EXPECT_EQ(p->handler.alerts, Texts{}) << at;
            ASSERT_NE(p->top(), nullptr);
            const KVG::kvwstring value = p->top()->GetValue();
            EXPECT_EQ(std::u16string(value.CStr(), std::size_t(value.GetLength())), run.substr(0, kept))
               << at;
            EXPECT_EQ(p->top()->FindNode("k")->GetValue().GetLength(), S32(kept)) << at;
            ASSERT_NE(p->top()->FindNode("c"), nullptr);
            EXPECT_EQ(p->top()->FindNode("c")->GetLine(), lines) << at;
         }
      }
   }

   // Past one read block, and blanks running to the end.
   const std::string big(20000, 'y');
   // The blanks after the last end tag run to the end of the file and must not raise an alert.
   const auto p = Parse("<a>" + big + "</a>\n \n ");
   EXPECT_EQ(p->handler.alerts, Texts{});
   EXPECT_EQ(Value(p->top()), big);
}

TEST(XMLReader, AZeroUnitEndsAValue)
{
   // The lengths 15 and 9 are given because a plain literal would stop at its zero byte. What
   // follows the zero in a value is passed over, not read as markup, so </top> still closes the
   // element.
   const auto p = Parse(std::string("<top k=\"ab\0cd\">", 15) + std::string("x\0y</top>", 9));
   ASSERT_NE(p->top(), nullptr);
   EXPECT_EQ(p->top()->FindNode("k")->GetValue().GetLength(), 2);
   EXPECT_EQ(Value(p->top()->FindNode("k")), "ab");
   EXPECT_EQ(p->top()->GetValue(), "x");
}

// A removed node is out of the tree until it is added again, and adding puts it last. Removing it
// a second time just returns false.
TEST(XMLReader, ChildrenMoveAndRemoveInOrder)
{
   const auto p = Parse("<top><a/><b/><c/></top>");
   XMLNode* const top = p->top();
   ASSERT_NE(top, nullptr);
   XMLNode* const a = top->FindNode("a");
   XMLNode* const b = top->FindNode("b");
   XMLNode* const c = top->FindNode("c");
   ASSERT_TRUE(top->RemoveChild(c)); // the last one
   EXPECT_FALSE(top->RemoveChild(c));
   EXPECT_EQ(ChildNames(top), (Texts{"a", "b"}));
   top->AddChild(c);
   EXPECT_EQ(ChildNames(top), (Texts{"a", "b", "c"}));
   // Added under another parent, a node leaves its first one.
   b->AddChild(a);
   EXPECT_EQ(ChildNames(top), (Texts{"b", "c"}));
   EXPECT_EQ(ChildNames(b), Texts{"a"});
   EXPECT_EQ(a->GetParent(), b);
   EXPECT_EQ(top->GetChildCount(), 2);
   EXPECT_EQ(top->GetChild(1), c);
   EXPECT_EQ(top->GetChild(2), nullptr);
   // An index outside the list, negative or too large, gives null.
   EXPECT_EQ(top->GetChild(-1), nullptr);
}

namespace {

// Writes the FF FE mark and then each byte followed by a zero, low byte first.
std::string WideBytes(const std::string& narrow)
{
   std::string bytes = Bytes({0xFF, 0xFE});
   for (const char c : narrow) {
      bytes += c;
      bytes += '\0';
   }
   return bytes;
}

// Text that runs to the very end of the file, at every length around a scan block, in 8-bit
// and 16-bit files.
TEST(XMLReader, TextToTheEndAtEveryLength)
{
   // Going one character at a time up to 40 makes the file end at many different places within a
   // scan block, where reading past the end would be easiest.
   for (std::size_t n = 1; n <= 40; ++n) {
      const std::string run(n, 'x');
      for (const std::string& bytes : {"<a>" + run, WideBytes("<a>" + run)}) {
         const auto p = Parse(bytes);
         EXPECT_EQ(p->handler.alerts, Texts{"t.xml\nmissing end tag for <a>"}) << n;
         EXPECT_EQ(Value(p->top()), run) << n;
      }
      // An attribute value without its closing quote also keeps everything up to the end of the
      // file.
      const auto quoted = Parse("<a k=\"" + run);
      EXPECT_EQ(Value(quoted->top()->FindNode("k")), run) << n;
   }
}

// A stream that does not tell its size, or tells too little, or hands out a few bytes a read,
// still gives the whole text.
class AwkwardStream : public KVG::StuffFile
{
public:
   AwkwardStream(std::string bytes, S32 toldSize, S32 perRead)
      : bytes(std::move(bytes)), toldSize(toldSize), perRead(perRead)
   {
   }

   S32 Seek(S32 offset, S32 origin) override
   {
      // Reports the told size and leaves the position alone, so asking for the size does not
      // disturb the next read.
      if (origin == kSeekEnd)
         return toldSize;
      position = std::size_t(offset);
      return offset;
   }
   S32 Read(void* buffer, S32 elementSize, S32 elementCount) override
   {
      if (elementSize != 1 || position >= bytes.size())
         return 0;
      // A read is cut to the smallest of the requested count, the limit per read and what is left.
      // A short result therefore does not mean the end; 0 does.
      const std::size_t n =
         std::min({std::size_t(elementCount), std::size_t(perRead), bytes.size() - position});
      std::memcpy(buffer, bytes.data() + position, n);
      position += n;
      return S32(n);
   }

private:
   std::string bytes;
   S32 toldSize;
   S32 perRead;
   std::size_t position = 0;
};

TEST(XMLReader, StreamsOfAnySizeAreReadWhole)
{
   const std::string text = "<top k=\"v\">" + std::string(20000, 'y') + "</top>";
   // The extra "z" leaves half a unit at the end of a 16-bit file, which must not change the
   // result.
   for (const std::string& bytes : {text, WideBytes(text), WideBytes(text) + "z"}) {
      for (const S32 told : {-1, 0, 5, 9000, S32(bytes.size())}) {
         // Three bytes per read splits 16-bit units between two reads, so the halves have to be
         // joined again. The large limit hands out whatever is asked for.
         for (const S32 perRead : {3, 1 << 20}) {
            RecordingHandler handler;
            XMLDocument document;
            AwkwardStream stream(bytes, told, perRead);
            ASSERT_TRUE(document.Load("t.xml", &stream, &handler));
            EXPECT_EQ(handler.alerts, Texts{}) << told << " " << perRead;
            ASSERT_NE(document.GetTopNode(), nullptr);
            EXPECT_EQ(Value(document.GetTopNode()), std::string(20000, 'y')) << told << " " << perRead;
            EXPECT_EQ(Value(document.GetTopNode()->FindNode("k")), "v");
         }
      }
   }
}

} // namespace

namespace {

// Names are told apart by their length and first and last bytes first: names alike in those
// but not in the middle, at every length, must still stay apart.
TEST(XMLReader, NamesAlikeAtBothEndsStayApart)
{
   Texts names;
   for (std::size_t n = 1; n <= 24; ++n) {
      for (const char middle : {'m', 'n'}) {
         std::string name(n, 'a');
         // For n = 7 the changed place is index 3, which gives "aaamaaa" and "aaanaaa": same
         // length, same first and last bytes.
         name[n / 2] = middle;
         names.push_back(name);
      }
   }
   std::string text = "<top>";
   for (const std::string& name : names)
      text += "<" + name + ">" + name + "</" + name + ">";
   text += "</top>";
   const auto p = Parse(text);
   EXPECT_EQ(p->handler.alerts, Texts{});
   ASSERT_NE(p->top(), nullptr);
   EXPECT_EQ(ChildNames(p->top()), names);
   for (const std::string& name : names)
      EXPECT_EQ(Value(p->top()->FindNode(name.c_str())), name);
   // Two names are added per length, so index 12 is the first one of length 7, "aaamaaa". Equal
   // text must give the same stored object, hence the comparison of addresses.
   EXPECT_EQ(&XMLNode::InternName("aaamaaa", 7), &XMLNode::InternName(names[12].c_str(), 7));
}

} // namespace
