/*
 * Collects entries in memory and lays them out as one archive in the order they were added. Build
 * sizes the directory first, because each record holds the absolute offset of bytes that come
 * after the whole directory. The bytes must then follow in the same order as the records.
 */
#include "src/archiveWriter.h"

#include "src/archiveDirectory.h"
#include "src/kvFileStream.h"

namespace KVG {

namespace {

void AppendInt32(std::string& out, S32 value)
{
   const U32 bits = U32(value);
   for (int shift = 0; shift < 32; shift += 8)
      out += char((bits >> shift) & 0xFF);
}

} // namespace

void ArchiveWriter::Add(const String& name, const void* data, S32 size)
{
   Entry entry;
   entry.name = name.CStr();
   if (data && size > 0)
      entry.bytes.assign(static_cast<const char*>(data), std::size_t(size));
   entries.push_back(entry);
}

std::string ArchiveWriter::Build(const String& key) const
{
   // Magic and count take 8 bytes, a record its name, a NUL and 8 more. A single entry "a.xml"
   // gives 8 + 5 + 1 + 8 = 22, its offset.
   std::size_t directorySize = 8;
   for (const Entry& entry : entries)
      directorySize += entry.name.size() + 1 + 8;

   std::string out;
   AppendInt32(out, ArchiveDirectory::kMagic);
   AppendInt32(out, S32(entries.size()));
   std::size_t offset = directorySize;
   for (const Entry& entry : entries) {
      out += entry.name;
      out += '\0';
      AppendInt32(out, S32(offset));
      AppendInt32(out, S32(entry.bytes.size()));
      offset += entry.bytes.size();
   }
   const std::size_t keyLength = std::size_t(key.GetLength());
   for (const Entry& entry : entries) {
      // The key starts over with each entry, so one can be read without the others. Sums wrap at
      // 256: 250 + 10 is stored as 4.
      for (std::size_t i = 0; i < entry.bytes.size(); ++i) {
         const U8 plain = U8(entry.bytes[i]);
         const U8 k = keyLength ? U8(key.CStr()[i % keyLength]) : 0;
         out += char(U8(plain + k));
      }
   }
   return out;
}

bool ArchiveWriter::Write(const String& path, const String& key) const
{
   const std::string bytes = Build(key);
   FileStream stream(path, false);
   if (!stream.IsOK())
      return false;
   stream.WriteBytes(bytes.data(), S32(bytes.size()));
   return stream.Close();
}

} // namespace KVG
