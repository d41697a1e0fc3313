// The timer manager: halting, named timers and their fire messages, lost timers, and the
// named-timer section of a saved game.

#include <cstring>

#include "src/kvFileStream.h"
#include "tests/Game/World/Timer/timerTestSupport.h"
#include "tests/support/tempDir.h"

using namespace timerTest;
using KVG::KVTimer;

namespace {

StringTableEntry name(const char* text)
{
   return StringTable->insert(text);
}

TEST_F(TimerTest, HaltedUpdatesStandStillAndResumeWhereTheyStood)
{
   run("new KVTimer(T) { time = 1; }; T.notifyOnFire(onRing);");
   manager.CreateNamedTimer(name("Bell"), 1.0f);
   tick(0.5f);
   run("kvgHaltTimerUpdates();");
   tick(5.0f);
   EXPECT_FLOAT_EQ(timer("T")->GetClock(), 0.5f);
   EXPECT_EQ(global("fires"), "");
   EXPECT_EQ(global("sent"), "");
   run("kvgResumeTimerUpdates();");
   tick(0.0f); // a paused frame changes nothing
   EXPECT_FLOAT_EQ(timer("T")->GetClock(), 0.5f);
   tick(0.5f);
   EXPECT_EQ(global("fires"), "1");
   EXPECT_EQ(global("sent"), "Bell");
}

TEST_F(TimerTest, NamedTimerSendsOneFireMessageWhenItFires)
{
   KVTimer* bell = manager.CreateNamedTimer(name("Bell"), 3.0f);
   ASSERT_NE(bell, nullptr);
   const SimObjectId id = bell->getId();
   EXPECT_EQ(manager.GetTimerCount(), 1u);
   tick(2.9f);
   EXPECT_EQ(global("sent"), "");
   tick(0.1f);
   EXPECT_EQ(global("sent"), "Bell");
   EXPECT_EQ(Sim::findObject(id), nullptr);
   tick(1.0f);
   EXPECT_EQ(global("sent"), "Bell");
   EXPECT_EQ(manager.GetNamedTimerCount(), 0u);
}

// Deleted by other means before it fired: its message comes at the next update. Deleted as a
// named timer or cleared: none.
TEST_F(TimerTest, NamedTimersThatGoBeforeTheyFire)
{
   KVTimer* vanished = manager.CreateNamedTimer(name("Vanished"), 3.0f);
   manager.CreateNamedTimer(name("Deleted"), 3.0f);
   manager.CreateNamedTimer(name("Cleared"), 3.0f);
   vanished->deleteObject();
   manager.DeleteNamedTimer(name("deleted")); // names are interned without regard to case
   EXPECT_EQ(manager.GetTimerCount(), 1u);
   tick(0.1f);
   EXPECT_EQ(global("sent"), "Vanished");
   run("kvgClearTimerFireMessages();");
   EXPECT_EQ(manager.GetTimerCount(), 0u);
   tick(5.0f);
   EXPECT_EQ(global("sent"), "Vanished");
   manager.DeleteNamedTimer(name("Nothing"));
}

// An id that no longer names a live timer is dropped with what was found; the others run on.
TEST_F(TimerTest, LostTimerIdsAreDroppedAndReported)
{
   run("new KVTimer(T) { time = 5; };");
   KVTimer unregistered;
   EXPECT_TRUE(manager.AddTimer(&unregistered));
   EXPECT_FALSE(manager.AddTimer(nullptr));
   EXPECT_FALSE(manager.RemoveTimer(nullptr));
   const std::string t = std::to_string(timer("T")->getId());
   tick(1.0f);
   EXPECT_TRUE(printed("!!!!Timer removed from database: 0, index = 1, size = 2"));
   EXPECT_TRUE(printed("!!!!Actual list size: 2"));
   EXPECT_TRUE(printed("!!!!Timer was NULL"));
   EXPECT_TRUE(printed("!!!!Timer list size is now 1"));
   EXPECT_TRUE(printed("!!!!Timer left id = " + t));
   EXPECT_EQ(manager.GetTimerCount(), 1u);
   EXPECT_FLOAT_EQ(timer("T")->GetClock(), 1.0f);
}

class TimerSaveTest : public TimerTest
{
protected:
   std::string path(const char* file) const { return dir.at(file); }
   bool save(const char* file)
   {
      KVG::FileStream out(KVG::String(path(file).c_str()), false);
      const bool saved = manager.SaveToFile(out);
      return out.Close() && saved;
   }
   bool load(const char* file)
   {
      KVG::FileStream in(KVG::String(path(file).c_str()), true);
      return manager.LoadFromFile(in);
   }
   static std::string bytesOf(S32 v)
   {
      std::string out(4, '\0');
      std::memcpy(out.data(), &v, 4);
      return out;
   }
   static std::string bytesOf(F32 v)
   {
      std::string out(4, '\0');
      std::memcpy(out.data(), &v, 4);
      return out;
   }

