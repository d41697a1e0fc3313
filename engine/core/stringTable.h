#pragma once
// The string table: interned texts that live for the whole process, compared by pointer.
// It is usable during static initialisation (console names are interned before main).

#include <cstddef>

#include "engine/core/types.h"

typedef const char* StringTableEntry;

class _StringTable
{
public:
   static _StringTable& get();

   // The case-insensitive form answers the spelling inserted first; the case-sensitive form
   // keeps one entry per exact spelling.
   StringTableEntry insert(const char* text, bool caseSensitive = false);
   StringTableEntry insertn(const char* text, S32 length, bool caseSensitive = false);
   // Like insert, but answers null instead of adding a text that is not there yet.
   StringTableEntry lookup(const char* text, bool caseSensitive = false);
   StringTableEntry lookupn(const char* text, S32 length, bool caseSensitive = false);

   // FNV-1a over the bytes with A-Z folded to a-z; the empty text hashes to 0. Frozen: these
   // values are written into saved games and returned to scripts.
   static U32 hashString(const char* text);
   static U32 hashStringn(const char* text, S32 length);

   std::size_t getEntryCount() const { return mCount; }

private:
   struct Node
   {
      Node* next;
      const char* text;
      U32 hash;
      S32 length;
   };

   _StringTable();
   Node* find(const char* text, S32 length, U32 hash, bool caseSensitive) const;
   void grow();

   Node** mBuckets;
   U32 mBucketCount;
   std::size_t mCount;
};

// Constant-initialised accessor so that `StringTable->insert(...)` works before main.
struct StringTableAccess
{
   _StringTable* operator->() const { return &_StringTable::get(); }
};
inline constexpr StringTableAccess StringTable{};
