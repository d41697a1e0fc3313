/*
 * Turns a stream into a tree of nodes by recursive descent over text that stays at its file width.
 * Load has the decoder fill a shared text, then runs the parser made for that width. ParseElement
 * reads a tag and its attributes and passes to ParseContent, which collects text and calls
 * ParseElement for each child. Most values are spans into the shared text, so the text must live
 * as long as any node that points into it. The parser counts these spans and Load takes the holds
 * for them in one step afterwards.
 */
#include "src/xmlDocument.h"

#include <string>
#include <vector>

#include "engine/core/memory.h"
#include "src/xmlDecoder.h"
#include "src/xmlReader.h"

namespace KVG {

namespace {

// Reads elements from a text of one width into nodes.
template <typename Unit> class Parser
{
public:
   Parser(XMLText& source, const Unit* units, ErrorHandler* handler, const String& path, XMLNode* declaration)
      : reader(units, source.Size(), handler, path), source(source), handler(handler),
        declaration(declaration)
   {
   }

   // Reads the top element into top; answers how many values point into the source.
   S32 Read(XMLNode* top);
   XMLReader<Unit>& Reader() { return reader; }

private:
   void ParseElement(XMLNode* element, S32 depth);
   XMLNode* ParseAttribute();
   void ParseContent(XMLNode* element, S32 depth);
   // The value is source's units from start to end; the source is held for it in one go at
   // the end (the parser deletes no node meanwhile).
   void SetSpan(XMLNode* node, std::size_t start, std::size_t end)
   {
      if (node->SetValueSpanHeld(source, start, end))
         ++spans;
   }

   XMLReader<Unit> reader;
   // Text pieces being joined, one buffer for each depth, kept from element to element.
   std::vector<std::u16string> joinedAt = std::vector<std::u16string>(XMLDocument::kMaxDepth + 1);
   XMLText& source;
   ErrorHandler* handler;
   XMLNode* declaration;
   S32 spans = 0;
};

template <typename Unit> S32 Parser<Unit>::Read(XMLNode* top)
{
   reader.Advance(true);
   reader.Expect('<', "xml file start", true);
   declaration->SetLine(reader.GetLine());
   top->SetLine(reader.GetLine());
   ParseElement(top, 1);
   return spans;
}

template <typename Unit> XMLNode* Parser<Unit>::ParseAttribute()
{
   XMLNode* const attribute = new XMLNode(handler, reader.GetLine());
   attribute->SetInternedName(reader.ReadName());
   reader.Expect('=', "property", true);
   const auto quoted = reader.ReadQuoted();
   SetSpan(attribute, quoted.start, quoted.cut);
   return attribute;
}

// On entry the opening '<' has been consumed. The top element has depth 1, and each nested call
// adds one.
template <typename Unit> void Parser<Unit>::ParseElement(XMLNode* element, S32 depth)
{
   // One declaration or one comment is taken here, along with the '<' of the element that must
   // follow. As this method also reads nested elements, a comment may stand before a child element
   // too.
   if (reader.Current() == '?') {
      reader.Expect('?', "xml settings start", true);
      declaration->SetInternedName(reader.ReadName());
      while (!reader.AtEnd() && reader.Current() != '?')
         declaration->AddUnlinkedChild(ParseAttribute());
      reader.Expect('?', "xml settings end", false);
      reader.Expect('>', "xml file begin", true);
      reader.Expect('<', "xml file begin", true);
   } else if (reader.Current() == '!') {
      reader.Expect('!', "xml comment start", false);
      reader.Expect('-', "xml comment start", false);
      reader.Expect('-', "xml comment start", false);
      while (!reader.AtEnd() && reader.Current() != '-')
         reader.Advance(false);
      reader.Expect('-', "xml comment end", false);
      reader.Expect('-', "xml comment end", false);
      reader.Expect('>', "xml comment end", true);
      reader.Expect('<', "xml element begin", true);
   }

   element->SetLine(reader.GetLine()); // where its name begins, after any declaration
   element->SetInternedName(reader.ReadName());

   // Attributes become children of the element just as nested elements do, and are added before
   // them: <a x="1"><b/></a> gives a the children x and b.
   while (!reader.AtEnd() && reader.Current() != '>' && reader.Current() != '/')
      element->AddUnlinkedChild(ParseAttribute());
   if (reader.AtEnd())
      return;
   // A self-closing element has no content to read, so its value is left unset.
   if (reader.Current() == '/') {
      reader.Expect('/', "start tag", false);
      reader.Expect('>', "start tag", true);
      return;
   }
   reader.Expect('>', "start tag", true);
   ParseContent(element, depth);
}

template <typename Unit> void Parser<Unit>::ParseContent(XMLNode* element, S32 depth)
{
   // Text in one piece (nearly always) is taken from the input as it stands; pieces around
   // child elements are joined.
   std::size_t firstStart = 0, firstEnd = 0, firstCut = 0;
   S32 pieces = 0;
   // Each depth has its own buffer because a child is parsed while its parent's pieces are still
   // being collected. Siblings share one, hence the clear. The vector must not be resized during
   // parsing, or this reference would dangle.
   std::u16string& joined = joinedAt[std::size_t(depth)];
   joined.clear();
   // No piece gives the empty span 0 to 0, and one piece is a span into the source. Joined text
   // lies in a reused buffer, so the node gets its own copy, which is not counted in spans.
   const auto finish = [&]() {
      if (pieces <= 1)
         SetSpan(element, firstStart, firstCut);
      else
         element->SetValueUnits(joined.c_str());
   };
   while (!reader.AtEnd()) {
      if (reader.Current() != '<') {
         const auto piece = reader.TakeUntil('<');
         // The first piece is only remembered. In <a>one<b/>two</a> the arrival of "two" first
         // copies "one" into joined and then appends itself; a third piece would just be appended.
         if (pieces == 0) {
            firstStart = piece.start;
            firstEnd = piece.end;
            firstCut = piece.cut;
         } else {
            if (pieces == 1)
               reader.AppendInput(firstStart, firstEnd, joined);
            reader.AppendInput(piece.start, piece.end, joined);
         }
         ++pieces;
         continue;
      }
      reader.Expect('<', "tag start", true);
      if (reader.Current() == '/') {
         reader.Expect('/', "tag ending", false);
         const String& name = reader.ReadName();
         // The same address settles the usual case without comparing text. A wrong name is only
         // alerted: the tag still closes this element, so </b> ends an open <a>.
         if (&name != &element->GetName() && name != element->GetName())
            reader.Alert(String("end tag </") + name + "> does not match <" + element->GetName() + ">");
         reader.Expect('>', "tag ending", false);
         finish();
         return;
      }
      // Tested before the child is made, so the depth handed on stays within kMaxDepth, the last
      // index of joinedAt.
      if (depth >= XMLDocument::kMaxDepth) {
         reader.Alert(String("elements nested deeper than ") + XMLDocument::kMaxDepth +
                      " levels are not read");
         reader.Abandon();
         break;
      }
      XMLNode* const child = new XMLNode(handler, reader.GetLine());
      // Linked before it is parsed, so the tree owns the child even if the input ends inside it.
      element->AddUnlinkedChild(child);
      ParseElement(child, depth + 1);
   }
   // Reached when the input ends or is abandoned inside the element; the text collected so far
   // still becomes its value.
   reader.Alert(String("missing end tag for <") + element->GetName() + ">");
   finish();
}

// Lets the unit type be deduced from the pointer, so Load can choose the parser by passing Units
// or Bytes.
template <typename Unit>
S32 parse(XMLText& text, const Unit* units, ErrorHandler* handler, const String& path, XMLNode* declaration,
          XMLNode* top)
{
   Parser<Unit> parser(text, units, handler, path, declaration);
   return parser.Read(top);
}

} // namespace

XMLDocument::XMLDocument() : declaration(nullptr), handler(nullptr), top(nullptr) {}

XMLDocument::~XMLDocument()
{
   delete top;
   delete declaration;
}

// The caller must delete the node. Its values hold the text themselves, so it may outlive the
// document.
XMLNode* XMLDocument::TakeTopNode()
{
   XMLNode* const node = top;
   top = nullptr;
   return node;
}

bool XMLDocument::Load(const String& path, StuffFile* stream, ErrorHandler* handler)
{
   this->handler = handler;
   // An earlier tree is left as it was when there is no stream.
   if (!stream) {
      if (handler)
         handler->error((String("Unable to read StuffFile: ") + path).CStr());
      return false;
   }
   XMLDecoder* const decoder = hwNewNothrow XMLDecoder(stream, handler, path);
   if (!decoder) {
      if (handler)
         handler->error((String("Unable to create decoder for StuffFile: ") + path).CStr());
      return true;
   }
   // The nodes' values point into the text: each value holds it, and it goes with the last.
   XMLText* const text = XMLText::Make();
   // The result needs no test, as ReadText returns false only without a stream, which is ruled out
   // above.
   decoder->ReadText(*text);
   delete decoder;

   // Loading again frees the earlier trees, so node pointers obtained from this document before
   // then must no longer be used.
   delete declaration;
   declaration = new XMLNode(handler, 0);
   // Stays as the name when the file has no declaration; otherwise the parser replaces it.
   declaration->SetName("XML Settings");
   delete top;
   top = new XMLNode(handler, 0);
   const S32 spans = text->IsWide() ? parse(*text, text->Units(), handler, path, declaration, top)
                                    : parse(*text, text->Bytes(), handler, path, declaration, top);
   // The holds for the values must be taken before this function's own is released, or the text
   // could be freed under them. With 3 spans, three holds remain afterwards, one for each node to
   // give back; with none, the text goes here.
   text->Hold(spans);
   text->Release();
   return true;
}

} // namespace KVG
