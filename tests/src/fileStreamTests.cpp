/*
 * Pins the byte layout that FileStream writes and what the stream does when a file is short,
 * missing or cannot be written. Written runs a callback on a fresh stream, closes it and returns
 * the bytes, which a test compares with expected ones or reads back in the order they were
 * written. A marker stores the number of bytes before it, so CheckMarker catches a reader that has
 * drifted from the writer. The failure tests check that the target is replaced only by a
 * successful Close and that no .tmp file stays behind.
 */
#include <gtest/gtest.h>

#include <string>

#include "src/fileSaveStream.h"
#include "src/kvFileStream.h"
#include "tests/src/srcTestSupport.h"

namespace {

using hwtest::Bytes;
using KVG::FileStream;
using KVG::kvwstring;
using KVG::String;

class SaveStream : public ::testing::Test
{
protected:
   std::string Path(const char* name) const { return dir.at(name); }

   // Writes through a fresh stream and gives the file's bytes.
   template <typename Fn> std::string Written(Fn write, S32* count = nullptr)
   {
      {
         // The name is the same for each call, so a new call replaces the last file, and tests
         // that read back open out.sav themselves.
         FileStream stream(Path("out.sav").c_str(), false);
         EXPECT_TRUE(stream.IsOK());
         write(stream);
         if (count)
            *count = stream.GetByteCount();
         // Without this the stream would be abandoned when the block ends, and the new bytes would
         // not reach out.sav.
         EXPECT_TRUE(stream.Close());
      }
      return dir.readFile("out.sav");
   }

