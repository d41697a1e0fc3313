/*
 * Finds entries by the 32-bit hash of their id alone; the map's transparent comparator lets a
 * lookup pass the bare number without building a key. AddString and SetString refuse the same
 * missing texts and differ in what they do with an id already present. Both loaders feed
 * AddString, so the first value of a repeated id wins. LoadFromXML adds to the live table, while
 * LoadFromFile fills a second table and swaps it in at the end.
 */
#include "Game/Utilities/kvStringTable.h"

#include "engine/core/stringTable.h"
#include "src/gameApp.h"
#include "src/kvFileStream.h"
#include "src/xmlNode.h"

namespace KVG {

namespace {

bool IsMissing(const char* text)
{
   return !text || !*text;
}

// The smallest saved entry: two texts of one byte each and their NULs.
constexpr S32 kMinSavedEntrySize = 4;

} // namespace

KVSTKey::KVSTKey(const char* id) : id(id), hash(KVStringTable::HashId(id)) {}

KVSTKey::~KVSTKey() = default;

KVStringTable::KVStringTable() = default;

KVStringTable::KVStringTable(const KVStringTable& other) : entries(other.entries) {}

KVStringTable& KVStringTable::operator=(const KVStringTable& other)
{
   if (this != &other)
      entries = other.entries;
   return *this;
}

KVStringTable::~KVStringTable() = default;

U32 KVStringTable::HashId(const char* id)
{
   // Null hashes like the empty text, so hashString is not handed a null pointer.
   return _StringTable::hashString(id ? id : "");
}

bool KVStringTable::AddString(const char* id, const char* value)
{
   if (IsMissing(id) || IsMissing(value))
      return false;
   const auto found = entries.find(HashId(id));
   if (found == entries.end()) {
      entries.emplace(KVSTKey(id), String(value));
      return true;
   }
   // Ids that differ only in case meet here. After "Farm" with value "A", adding "FARM" with "A"
   // returns true, while "FARM" with "B" is refused and "A" stays.
   if (found->second == value)
      return true;
   if (GameApp* const app = GameApp::GetInstance())
      app->alert((String("String with same id already exists in table.\n*ID*: ") + id + "\n*ENTRY*: " + value)
                    .CStr());
   return false;
}

bool KVStringTable::SetString(const char* id, const char* value)
{
   if (IsMissing(id) || IsMissing(value))
      return false;
   // Replacing a value leaves the key alone: after "Farm" was added, setting "FARM" changes the
   // text, but GetId still returns "Farm".
   const auto found = entries.find(HashId(id));
   if (found == entries.end())
      entries.emplace(KVSTKey(id), String(value));
   else
      found->second = value;
   return true;
}

void KVStringTable::RemoveString(const char* id)
{
   if (IsMissing(id))
      return;
   const auto found = entries.find(HashId(id));
   if (found != entries.end())
      entries.erase(found);
}

bool KVStringTable::GetString(const char* id, String& out) const
{
   if (IsMissing(id))
      return false;
   return GetString(HashId(id), out);
}

bool KVStringTable::GetString(U32 hash, String& out) const
{
   const auto found = entries.find(hash);
   if (found == entries.end())
      return false;
   out = found->second;
   return true;
}

bool KVStringTable::GetId(U32 hash, String& out) const
{
   const auto found = entries.find(hash);
   if (found == entries.end())
      return false;
   out = found->first.GetId();
   return true;
}

void KVStringTable::Clear()
{
   entries.clear();
}

bool KVStringTable::LoadFromXML(const XMLNode* node)
{
   if (!node)
      return false;
   XMLNodeIterator it(node);
   while (it.HasNext()) {
      const XMLNode* const child = it.Next();
      const XMLNode* const id = child->FindNode("id");
      const XMLNode* const value = child->FindNode("value");
      if (!id || !value)
         continue;
      // The result is ignored, so an empty or conflicting pair does not stop the remaining
      // children from loading.
      AddString(id->GetValueString().ToLower().CStr(), value->GetValueString().CStr());
   }
   return true;
}

bool KVStringTable::SaveToFile(FileStream& stream) const
{
   bool ok = stream.WriteInt(GetCount()) == 4;
   for (const auto& entry : entries) {
      // The write stands before "&& ok" so that it still runs after an earlier failure; ok only
      // remembers that one happened.
      ok = stream.WriteString(entry.first.GetId()) > 0 && ok;
      ok = stream.WriteString(entry.second) > 0 && ok;
   }
   return ok;
}

bool KVStringTable::LoadFromFile(FileStream& stream)
{
   if (!stream.IsReadMode())
      return false;
   const S32 count = stream.ReadInt();
   // Refuses a damaged count before any entry is read: 1000 entries, for instance, need at least
   // 4000 bytes.
   if (!stream.CountFits(count, kMinSavedEntrySize))
      return false;
   // Read into a table of its own, so that a damaged file leaves this one as it was.
   KVStringTable loaded;
   for (S32 i = 0; i < count; ++i) {
      const String id = stream.ReadString();
      const String value = stream.ReadString();
      // A text that ran into the end of the file sets the stream's end state.
      if (!stream.IsOK())
         return false;
      loaded.AddString(id.CStr(), value.CStr());
   }
   // The former entries move into the local table and are freed when it goes out of scope.
   entries.swap(loaded.entries);
   return true;
}

} // namespace KVG
