#pragma once
// One settings file read into a tree. The accepted syntax is a small subset of XML: an
// optional declaration or a comment before an element, elements with double-quoted
// attributes, text, and nothing after the top element. Entities are not decoded. Syntax
// errors are alerted through the handler and reading goes on, so a document always results.

#include "engine/core/types.h"
#include "src/errorHandler.h"
#include "src/kvString.h"
#include "src/stuffFile.h"
#include "src/xmlNode.h"

namespace KVG {

class XMLDocument
{
public:
   // Deeper elements are not read: reading stops there with one alert.
   static constexpr S32 kMaxDepth = 256;

   XMLDocument();
   ~XMLDocument();
   XMLDocument(const XMLDocument&) = delete;
   XMLDocument& operator=(const XMLDocument&) = delete;

   // Reads the whole stream; false only when there is no stream.
   bool Load(const String& path, StuffFile* stream, ErrorHandler* handler);

   XMLNode* GetTopNode() const { return top; }
   // Hands the top element over to the caller; the document keeps nothing of it.
   XMLNode* TakeTopNode();
   const XMLNode* GetDeclaration() const { return declaration; }

private:
   XMLNode* declaration;
   ErrorHandler* handler;
   XMLNode* top;
};

} // namespace KVG