   hwtest::TempDir dir;
};

TEST_F(SaveStream, GoldenBytes)
{
   struct Case
   {
      const char* what;
      void (*write)(FileStream&);
      std::string bytes;
   };
   // Numbers are little-endian. A plain string has no length, just its NUL. A wide string starts
   // with an int32 count of 16-bit units that includes the closing zero, so an empty one takes 4 +
   // 2 = 6 bytes.
   const Case cases[] = {
      {"string abc", [](FileStream& s) { EXPECT_EQ(s.WriteString("abc"), 4); },
       Bytes({0x61, 0x62, 0x63, 0x00})},
      {"empty wide", [](FileStream& s) { s.WriteWString(kvwstring()); }, Bytes({1, 0, 0, 0, 0, 0})},
      {"wide A and U+4E2D", [](FileStream& s) { s.WriteWString(kvwstring(u"A\x4E2D")); },
       Bytes({3, 0, 0, 0, 0x41, 0, 0x2D, 0x4E, 0, 0})},
      {"float 1.0", [](FileStream& s) { s.WriteFloat(1.0f); }, Bytes({0x00, 0x00, 0x80, 0x3F})},
      {"int -2", [](FileStream& s) { s.WriteInt(-2); }, Bytes({0xFE, 0xFF, 0xFF, 0xFF})},
      {"bools",
       [](FileStream& s) {
          s.WriteBool(true);
          s.WriteBool(false);
       },
       Bytes({1, 0})},
      {"marker after bool and int",
       [](FileStream& s) {
          s.WriteBool(true);
          s.WriteInt(0x01020304);
          // One byte for the bool and four for the int come before it, so the marker is the int 5.
          s.WriteMarker();
       },
       Bytes({1, 4, 3, 2, 1, 5, 0, 0, 0})},
      {"raw", [](FileStream& s) { s.WriteBytes("\x00\xFFz", 3); }, Bytes({0x00, 0xFF, 'z'})},
   };
   for (const Case& c : cases)
      EXPECT_EQ(Written(c.write), c.bytes) << c.what;

   S32 count = 0;
   Written(
      [](FileStream& s) {
         s.WriteWString(kvwstring());
         s.WriteString("abc");
      },
      &count);
   EXPECT_EQ(count, 6 + 4);
}

TEST_F(SaveStream, ReadsBackWhatWasWritten)
{
   Written([](FileStream& s) {
      s.WriteBool(true);
      s.WriteInt(-123456);
      s.WriteFloat(2.5f);
      s.WriteString("abc");
      s.WriteWString(kvwstring(u"w\x00E9"));
      s.WriteMarker();
      s.WriteBytes("xyz", 3);
   });
   FileStream in(Path("out.sav").c_str(), true);
   ASSERT_TRUE(in.IsOK());
   EXPECT_TRUE(in.ReadBool());
   EXPECT_EQ(in.ReadInt(), -123456);
   EXPECT_EQ(in.ReadFloat(), 2.5f);
   EXPECT_EQ(in.ReadString(), "abc");
   EXPECT_EQ(in.GetByteCount(), 1 + 4 + 4 + 4);
   EXPECT_TRUE(in.ReadWString() == kvwstring(u"w\x00E9"));
   // The marker holds 23: 13 bytes up to the plain string, then 4 + 3 * 2 = 10 for the wide one.
   // It matches only if the reads took exactly as many bytes as the writes produced.
   EXPECT_TRUE(in.CheckMarker());
   char raw[4] = {'?', '?', '?', '?'};
   EXPECT_EQ(in.ReadBytes(raw, 4), 3); // one byte short: zero-filled, counted in full
   EXPECT_EQ(std::string(raw, 4), std::string("xyz\0", 4));
   EXPECT_FALSE(in.IsOK());
   EXPECT_EQ(in.ReadInt(), 0);
   EXPECT_EQ(in.ReadString(), "");
   // A read that fell short does not make Close fail; a stream that never opened does.
   EXPECT_TRUE(in.Close());
}

TEST_F(SaveStream, EndOfFileGivesZerosAndStopsCounting)
{
   dir.writeFile("short.sav", Bytes({7, 0}));
   FileStream in(Path("short.sav").c_str(), true);
   EXPECT_EQ(in.ReadInt(), 7); // the file ends inside it: the low bytes, zeros for the rest
   EXPECT_EQ(in.GetByteCount(), 4);
   EXPECT_FALSE(in.IsOK());
   EXPECT_EQ(in.ReadInt(), 0);
   EXPECT_EQ(in.ReadFloat(), 0.0f);
   EXPECT_FALSE(in.ReadBool());
   // The read that ran short was counted as a full int, and the failed reads after it add nothing.
   EXPECT_EQ(in.GetByteCount(), 4);
}

TEST_F(SaveStream, AMarkerCutShortNeverMatches)
{
   // Marker 4 after one int; the file ends after the marker's low byte.
   dir.writeFile("cut.sav", Bytes({9, 0, 0, 0, 4}));
   FileStream in(Path("cut.sav").c_str(), true);
   EXPECT_EQ(in.ReadInt(), 9);
   // With zeros for its missing bytes the marker would read as 4, which is the right count here.
   // The check must therefore also fail when the read itself is cut short.
   EXPECT_FALSE(in.CheckMarker());
}

TEST_F(SaveStream, StringsReadToTheirNulWhateverTheyHold)
{
   Written([](FileStream& s) {
      // The literal is split because "\xFFb" would take the b as another hex digit. As a signed
      // char 0xFF equals EOF, so a reader that mixed up the two would end the string here.
      s.WriteString("a\xFF"
                    "b");
      s.WriteInt(42);
      s.WriteMarker();
   });
   FileStream in(Path("out.sav").c_str(), true);
   EXPECT_EQ(in.ReadString(), "a\xFF"
                              "b");
   EXPECT_EQ(in.ReadInt(), 42);
   // The string takes 4 bytes and the int 4, so a match at 8 shows that the string was consumed to
   // its NUL and no further.
   EXPECT_TRUE(in.CheckMarker());
}

TEST_F(SaveStream, UnopenedStreamDoesNothing)
{
   FileStream in(Path("missing.sav").c_str(), true);
   EXPECT_FALSE(in.IsOK());
   EXPECT_EQ(in.ReadInt(), 0);
   EXPECT_EQ(in.BytesLeft(), 0);
   EXPECT_FALSE(in.Close());

   // Missing folders are not created; the open fails, and each write then returns 0.
   FileStream out(Path("no/such/folder/x.sav").c_str(), false);
   EXPECT_FALSE(out.IsOK());
   EXPECT_EQ(out.WriteInt(1), 0);
   EXPECT_EQ(out.GetByteCount(), 0);
   EXPECT_FALSE(out.Close());
}

TEST_F(SaveStream, FailedWriteKeepsThePreviousFile)
{
   const std::string old = "the previous save, byte for byte";
   dir.writeFile("game.sav", old);
   // Set before the stream is opened. The first int ends at byte 4, within the limit of 6, and the
   // second would end at 8. From then on the stream has failed for good: even a later write
   // returns 0, and Close reports false.
   FileStream::InjectWriteFault(6);
   FileStream out(Path("game.sav").c_str(), false);
   EXPECT_EQ(out.WriteInt(1), 4);
   EXPECT_EQ(out.WriteInt(2), 0); // past the fault
   EXPECT_TRUE(out.HasFailed());
   EXPECT_FALSE(out.IsOK());
   EXPECT_EQ(out.WriteString("later"), 0);
   EXPECT_FALSE(out.Close());
   EXPECT_EQ(dir.readFile("game.sav"), old);
   EXPECT_FALSE(dir.exists("game.sav.tmp"));

   // The fault was for that stream only.
   EXPECT_EQ(Written([](FileStream& s) { s.WriteInt(9); }), Bytes({9, 0, 0, 0}));
}

TEST_F(SaveStream, FailedRenameKeepsTheTarget)
{
   dir.makeDir("game.sav"); // a folder where the file should go: the rename fails
   FileStream out(Path("game.sav").c_str(), false);
   // The open succeeds although the target is a folder, because the data goes to game.sav.tmp
   // first; the trouble shows only in Close.
   ASSERT_TRUE(out.IsOK());
   out.WriteInt(1);
   EXPECT_FALSE(out.Close());
   EXPECT_FALSE(dir.exists("game.sav.tmp"));
   EXPECT_FALSE(out.Close()); // the result stays
}

// Destroying a write stream without Close drops its data and its .tmp file, so a save counts only
// once Close has returned true.
TEST_F(SaveStream, UnclosedWriteStreamIsAbandoned)
{
   dir.writeFile("game.sav", "old");
   {
      FileStream out(Path("game.sav").c_str(), false);
      out.WriteString("half a save");
   }
   EXPECT_EQ(dir.readFile("game.sav"), "old");
   EXPECT_FALSE(dir.exists("game.sav.tmp"));
}

TEST_F(SaveStream, CountsThatTheFileCannotHold)
{
   // int32 n, then only 4 bytes of units where n claims 0x7FFFFFFF of them.
   dir.writeFile("wide.sav", Bytes({0xFF, 0xFF, 0xFF, 0x7F, 'a', 0, 'b', 0}));
   FileStream in(Path("wide.sav").c_str(), true);
   EXPECT_EQ(in.BytesLeft(), 8);
   // The count is checked against the bytes left before it is believed. Doubled to bytes,
   // 0x7FFFFFFF would not even fit in an S32.
   EXPECT_TRUE(in.ReadWString() == kvwstring());
   EXPECT_FALSE(in.IsOK()); // left at its end, so the next marker fails
   EXPECT_EQ(in.BytesLeft(), 0);
   EXPECT_FALSE(in.CheckMarker());

   dir.writeFile("counts.sav", std::string(12, 'x'));
   FileStream counts(Path("counts.sav").c_str(), true);
   struct Case
   {
      S32 count, size;
      bool fits;
   };
   // With 12 bytes left, 3 x 4 fits exactly and 4 x 4 = 16 does not. Zero items fit, and a
   // negative count never does.
   const Case cases[] = {{0, 4, true},           {3, 4, true},  {4, 4, false}, {-1, 1, false},
                         {0x7FFFFFFF, 1, false}, {12, 1, true}, {1, 13, false}};
   for (const Case& c : cases)
      EXPECT_EQ(counts.CountFits(c.count, c.size), c.fits) << c.count << " x " << c.size;
   counts.ReadInt();
   EXPECT_EQ(counts.BytesLeft(), 8);
   // The same 3 x 4 that fitted before now fails, since the measure is the 8 bytes left and not
   // the size of the file.
   EXPECT_FALSE(counts.CountFits(3, 4));
}

TEST_F(SaveStream, WideStringsStopAtTheirFirstZeroUnit)
{
   dir.writeFile("w.sav", Bytes({3, 0, 0, 0, 'h', 0, 0, 0, 'x', 0, 0, 0, 0, 0}));
   FileStream in(Path("w.sav").c_str(), true);
   EXPECT_TRUE(in.ReadWString() == "h");
   // All three units are consumed although the text ends at the second; otherwise the next read
   // would start inside this string.
   EXPECT_EQ(in.GetByteCount(), 4 + 6);
   // A count of 0 has no closing unit behind it, so this read takes just the 4 bytes of the count.
   EXPECT_TRUE(in.ReadWString() == kvwstring()); // n = 0
   EXPECT_EQ(in.GetByteCount(), 4 + 6 + 4);
}

TEST_F(SaveStream, EngineAdapterCarriesTheSameLayout)
{
   const std::string bytes = Written([](FileStream& s) {
      // The adapter works on the stream it is given, and Written still closes that stream
      // afterwards.
      KVG::FileSaveStream adapter(s);
      EXPECT_TRUE(adapter.writeBool(true));
      EXPECT_TRUE(adapter.writeInt(3));
      EXPECT_TRUE(adapter.writeFloat(1.0f));
      EXPECT_TRUE(adapter.writeString("ab"));
   });
   EXPECT_EQ(bytes, Bytes({1, 3, 0, 0, 0, 0, 0, 0x80, 0x3F, 'a', 'b', 0}));
   FileStream in(Path("out.sav").c_str(), true);
   KVG::FileSaveStream adapter(in);
   bool flag = false;
   S32 value = 0;
   F32 real = 0;
   char text[2];
   EXPECT_TRUE(adapter.readBool(flag) && flag);
   EXPECT_TRUE(adapter.readInt(value));
   EXPECT_EQ(value, 3);
   EXPECT_TRUE(adapter.readFloat(real));
   EXPECT_EQ(real, 1.0f);
   // Text that does not fit still counts as success: two bytes hold 'a' and the NUL, and the 'b'
   // is dropped.
   EXPECT_TRUE(adapter.readString(text, sizeof(text)));
   EXPECT_STREQ(text, "a"); // cut to the buffer, terminated
}

} // namespace
