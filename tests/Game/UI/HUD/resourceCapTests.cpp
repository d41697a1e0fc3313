// The resource caps and the happiness slider: bounds, the 64-bit range, production rates with a
// carried fraction, pool and counter kinds, and what a client ghost sees and may do.

#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "Game/UI/HUD/ui_resourcesCap.h"
#include "tests/Game/UI/HUD/resourcesTestSupport.h"

using KVG::kResourceBound;
using KVG::KVResourceCap;
using KVG::KVResourceSlider;
using resourcesTest::ResourcesTest;

namespace {

constexpr S64 kMax64 = std::numeric_limits<S64>::max();
constexpr S64 kMin64 = std::numeric_limits<S64>::min();

class ResourceCapTest : public ResourcesTest
{};

// A row is run with a lower bound of 0: the amounts and the rate are set, then the same amount is
// added twice. The first call must succeed even when only part of the amount fits; secondResult
// says whether the second call could still add something.
struct IncreaseCase
{
   const char* name;
   S64 count, max, limit;
   F32 rate;
   S64 amount;
   S64 afterFirst;
   bool secondResult;
};

} // namespace

// An increase that does not fit whole is cut to the room left and still returns true; a cap that
// is already full returns false. For people, 38 + 5 = 43 is over the limit of 40, so the count
// becomes 40 and the second call fails. In the row that fits twice, 10 goes to 15 and then to 20.
TEST_F(ResourceCapTest, IncreasesStopAtTheLowerOfMaxAndLimitWithoutOverflow)
{
   // The kMax64 rows guard the arithmetic: kMax64 - 1 + 10 overflows if it is added before the
   // room left is compared, and kMax64 / 2 scaled by 4 no longer fits an S64, so the product has
   // to be bounded before it becomes an integer.
   const IncreaseCase cases[] = {
      {"gold clamps at max", 990, 1000, kResourceBound, 1.0f, 30, 1000, false},
      {"people clamp at limit", 38, 100, 40, 1.0f, 5, 40, false},
      {"fits twice", 10, 1000, kResourceBound, 1.0f, 5, 15, true},
      {"at the 64-bit top", kMax64 - 1, kMax64, kMax64, 1.0f, 10, kMax64, false},
      {"huge amount", 0, kResourceBound, kResourceBound, 1.0f, kMax64, kResourceBound, false},
      {"huge scaled amount", 5, kResourceBound, kResourceBound, 4.0f, kMax64 / 2, kResourceBound, false},
   };
   for (const IncreaseCase& c : cases) {
      SCOPED_TRACE(c.name);
      KVResourceCap cap;
      cap.SetAmounts(c.count, 0, c.max, c.limit);
      cap.SetProductionRate(c.rate, false);
      EXPECT_TRUE(cap.IncreaseCount(c.amount));
      EXPECT_EQ(cap.GetCount(), c.afterFirst);
      EXPECT_EQ(cap.IncreaseCount(c.amount), c.secondResult);
      EXPECT_LE(cap.GetCount(), c.max);
   }
}

TEST_F(ResourceCapTest, CanIncreaseTestsBothMaxAndLimit)
{
   KVResourceCap people;
   // The max of 100 would let both amounts through, so the limit decides: 38 + 5 = 43 is over 40,
   // while 38 + 2 = 40 lands exactly on it and is allowed.
   people.SetAmounts(38, 0, 100, 40);
   EXPECT_FALSE(people.CanIncreaseCount(5));
   EXPECT_TRUE(people.CanIncreaseCount(2));
   // max - n would wrap for a huge negative n: it saturates instead.
   EXPECT_TRUE(people.CanIncreaseCount(kMin64));
   EXPECT_FALSE(people.CanIncreaseCount(kMax64));
}

// The operations differ in what they do with an amount that is too large: ForceIncreaseCount and
// DecreaseMax refuse it and change nothing, while IncreaseMax and DecreaseCount go as far as the
// bound and return true. Once at the bound, the clamping ones return false.
TEST_F(ResourceCapTest, BoundsNeverWrapAtThe64BitRange)
{
   KVResourceCap cap;
   cap.SetAmounts(0, 0, 100, 100);
   EXPECT_FALSE(cap.ForceIncreaseCount(kMax64));
   EXPECT_EQ(cap.GetCount(), 0);
   EXPECT_TRUE(cap.IncreaseMax(kMax64));
   EXPECT_EQ(cap.GetMax(), kResourceBound);
   EXPECT_FALSE(cap.IncreaseMax(1));
   EXPECT_FALSE(cap.DecreaseMax(kMax64));
   EXPECT_EQ(cap.GetMax(), kResourceBound);
   EXPECT_TRUE(cap.SetCount(50));
   EXPECT_TRUE(cap.DecreaseCount(kMax64)); // clamps at the lower bound
   EXPECT_EQ(cap.GetCount(), 0);
   EXPECT_FALSE(cap.DecreaseCount(1));
}

