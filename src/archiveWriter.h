#pragma once
// Builds a "*.data" archive (layout in archiveDirectory.h): the directory first, then each
// entry's bytes scrambled with the key (plain byte + key[i mod key length]). The scrambling
// hides the text from a casual look; it protects nothing.

#include <string>
#include <vector>

#include "engine/core/types.h"
#include "src/kvString.h"

namespace KVG {

class ArchiveWriter
{
public:
   // Names are paths with "/" separators relative to the game folder, such as
   // "assets/xml/application.xml".
   void Add(const String& name, const void* data, S32 size);
   S32 GetCount() const { return S32(entries.size()); }

   // The whole archive in memory. An empty key stores the bytes plain.
   std::string Build(const String& key) const;
   // Written through the save stream, so a failed write keeps an older archive intact.
   bool Write(const String& path, const String& key) const;

private:
   struct Entry
   {
      std::string name;
      std::string bytes;
   };
   std::vector<Entry> entries;
};

} // namespace KVG
