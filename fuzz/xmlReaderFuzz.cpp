// The XML reader on any bytes: the document, its "_extends" resolution and a few lookups.

#include <cstddef>
#include <cstdint>

#include "src/errorHandler.h"
#include "src/xmlDocument.h"
#include "src/xmlSettings.h"

namespace {

class QuietHandler : public KVG::ErrorHandler
{
public:
   void error(const char*) override {}
   void alert(const char*) override {}
   void quit() override {}
};

// Touches every node once, as the game's readers do when they walk a block.
void Walk(const KVG::XMLNode* node, int depth)
{
   if (!node || depth > 2 * KVG::XMLDocument::kMaxDepth)
      return;
   node->GetInt();
   node->GetBool();
   node->GetFloat();
   KVG::XMLNodeIterator it(node);
   while (it.HasNext()) {
      const KVG::XMLNode* const child = it.Next();
      if (child->GetParent() == node) // own children only: the tree, not the borrowed links
         Walk(child, depth + 1);
   }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
   QuietHandler handler;
   KVG::XMLSettings settings(&handler, nullptr);
   {
      KVG::XMLDocument document;
      KVG::StuffFilePtr stream = KVG::OpenMemory(data, S32(size));
      document.Load("fuzz.xml", stream.get(), &handler);
      settings.AddTopElement(document.TakeTopNode());
   }
   settings.ResolveExtends(settings.GetRoot());
   Walk(settings.GetRoot(), 0);
   if (const KVG::XMLNode* const top = settings.GetRoot()->GetChild(0)) {
      settings.FindNode(top->GetName() + "/a/b");
      top->GetNode("x//y");
      top->GetFullPath();
   }
   return 0;
}