TEST_F(ResourceCapTest, ForceIncreaseIgnoresMaxButNotTheFixedBound)
{
   KVResourceCap cap;
   cap.SetAmounts(95, 0, 100, 100);
   EXPECT_TRUE(cap.ForceIncreaseCount(50));
   EXPECT_EQ(cap.GetCount(), 145);
   // SetAmounts stores the count as given, far above the max of 100. Adding 2 would end one past
   // the fixed bound, so the whole step is refused rather than cut to 1.
   cap.SetAmounts(kResourceBound - 1, 0, 100, 100);
   EXPECT_FALSE(cap.ForceIncreaseCount(2));
   EXPECT_EQ(cap.GetCount(), kResourceBound - 1);
}

TEST_F(ResourceCapTest, FractionalProductionIsCarriedAcrossIncreases)
{
   KVResourceCap cap;
   cap.SetAmounts(0, 0, 1000, 1000);
   // A rate of 0.5 is exact in binary, so the sums have no rounding error: the first unit leaves
   // 0.5 carried, the second brings it to 1.0 and adds one, and the pattern repeats.
   cap.SetProductionRate(0.5f, false);
   std::vector<S64> added;
   std::vector<bool> carried;
   for (int i = 0; i < 5; i++) {
      const S64 before = cap.GetCount();
      cap.IncreaseCount(1);
      added.push_back(cap.GetCount() - before);
      carried.push_back(cap.GetCarryAdded());
   }
   EXPECT_EQ(added, (std::vector<S64>{0, 1, 0, 1, 0}));
   EXPECT_EQ(carried, (std::vector<bool>{false, true, false, true, false}));

   // The carry is taken even when the increase then fails.
   KVResourceCap full;
   full.SetAmounts(10, 0, 10, 10);
   full.SetProductionRate(1.5f, false);
   // One unit at rate 1.5 gives 1.5. The whole part finds no room at the max of 10, but the 0.5 is
   // already stored for a later increase.
   EXPECT_FALSE(full.IncreaseCount(1));
   EXPECT_FLOAT_EQ(full.GetCarriedFraction(), 0.5f);
}

TEST_F(ResourceCapTest, PoolAndCounterKinds)
{
   KVResourceCap pool;
   pool.SetAmounts(-20, -kResourceBound, 100, 100);
   // Changing the kind moves the lower bound from -kResourceBound to 0, and the count of -20 has
   // to be lifted with it or it would lie outside its own range.
   EXPECT_TRUE(pool.SetKind(KVResourceCap::CAP_POOL));
   EXPECT_EQ(pool.GetLowerBound(), 0);
   EXPECT_EQ(pool.GetCount(), 0);
   EXPECT_TRUE(pool.DecreaseCount(5) == false);

   KVResourceCap counter;
   counter.SetAmounts(3, 0, 100, 100);
   // A counter may go negative although its min was given as 0: 3 - 10 = -7. The next decrease
   // would pass -kResourceBound and is clamped there, which is also where a counter reports itself
   // exhausted.
   EXPECT_TRUE(counter.SetKind(KVResourceCap::CAP_COUNTER));
   EXPECT_TRUE(counter.DecreaseCount(10));
   EXPECT_EQ(counter.GetCount(), -7);
   EXPECT_TRUE(counter.DecreaseCount(kResourceBound));
   EXPECT_EQ(counter.GetCount(), -kResourceBound);
   EXPECT_TRUE(counter.IsExhausted());
}

TEST_F(ResourceCapTest, SetCapReadsItsKindIgnoringCase)
{
   KVResourceCap* cap = new KVResourceCap;
   ASSERT_TRUE(cap->registerObject("GoldCap"));
   cap->SetAmounts(-20, -kResourceBound, 100, 100);
   Eval("GoldCap.setCap(\"cap_pool\");");
   EXPECT_EQ(cap->GetLowerBound(), 0);
   EXPECT_EQ(cap->GetCount(), 0);
   // A name that is not recognised is no error: the cap gets the lower bound of a counter.
   Eval("GoldCap.setCap(\"anything\");");
   EXPECT_EQ(cap->GetLowerBound(), -kResourceBound);
}

