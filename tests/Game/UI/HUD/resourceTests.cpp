// The player's resources object: made from its datablock, ghosted with its caps, happiness
// factors on the production rates, population happiness, experience gained, and its saved
// record.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "engine/core/bitStream.h"
#include "src/kvFileStream.h"
#include "tests/Game/UI/HUD/resourcesTestSupport.h"
#include "tests/support/tempDir.h"

using KVG::KVResource;
using KVG::KVResourceCap;
using resourcesTest::ResourcesTest;

namespace {

class ResourceTest : public ResourcesTest
{
protected:
   // The four caps whose production follows happiness. Experience and people are left out; the
   // factor test checks people on their own.
   std::vector<F32> Rates()
   {
      std::vector<F32> rates;
      for (const S32 i : {KVG::RES_GOLD, KVG::RES_WOOD, KVG::RES_WATER, KVG::RES_FOOD})
         rates.push_back(Cap(i)->GetProductionRate());
      return rates;
   }
   void ExpectRates(F32 expected)
   {
      // The tolerance allows for the float rounding left when one factor is taken off and another
      // applied.
      for (const F32 rate : Rates())
         EXPECT_NEAR(rate, expected, 1e-5f);
   }

   hwtest::TempDir folder;
   std::string path = folder.at("resourceTest.sav");
};

} // namespace

// The numbers come from the datablock that the fixture's MakeStack uses. Gold gets the fixed bound
// as its limit, so its max of 1000 is what stops it, while people are held by a limit of 40.
TEST_F(ResourceTest, InitializeCopiesTheDatablock)
{
   MakeStack();
   ASSERT_NE(Server(), nullptr);
   ASSERT_TRUE(Server()->HasAllObjects());
   EXPECT_EQ(Cap(KVG::RES_GOLD)->GetCount(), 200);
   EXPECT_EQ(Cap(KVG::RES_GOLD)->GetMax(), 1000);
   EXPECT_EQ(Cap(KVG::RES_GOLD)->GetLimit(), KVG::kResourceBound); // only people take a limit
   EXPECT_EQ(Cap(KVG::RES_PEOPLE)->GetLimit(), 40);
   EXPECT_FLOAT_EQ(Happiness()->GetCount(), 10.0f);
   EXPECT_NE(Server()->getType() & 0x2000, 0u);
}

TEST_F(ResourceTest, WithoutItsDatablockThereAreNoCaps)
{
   KVG::KVResourceStack* stack = new KVG::KVResourceStack;
   ASSERT_TRUE(stack->registerObject());
   // The resources object is still made, but without a datablock it gets no caps, so callers have
   // to expect a null cap. Saving is then refused before the first byte, which leaves no partial
   // record in the stream.
   stack->Initialize();
   ASSERT_NE(Server(), nullptr);
   EXPECT_EQ(Cap(KVG::RES_GOLD), nullptr);
   EXPECT_TRUE(printed("Resource datablock missing: cannot initialize resources."));
   KVG::FileStream stream(path.c_str(), false);
   EXPECT_FALSE(Server()->SaveToFile(stream));
   EXPECT_EQ(stream.GetByteCount(), 0);
}

