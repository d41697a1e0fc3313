// Globals: names, typed access, bound C++ variables.

#include "engine/console/consoleTypes.h"
#include "tests/engine/console/registryFixture.h"

using namespace registryTest;

// Sets console globals by name and reads them back as text or as typed values, with and without a
// C++ variable behind them. An unbound global holds its own value, while a bound one reads and
// writes the variable registered with addVariable. The tests also cover defaults for unset names,
// deletion by prefix and the loss of globals at shutdown.
class GlobalTest : public RegistryTest
{};

TEST_F(GlobalTest, NamesIgnoreCaseAndTheDollar)
{
   Con::setVariable("$TypeMasks::WalkingObjectType", "64");
   EXPECT_STREQ(Con::getVariable("typemasks::walkingobjecttype"), "64");
   EXPECT_EQ(Con::getIntVariable("$TYPEMASKS::WALKINGOBJECTTYPE"), 64);
   Con::setVariable("a1_2", "x"); // what $a[1,2] names
   EXPECT_STREQ(Con::getVariable("$A1_2"), "x");
   EXPECT_STREQ(Con::getVariable("$neverSet"), "");
   EXPECT_FALSE(Con::isVariableSet("neverSet"));
}

TEST_F(GlobalTest, TypedGettersAndDefaults)
{
   EXPECT_EQ(Con::getIntVariable("$Texture::Road", 17), 17);
   EXPECT_FLOAT_EQ(Con::getFloatVariable("$missing", 2.5f), 2.5f);
   EXPECT_TRUE(Con::getBoolVariable("$missing", true));
   Con::setFloatVariable("$f", 0.1f);
   // 0.1f is not exactly 0.1; the text is the short form, without the float's rounding digits.
   EXPECT_STREQ(Con::getVariable("$f"), "0.1");
   Con::setIntVariable("$i", -3);
   // The default is for unset names, so the stored -3 wins over 99.
   EXPECT_EQ(Con::getIntVariable("$i", 99), -3);
   Con::setBoolVariable("$b", true);
   EXPECT_STREQ(Con::getVariable("$b"), "1");
   Con::setVariable("$t", "TRUE");
   EXPECT_TRUE(Con::getBoolVariable("$t"));
}

TEST_F(GlobalTest, BoundVariablesReadAndWriteTheCppValue)
{
   // The console works through the addresses of these variables, so they are static and outlive
   // the bindings.
   static F32 timeScale = 1.0f;
   static S32 frameSkip = 0;
   static bool shift = false;
   static StringTableEntry cliffPath = StringTable->insert("cliffs/");
   ASSERT_TRUE(Con::addVariable("timeScale", TypeF32, &timeScale));
   ASSERT_TRUE(Con::addVariable("$frameSkip", TypeS32, &frameSkip));
   ASSERT_TRUE(Con::addVariable("KVControl::Shift", TypeBool, &shift));
   ASSERT_TRUE(Con::addVariable("CliffModelPath", TypeString, &cliffPath));
   // Refused because the name is empty; the next call is refused because 100000 is not a known
   // type.
   EXPECT_FALSE(Con::addVariable("", TypeS32, &frameSkip));
   EXPECT_FALSE(Con::addVariable("bad", 100000, &frameSkip));

   Con::setVariable("$TIMESCALE", "0.5");
   EXPECT_FLOAT_EQ(timeScale, 0.5f);
   // Written directly from C++, so the read below must fetch the current value and not a copy made
   // at binding.
   frameSkip = 4;
   EXPECT_STREQ(Con::getVariable("$frameskip"), "4");
   Con::setBoolVariable("$KVControl::Shift", true);
   EXPECT_TRUE(shift);
   Con::setVariable("$CliffModelPath", "other/");
   EXPECT_STREQ(cliffPath, "other/");

   EXPECT_TRUE(Con::removeVariable("$timeScale"));
   Con::setVariable("$timeScale", "3");
   EXPECT_FLOAT_EQ(timeScale, 0.5f); // unbound: a plain global again
}

TEST_F(GlobalTest, DeleteVariablesByPrefixKeepsBoundOnes)
{
   static S32 bound = 1;
   Con::setVariable("$Pref::A", "1");
   Con::setVariable("$Pref::B", "2");
   Con::setVariable("$Other", "3");
   Con::addVariable("$Pref::Bound", TypeS32, &bound);
   Con::deleteVariables("$Pref::");
   EXPECT_FALSE(Con::isVariableSet("$Pref::A"));
   EXPECT_FALSE(Con::isVariableSet("$Pref::B"));
   EXPECT_TRUE(Con::isVariableSet("$Other"));
   EXPECT_STREQ(Con::getVariable("$Pref::Bound"), "1");
}

TEST_F(GlobalTest, ShutdownForgetsGlobals)
{
   Con::setVariable("$keep", "1");
   Con::shutdown();
   // Started again so that the read, and the shutdown in TearDown, have a console to work on.
   Con::init();
   EXPECT_STREQ(Con::getVariable("$keep"), "");
}
