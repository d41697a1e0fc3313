#pragma once
// A node of the XML settings tree: an element or an attribute. Attributes are children too,
// before the element's own content, and are found by the same lookups. Children borrowed from
// another node through "_extends" follow a node's own ones and belong to that other node.

#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/core/types.h"
#include "src/errorHandler.h"
#include "src/kvString.h"
#include "src/kvwString.h"
#include "src/list.h"
#include "src/xmlText.h"

namespace KVG {

class XMLNode
{
public:
   explicit XMLNode(ErrorHandler* handler = nullptr, S32 line = 0)
      : name(&DefaultName()), extras(nullptr), spanSource(nullptr), value{nullptr}, parent(nullptr),
        firstChild(nullptr), lastChild(nullptr), nextSibling(nullptr), handler(handler), spanLength(0),
        line(line), childCount(0), ownsValue(false), resolving(false), resolved(false)
   {
   }
   ~XMLNode(); // deletes its own children, never borrowed ones
   // Nodes are carved from blocks of many and reused once freed: a large settings file
   // makes hundreds of thousands of them.
   static void* operator new(std::size_t size);
   static void operator delete(void* node, std::size_t size) noexcept;
   XMLNode(const XMLNode&) = delete;
   XMLNode& operator=(const XMLNode&) = delete;

   const String& GetName() const { return *name; }
   void SetName(const String& text);
   // The same with a name from InternName, which costs no allocation.
   void SetInternedName(const String& interned)
   {
      name = &interned;
      if (parent)
         parent->DropIndex();
   }
   // Made when asked for: a value read from a file stays a piece of that file's text.
   kvwstring GetValue() const;
   void SetValue(const kvwstring& text);
   // The value straight from terminated units: one allocation, no copy in between.
   void SetValueUnits(const UTF16* units);
   // The value is source's characters from start to end (the reader ends them at a 0 unit);
   // the node holds source meanwhile and copies nothing.
   void SetValueSpan(XMLText& source, std::size_t start, std::size_t end);
   // The same, but the hold is left to the caller: when this answers true, the caller must
   // hold source once for the node before anything can release it.
   bool SetValueSpanHeld(XMLText& source, std::size_t start, std::size_t end)
   {
      DropValue();
      if (end > source.Size())
         end = source.Size();
      if (start >= end || end - start > std::size_t(kvwstring::kMaxLength))
         return false;
      spanSource = &source;
      value.units = source.IsWide() ? static_cast<const void*>(source.Units() + start)
                                    : static_cast<const void*>(source.Bytes() + start);
      spanLength = S32(end - start);
      return true;
   }

   // Settings files repeat a few names over and over: each distinct name is kept once, for
   // the program's life, and nodes point at it.
   static const String& InternName(const char* text, std::size_t length);
   XMLNode* GetParent() const { return parent; }
   ErrorHandler* GetHandler() const { return handler; }
   S32 GetLine() const { return line; }
   void SetLine(S32 number) { line = number; }

   // The node reached by a "/"-separated path of child names, or null. A node without
   // children gives null for every path; a path without names gives the node itself.
   XMLNode* FindNode(const String& path) const;
   // The same; a miss alerts "Error: <full path>/<path> not found!" through the handler.
   XMLNode* GetNode(const String& path) const;
   XMLNode* FindChild(const char* path) const { return FindNode(path ? path : ""); }
   XMLNode* RequireChild(const char* path) const { return GetNode(path ? path : ""); }

   // Own children first, then borrowed ones.
   S32 GetChildCount() const { return childCount + (extras ? extras->borrowed.GetCount() : 0); }
   XMLNode* GetChild(S32 i) const;
   XMLNode* GetFirstOwnChild() const { return firstChild; }
   XMLNode* GetNextSibling() const { return nextSibling; }
   const List& GetBorrowedChildren() const;