TEST_F(ResourceTest, ClientsSeeTheCountsThroughTheirGhosts)
{
   Connect();
   KVG::KVResourceStack* stack = MakeStack();
   // The stack, the resources and their caps are separate ghosts, so several steps pass before the
   // client's set is complete.
   hwtest::networkSteps(4);
   KVG::KVResourceStack* stackGhost = GhostOf<KVG::KVResourceStack>(stack);
   ASSERT_NE(stackGhost, nullptr);
   KVResource* clientResource = stackGhost->GetResource();
   ASSERT_NE(clientResource, nullptr);
   // Both sides run in one process, so this makes sure the ghost stack answers with the client's
   // copy and not with the server's object.
   EXPECT_NE(clientResource, Server());
   ASSERT_TRUE(clientResource->HasAllObjects());

   Cap(KVG::RES_GOLD)->IncreaseCount(30);
   hwtest::networkSteps(2);
   EXPECT_EQ(clientResource->GetCap(KVG::RES_GOLD)->GetCount(), 230);
   EXPECT_FALSE(clientResource->GetCap(KVG::RES_GOLD)->IncreaseCount(1));
   EXPECT_EQ(Eval("return " + std::to_string(clientResource->getId()) + ".getGold().getCount();"), "230");
   // Housing on the client reads the client's happiness.
   KVG::KVResourceStack::SetMinHousingHappiness(20.0f);
   // Happiness starts at 10, under the minimum of 20. The server's 25 counts for the client only
   // after the next network steps have brought it over.
   EXPECT_FALSE(stackGhost->CanHouse());
   Happiness()->SetCount(25.0f);
   hwtest::networkSteps(2);
   EXPECT_TRUE(stackGhost->CanHouse());

   // The client's copy going away leaves no dangling pointer behind.
   clientResource->deleteObject();
   // The static pointer is cleared when the object is deleted, so the ghost stack answers null
   // instead of handing out a freed object.
   EXPECT_EQ(KVG::KVResourceStack::GetClientResource(), nullptr);
   EXPECT_EQ(stackGhost->GetResource(), nullptr);
}

TEST_F(ResourceTest, HappinessFactorsMoveWithTheHappinessState)
{
   // x is the happiness threshold and y the factor on the rates: below -50 production is
   // multiplied by 0.8, above 200 by 1.2.
   data->happinessLowRate = Point2F(-50.0f, 0.8f);
   data->happinessHighRate = Point2F(200.0f, 1.2f);
   MakeStack();
   Happiness()->SetCount(250.0f);
   Server()->UpdateHappinessRates();
   EXPECT_EQ(Server()->GetHappinessState(), KVResource::HAPPINESS_HIGH);
   ExpectRates(1.2f);
   Server()->UpdateHappinessRates(); // same state: no second factor
   ExpectRates(1.2f);

   // Goes straight from high to low. The old factor has to be taken off first; applying 0.8 on top
   // of 1.2 would give 0.96.
   Happiness()->SetCount(-60.0f);
   Server()->UpdateHappinessRates();
   EXPECT_EQ(Server()->GetHappinessState(), KVResource::HAPPINESS_LOW);
   ExpectRates(0.8f);

   // Clearing goes back to the normal state whatever the slider says: happiness is still -60 here.
   // The next update is free to apply a factor again.
   Server()->ClearHappinessRates();
   EXPECT_EQ(Server()->GetHappinessState(), KVResource::HAPPINESS_NORMAL);
   ExpectRates(1.0f);

   Happiness()->SetCount(250.0f);
   Server()->UpdateHappinessRates();
   // Back between the thresholds, the update itself removes the 1.2.
   Happiness()->SetCount(0.0f);
   Server()->UpdateHappinessRates();
   ExpectRates(1.0f);
   EXPECT_FLOAT_EQ(Cap(KVG::RES_PEOPLE)->GetProductionRate(), 1.0f); // people are never scaled
}

TEST_F(ResourceTest, PopulationHappinessCrossesOneNode)
{
   // A node pairs a population with the total happiness reached there. At 25 people the last node
   // reached is 20, which gives 15; below the first node the total is 0.
   Eval("datablock KVResourceData(Towns) { addPopulationHappiness = \"10 5\"; addPopulationHappiness = \"20 "
        "15\"; addPopulationHappiness = \"40 30\"; produceHappiness = \"2 4\"; };");
   KVG::KVResourceData* towns = dynamic_cast<KVG::KVResourceData*>(Sim::findObject("Towns"));
   ASSERT_NE(towns, nullptr);
   ASSERT_EQ(towns->GetPopulationNodes().size(), 3u);
   EXPECT_FLOAT_EQ(towns->GetTotalPopulationHappiness(5.0f), 0.0f);
   EXPECT_FLOAT_EQ(towns->GetTotalPopulationHappiness(25.0f), 15.0f);
   EXPECT_FLOAT_EQ(towns->GetTotalPopulationHappiness(100.0f), 30.0f);
   // Takes the population before and after a change and returns the step at the crossed node. From
   // 12 to 45 both 20 and 40 are crossed, but only the node at 20 counts: 15 - 5 = 10. The way
   // back gives -10, and from 12 to 15 no node is crossed.
   EXPECT_FLOAT_EQ(towns->GetPopulationHappiness(5.0f, 12.0f), 5.0f);
   EXPECT_FLOAT_EQ(towns->GetPopulationHappiness(12.0f, 45.0f), 10.0f); // the lowest crossed only
   EXPECT_FLOAT_EQ(towns->GetPopulationHappiness(45.0f, 12.0f), -10.0f);
   EXPECT_FLOAT_EQ(towns->GetPopulationHappiness(12.0f, 15.0f), 0.0f);
   EXPECT_EQ(Eval("return Towns.getProduceHappiness(1);"), "4");
   // Only indexes 0 and 1 were set; an index past the end or below zero gives 0 instead of reading
   // outside the list.
   EXPECT_EQ(Eval("return Towns.getProduceHappiness(2);"), "0");
   EXPECT_EQ(Eval("return Towns.getProduceHappiness(-1);"), "0");
}

