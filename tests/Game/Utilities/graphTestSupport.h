#pragma once
// Graph tests' helpers: XML read from a text, a vertex type that records what it read, and
// the innermost message of a thrown record.

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>

#include "Game/Utilities/exception.h"
#include "Game/Utilities/graph.h"
#include "src/stuffFile.h"
#include "src/xmlDocument.h"
#include "src/xmlNode.h"
#include "tests/src/srcTestSupport.h"

namespace hwtest {

// The top element of an XML text; alerts go to the handler.
inline std::unique_ptr<KVG::XMLNode> ParseXML(const char* text, KVG::ErrorHandler* handler)
{
   KVG::XMLDocument document;
   KVG::StuffFilePtr stream = KVG::OpenMemory(text, S32(std::strlen(text)));
   document.Load("graph.xml", stream.get(), handler);
   return std::unique_ptr<KVG::XMLNode>(document.TakeTopNode());
}

// Reads its name and an optional "count", as a game's vertex type would.
struct TestVertex
{
   void LoadFromXML(const KVG::XMLNode* node)
   {
      if (const KVG::XMLNode* const child = node->FindNode("name"))
         name = child->GetValueString().CStr();
      if (const KVG::XMLNode* const child = node->FindNode("count"))
         count = child->GetInt();
      ++loads;
   }

   std::string name;
   S32 count = 1;
   S32 loads = 0;
};

typedef KVG::Graph<TestVertex> TestGraph;

struct Thrown
{
   bool thrown = false;
   std::string function; // of the outermost record
   std::string innerFunction;
   std::string message; // of the innermost record
   S32 code = 0;
   std::string callStack;
};

inline Thrown Catch(const std::function<void()>& run)
{
   Thrown out;
   try {
      run();
   } catch (KVG::Exception* e) {
      out.thrown = true;
      out.function = e->GetFunction().CStr();
      out.innerFunction = e->GetInnerFunction().CStr();
      out.message = e->GetInnerMessage().CStr();
      out.code = e->GetCode();
      out.callStack = e->GetCallStack().CStr();
      delete e;
   }
   return out;
}

} // namespace hwtest