   hwtest::TempDir dir;
};

TEST_F(TimerSaveTest, NamedTimersAreSavedWithTheirTimesAndFireAfterLoading)
{
   manager.CreateNamedTimer(name("Harvest"), 10.0f);
   run("new KVTimer(Plain) { time = 10; };"); // not saved
   tick(4.0f);
   manager.CreateNamedTimer(name("Rain"), 5.0f);
   ASSERT_TRUE(save("timers"));
   EXPECT_EQ(dir.readFile("timers"), bytesOf(S32(2)) + bytesOf(10.0f) + bytesOf(4.0f) +
                                        std::string("Harvest", 8) + bytesOf(5.0f) + bytesOf(0.0f) +
                                        std::string("Rain", 5));

   run("kvgClearTimerFireMessages(); Plain.delete();");
   ASSERT_TRUE(load("timers"));
   EXPECT_EQ(manager.GetNamedTimerCount(), 2u);
   tick(4.9f);
   EXPECT_EQ(global("sent"), "");
   tick(0.2f);
   EXPECT_EQ(global("sent"), "Rain");
   tick(1.0f);
   EXPECT_EQ(global("sent"), "Rain Harvest");
}

// A named timer deleted in the frame of the save is left out; its message still comes.
TEST_F(TimerSaveTest, ATimerThatVanishedIsNotSaved)
{
   manager.CreateNamedTimer(name("Kept"), 10.0f);
   manager.CreateNamedTimer(name("Gone"), 10.0f)->deleteObject();
   ASSERT_TRUE(save("timers"));
   EXPECT_EQ(dir.readFile("timers"),
             bytesOf(S32(1)) + bytesOf(10.0f) + bytesOf(0.0f) + std::string("Kept", 5));
   tick(0.1f);
   EXPECT_EQ(global("sent"), "Gone");
}

// Damaged sections add nothing: a count the file cannot hold, a negative one, a record cut
// short.
TEST_F(TimerSaveTest, ADamagedSectionIsRefusedWhole)
{
   const std::string record = bytesOf(3.0f) + bytesOf(1.0f) + std::string("Bell", 5);
   const struct
   {
      const char* name;
      std::string bytes;
   } cases[] = {
      {"huge count", bytesOf(S32(0x7FFFFFFF)) + record},
      {"negative count", bytesOf(S32(-1)) + record},
      {"second record cut short", bytesOf(S32(2)) + record + bytesOf(3.0f)},
      {"empty file", ""},
   };
   for (const auto& c : cases) {
      SCOPED_TRACE(c.name);
      dir.writeFile("damaged", c.bytes);
      EXPECT_FALSE(load("damaged"));
      EXPECT_EQ(manager.GetNamedTimerCount(), 0u);
      EXPECT_EQ(manager.GetTimerCount(), 0u);
   }
   dir.writeFile("good", bytesOf(S32(1)) + record);
   EXPECT_TRUE(load("good"));
   EXPECT_EQ(manager.GetNamedTimerCount(), 1u);
}

} // namespace
