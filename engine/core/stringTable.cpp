/*
 * Interns texts in a chained hash table, so equal texts share one pointer. insertn and lookupn do
 * the work under one lock; the forms without a length measure the text and forward to them. Nodes
 * and characters are never moved or freed once added, which is what keeps returned pointers valid
 * when grow relinks the chains. Running out of memory aborts the process, so insert never answers
 * null.
 */
#include "engine/core/stringTable.h"

#include <pthread.h>

#include <cstdlib>
#include <cstring>
#include <new>

namespace {
pthread_mutex_t gTableLock = PTHREAD_MUTEX_INITIALIZER;

// Holds the table lock for a scope. The mutex is not recursive, so code under a Lock must not call
// insertn or lookupn.
struct Lock
{
   Lock() { pthread_mutex_lock(&gTableLock); }
   ~Lock() { pthread_mutex_unlock(&gTableLock); }
};

inline U8 fold(U8 c)
{
   return (c >= 'A' && c <= 'Z') ? U8(c + ('a' - 'A')) : c;
}

bool equalFolded(const char* a, const char* b, S32 length)
{
   for (S32 i = 0; i < length; ++i)
      if (fold(U8(a[i])) != fold(U8(b[i])))
         return false;
   return true;
}

// Interned texts are never freed, so they come from a simple bump arena on malloc
// (not the memory manager: the table is process infrastructure, not a leak).
char* arenaCopy(const char* text, S32 length)
{
   static char* block = nullptr;
   static std::size_t left = 0;
   const std::size_t need = std::size_t(length) + 1;
   if (need > left) {
      // A text longer than a standard block gets a block of its own size. Whatever was left of the
      // previous block is abandoned, but texts already in it stay valid.
      const std::size_t size = need > 16384 ? need : 16384;
      block = static_cast<char*>(std::malloc(size));
      if (!block)
         std::abort();
      left = size;
   }
   char* out = block;
   std::memcpy(out, text, length);
   out[length] = 0;
   block += need;
   left -= need;
   return out;
}
} // namespace

_StringTable& _StringTable::get()
{
   // Built on first use and never destroyed: static destructors may still intern names.
   static _StringTable* table = new (std::malloc(sizeof(_StringTable))) _StringTable();
   return *table;
}

_StringTable::_StringTable() : mBuckets(nullptr), mBucketCount(1024), mCount(0)
{
   mBuckets = static_cast<Node**>(std::calloc(mBucketCount, sizeof(Node*)));
   if (!mBuckets)
      std::abort();
}

U32 _StringTable::hashStringn(const char* text, S32 length)
{
   if (!text || length <= 0)
      return 0;
   U32 h = 2166136261u;
   for (S32 i = 0; i < length; ++i) {
      // Folding before hashing puts "Foo" and "foo" in the same chain, so both kinds of search can
      // use the same hash.
      h ^= fold(U8(text[i]));
      h *= 16777619u;
   }
   return h;
}

U32 _StringTable::hashString(const char* text)
{
   return text ? hashStringn(text, S32(std::strlen(text))) : 0;
}

_StringTable::Node* _StringTable::find(const char* text, S32 length, U32 hash, bool caseSensitive) const
{
   // Chains keep insertion order, so a case-insensitive search meets the first spelling first.
   for (Node* n = mBuckets[hash % mBucketCount]; n; n = n->next) {
      // Comparing hash and length first skips most text comparisons and guarantees that both texts
      // have length bytes to compare.
      if (n->hash != hash || n->length != length)
         continue;
      if (caseSensitive ? std::memcmp(n->text, text, length) == 0 : equalFolded(n->text, text, length))
         return n;
   }
   return nullptr;
}

void _StringTable::grow()
{
   const U32 newCount = mBucketCount * 2;
   Node** fresh = static_cast<Node**>(std::calloc(newCount, sizeof(Node*)));
   if (!fresh)
      std::abort();
   // The tail of each new chain is remembered so nodes are appended in their old order. Pushing at
   // the head would reverse spellings that differ only in case, and a case-insensitive search
   // would then answer a different pointer than before.
   Node** tails = static_cast<Node**>(std::calloc(newCount, sizeof(Node*)));
   if (!tails)
      std::abort();
   for (U32 b = 0; b < mBucketCount; ++b) {
      Node* n = mBuckets[b];
      while (n) {
         Node* next = n->next;
         const U32 slot = n->hash % newCount;
         n->next = nullptr;
         if (tails[slot])
            tails[slot]->next = n;
         else
            fresh[slot] = n;
         tails[slot] = n;
         n = next;
      }
   }
   std::free(tails);
   std::free(mBuckets);
   mBuckets = fresh;
   mBucketCount = newCount;
}

StringTableEntry _StringTable::insertn(const char* text, S32 length, bool caseSensitive)
{
   if (!text)
      text = "";
   if (length < 0)
      length = 0;
   const U32 hash = hashStringn(text, length);
   Lock lock;
   if (Node* n = find(text, length, hash, caseSensitive))
      return n->text;

   // Grows once there are more than two entries per bucket: with 1024 buckets, the insert that
   // finds 2049 entries doubles them to 2048. This must come before the slot is chosen, since the
   // slot depends on mBucketCount.
   if (mCount > std::size_t(mBucketCount) * 2)
      grow();
   Node* node = static_cast<Node*>(std::malloc(sizeof(Node)));
   if (!node)
      std::abort();
   node->next = nullptr;
   node->text = arenaCopy(text, length);
   node->hash = hash;
   node->length = length;
   Node** slot = &mBuckets[hash % mBucketCount];
   // Appends at the end of the chain; find relies on this to meet the oldest spelling first.
   while (*slot)
      slot = &(*slot)->next;
   *slot = node;
   ++mCount;
   return node->text;
}

StringTableEntry _StringTable::insert(const char* text, bool caseSensitive)
{
   return insertn(text, text ? S32(std::strlen(text)) : 0, caseSensitive);
}

StringTableEntry _StringTable::lookupn(const char* text, S32 length, bool caseSensitive)
{
   if (!text)
      return nullptr;
   Lock lock;
   Node* n = find(text, length, hashStringn(text, length), caseSensitive);
   return n ? n->text : nullptr;
}

StringTableEntry _StringTable::lookup(const char* text, bool caseSensitive)
{
   return text ? lookupn(text, S32(std::strlen(text)), caseSensitive) : nullptr;
}
