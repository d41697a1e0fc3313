#include "src/xmlDocument.h"

#include <string>

#include "engine/core/memory.h"
#include "src/xmlDecoder.h"
#include "src/xmlReader.h"

namespace KVG {

XMLDocument::XMLDocument()
   : reader(nullptr), source(nullptr), inTag(false), declaration(nullptr), handler(nullptr), top(nullptr)
{
}

XMLDocument::~XMLDocument()
{
   delete top;
   delete declaration;
}

XMLNode* XMLDocument::TakeTopNode()
{
   XMLNode* const node = top;
   top = nullptr;
   return node;
}

bool XMLDocument::Load(const String& path, StuffFile* stream, ErrorHandler* handler)
{
   this->handler = handler;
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
   decoder->ReadText(text->Units());
   delete decoder;

   XMLReader textReader(*text, handler, path);
   source = text;
   reader = &textReader;
   reader->Advance(true);
   reader->Expect('<', "xml file start", true);
   delete declaration;
   declaration = new XMLNode(handler, reader->GetLine());
   declaration->SetName("XML Settings");
   delete top;
   top = new XMLNode(handler, reader->GetLine());
   ParseElement(top, 1);
   reader = nullptr;
   source = nullptr;
   text->Release();
   return true;
}

XMLNode* XMLDocument::ParseAttribute()
{
   XMLNode* const attribute = new XMLNode(handler, reader->GetLine());
   attribute->SetInternedName(reader->ReadName());
   reader->Expect('=', "property", true);
   std::size_t start = 0, end = 0;
   reader->ReadQuoted(start, end);
   attribute->SetValueSpan(*source, start, end);
   return attribute;
}

void XMLDocument::ParseElement(XMLNode* element, S32 depth)
{
   inTag = true;
   if (reader->Current() == '?') {
      reader->Expect('?', "xml settings start", true);
      declaration->SetInternedName(reader->ReadName());
      while (!reader->AtEnd() && reader->Current() != '?')
         declaration->AddChild(ParseAttribute());
      reader->Expect('?', "xml settings end", false);
      reader->Expect('>', "xml file begin", true);
      reader->Expect('<', "xml file begin", true);
   } else if (reader->Current() == '!') {
      reader->Expect('!', "xml comment start", false);
      reader->Expect('-', "xml comment start", false);
      reader->Expect('-', "xml comment start", false);
      while (!reader->AtEnd() && reader->Current() != '-')
         reader->Advance(false);
      reader->Expect('-', "xml comment end", false);
      reader->Expect('-', "xml comment end", false);
      reader->Expect('>', "xml comment end", true);
      reader->Expect('<', "xml element begin", true);
   }

   element->SetLine(reader->GetLine()); // where its name begins, after any declaration
   element->SetInternedName(reader->ReadName());

   while (!reader->AtEnd() && reader->Current() != '>' && reader->Current() != '/')
      element->AddChild(ParseAttribute());
   if (reader->AtEnd()) {
      inTag = false;
      return;
   }
   if (reader->Current() == '/') {
      reader->Expect('/', "start tag", false);
      reader->Expect('>', "start tag", true);
      inTag = false;
      return;
   }
   reader->Expect('>', "start tag", true);
   inTag = false;
   ParseContent(element, depth);
}

void XMLDocument::ParseContent(XMLNode* element, S32 depth)
{
   // Text in one piece (nearly always) is taken from the input as it stands; pieces around
   // child elements are joined.
   std::size_t firstStart = 0, firstEnd = 0, firstCut = 0;
   S32 pieces = 0;
   std::u16string joined;
   const auto finish = [&]() {
      if (pieces <= 1)
         element->SetValueSpan(*source, firstStart, firstCut);
      else
         element->SetValueUnits(joined.c_str());
   };
   while (!reader->AtEnd()) {
      if (reader->Current() != '<') {
         std::size_t start = 0, end = 0;
         const std::size_t cut = reader->TakeUntil('<', start, end);
         if (pieces == 0) {
            firstStart = start;
            firstEnd = end;
            firstCut = cut;
         } else {
            if (pieces == 1)
               reader->AppendInput(firstStart, firstEnd, joined);
            reader->AppendInput(start, end, joined);
         }
         ++pieces;
         continue;
      }
      reader->Expect('<', "tag start", true);
      if (reader->Current() == '/') {
         reader->Expect('/', "tag ending", false);
         const String& name = reader->ReadName();
         if (name != element->GetName())
            reader->Alert(String("end tag </") + name + "> does not match <" + element->GetName() + ">");
         reader->Expect('>', "tag ending", false);
         finish();
         return;
      }
      if (depth >= kMaxDepth) {
         reader->Alert(String("elements nested deeper than ") + kMaxDepth + " levels are not read");
         reader->Abandon();
         break;
      }
      XMLNode* const child = new XMLNode(handler, reader->GetLine());
      element->AddChild(child);
      ParseElement(child, depth + 1);
   }
   reader->Alert(String("missing end tag for <") + element->GetName() + ">");
   finish();
}

} // namespace KVG
