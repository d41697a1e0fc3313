/*
 * Reads the directories of the mounted archives into one hash table and opens single entries as
 * streams. Mounting keeps only each entry's archive name, own name, offset and size; no archive
 * stays open for it. Open then gives every entry stream its own file handle, so two streams on one
 * archive do not move each other's position. The stream keeps reads within the entry and picks the
 * key byte by the position in the entry.
 */
#include "src/archiveDirectory.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/memory.h"
#include "engine/platform/platformDialogs.h"
#include "engine/platform/platformFiles.h"

namespace KVG {

namespace {

// Joining the bytes by shifts gives the same value on any byte order: AC DC 00 00 becomes 0xDCAC,
// which is 56492. A short read leaves value untouched.
bool ReadInt32(StuffFile& stream, S32& value)
{
   U8 bytes[4];
   if (stream.Read(bytes, 4, 1) != 1)
      return false;
   value = S32(U32(bytes[0]) | (U32(bytes[1]) << 8) | (U32(bytes[2]) << 16) | (U32(bytes[3]) << 24));
   return true;
}

// One entry of an archive: reads are cut to the entry, and deliver (and descramble) only the
// bytes the archive file really gave.
class ArchiveEntryStuffFile : public StuffFile
{
public:
   // Takes over the archive handle, which must already stand at start, as nothing seeks here. An
   // empty key turns keyed off, so Descramble is not called without key bytes.
   ArchiveEntryStuffFile(std::FILE* archive, S32 size, S32 start, bool keyed, const String& key)
      : archive(archive), size(size), start(start), position(0), keyed(keyed && key.GetLength() > 0),
        keyPosition(0), key(key)
   {
   }
   ~ArchiveEntryStuffFile() override { std::fclose(archive); }

   // Returns the new position counted from the entry's start, or -1 with nothing moved. The sums
   // are done in 64 bits so they cannot overflow. A position past the end is accepted, and the
   // next Read returns -1.
   S32 Seek(S32 offset, S32 origin) override
   {
      S64 next;
      switch (origin) {
      case kSeekSet: next = offset; break;
      case kSeekCurrent: next = S64(position) + offset; break;
      case kSeekEnd: next = S64(size) + offset; break;
      default: return -1;
      }
      // Before the entry's start there is nothing of it to read.
      if (next < 0 || next > S32_MAX || S64(start) + next > S64(S32_MAX))
         return -1;
      position = S32(next);
      // The key runs from the entry's start, so after a seek each byte still meets the key byte it
      // was scrambled with.
      keyPosition = position;
      std::fseek(archive, long(start) + long(position), SEEK_SET);
      return position;
   }

   S32 Read(void* buffer, S32 elementSize, S32 elementCount) override
   {
      if (position >= size)
         return -1;
      if (!buffer || elementSize <= 0 || elementCount <= 0)
         return 0;
      const S64 end = std::min<S64>(S64(position) + S64(elementSize) * elementCount, size);
      // Only whole elements are read. With size 10, position 3 and three elements of 4 asked for,
      // end is 10, elements is 1 and wanted is 4. At position 7 just three bytes remain, so the
      // result is 0, not the -1 of the end.
      const S64 elements = (end - position) / elementSize;
      const S32 wanted = S32(elements * elementSize);
      if (wanted == 0)
         return 0;
      const S32 got = S32(std::fread(buffer, 1, std::size_t(wanted), archive));
      if (keyed)
         Descramble(static_cast<U8*>(buffer), got, key, keyPosition);
      // A short fread can stop inside an element: the position moves past those bytes, while the
      // returned count leaves the element out.
      position += got;
      keyPosition += got;
      return got / elementSize;
   }

private:
   std::FILE* archive;
   S32 size;
   S32 start;
   S32 position;
   bool keyed;
   S32 keyPosition;
   String key;
};

} // namespace

ArchiveDirectory::ArchiveDirectory() : entries(32, false) {}

ArchiveDirectory::~ArchiveDirectory()
{
   for (S32 i = 0; i < entries.GetCount(); ++i)
      delete static_cast<ArchiveEntry*>(entries.GetAt(i));
}

S32 ArchiveDirectory::Mount(const String& archiveName, const String& directoryPrefix)
{
   StuffFilePtr stream = OpenLoose(directoryPrefix + archiveName);
   if (!stream)
      return kCannotOpen;
   return MountStream(*stream, archiveName);
}

S32 ArchiveDirectory::MountStream(StuffFile& stream, const String& archiveName)
{
   S32 magic = 0;
   if (!ReadInt32(stream, magic) || magic != kMagic)
      return kWrongMagic;
   S32 count = 0;
   // A missing, zero or negative count mounts as an archive without entries.
   if (!ReadInt32(stream, count) || count <= 0)
      return kMounted;
   for (S32 i = 0; i < count; ++i) {
      const String name = ReadStreamString(stream).ToLower();
      S32 offset = 0, size = 0;
      // A directory cut short ends the mount here instead of looping on nothing.
      if (!ReadInt32(stream, offset) || !ReadInt32(stream, size))
         break;
      const U32 key = Hashtable::HashString(name.CStr());
      // The old entry leaves the table before it is deleted, so the table never holds a dead
      // pointer, and its name is printed while it still exists. "A/b.xml" and "a/B.xml" share one
      // key, as both were lower-cased.
      if (ArchiveEntry* const old = static_cast<ArchiveEntry*>(entries.Find(key))) {
         Platform::outputDebugString(
            (String("\nremoving ") + old->entryName + " in favor of " + name + "\n").CStr());
         entries.RemoveKey(key);
         delete old;
      }
      entries.InsertKey(key, hwNew ArchiveEntry{archiveName, name, offset, size});
   }
   return kMounted;
}

const ArchiveEntry* ArchiveDirectory::FindEntry(const String& name) const
{
   return static_cast<const ArchiveEntry*>(entries.FindByString(name));
}

const ArchiveEntry* ArchiveDirectory::GetEntryAt(S32 i) const
{
   return static_cast<const ArchiveEntry*>(entries.GetAt(i));
}

StuffFilePtr ArchiveDirectory::Open(const String& directoryPrefix, const String& name, const String& key,
                                    bool keyed) const
{
   const ArchiveEntry* const entry = FindEntry(name);
   if (!entry)
      return nullptr;
   std::FILE* const archive = Platform::fopen((directoryPrefix + entry->archiveName).CStr(), "rb");
   if (!archive)
      return nullptr;
   // Until the stream below exists nobody else owns the handle, so a failed seek has to close it
   // here.
   if (entry->offset < 0 || std::fseek(archive, entry->offset, SEEK_SET) != 0) {
      std::fclose(archive);
      return nullptr;
   }
   return StuffFilePtr(hwNew ArchiveEntryStuffFile(archive, entry->size, entry->offset, keyed, key));
}

StuffFilePtr ArchiveDirectory::OpenEntry(const String& directoryPrefix, const String& name) const
{
   return Open(directoryPrefix, name, String(), false);
}

StuffFilePtr ArchiveDirectory::OpenEntryKeyed(const String& directoryPrefix, const String& name,
                                              const String& key) const
{
   return Open(directoryPrefix, name, key, true);
}

} // namespace KVG
