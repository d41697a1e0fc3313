#include "src/xmlSettings.h"

#include <unordered_set>
#include <vector>

#include "src/gameApp.h"
#include "src/xmlDocument.h"

namespace KVG {

namespace {

XMLSettings* gSettings = nullptr;

constexpr char kExtends[] = "_extends";

// Every node's name is interned, so the directive is told by where its name is kept.
XMLNode* FindExtends(const XMLNode* node)
{
   static const String* const extendsName = &XMLNode::InternName(kExtends, sizeof(kExtends) - 1);
   for (XMLNode* child = node->GetFirstOwnChild(); child; child = child->GetNextSibling())
      if (&child->GetName() == extendsName)
         return child;
   return nullptr;
}

bool InsideExtends(const XMLNode* node)
{
   for (; node; node = node->GetParent())
      if (node->GetName() == kExtends)
         return true;
   return false;
}

// Whether target can be reached from start through children, borrowed ones included. Own
// children form a tree, so only a borrowed child can be met twice (or lead round a cycle): only
// those are remembered, and a walk that meets none allocates nothing.
bool Reaches(const XMLNode* start, const XMLNode* target)
{
   thread_local std::vector<const XMLNode*> stack;
   stack.clear();
   stack.push_back(start);
   std::unordered_set<const XMLNode*> borrowedSeen;
   while (!stack.empty()) {
      const XMLNode* const node = stack.back();
      stack.pop_back();
      if (node == target)
         return true;
      for (const XMLNode* child = node->GetFirstOwnChild(); child; child = child->GetNextSibling())
         stack.push_back(child);
      for (ListIterator it(node->GetBorrowedChildren()); it.HasNext();) {
         const XMLNode* const child = static_cast<const XMLNode*>(it.Next());
         if (borrowedSeen.insert(child).second)
            stack.push_back(child);
      }
   }
   return false;
}

} // namespace

XMLSettings::XMLSettings(ErrorHandler* handler, GameApp* app) : root(handler), handler(handler), app(app)
{
   root.SetName("");
   gSettings = this;
}

XMLSettings::~XMLSettings()
{
   if (gSettings == this)
      gSettings = nullptr;
}

XMLSettings* XMLSettings::GetInstance()
{
   return gSettings;
}

bool XMLSettings::LoadFile(const String& path, const String& key)
{
   if (!app)
      return false;
   XMLDocument* const document = key.IsEmpty() ? app->GetXML(path) : app->GetXML(path, key);
   if (!document)
      return false;
   AddTopElement(document->TakeTopNode());
   app->FreeXML(document);
   return true;
}

void XMLSettings::AddTopElement(XMLNode* top)
{
   root.AddChild(top);
}

bool XMLSettings::ResolveExtends(XMLNode* node)
{
   return node ? Resolve(node, 0) : false;
}

bool XMLSettings::Resolve(XMLNode* node, S32 depth)
{
   if (node->IsResolving() || node->IsResolved())
      return true;
   if (depth > kMaxResolveDepth) {
      if (handler)
         handler->alert((String("Cannot resolve _extends below ") + node->GetFullPath() +
                         ": blocks nested or chained too deeply")
                           .CStr());
      return false;
   }
   node->SetResolving(true);

   // Borrowing happens only below, after this loop, so the list does not change under it.
   XMLNodeIterator children(node);
   while (children.HasNext()) {
      XMLNode* const child = children.Next();
      // Most nodes are leaves, with nothing to resolve below them.
      if (child->GetChildCount() == 0 && depth + 1 <= kMaxResolveDepth) {
         if (!child->IsResolving())
            child->MarkResolved();
         continue;
      }
      if (!Resolve(child, depth + 1))
         return false;
   }

   if (XMLNode* const extends = FindExtends(node)) {
      const String path = extends->GetValueString();
      const XMLNode* const found = root.FindNode(path);
      // A block inside an "_extends" child is deleted below: it cannot be inherited.
      if (!found || InsideExtends(found)) {
         if (handler)
            handler->alert((String("Cannot find:\n") + path).CStr());
         return false;
      }
      // Out first, so that no block in a cycle can inherit the directive itself.
      node->RemoveChild(extends);
      delete extends;
      if (XMLNode* const target = root.FindNode(path)) {
         Resolve(target, depth + 1);
         Borrow(node, target);
      }
   }

   node->SetResolving(false);
   node->MarkResolved();
   return true;
}

void XMLSettings::Borrow(XMLNode* node, const XMLNode* target) const
{
   std::vector<XMLNode*> inherited;
   XMLNodeIterator it(target);
   while (it.HasNext())
      inherited.push_back(it.Next());
   for (XMLNode* const child : inherited) {
      // Never the node itself, one of its own children, an "_extends" directive, or a block
      // from which the node can be reached: the tree stays free of cycles.
      if (child == node || child->GetParent() == node || child->GetName() == kExtends || Reaches(child, node))
         continue;
      node->AddBorrowed(child);
   }
}

} // namespace KVG
