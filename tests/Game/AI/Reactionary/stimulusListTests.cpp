// The stimulus list: ids in order and never reused, stimuli that follow their source and go
// with it (a combat component's threat among them), the circle test, and the list's section
// of a saved game.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Game/AI/Reactionary/AI_StimulusList.h"
#include "Game/Components/com_ccmpcombat.h"
#include "src/kvFileStream.h"
#include "tests/Game/AI/Reactionary/reactionTestSupport.h"
#include "tests/Game/AI/liveSavedIds.h"
#include "tests/support/scopedService.h"

namespace {

using aiTest::LiveSavedIds;

// Adds a stimulus list to the settler fixture. The list is built before SetUp runs and destroyed
// after TearDown.
class StimulusListTest : public reactionTest::ReactionTest
{
protected:
   // Creates the object through the console, under a name that the lookup at the end needs. Gives
   // null if the script made no such object, which is why the tests check the result. Names must
   // differ within a test.
   KVG::KVGameObj* Place(const char* name, F32 x, F32 y)
   {
      Con::evaluate((std::string("new KVGameObj(") + name +
                     ") { dataBlock = AITestSettlerData; position = \"" + std::to_string(x) + " " +
                     std::to_string(y) + " 0\"; };")
                       .c_str());
      return Sim::findObject<KVG::KVGameObj>(name);
   }
   static std::vector<S32> Ids(const KVG::AIStimulusList& list)
   {
      std::vector<S32> ids;
      for (const KVG::AIStimulus& s : list.GetStimuli())
         ids.push_back(s.id);
      return ids;
   }

