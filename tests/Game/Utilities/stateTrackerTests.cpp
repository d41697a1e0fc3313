/*
 * Checks the saved form of a StateTracker and how its fields change on Restart and Prime. The
 * TrackerRecord fixture passes records through a real file in a temporary folder: Save returns the
 * bytes written, and Load writes given bytes and reads them into a tracker. This lets tests
 * compare exact bytes and feed in damaged ones.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "Game/Utilities/stateTracker.h"
#include "src/kvFileStream.h"
#include "tests/src/srcTestSupport.h"

namespace {

using hwtest::Bytes;
using KVG::FileStream;
using KVG::StateTracker;

class TrackerRecord : public ::testing::Test
{
protected:
   std::string Save(const StateTracker& tracker)
   {
      FileStream out(dir.at("tracker.sav").c_str(), false);
      EXPECT_TRUE(tracker.SaveToFile(out));
      EXPECT_EQ(out.GetByteCount(), StateTracker::kRecordSize);
      // The stream is closed before the file is read back, so that buffered bytes are on disk.
      EXPECT_TRUE(out.Close());
      return dir.readFile("tracker.sav");
   }

   bool Load(const std::string& bytes, StateTracker& tracker)
   {
      dir.writeFile("tracker.sav", bytes);
      // The second argument selects reading; Save passes false to write.
      FileStream in(dir.at("tracker.sav").c_str(), true);
      return tracker.LoadFromFile(in);
   }

   hwtest::TempDir dir;
};

TEST_F(TrackerRecord, IsThirteenBytesInFieldOrder)
{
   StateTracker tracker;
   tracker.SetStateIndex(2);
   tracker.SetPendingExit(-1);
   tracker.SetTimeInState(1.5f);
   // One byte holds the restart flag, followed by the state index, the pending exit and the time
   // with four bytes each, lowest byte first. -1 becomes four FF bytes, and 1.5f is 0x3FC00000,
   // stored as 00 00 C0 3F.
   EXPECT_EQ(Save(tracker),
             Bytes({0x01, 0x02, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0xC0, 0x3F}));
}

TEST_F(TrackerRecord, LoadsWhatWasSaved)
{
   int owner = 0;
   StateTracker saved;
   saved.SetRestart(false);
   saved.SetStateIndex(5);
   saved.SetPendingExit(3);
   saved.SetTimeInState(12.25f);
   StateTracker loaded(&owner);
   ASSERT_TRUE(Load(Save(saved), loaded));
   EXPECT_FALSE(loaded.GetRestart());
   EXPECT_EQ(loaded.GetStateIndex(), 5);
   EXPECT_EQ(loaded.GetPendingExit(), 3);
   EXPECT_EQ(loaded.GetTimeInState(), 12.25f);
   EXPECT_EQ(loaded.GetOwner(), &owner); // not part of the record
}

TEST_F(TrackerRecord, ADamagedRecordLeavesTheTrackerAsItWas)
{
   // Restart off, state 1, pending exit 2 and time 1.0f (0x3F800000). The time starts at byte 9,
   // which is where the rows below cut the record to put in another value.
   const std::string good = Bytes({0, 1, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0x80, 0x3F});
   const struct
   {
      const char* what;
      std::string bytes;
   } rows[] = {
      {"cut short", good.substr(0, 12)},
      {"empty", ""},
      {"restart byte 2", Bytes({2}) + good.substr(1)},
      {"time NaN", good.substr(0, 9) + Bytes({0x00, 0x00, 0xC0, 0x7F})},
      {"time infinite", good.substr(0, 9) + Bytes({0x00, 0x00, 0x80, 0x7F})},
   };
   for (const auto& row : rows) {
      SCOPED_TRACE(row.what);
      StateTracker tracker;
      // These values differ from the record's. The time is the last field, so a bad one must be
      // found before any earlier field is stored in the tracker.
      tracker.SetStateIndex(4);
      tracker.SetTimeInState(2.0f);
      EXPECT_FALSE(Load(row.bytes, tracker));
      EXPECT_TRUE(tracker.GetRestart());
      EXPECT_EQ(tracker.GetStateIndex(), 4);
      EXPECT_EQ(tracker.GetPendingExit(), -1);
      EXPECT_EQ(tracker.GetTimeInState(), 2.0f);
   }
   StateTracker tracker;
   EXPECT_TRUE(Load(good, tracker)); // the same record intact reads
   EXPECT_EQ(tracker.GetStateIndex(), 1);
   EXPECT_EQ(tracker.GetTimeInState(), 1.0f);
}

TEST_F(TrackerRecord, AWriteStreamCannotBeRead)
{
   StateTracker tracker;
   FileStream out(dir.at("x.sav").c_str(), false);
   EXPECT_FALSE(tracker.LoadFromFile(out));
}

TEST(TrackerState, RestartAndPrime)
{
   StateTracker tracker;
   EXPECT_TRUE(tracker.GetRestart());
   EXPECT_EQ(tracker.GetStateIndex(), 0);
   EXPECT_EQ(tracker.GetPendingExit(), -1);
   EXPECT_EQ(tracker.GetOwner(), nullptr);
   EXPECT_EQ(tracker.GetTimeInState(), 0.0f);

   tracker.SetRestart(false);
   tracker.SetStateIndex(3);
   tracker.SetPendingExit(2);
   tracker.AddTimeInState(0.5f);
   // Restart sets the pending exit to 0 and clears the time. Prime sets it to -1, keeps the time
   // and takes the restart flag from its argument. Both return to state 0.
   tracker.Restart();
   EXPECT_TRUE(tracker.GetRestart());
   EXPECT_EQ(tracker.GetStateIndex(), 0);
   EXPECT_EQ(tracker.GetPendingExit(), 0);
   EXPECT_EQ(tracker.GetTimeInState(), 0.0f);

   tracker.SetStateIndex(3);
   tracker.AddTimeInState(0.5f);
   tracker.Prime(false);
   EXPECT_FALSE(tracker.GetRestart());
   EXPECT_EQ(tracker.GetStateIndex(), 0);
   EXPECT_EQ(tracker.GetPendingExit(), -1);
   EXPECT_EQ(tracker.GetTimeInState(), 0.5f);
}

} // namespace
