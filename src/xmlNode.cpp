#include "src/xmlNode.h"

#include <algorithm>
#include <cstring>
#include <mutex>
#include <new>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/stringFunctions.h"

namespace KVG {

namespace {

struct NameTable
{
   struct Hash
   {
      using is_transparent = void;
      std::size_t operator()(std::string_view key) const { return std::hash<std::string_view>()(key); }
   };
   std::mutex lock;
   std::unordered_map<std::string, const String*, Hash, std::equal_to<>> names;
};

NameTable& nameTable()
{
   static NameTable* table = new NameTable; // never torn down: nodes may outlive statics
   return *table;
}

const String& internShared(std::string_view key)
{
   NameTable& table = nameTable();
   std::lock_guard<std::mutex> hold(table.lock);
   const auto found = table.names.find(key);
   if (found != table.names.end())
      return *found->second;
   const String* const interned = new String(std::string(key).c_str());
   table.names.emplace(std::string(key), interned);
   return *interned;
}

struct FreeNode
{
   FreeNode* next;
};

constexpr std::size_t kNodesPerBlock = 256;
// Per thread, so that taking and giving back a node needs no lock. A node freed on another
// thread joins that thread's list; blocks are kept and reused for the program's life.
thread_local FreeNode* tFreeNodes = nullptr;

void addNodeBlock(std::size_t nodeSize)
{
   char* const block = static_cast<char*>(::operator new(nodeSize* kNodesPerBlock));
   for (std::size_t i = kNodesPerBlock; i-- > 0;) {
      FreeNode* const node = reinterpret_cast<FreeNode*>(block + i * nodeSize);
      node->next = tFreeNodes;
      tFreeNodes = node;
   }
}

} // namespace

void* XMLNode::operator new(std::size_t size)
{
   static_assert(sizeof(XMLNode) >= sizeof(FreeNode) && sizeof(XMLNode) % alignof(XMLNode) == 0);
   if (size != sizeof(XMLNode))
      return ::operator new(size);
   if (!tFreeNodes)
      addNodeBlock(sizeof(XMLNode));
   FreeNode* const node = tFreeNodes;
   tFreeNodes = node->next;
   // Freed nodes lie all over memory: fetching the next one now saves waiting for it then.
   __builtin_prefetch(tFreeNodes, 1);
   return node;
}

void XMLNode::operator delete(void* node, std::size_t size) noexcept
{
   if (!node)
      return;
   if (size != sizeof(XMLNode)) {
      ::operator delete(node);
      return;
   }
   FreeNode* const freed = static_cast<FreeNode*>(node);
   freed->next = tFreeNodes;
   tFreeNodes = freed;
}

namespace {

U64 load64(const char* p)
{
   U64 word;
   std::memcpy(&word, p, sizeof(word));
   return word;
}

U64 load32(const char* p)
{
   U32 word;
   std::memcpy(&word, p, sizeof(word));
   return word;
}

// A name's first and last bytes as two words, read without going past it: with the length
// they tell a name of up to 16 bytes exactly.
void nameWords(const char* text, std::size_t length, U64& first, U64& last)
{
   last = 0;
   if (length >= 8) {
      first = load64(text);
      last = load64(text + length - 8);
   } else if (length >= 4) {
      first = load32(text) | (load32(text + length - 4) << 32);
   } else if (length > 0) {
      first = U64(U8(text[0])) | (U64(U8(text[length / 2])) << 8) | (U64(U8(text[length - 1])) << 16);
   } else {
      first = 0;
   }
}

constexpr std::size_t kExactWords = 16;

} // namespace

namespace {

// The names this thread has seen, in front of the shared table, whose lock is then taken only
// for a name new to the thread.
[[gnu::noinline]] const String& internForThread(std::string_view key)
{
   thread_local std::unordered_map<std::string, const String*, NameTable::Hash, std::equal_to<>> seen;
   const auto mine = seen.find(key);
   if (mine != seen.end())
      return *mine->second;
   const String& interned = internShared(key);
   seen.emplace(std::string(key), &interned);
   return interned;
}

} // namespace

namespace {

// A small direct-mapped cache in front of the thread's names, keyed by the length and the
// name's first and last bytes: a settings file's names nearly always hit it, and a short name
// is then told without comparing its text.
struct RecentName
{
   const String* name;
   U64 first;
   U64 last;
   std::size_t length;
};
constexpr unsigned kRecentBits = 10;
thread_local RecentName tRecent[1u << kRecentBits] = {};

// Kept apart so that a hit in the cache costs no more than the test.
[[gnu::noinline]] const String& internMiss(RecentName& slot, const char* text, std::size_t length, U64 first,
                                           U64 last)
{
   const String& interned = internForThread(std::string_view(text, length));
   slot = RecentName{&interned, first, last, length};
   return interned;
}

} // namespace

const String& XMLNode::InternName(const char* text, std::size_t length)
{
   U64 first = 0, last = 0;
   nameWords(text, length, first, last);
   const U64 hash = (first ^ (last * 0x9E3779B97F4A7C15ull) ^ length) * 0xC2B2AE3D27D4EB4Full;
   RecentName& slot = tRecent[hash >> (64 - kRecentBits)];
   if (slot.name && slot.length == length && slot.first == first && slot.last == last &&
       (length <= kExactWords || std::memcmp(slot.name->CStr(), text, length) == 0))
      return *slot.name;
   return internMiss(slot, text, length, first, last);
}


namespace {
// Deleting a tree lets go of its text once for all the values in it, not once a node.
struct PendingRelease
{
   XMLText* source = nullptr;
   S32 count = 0;
   S32 depth = 0; // of the nodes being deleted