   // Game code reaches this same list through IAIStimulusList::Get(). The combat test relies on
   // it: its component adds a threat without being handed a list.
   KVG::AIStimulusList list;
};

TEST_F(StimulusListTest, IdsAreHandedOutInOrderAndNeverReused)
{
   ASSERT_EQ(&KVG::IAIStimulusList::Get(), &list);
   list.Add(KVG::AIStimulus("a", 11, 1.0f, 0.0f, 0.0f, true));
   list.Add(KVG::AIStimulus("b", 12, 1.0f, 0.0f, 0.0f, true));
   list.Add(KVG::AIStimulus("c", 13, 1.0f, 0.0f, 0.0f, true));
   EXPECT_EQ(Ids(list), (std::vector<S32>{0, 1, 2}));
   // Source 11 owns id 0. After its removal a new stimulus from the same source gets id 3, so an
   // id held from before cannot come to mean another stimulus.
   list.RemoveBySource(11);
   list.Add(KVG::AIStimulus("d", 11, 1.0f, 0.0f, 0.0f, true));
   EXPECT_EQ(Ids(list), (std::vector<S32>{1, 2, 3}));
   EXPECT_EQ(list.GetCount(), 3);
   EXPECT_STREQ(list.Find(3)->name.CStr(), "d");
   EXPECT_EQ(list.Find(0), nullptr);
}

TEST_F(StimulusListTest, AStimulusFollowsItsSourceAndGoesWithIt)
{
   KVG::KVGameObj* const wolf = Place("Wolf", 3.0f, 4.0f);
   ASSERT_NE(wolf, nullptr);
   // Three kinds: one that moves with its source, a static one that has a source, and one with
   // source 0. The first is added at (0, 0) and gets the wolf's position from Update.
   list.Add(KVG::AIStimulus("threat", wolf->getId(), 6.0f, 0.0f, 0.0f, false));
   list.Add(KVG::AIStimulus("camp", wolf->getId(), 2.0f, 9.0f, 9.0f, true));
   list.Add(KVG::AIStimulus("smell", 0, 2.0f, 1.0f, 1.0f, false));
   list.Update(0.0f); // the elapsed time plays no part
   const KVG::AIStimulus& threat = list.GetStimuli()[0];
   EXPECT_EQ(threat.x, 3.0f);
   EXPECT_EQ(threat.y, 4.0f);
   wolf->setPosition(Point3F(7.0f, -2.0f, 0.0f));
   list.Update(0.03f);
   EXPECT_EQ(list.GetStimuli()[0].x, 7.0f);
   EXPECT_EQ(list.GetStimuli()[0].y, -2.0f);
   EXPECT_EQ(list.GetStimuli()[1].x, 9.0f) << "a static stimulus stays put";

   // Deleting the object is followed by an Update before the count is checked, since that is where
   // the list looks at its sources.
   wolf->deleteObject();
   list.Update(0.03f);
   // The source is gone: its stimuli go, the static one with them; one without a source stays.
   ASSERT_EQ(list.GetCount(), 1);
   EXPECT_STREQ(list.GetStimuli()[0].name.CStr(), "smell");
}

TEST_F(StimulusListTest, ACombatComponentsThreatFollowsItsOwnerUntilTheComponentGoes)
{
   KVG::CCmpCombat::RegisterComponent(*manager);
   Con::evaluate("datablock CCmpCombatData(WolfCombat) { threatRadius = 8; };");
   KVG::KVGameObj* const wolf = Place("Prowler", 5.0f, 5.0f);
   KVG::IComponent* const combat =
      manager->CreateComponent(Sim::findObject<KVG::CCmpCombatData>("WolfCombat"));
   ASSERT_TRUE(wolf && combat);
   // Attaching the component is enough to put its threat on the list; the test adds nothing
   // itself.
   ASSERT_TRUE(manager->AddComponentToObject(wolf->getId(), combat));
   ASSERT_EQ(list.GetCount(), 1);
   list.Update(0.03f);
   EXPECT_EQ(list.GetStimuli()[0].x, 5.0f);
   wolf->setPosition(Point3F(6.0f, 5.0f, 0.0f));
   list.Update(0.03f);
   EXPECT_EQ(list.GetStimuli()[0].x, 6.0f);
   // The threat now stands at (6, 5) with radius 8, and the point is 7 away.
   EXPECT_TRUE(list.GetStimuli()[0].ContainsPoint(13.0f, 5.0f));
   // Unlike a deleted source, a destroyed component takes its threat off the list at once, with no
   // Update in between. The wolf itself still exists.
   manager->DestroyComponent(combat);
   EXPECT_EQ(list.GetCount(), 0);
}

// The centre is (10, 10) and the radius 5, with the edge counted as inside. (13, 14) is 3 and 4
// away, exactly 5, and so inside. (14, 14) would fit the enclosing square, but at about 5.66 it is
// outside the circle.
TEST(Stimulus, ContainsPoint)
{
   const KVG::AIStimulus s("threat", 0, 5.0f, 10.0f, 10.0f, true);
   const struct
   {
      F32 x, y;
      bool inside;
   } cases[] = {
      {10.0f, 10.0f, true},  {15.0f, 10.0f, true}, {10.0f, 5.0f, true},  {15.1f, 10.0f, false},
      {14.0f, 14.0f, false}, {13.0f, 14.0f, true}, {4.9f, 10.0f, false}, {10.0f, 15.01f, false},
   };
   for (const auto& c : cases)
      EXPECT_EQ(s.ContainsPoint(c.x, c.y), c.inside) << c.x << ", " << c.y;

   KVG::AIStimulus option;
   EXPECT_TRUE(option.isStatic);
   EXPECT_EQ(option.radius, 1.0f);
   // 0 sets the inverted form of the option. Another value is stored as it is and clears the
   // inversion left by the earlier call.
   option.SetOption(0);
   EXPECT_TRUE(option.optionSet && option.optionInverted);
   option.SetOption(4);
   EXPECT_TRUE(option.optionSet);
   EXPECT_FALSE(option.optionInverted);
   EXPECT_EQ(option.optionValue, 4);
}

TEST_F(StimulusListTest, TheSectionRoundTripsAndADamagedOneIsRefused)
{
   // Takes the place of the saved game service for this test, so that object ids can be turned
   // into save ids and back. The scoped holder must outlive both Save and Load.
   LiveSavedIds saved;
   hwtest::ScopedService<KVG::ISavedGame> restore(&saved);
   KVG::KVGameObj* const wolf = Place("Fang", 1.0f, 2.0f);
   KVG::KVGameObj* const sheep = Place("Dolly", 0.0f, 0.0f);
   ASSERT_TRUE(wolf && sheep && wolf->GetSaveID() > 0);
   saved.objects = {wolf, sheep};
   KVG::AIStimulus threat("threat", wolf->getId(), 6.5f, 1.0f, 2.0f, false);
   // 999999 belongs to no object the service knows. It comes back as 0 instead of being dropped,
   // so the entries keep their number and order.
   threat.affected = {sheep->getId(), 999999};
   threat.SetOption(3);
   list.Add(threat);
   list.Add(KVG::AIStimulus("fire", 0, 3.0f, -4.0f, 8.0f, true));
   {
      KVG::FileStream out("stimuli.sav", false);
      ASSERT_TRUE(list.Save(out));
      ASSERT_TRUE(out.Close());
   }

   KVG::AIStimulusList loaded;
   // Load has to replace this entry, not add to it: the count afterwards is 2, not 3.
   loaded.Add(KVG::AIStimulus("old", 0, 1.0f, 0.0f, 0.0f, true));
   {
      KVG::FileStream in("stimuli.sav", true);
      ASSERT_TRUE(loaded.Load(in));
      EXPECT_EQ(in.BytesLeft(), 0);
   }
   ASSERT_EQ(loaded.GetCount(), 2);
   // The loaded list had handed out one id of its own. After the load it continues behind the
   // saved ids 0 and 1, which keeps new ids distinct.
   EXPECT_EQ(loaded.GetNextId(), 2);
   const KVG::AIStimulus& back = loaded.GetStimuli()[0];
   EXPECT_STREQ(back.name.CStr(), "threat");
   EXPECT_EQ(back.source, wolf->getId());
   EXPECT_EQ(back.affected, (std::vector<SimObjectId>{sheep->getId(), 0}));
   EXPECT_EQ(back.radius, 6.5f);
   EXPECT_EQ(back.x, 1.0f);
   EXPECT_EQ(back.y, 2.0f);
   EXPECT_FALSE(back.isStatic);
   EXPECT_EQ(back.id, 0);
   EXPECT_TRUE(back.optionSet);
   EXPECT_EQ(back.optionValue, 3);
   EXPECT_FALSE(back.optionInverted);
   EXPECT_EQ(loaded.GetStimuli()[1].id, 1);
   EXPECT_TRUE(loaded.GetStimuli()[1].isStatic);

   // Cut short anywhere, or with a count the file cannot hold: refused, the list unchanged.
   KVG::AIStimulusList target;
   target.Add(KVG::AIStimulus("kept", 0, 1.0f, 0.0f, 0.0f, true));
   const std::string whole = dir.readFile("stimuli.sav");
   for (std::size_t cut = 0; cut < whole.size(); ++cut) {
      dir.writeFile("cut.sav", whole.substr(0, cut));
      KVG::FileStream in("cut.sav", true);
      EXPECT_FALSE(target.Load(in)) << "cut at " << cut;
   }
   // As signed numbers stored lowest byte first, these are 2147483647 and -2. One asks for far
   // more entries than the file holds, the other is negative, and neither may be used as a size.
   const std::string counts[] = {hwtest::Bytes({0xff, 0xff, 0xff, 0x7f}),
                                 hwtest::Bytes({0xfe, 0xff, 0xff, 0xff})};
   for (const std::string& count : counts) {
      std::string damaged = whole;
      damaged.replace(0, 4, count);
      dir.writeFile("count.sav", damaged);
      KVG::FileStream in("count.sav", true);
      EXPECT_FALSE(target.Load(in));
   }
   std::string affected = whole;
   // The list's own count stays right here. The four bytes after it get the huge value, so the
   // refusal has to come from reading the first stimulus.
   affected.replace(4, 4, hwtest::Bytes({0xff, 0xff, 0xff, 0x7f}));
   dir.writeFile("affected.sav", affected);
   KVG::FileStream in("affected.sav", true);
   EXPECT_FALSE(target.Load(in));
   ASSERT_EQ(target.GetCount(), 1);
   EXPECT_STREQ(target.GetStimuli()[0].name.CStr(), "kept");
   // The refused loads used up no ids either: one stimulus was added, so the next id is still 1.
   EXPECT_EQ(target.GetNextId(), 1);
}

} // namespace