TEST_F(ResourceTest, ExperienceGainedNeverFallsWhenSpent)
{
   MakeStack();
   Cap(KVG::RES_EXPERIENCE)->SetCount(100);
   // Gains are found by comparing the count with the one seen at the last tick, so a tick must
   // follow each change. 100 adds 100, the fall to 40 adds nothing but is remembered, and 50 then
   // adds 10: 110 in total. Without the middle tick the last step would look like a fall from 100
   // to 50.
   Server()->advanceTime(0.016f);
   Cap(KVG::RES_EXPERIENCE)->DecreaseCount(60);
   Server()->advanceTime(0.016f);
   Cap(KVG::RES_EXPERIENCE)->IncreaseCount(10);
   Server()->advanceTime(0.016f);
   EXPECT_FLOAT_EQ(KVResource::GetTotalExperienceGained(), 110.0f);
   EXPECT_FLOAT_EQ(KVResource::GetLastExperience(), 50.0f);
}

TEST_F(ResourceTest, SavedRecordRoundTripsLow32BitsSigned)
{
   MakeStack();
   // The record holds 32 bits per amount. 2^32 + 7 comes back as 7, and 3 * 2^31 keeps only its
   // top bit, which reads as -2147483648 once sign-extended.
   Cap(KVG::RES_GOLD)->SetAmounts((S64(1) << 32) + 7, 0, S64(3) << 31, S64(1000000));
   // The count of -3 lies above the max of -5, so the load has to restore the amounts as they are
   // and not clamp them.
   Cap(KVG::RES_WOOD)->SetAmounts(-3, -10, -5, 999);
   Cap(KVG::RES_FOOD)->SetProductionRate(0.5f, false);
   // One unit at rate 0.5 adds nothing to the count and leaves 0.5 carried, which the record has
   // to keep.
   Cap(KVG::RES_FOOD)->IncreaseCount(1);
   Happiness()->SetCount(-42.5f);
   {
      KVG::FileStream out(path.c_str(), false);
      ASSERT_TRUE(Server()->SaveToFile(out));
      ASSERT_TRUE(out.Close());
   }
   // Overwritten so that the values checked below can only come from the file.
   Cap(KVG::RES_WOOD)->SetAmounts(0, 0, 0, 0);
   Happiness()->SetCount(0.0f);
   KVG::FileStream in(path.c_str(), true);
   ASSERT_TRUE(Server()->LoadFromFile(in, true));
   EXPECT_EQ(Cap(KVG::RES_GOLD)->GetCount(), 7);                    // the low 32 bits
   EXPECT_EQ(Cap(KVG::RES_GOLD)->GetMax(), S64(S32(U32(3) << 31))); // sign-extended
   EXPECT_EQ(Cap(KVG::RES_WOOD)->GetCount(), -3);
   EXPECT_EQ(Cap(KVG::RES_WOOD)->GetLowerBound(), -10);
   EXPECT_EQ(Cap(KVG::RES_WOOD)->GetMax(), -5);
   EXPECT_FLOAT_EQ(Cap(KVG::RES_FOOD)->GetCarriedFraction(), 0.5f);
   EXPECT_FLOAT_EQ(Happiness()->GetCount(), -42.5f);
}