   void Flush()
   {
      if (source)
         source->Release(count);
      source = nullptr;
      count = 0;
   }
};
thread_local PendingRelease tPending;
} // namespace

XMLNode::~XMLNode()
{
   // The index's one large block goes first: freed after the many small children, it would
   // make the allocator sweep them all.
   DropIndex();
   ++tPending.depth;
   // Children go from the last to the first, each after its own: the free list then hands
   // the nodes out again in the order they were taken, so that a tree read next lies in
   // memory in the order it is walked.
   XMLNode* reversed = nullptr;
   for (XMLNode* child = firstChild; child;) {
      XMLNode* const next = child->nextSibling;
      child->nextSibling = reversed;
      reversed = child;
      child = next;
   }
   for (XMLNode* child = reversed; child;) {
      XMLNode* const next = child->nextSibling;
      __builtin_prefetch(next, 1); // on its way while child's own children go
      delete child;
      child = next;
   }
   --tPending.depth;
   delete extras;
   if (ownsValue)
      delete value.own;
   if (spanSource) {
      if (tPending.source != spanSource) {
         tPending.Flush();
         tPending.source = spanSource;
      }
      ++tPending.count;
   }
   if (tPending.depth == 0)
      tPending.Flush();
}

const List& XMLNode::GetBorrowedChildren() const
{
   static const List* const none = new List; // never torn down: nodes may outlive statics
   return extras ? extras->borrowed : *none;
}

XMLNode::Extras& XMLNode::TheExtras() const
{
   if (!extras)
      extras = new Extras;
   return *extras;
}

XMLNode* XMLNode::GetChild(S32 i) const
{
   if (i < 0)
      return nullptr;
   if (i >= childCount)
      return extras ? static_cast<XMLNode*>(extras->borrowed.Get(i - childCount)) : nullptr;
   XMLNode* child = firstChild;
   while (i-- > 0)
      child = child->nextSibling;
   return child;
}

void XMLNode::SetName(const String& text)
{
   SetInternedName(InternName(text.CStr(), std::size_t(text.GetLength())));
}


void XMLNode::DropOwnValue()
{
   if (ownsValue)
      delete value.own;
   ownsValue = false;
   if (spanSource)
      spanSource->Release();
   spanSource = nullptr;
   value.units = nullptr;
   spanLength = 0;
}

template <typename F> decltype(auto) XMLNode::WithValue(F&& f) const
{
   if (ownsValue)
      return f(value.own->CStr(), value.own->GetLength());
   if (spanSource && !spanSource->IsWide())
      return f(static_cast<const U8*>(value.units), spanLength);
   return f(static_cast<const UTF16*>(value.units), spanLength);
}

kvwstring XMLNode::GetValue() const
{
   return WithValue([](const auto* units, S32 length) {
      if constexpr (sizeof(*units) == sizeof(UTF16)) {
         return kvwstring::FromUnits(units, length);
      } else {
         const std::u16string wide(units, units + length);
         return kvwstring::FromUnits(wide.data(), length);
      }
   });
}

void XMLNode::SetValue(const kvwstring& text)
{
   if (text.GetLength() == 0) {
      DropValue();
   } else if (ownsValue) {
      *value.own = text;
   } else {
      DropValue();
      value.own = new kvwstring(text);
      ownsValue = true;
   }
}

void XMLNode::SetValueUnits(const UTF16* units)
{
   DropValue();
   if (units && units[0]) {
      value.own = new kvwstring(units); // made from the units: assigning would make the text and copy it
      ownsValue = true;
   }
}

void XMLNode::SetValueSpan(XMLText& source, std::size_t start, std::size_t end)
{
   if (SetValueSpanHeld(source, start, end))
      source.Hold();
}


const XMLNode* XMLNode::FindOwnChildNamed(std::string_view wanted) const
{
   if (childCount < kIndexFrom) {
      for (const XMLNode* child = firstChild; child; child = child->nextSibling)
         if (child->IsNamed(wanted))
            return child;
      return nullptr;
   }
   auto& index = TheExtras().nameIndex;
   if (!index) {
      index = std::make_unique<std::unordered_map<std::string_view, const XMLNode*>>();
      index->reserve(std::size_t(childCount));
      for (const XMLNode* child = firstChild; child; child = child->nextSibling)
         index->emplace(std::string_view(child->name->CStr(), std::size_t(child->name->GetLength())), child);
   }
   const auto found = index->find(wanted);
   return found == index->end() ? nullptr : found->second;
}

XMLNode* XMLNode::FindNode(const String& path) const
{
   if (GetChildCount() == 0)
      return nullptr;
   const XMLNode* current = this;
   // The names between "/"s (a 0 byte counts as one too); empty ones are passed over.
   const char* const bytes = path.CStr();
   const std::size_t length = std::size_t(path.GetLength());
   const auto isSeparator = [](char c) { return c == '/' || c == 0; };
   for (std::size_t i = 0; i < length;) {
      if (isSeparator(bytes[i])) {
         ++i;
         continue;
      }
      std::size_t end = i;
      while (end < length && !isSeparator(bytes[end]))
         ++end;
      const std::string_view wanted(bytes + i, end - i);
      i = end;
      // Own children first, then borrowed ones.
      const XMLNode* match = current->FindOwnChildNamed(wanted);
      ListIterator it(current->GetBorrowedChildren());
      while (!match && it.HasNext()) {
         const XMLNode* const child = static_cast<const XMLNode*>(it.Next());
         if (child->IsNamed(wanted))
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
   return WithValue([](const auto* units, S32 length) {
      String out;
      if constexpr (sizeof(*units) == sizeof(UTF16)) {
         kvwstring::NarrowUnits(units, length, out);
      } else {
         const std::string narrow(reinterpret_cast<const char*>(units), std::size_t(length));
         out = narrow.c_str();
      }
      return out;
   });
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
   return GetInt() != 0 || WithValue([](const auto* units, S32 length) {
             static const char kTrue[] = {'t', 'r', 'u', 'e'};
             return length == 4 && std::equal(units, units + 4, kTrue);
          });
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
      out += *(*it)->name;
   }
   return out;
}

void XMLNode::AddChild(XMLNode* child)
{
   if (!child)
      return;
   // A node is linked under one parent at a time.
   if (child->parent)
      child->parent->RemoveChild(child);
   AddUnlinkedChild(child);
}

bool XMLNode::RemoveChild(XMLNode* child)
{
   if (!child || child->parent != this)
      return false;
   XMLNode* previous = nullptr;
   XMLNode* at = firstChild;
   while (at && at != child) {
      previous = at;
      at = at->nextSibling;
   }
   if (!at)
      return false;
   (previous ? previous->nextSibling : firstChild) = child->nextSibling;
   if (lastChild == child)
      lastChild = previous;
   --childCount;
   child->parent = nullptr;
   child->nextSibling = nullptr;
   DropIndex();
   return true;
}

void XMLNode::AddBorrowed(XMLNode* child)
{
   if (!child)
      return;
   TheExtras().borrowed.Add(child);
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
