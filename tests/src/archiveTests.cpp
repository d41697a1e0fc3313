/*
 * Builds small archives with ArchiveWriter in a temporary folder, mounts them through
 * ArchiveDirectory and checks what the StuffFile streams give back. The fixture joins the two
 * halves: Write puts an archive on disk, and a test then mounts it by file name before it opens
 * entries. Write scrambles the data with kKey unless told otherwise, so a test has to open with
 * that key to see its text. Damaged archives are spelled out byte by byte, since the writer makes
 * well-formed ones.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "engine/platform/platformDialogs.h"
#include "hwArchiveKey.h"
#include "src/archiveDirectory.h"
#include "src/archiveWriter.h"
#include "src/stuffFile.h"
#include "tests/src/srcTestSupport.h"

namespace {

using hwtest::Bytes;
using KVG::ArchiveDirectory;
using KVG::ArchiveWriter;
using KVG::String;

const String kKey(kHwArchiveKey);

// Reads from the current position, not from the start. Both end results of Read stop it: -1 at an
// entry's end and 0 where the file itself runs out.
std::string ReadAll(KVG::StuffFile& stream)
{
   std::string out;
   // The third read covers bytes 14 to 20 and so passes the key's twentieth character in the
   // middle of a block.
   char block[7]; // an odd block size crosses the key's length
   S32 got;
   while ((got = stream.Read(block, 1, sizeof(block))) > 0)
      out.append(block, std::size_t(got));
   return out;
}

class Archives : public ::testing::Test
{
protected:
   // An empty key stores the data as it is. A failed ASSERT_TRUE leaves only this helper, not the
   // calling test, so the tests assert the Mount that follows as well.
   void Write(const char* name, std::initializer_list<std::pair<const char*, std::string>> entries,
              const String& key = kKey)
   {
      ArchiveWriter writer;
      for (const auto& entry : entries)
         writer.Add(entry.first, entry.second.data(), S32(entry.second.size()));
      ASSERT_TRUE(writer.Write(dir.at(name).c_str(), key));
   }
   // Mount and each open take the same prefix, because an open goes back to the archive file on
   // disk.
   String Prefix() const { return (dir.path() + "/").c_str(); }

   // Each test gets a new fixture, hence an empty folder and a directory with nothing mounted.
   hwtest::TempDir dir;
   ArchiveDirectory archives;
};

TEST(ArchiveKey, HasTheBuildForm)
{
   ASSERT_EQ(std::strlen(kHwArchiveKey), 20u);
   for (const char* c = kHwArchiveKey; *c; ++c)
      EXPECT_TRUE((*c >= 'a' && *c <= 'z') || (*c >= '0' && *c <= '9'));
}

// The layout is four magic bytes, an int32 count, then per entry the name with its NUL, an int32
// offset and an int32 size, all little-endian, with the data last. The offset counts from the
// start of the file: 8 for the header + 2 for "a" + 8 for the two numbers = 18.
TEST_F(Archives, WriterLayout)
{
   ArchiveWriter writer;
   writer.Add("a", "xy", 2);
   const std::string bytes = writer.Build("");
   EXPECT_EQ(bytes, Bytes({0xAC, 0xDC, 0, 0, 1, 0, 0, 0, 'a', 0, 18, 0, 0, 0, 2, 0, 0, 0, 'x', 'y'}));
   // Key bytes are added to the data bytes in turn, so 'x' + 1 and 'y' + 2 are stored as 'y' and
   // '{'. The second Build also shows that the first left the entries in the writer.
   const std::string keyed = writer.Build("\x01\x02");
   EXPECT_EQ(keyed.substr(18), Bytes({'x' + 1, 'y' + 2}));
}

// A file too short for the magic counts as wrong magic, not as one that cannot be opened. A count
// of 0 or -1 still mounts and adds no entries.
TEST_F(Archives, MountResults)
{
   EXPECT_EQ(archives.Mount("missing.data", Prefix()), ArchiveDirectory::kCannotOpen);
   dir.writeFile("bad.data", Bytes({0xAC, 0xDC, 0, 1, 1, 0, 0, 0}));
   EXPECT_EQ(archives.Mount("bad.data", Prefix()), ArchiveDirectory::kWrongMagic);
   dir.writeFile("tiny.data", Bytes({0xAC, 0xDC}));
   EXPECT_EQ(archives.Mount("tiny.data", Prefix()), ArchiveDirectory::kWrongMagic);
   dir.writeFile("empty.data", Bytes({0xAC, 0xDC, 0, 0, 0, 0, 0, 0}));
   EXPECT_EQ(archives.Mount("empty.data", Prefix()), ArchiveDirectory::kMounted);
   dir.writeFile("negative.data", Bytes({0xAC, 0xDC, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF}));
   EXPECT_EQ(archives.Mount("negative.data", Prefix()), ArchiveDirectory::kMounted);
   EXPECT_EQ(archives.GetCount(), 0);
}

// A wrong or absent key does not make the open fail: the caller gets a stream whose bytes differ
// from the text.
TEST_F(Archives, KeyedEntriesReadBackPlain)
{
   const std::string text = "<settings value=\"a text longer than the twenty-character key\"/>";
   Write("one.data", {{"Assets/XML/Settings.xml", text}});
   ASSERT_EQ(archives.Mount("one.data", Prefix()), ArchiveDirectory::kMounted);
   // Stored lower-cased, and found only under that name.
   EXPECT_EQ(archives.OpenEntryKeyed(Prefix(), "Assets/XML/Settings.xml", kKey), nullptr);
   KVG::StuffFilePtr entry = archives.OpenEntryKeyed(Prefix(), "assets/xml/settings.xml", kKey);
   ASSERT_NE(entry, nullptr);
   EXPECT_EQ(ReadAll(*entry), text);

   // Unkeyed, or with another key, the stored bytes are not the text.
   KVG::StuffFilePtr plain = archives.OpenEntry(Prefix(), "assets/xml/settings.xml");
   EXPECT_NE(ReadAll(*plain), text);
   KVG::StuffFilePtr wrong =
      archives.OpenEntryKeyed(Prefix(), "assets/xml/settings.xml", "abcdefghij0123456789");
   EXPECT_NE(ReadAll(*wrong), text);
   EXPECT_EQ(archives.OpenEntry(Prefix(), "assets/xml/other.xml"), nullptr);
}

// Unscrambling has to follow the position in the entry, not the number of bytes read so far, or
// the second read of the same 13 bytes would differ from the first.
TEST_F(Archives, SeekingBackRereadsTheSameBytes)
{
   std::string text;
   for (int i = 0; i < 50; ++i)
      text += char('a' + i % 26);
   Write("one.data", {{"e", text}});
   ASSERT_EQ(archives.Mount("one.data", Prefix()), 0);
   KVG::StuffFilePtr entry = archives.OpenEntryKeyed(Prefix(), "e", kKey);
   char first[13];
   ASSERT_EQ(entry->Read(first, 1, 13), 13);
   EXPECT_EQ(entry->Seek(0, KVG::StuffFile::kSeekSet), 0);
   char again[13];
   ASSERT_EQ(entry->Read(again, 1, 13), 13);
   EXPECT_EQ(std::string(again, 13), std::string(first, 13));
   // Seek returns the new position: 50 - 5 = 45.
   EXPECT_EQ(entry->Seek(-5, KVG::StuffFile::kSeekEnd), 45);
   char tail[5];
   ASSERT_EQ(entry->Read(tail, 1, 5), 5);
   EXPECT_EQ(std::string(tail, 5), text.substr(45));
   // An unknown origin and a target before the start both give -1.
   EXPECT_EQ(entry->Seek(3, 7), -1);
   EXPECT_EQ(entry->Seek(-1, KVG::StuffFile::kSeekSet), -1);
}

TEST_F(Archives, ReadsAreCutToWholeElementsOfTheEntry)
{
   Write("one.data", {{"ten", "0123456789"}, {"next", "NEXT"}});
   ASSERT_EQ(archives.Mount("one.data", Prefix()), 0);
   KVG::StuffFilePtr entry = archives.OpenEntryKeyed(Prefix(), "ten", kKey);
   char buffer[12] = {};
   // Read returns whole elements: 10 bytes hold two of size 4, and the position moves by 8 only,
   // so the next read still finds "89". The entry stored after this one would show up if a read
   // ran over the end.
   EXPECT_EQ(entry->Read(buffer, 4, 3), 2);
   EXPECT_EQ(std::string(buffer, 8), "01234567");
   EXPECT_EQ(entry->Read(buffer, 1, 2), 2);
   EXPECT_EQ(std::string(buffer, 2), "89");
   EXPECT_EQ(entry->Read(buffer, 1, 1), -1);
}

TEST_F(Archives, EntryRunningPastTheFileDeliversOnlyRealBytes)
{
   // One entry of 1000 bytes claimed, 3 present.
   std::string bytes = Bytes({0xAC, 0xDC, 0, 0, 1, 0, 0, 0, 'e', 0, 18, 0, 0, 0, 0xE8, 3, 0, 0});
   bytes += "abc";
   dir.writeFile("short.data", bytes);
   ASSERT_EQ(archives.Mount("short.data", Prefix()), 0);
   KVG::StuffFilePtr entry = archives.OpenEntry(Prefix(), "e");
   char buffer[64];
   // The filler shows where delivery stops: the byte after "abc" must still be '#'.
   std::memset(buffer, '#', sizeof(buffer));
   EXPECT_EQ(entry->Read(buffer, 1, 64), 3);
   EXPECT_EQ(std::string(buffer, 4), "abc#");
   // The claimed end at 1000 is not reached, so the result is 0 and not the -1 of an entry read to
   // its end.
   EXPECT_EQ(entry->Read(buffer, 1, 64), 0); // nothing more, and no endless loop for a reader
   EXPECT_EQ(entry->Read(buffer, 2, 1), 0);
}

// The loop over the records has to stop at the end of the file, whatever the count says, and the
// records read before it stay usable.
TEST_F(Archives, TruncatedDirectoryEndsTheMount)
{
   // Claims 0x7FFFFFFF records; one whole record, then the file ends inside the next name.
   std::string bytes = Bytes({0xAC, 0xDC, 0, 0, 0xFF, 0xFF, 0xFF, 0x7F, 'a', 0, 0, 0, 0, 0, 0, 0, 0, 0});
   bytes += "unfinished";
   dir.writeFile("cut.data", bytes);
   EXPECT_EQ(archives.Mount("cut.data", Prefix()), ArchiveDirectory::kMounted);
   EXPECT_EQ(archives.GetCount(), 1);
   EXPECT_NE(archives.FindEntry("a"), nullptr);
}

TEST_F(Archives, LaterArchiveReplacesAnEntry)
{
   Write("a.data", {{"assets/xml/same.xml", "from a"}, {"assets/xml/only-a.xml", "A"}});
   Write("b.data", {{"assets/xml/same.xml", "from b"}});
   // Cleared so that the search below sees only what these two mounts log.
   Platform::clearDebugOutputLog();
   ASSERT_EQ(archives.Mount("a.data", Prefix()), 0);
   ASSERT_EQ(archives.Mount("b.data", Prefix()), 0);
   // Two names remain from three stored entries: the shared one is replaced, and the one found
   // only in a.data stays.
   EXPECT_EQ(archives.GetCount(), 2);
   KVG::StuffFilePtr entry = archives.OpenEntryKeyed(Prefix(), "assets/xml/same.xml", kKey);
   EXPECT_EQ(ReadAll(*entry), "from b");
   EXPECT_EQ(archives.FindEntry("assets/xml/same.xml")->archiveName, "b.data");
   bool said = false;
   for (const std::string& line : Platform::getDebugOutputLog())
      said |= line.find("removing assets/xml/same.xml in favor of assets/xml/same.xml") != std::string::npos;
   EXPECT_TRUE(said);
}

TEST_F(Archives, MissingArchiveFileGivesNoStream)
{
   Write("gone.data", {{"e", "x"}});
   ASSERT_EQ(archives.Mount("gone.data", Prefix()), 0);
   ASSERT_EQ(std::remove(dir.at("gone.data").c_str()), 0);
   EXPECT_EQ(archives.OpenEntry(Prefix(), "e"), nullptr);
}

TEST(StuffFile, LooseKeyedAndMemoryStreams)
{
   hwtest::TempDir dir;
   ArchiveWriter writer; // only to scramble: the entry bytes start at 8 + 2 + 8
   writer.Add("e", "loose text", 10);
   // Cutting off the first 18 bytes leaves the scrambled data alone. It reads back as a loose file
   // because the key starts at the entry's first byte, not at the archive's.
   dir.writeFile("loose.bin", writer.Build(kKey).substr(18));
   KVG::StuffFilePtr keyed = KVG::OpenLooseKeyed(dir.at("loose.bin").c_str(), kKey);
   ASSERT_NE(keyed, nullptr);
   EXPECT_EQ(ReadAll(*keyed), "loose text");
   EXPECT_EQ(keyed->Seek(6, KVG::StuffFile::kSeekSet), 6);
   EXPECT_EQ(ReadAll(*keyed), "text");
   EXPECT_EQ(KVG::OpenLoose(dir.at("none.bin").c_str()), nullptr);

   // The length 5 leaves out the literal's own NUL, so "cd" is ended by the end of the stream, and
   // a read after that gives an empty string.
   KVG::StuffFilePtr memory = KVG::OpenMemory("ab\0cd", 5);
   EXPECT_EQ(KVG::ReadStreamString(*memory), "ab");
   EXPECT_EQ(KVG::ReadStreamString(*memory), "cd");
   EXPECT_EQ(KVG::ReadStreamString(*memory), "");
}

} // namespace
