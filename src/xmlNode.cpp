#include "src/xmlNode.h"

#include <vector>

#include "engine/core/stringFunctions.h"
#include "src/stringTokenizer.h"

namespace KVG {

XMLNode::XMLNode(ErrorHandler* handler, S32 line)
   : name("noname"), parent(nullptr), handler(handler), line(line), resolving(false), resolved(false)
{
}

XMLNode::~XMLNode()
{
   // The index's one large block goes first: freed after the many small children, it would
   // make the allocator sweep them all.
   DropIndex();
   ListIterator it(children);
   while (it.HasNext())
      delete static_cast<XMLNode*>(it.Next());
}

XMLNode* XMLNode::GetChild(S32 i) const
{
   const S32 own = children.GetCount();
   return static_cast<XMLNode*>(i < own ? children.Get(i) : borrowed.Get(i - own));
}

void XMLNode::SetName(const String& text)
{
   name = text;
   if (parent)
      parent->DropIndex();
}

const XMLNode* XMLNode::FindOwnChildNamed(const String& wanted) const
{
   if (children.GetCount() < kIndexFrom) {
      ListIterator it(children);
      while (it.HasNext()) {
         const XMLNode* const child = static_cast<const XMLNode*>(it.Next());
         if (child->name == wanted)
            return child;
      }
      return nullptr;
   }
   if (!nameIndex) {
      nameIndex = std::make_unique<std::unordered_map<std::string, const XMLNode*>>();
      nameIndex->reserve(std::size_t(children.GetCount()));
      ListIterator it(children);
      while (it.HasNext()) {
         const XMLNode* const child = static_cast<const XMLNode*>(it.Next());
         nameIndex->emplace(std::string(child->name.CStr(), std::size_t(child->name.GetLength())), child);
      }
   }
   const auto found = nameIndex->find(std::string(wanted.CStr(), std::size_t(wanted.GetLength())));
   return found == nameIndex->end() ? nullptr : found->second;
}

XMLNode* XMLNode::FindNode(const String& path) const
{
   if (GetChildCount() == 0)
      return nullptr;
   const XMLNode* current = this;
   StringTokenizer names(path, "/");
   while (names.HasNext()) {
      const String& wanted = *names.Next();
      // Own children first, then borrowed ones.
      const XMLNode* match = current->FindOwnChildNamed(wanted);
      ListIterator it(current->borrowed);
      while (!match && it.HasNext()) {
         const XMLNode* const child = static_cast<const XMLNode*>(it.Next());
         if (child->name == wanted)
            match = child;
      }
      if (!match)
         return nullptr;
      current = match;
   }
   return const_cast<XMLNode*>(current);
}

XMLNode* XMLNode::GetNode(const String& path) const
{
   XMLNode* const found = FindNode(path);
   if (!found && handler)
      handler->alert((String("Error: ") + GetFullPath() + "/" + path + " not found!").CStr());
   return found;
}

String XMLNode::GetValueString() const
{
   String out;
   value.ToString(out);
   return out;
}

S32 XMLNode::GetInt() const
{
   return dAtoi(GetValueString().CStr());
}

F32 XMLNode::GetFloat() const
{
   return dAtof(GetValueString().CStr());
}

bool XMLNode::GetBool() const
{
   return GetInt() != 0 || value == "true";
}

String XMLNode::GetFullPath() const
{
   std::vector<const XMLNode*> chain;
   for (const XMLNode* node = this; node; node = node->parent)
      chain.push_back(node);
   String out;
   for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
      if (it != chain.rbegin())
         out += "/";
      out += (*it)->name;
   }
   return out;
}

void XMLNode::AddChild(XMLNode* child)
{
   if (!child)
      return;
   child->parent = this;
   children.Add(child);
   DropIndex();
}

bool XMLNode::RemoveChild(XMLNode* child)
{
   if (!child || child->parent != this || !children.Remove(child))
      return false;
   child->parent = nullptr;
   DropIndex();
   return true;
}

void XMLNode::AddBorrowed(XMLNode* child)
{
   if (child)
      borrowed.Add(child);
}

S32 XMLChildCount(const XMLNode* node)
{
   return node ? node->GetChildCount() : 0;
}

XMLNode* XMLChildAt(const XMLNode* node, S32 i)
{
   return node ? node->GetChild(i) : nullptr;
}

} // namespace KVG