TEST_F(ResourceCapTest, SettersAndBoundsFollowTheirRules)
{
   KVResourceCap cap;
   cap.SetAmounts(50, 0, 100, 80);
   EXPECT_TRUE(cap.SetCount(500));
   EXPECT_EQ(cap.GetCount(), 80); // lowered to max, then to limit
   EXPECT_TRUE(cap.SetCount(-4));
   EXPECT_EQ(cap.GetCount(), 0);
   EXPECT_FALSE(cap.SetMax(-1));
   EXPECT_TRUE(cap.SetMax(10)); // the count is not adjusted
   EXPECT_EQ(cap.GetCount(), 0);
   // The raw setter skips the max and the limit, so 12345 stands. Lowering the limit from 80 to 50
   // does not pull the count down either, unlike DecreaseMax in the next test.
   EXPECT_TRUE(cap.SetCountRaw(12345));
   EXPECT_EQ(cap.GetCount(), 12345);
   EXPECT_TRUE(cap.ForceDecreaseLimit(30));
   EXPECT_EQ(cap.GetLimit(), 50);
   EXPECT_EQ(cap.GetCount(), 12345);
}

TEST_F(ResourceCapTest, LoweringMaxLowersTheCountAndTheClientSeesBoth)
{
   Connect();
   KVResourceCap* cap = new KVResourceCap;
   ASSERT_TRUE(cap->registerObject());
   cap->SetAmounts(95, 0, 100, kResourceBound);
   // The ghost exists only after some network steps, so it can't be looked up earlier.
   hwtest::networkSteps(3);
   KVResourceCap* ghost = GhostOf<KVResourceCap>(cap);
   ASSERT_NE(ghost, nullptr);
   EXPECT_EQ(ghost->GetCount(), 95);

   EXPECT_TRUE(cap->DecreaseMax(10));
   hwtest::networkSteps(2);
   EXPECT_EQ(cap->GetMax(), 90);
   EXPECT_EQ(cap->GetCount(), 90);
   EXPECT_EQ(ghost->GetMax(), 90);
   EXPECT_EQ(ghost->GetCount(), 90);

   // A ghost only reads.
   EXPECT_FALSE(ghost->IncreaseCount(1));
   EXPECT_FALSE(ghost->SetCount(3));
   EXPECT_FALSE(ghost->SetKind(KVResourceCap::CAP_POOL));
   EXPECT_EQ(ghost->GetCount(), 90);
}

// The slider refuses a step that would leave -500000 to 500000, where a cap would clamp it: 499990
// + 20 and -499990 - 20 both fail and leave the value alone. An increase of 0 is refused too.
TEST_F(ResourceCapTest, SliderKeepsInsideItsFixedBounds)
{
   KVResourceSlider slider;
   EXPECT_FALSE(slider.SetCount(500001.0f));
   EXPECT_TRUE(slider.SetCount(499990.0f));
   EXPECT_FALSE(slider.IncreaseCount(20.0f));
   EXPECT_FALSE(slider.IncreaseCount(0.0f));
   EXPECT_TRUE(slider.IncreaseCount(-10.0f)); // only the upper bound is tested
   EXPECT_FLOAT_EQ(slider.GetCount(), 499980.0f);
   EXPECT_TRUE(slider.SetCount(-499990.0f));
   EXPECT_FALSE(slider.DecreaseCount(20.0f));
   EXPECT_TRUE(slider.DecreaseCount(5.0f));
   EXPECT_FLOAT_EQ(slider.GetCount(), -499995.0f);
}

TEST_F(ResourceCapTest, ConsoleTestsReadTheirAmountAsAnInteger)
{
   KVResourceCap* cap = new KVResourceCap;
   ASSERT_TRUE(cap->registerObject("WoodCap"));
   cap->SetAmounts(50, 0, 100, 80);
   // These calls only read, so the rows all see count 50, max 100 and limit 80. Each pair sits on
   // an edge: 50 + 30 reaches the limit and 31 passes it; a max of 100 + 999899 = 999999 is
   // accepted and 1000000 is not.
   const struct
   {
      const char* call;
      const char* expected;
   } cases[] = {
      {"canIncreaseCount(30)", "1"},
      {"canIncreaseCount(31)", "0"},
      {"canDecreaseCount(50)", "1"},
      {"canDecreaseCount(51)", "0"},
      {"canIncreaseMax(999899)", "1"},
      {"canIncreaseMax(999900)", "0"},
      {"canDecreaseMax(100)", "1"},
      {"canDecreaseMax(101)", "0"},
      {"canIncreaseLimit(999920)", "0"},
      {"canDecreaseLimit(80)", "1"},
      {"isMaxed()", "0"},
      {"isExhausted()", "0"},
      {"getLimit()", "80"},
      {"getProductionRate()", "1"},
   };
   for (const auto& c : cases)
      EXPECT_EQ(Eval(std::string("return WoodCap.") + c.call + ";"), c.expected) << c.call;
   // 50 + 40 = 90 is cut to the limit of 80, and the cap then counts as maxed although its max is
   // 100.
   EXPECT_EQ(Eval("return WoodCap.increaseCount(40);"), "1");
   EXPECT_EQ(Eval("return WoodCap.isMaxed();"), "1");
   EXPECT_EQ(Eval("return WoodCap.getCount();"), "80");
}
