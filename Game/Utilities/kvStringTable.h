#pragma once
// A table of texts by id. Ids are compared through the engine's case-folding string hash, so
// "Farm", "farm" and "FARM" are one entry; only the hash identifies an entry. Filled from XML
// blocks of id/value pairs, copied, and saved and loaded with the save stream.

#include <map>

#include "engine/core/types.h"
#include "src/kvString.h"

namespace KVG {

class FileStream;
class XMLNode;

// An id as it was added, and its hash.
class KVSTKey
{
public:
   explicit KVSTKey(const char* id);
   KVSTKey(const KVSTKey&) = default;
   KVSTKey& operator=(const KVSTKey&) = default;
   virtual ~KVSTKey();

   const String& GetId() const { return id; }
   U32 GetHash() const { return hash; }

private:
   String id;
   U32 hash; // StringTable::hashString of the id
};

class KVStringTable
{
public:
   KVStringTable();
   KVStringTable(const KVStringTable& other);
   KVStringTable& operator=(const KVStringTable& other);
   virtual ~KVStringTable();

   // The hash scripts get from kvgHashString.
   static U32 HashId(const char* id);

   // False for a missing or empty id or value. An id already present keeps its value: true
   // when the value is the same, else an alert and false.
   bool AddString(const char* id, const char* value);
   // Adds, or replaces the value of the entry; false for a missing or empty id or value.
   bool SetString(const char* id, const char* value);
   void RemoveString(const char* id);
   // False (out unchanged) when there is no such entry.
   bool GetString(const char* id, String& out) const;
   bool GetString(U32 hash, String& out) const;
   bool GetId(U32 hash, String& out) const;
   void Clear();
   S32 GetCount() const { return S32(entries.size()); }

   // Adds (without clearing) every child that has both an "id" and a "value" child or
   // attribute: the id lower-cased, the value as it stands. Others are skipped silently.
   // False for a null node.
   bool LoadFromXML(const XMLNode* node);
   // int32 count, then per entry in ascending hash order the id and the value, NUL-terminated.
   // False when a write failed.
   bool SaveToFile(FileStream& stream) const;
   // Replaces the table with the entries of the stream. False, with the table unchanged, for
   // a count the file cannot hold or a file that ends inside the entries.
   bool LoadFromFile(FileStream& stream);

private:
   struct ByHash
   {
      using is_transparent = void;
      bool operator()(const KVSTKey& a, const KVSTKey& b) const { return a.GetHash() < b.GetHash(); }
      bool operator()(const KVSTKey& a, U32 b) const { return a.GetHash() < b; }
      bool operator()(U32 a, const KVSTKey& b) const { return a < b.GetHash(); }
   };
   typedef std::map<KVSTKey, String, ByHash> EntryMap;

   EntryMap entries;
};

} // namespace KVG