TEST_F(ResourceTest, TruncatedRecordIsRefusedAndChangesNothing)
{
   MakeStack();
   {
      KVG::FileStream out(path.c_str(), false);
      ASSERT_TRUE(Server()->SaveToFile(out));
      ASSERT_TRUE(out.Close());
   }
   // Cut the file before its marker.
   std::FILE* file = std::fopen(path.c_str(), "rb");
   ASSERT_NE(file, nullptr);
   std::string bytes(4096, '\0');
   // Shrinks the buffer to what was read, so the later size minus 6 cuts the real end of the
   // record and not the padding.
   bytes.resize(std::fread(bytes.data(), 1, bytes.size(), file));
   std::fclose(file);
   file = std::fopen(path.c_str(), "wb");
   std::fwrite(bytes.data(), 1, bytes.size() - 6, file);
   std::fclose(file);

   // Differs from the saved count, so a load that applied values before it had checked the whole
   // record would show here.
   Cap(KVG::RES_GOLD)->SetCount(321);
   KVG::FileStream in(path.c_str(), true);
   EXPECT_FALSE(Server()->LoadFromFile(in, true));
   EXPECT_EQ(Cap(KVG::RES_GOLD)->GetCount(), 321);
}

TEST_F(ResourceTest, DatablockReachesClientsWithoutItsHappinessSettings)
{
   // 2^40 needs more than 32 bits and -3 needs its sign, so a narrower or unsigned field in the
   // packet would fail the comparison.
   data->caps[KVG::RES_EXPERIENCE] = {S64(1) << 40, -3, 77};
   data->peopleLimit = 12;
   data->happinessCount = 7.5f;
   data->happinessLowRate = Point2F(-1.0f, 0.5f);
   BitStream stream;
   data->packData(&stream);
   KVG::KVResourceData copy;
   // Limited to the bytes written, so an unpack that reads more than was packed sets the error
   // flag. Both functions must handle the fields in the same order, since the stream carries no
   // names.
   BitStream reader(stream.getBuffer(), stream.getByteSize());
   copy.unpackData(&reader);
   EXPECT_FALSE(reader.hasError());
   for (S32 i = 0; i < KVG::RES_CAP_COUNT; i++) {
      EXPECT_EQ(copy.caps[i].count, data->caps[i].count) << i;
      EXPECT_EQ(copy.caps[i].min, data->caps[i].min) << i;
      EXPECT_EQ(copy.caps[i].max, data->caps[i].max) << i;
   }
   EXPECT_EQ(copy.peopleLimit, 12);
   EXPECT_FLOAT_EQ(copy.happinessCount, 7.5f);
   // The server's value is -1, and the copy still has its default of -50.
   EXPECT_FLOAT_EQ(copy.happinessLowRate.x, -50.0f); // stays on the server
}

TEST_F(ResourceTest, DatablockDefaultsAndScriptFields)
{
   // Sets only two gold fields, so the rest shows the defaults. They differ between caps: wood may
   // grow to the fixed bound, while water, food and people have a max of 0 until a datablock gives
   // them one.
   Eval("datablock KVResourceData(Plain) { goldCount = 12; goldMax = 4294967296; };");
   const KVG::KVResourceData* plain = dynamic_cast<KVG::KVResourceData*>(Sim::findObject("Plain"));
   ASSERT_NE(plain, nullptr);
   EXPECT_EQ(plain->caps[KVG::RES_GOLD].count, 12);
   EXPECT_EQ(plain->caps[KVG::RES_WOOD].max, KVG::kResourceBound);
   EXPECT_EQ(plain->caps[KVG::RES_WATER].max, 0);
   EXPECT_EQ(plain->caps[KVG::RES_FOOD].max, 0);
   EXPECT_EQ(plain->caps[KVG::RES_PEOPLE].max, 0);
   EXPECT_EQ(plain->caps[KVG::RES_PEOPLE].min, -KVG::kResourceBound);
   EXPECT_EQ(plain->peopleLimit, 40);
   EXPECT_FLOAT_EQ(plain->happinessHighRate.y, 1.2f);
   EXPECT_EQ(Eval("return Plain.goldCount;"), "12");
}