   String GetValueString() const;
   S32 GetInt() const;
   F32 GetFloat() const;
   // A non-zero integer, or exactly "true".
   bool GetBool() const;
   // The names from the root down joined by "/" (the settings root's name is empty).
   String GetFullPath() const;

   // Takes ownership; the child's parent becomes this node.
   void AddChild(XMLNode* child);
   // The same for a child that has no parent, such as a new node.
   void AddUnlinkedChild(XMLNode* child)
   {
      child->parent = this;
      child->nextSibling = nullptr;
      if (lastChild)
         lastChild->nextSibling = child;
      else
         firstChild = child;
      lastChild = child;
      ++childCount;
      DropIndex();
   }
   // Unlinks an own child without deleting it; false when it is not one.
   bool RemoveChild(XMLNode* child);
   // Appends a child that stays owned by its own parent.
   void AddBorrowed(XMLNode* child);
   bool IsBorrowed(const XMLNode* child) const { return extras && extras->borrowed.Contains(child); }

   bool IsResolving() const { return resolving; }
   void SetResolving(bool flag) { resolving = flag; }
   // Set once its "_extends" have been resolved, so that it is not walked again.
   bool IsResolved() const { return resolved; }
   void MarkResolved() { resolved = true; }

private:
   static const String& DefaultName()
   {
      static const String& name = InternName("noname", 6);
      return name;
   }
   // A node with many children finds one by name without a scan: the first own child of each
   // name, made on the first search and dropped whenever an own child or its name changes.
   static constexpr S32 kIndexFrom = 32;
   const XMLNode* FindOwnChildNamed(std::string_view wanted) const;
   bool IsNamed(std::string_view wanted) const
   {
      return std::size_t(name->GetLength()) == wanted.size() &&
             std::memcmp(name->CStr(), wanted.data(), wanted.size()) == 0;
   }
   void DropIndex()
   {
      if (extras)
         extras->nameIndex.reset();
   }
   void DropValue()
   {
      if (ownsValue || spanSource)
         DropOwnValue();
   }
   void DropOwnValue();
   // Calls f with the value's characters and their count, as bytes (U8) or units (UTF16),
   // whichever way it is kept.
   template <typename F> decltype(auto) WithValue(F&& f) const;

   // What few nodes need, kept apart so that the many others stay small.
   struct Extras
   {
      // Keyed by the interned names, which are never freed.
      std::unique_ptr<std::unordered_map<std::string_view, const XMLNode*>> nameIndex;
      List borrowed; // after the own ones; never dereferenced when this node is deleted
   };
   Extras& TheExtras() const;

   const String* name; // interned
   mutable Extras* extras;
   XMLText* spanSource; // held while the value is a span of it
   union
   {
      const void* units; // of a span: bytes or units, as the source keeps them
      kvwstring* own;    // a value of its own
   } value;
   XMLNode* parent;
   // Own children are linked through the nodes themselves, so that adding one costs nothing.
   XMLNode* firstChild;
   XMLNode* lastChild;
   XMLNode* nextSibling;
   ErrorHandler* handler;
   S32 spanLength;
   S32 line;
   S32 childCount;
   bool ownsValue; // none for a span or the empty text
   bool resolving;
   bool resolved;
};

S32 XMLChildCount(const XMLNode* node);
XMLNode* XMLChildAt(const XMLNode* node, S32 i);

// Walks a node's children in order.
class XMLNodeIterator
{
public:
   explicit XMLNodeIterator(const XMLNode* node)
      : own(node ? node->GetFirstOwnChild() : nullptr),
        inherited(node ? &node->GetBorrowedChildren() : nullptr)
   {
   }

   bool HasNext() const { return own || inherited.HasNext(); }
   XMLNode* Next()
   {
      if (!own)
         return static_cast<XMLNode*>(inherited.Next());
      XMLNode* const node = own;
      own = own->GetNextSibling();
      return node;
   }

private:
   XMLNode* own;
   ListIterator inherited;
};

} // namespace KVG
