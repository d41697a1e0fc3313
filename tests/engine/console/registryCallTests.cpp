// Natives: argument counting, result kinds, calls from C++, exceptions, run-time registration.

#include <cstring>
#include <stdexcept>
#include <thread>

#include "engine/console/consoleFunctions.h"
#include "engine/platform/platformDialogs.h"
#include "tests/engine/console/registryFixture.h"

using namespace registryTest;

// Declares small native functions and methods with the console macros, then calls them by name
// from C++ and compares the text that comes back. The counting natives return argc, so their
// result shows how many arguments a call delivered; argv[0] is the callee's name and, for a
// method, argv[1] is the object's id text. The fixture gives a fresh console per test and captures
// printed lines, which is how refusals and exceptions are checked. Later tests cover return
// buffers, number formatting, output levels, the script lock and the quit request.
class CallTestObject : public SimObject
{
public:
   typedef SimObject Parent;
   DECLARE_CONOBJECT(CallTestObject);
};
IMPLEMENT_CONOBJECT(CallTestObject);

// The two numbers are the lowest and highest argc accepted. The function name counts, so 1, 1
// means a call with no arguments.
ConsoleFunction(rtNoArgs, S32, 1, 1, "rtNoArgs()")
{
   return argc;
}
ConsoleFunction(rtOneOrTwo, S32, 2, 3, "rtOneOrTwo(a [, b])")
{
   return argc;
}
// A maximum of 0 means no upper limit: the table below passes 20 arguments, which arrive as argc
// 21.
ConsoleFunction(rtAtLeastTwo, S32, 3, 0, "rtAtLeastTwo(a, b, ...)")
{
   return argc;
}
// The object counts as well as the name, so 3, 3 leaves room for exactly one script argument.
ConsoleMethod(CallTestObject, rtMethodOne, S32, 3, 3, "obj.rtMethodOne(a)")
{
   return argc;
}
ConsoleMethod(CallTestObject, rtMethodOpt, S32, 2, 4, "obj.rtMethodOpt([a [, b]])")
{
   return argc;
}

ConsoleFunction(rtVoid, void, 1, 1, "") {}
ConsoleFunction(rtFloat, F32, 1, 1, "")
{
   return 2.5f;
}
ConsoleFunction(rtBoolTrue, bool, 1, 1, "")
{
   return true;
}
ConsoleFunction(rtNullText, const char*, 1, 1, "")
{
   // A null result must reach the caller as an empty string; ResultKindsBecomeText checks this.
   return nullptr;
}
ConsoleFunction(rtJoin, const char*, 1, 0, "")
{
   std::string s;
   // Starts at 1 because argv[0] is the function name. With 42 and -7 as arguments the text
   // becomes "42|-7".
   for (S32 i = 1; i < argc; i++)
      s += std::string(i > 1 ? "|" : "") + argv[i];
   // s is destroyed on return, so its text leaves through a console return string and not through
   // s.c_str().
   return Con::getReturnString(s.c_str());
}
ConsoleFunction(rtThrow, S32, 1, 1, "")
{
   throw std::runtime_error("boom");
}
ConsoleMethod(CallTestObject, rtWhoAmI, const char*, 2, 2, "")
{
   return Con::getReturnString((std::string(object->getClassName()) + ":" + argv[1]).c_str());
}

namespace {

struct CountCase
{
   const char* name;
   bool method;
   S32 scriptArgs; // arguments after the name (and the object)
   bool accepted;
};

class ArgumentCounting : public RegistryTest, public ::testing::WithParamInterface<CountCase>
{};

TEST_P(ArgumentCounting, AtBelowAndAboveTheLimits)
{
   const CountCase& c = GetParam();
   CallTestObject* obj = new CallTestObject;
   ASSERT_TRUE(obj->registerObject());

   std::vector<const char*> argv;
   argv.push_back(c.name);
   // The empty string holds slot 1 for the object, so script arguments start at argv[2]. One
   // argument to rtMethodOne gives the name, "" and "x", hence argc 3.
   if (c.method)
      argv.push_back("");
   for (S32 i = 0; i < c.scriptArgs; i++)
      argv.push_back("x");
   const S32 argc = S32(argv.size());
   const std::string result =
      c.method ? Con::execute(obj, argc, argv.data()) : Con::execute(argc, argv.data());

   const std::string wrong =
      std::string(c.method ? "CallTestObject::" : "") + c.name + ": wrong number of arguments.";
   if (c.accepted) {
      EXPECT_EQ(result, std::to_string(argc));
      EXPECT_FALSE(printed(wrong));
   } else {
      // A refused call yields empty text, not "0", even though these natives return S32.
      EXPECT_EQ(result, "");
      EXPECT_TRUE(printed(wrong)) << allText();
      // Two lines are expected, the count message and then the usage text. The check also keeps
      // lines().back() from reading an empty vector.
      ASSERT_GE(lines().size(), 2u);
      EXPECT_EQ(lines().back().level, Con::Error);
      // This works because the usage strings of the natives in the table contain their own names;
      // a new table entry needs the same.
      EXPECT_NE(lines().back().text.find(c.name), std::string::npos); // the usage line
   }
   obj->deleteObject();
}

// The limits are tried from both sides where they exist. rtOneOrTwo accepts argc 2 to 3, so one or
// two script arguments pass while zero or three fail.
INSTANTIATE_TEST_SUITE_P(
   Table, ArgumentCounting,
   ::testing::Values(CountCase{"rtNoArgs", false, 0, true}, CountCase{"rtNoArgs", false, 1, false},
                     CountCase{"rtOneOrTwo", false, 0, false}, CountCase{"rtOneOrTwo", false, 1, true},
                     CountCase{"rtOneOrTwo", false, 2, true}, CountCase{"rtOneOrTwo", false, 3, false},
                     CountCase{"rtAtLeastTwo", false, 1, false}, CountCase{"rtAtLeastTwo", false, 2, true},
                     CountCase{"rtAtLeastTwo", false, 20, true}, CountCase{"rtMethodOne", true, 0, false},
                     CountCase{"rtMethodOne", true, 1, true}, CountCase{"rtMethodOne", true, 2, false},
                     CountCase{"rtMethodOpt", true, 0, true}, CountCase{"rtMethodOpt", true, 2, true},
                     CountCase{"rtMethodOpt", true, 3, false}));

TEST_F(RegistryTest, ResultKindsBecomeText)
{
   EXPECT_STREQ(Con::executef("rtVoid"), "");
   EXPECT_STREQ(Con::executef("rtFloat"), "2.5");
   EXPECT_STREQ(Con::executef("rtBoolTrue"), "1");
   const char* text = Con::executef("rtNullText");
   ASSERT_NE(text, nullptr);
   EXPECT_STREQ(text, "");
}

TEST_F(RegistryTest, ExecutefFormatsArgumentsAsText)
{
   // The bool arrives as 1, and the float and the double take the same short form. executef puts
   // the name in argv[0], which rtJoin skips.
   EXPECT_STREQ(Con::executef("rtJoin", 42, -7, 1.5f, 0.25, "word", true, std::string("s")),
                "42|-7|1.5|0.25|word|1|s");
}

TEST_F(RegistryTest, MissingCalleeFromCppIsSilent)
{
   SimObject* obj = new SimObject;
   ASSERT_TRUE(obj->registerObject());
   EXPECT_STREQ(Con::executef("noSuchFunction", 1), "");
   EXPECT_STREQ(Con::executef(obj, "noSuchMethod"), "");
   EXPECT_TRUE(lines().empty()) << allText();
   EXPECT_FALSE(Con::isFunction("noSuchFunction"));
   EXPECT_TRUE(Con::isFunction("RTNOARGS"));
   EXPECT_TRUE(Con::isMethod(obj, "getid"));
   obj->deleteObject();
}

TEST_F(RegistryTest, MethodGetsTheObjectAndItsIdText)
{
   CallTestObject* obj = new CallTestObject;
   ASSERT_TRUE(obj->registerObject());
   EXPECT_EQ(std::string(Con::executef(obj, "rtWhoAmI")), "CallTestObject:" + std::to_string(obj->getId()));
   // A plain SimObject does not reach the CallTestObject namespace.
   SimObject* plain = new SimObject;
   ASSERT_TRUE(plain->registerObject());
   EXPECT_STREQ(Con::executef(plain, "rtWhoAmI"), "");
   plain->deleteObject();
   obj->deleteObject();
}

TEST_F(RegistryTest, NativeMethodOnAnObjectOfAnotherClassIsRefused)
{
   // A class field can put a class namespace into a foreign object's chain.
   SimObject* obj = new SimObject;
   ASSERT_TRUE(obj->registerObject());
   // The field lets the lookup find rtWhoAmI on a plain SimObject, so the refusal has to come from
   // the check of the object's C++ class, not from a failed lookup.
   obj->setDataField(StringTable->insert("class"), nullptr, "CallTestObject");
   EXPECT_STREQ(Con::executef(obj, "rtWhoAmI"), "");
   EXPECT_TRUE(printed("CallTestObject::rtWhoAmI: called on an object that is not a CallTestObject."))
      << allText();
   obj->deleteObject();
}

TEST_F(RegistryTest, ExceptionsGoToTheHookAndGiveTheNeutralResult)
{
   // Static so that the lambda, which captures nothing, can still write to them.
   static std::string hookedName;
   static std::string hookedWhat;
   Con::setExceptionHook([](const char* name, std::exception_ptr e) {
      hookedName = name;
      try {
         // An exception_ptr gives no direct access to the exception, so it is thrown again to read
         // its text.
         std::rethrow_exception(e);
      } catch (const std::exception& ex) {
         hookedWhat = ex.what();
      }
   });
   EXPECT_STREQ(Con::executef("rtThrow"), "");
   EXPECT_EQ(hookedName, "rtThrow");
   EXPECT_EQ(hookedWhat, "boom");
   // With no hook set, the same exception is reported as a console line instead, and the result is
   // still empty.
   Con::setExceptionHook(nullptr);

   EXPECT_STREQ(Con::executef("rtThrow"), "");
   EXPECT_TRUE(printed("rtThrow: unhandled exception: boom")) << allText();
}

TEST_F(RegistryTest, CommandsAddedAtRunTime)
{
   // The limits count the name here too: the call with "a" arrives as argc 2 and returns 20.
   Con::addCommand(
      "rtLate", [](SimObject*, S32 argc, const char**) -> S32 { return argc * 10; }, "rtLate(a)", 2, 2);
   Con::addCommand(
      "CallTestObject", "rtLateMethod",
      [](SimObject* o, S32, const char**) -> const char* { return o->getClassName(); }, "", 2, 2);
   EXPECT_STREQ(Con::executef("rtLate", "a"), "20");
   CallTestObject* obj = new CallTestObject;
   EXPECT_STREQ(Con::executef(obj, "rtLateMethod"), "CallTestObject"); // unregistered works too
   delete obj;
}

TEST_F(RegistryTest, ReturnBuffersAreLargeAndDistinct)
{
   char* a = Con::getReturnBuffer(10);
   char* b = Con::getReturnBuffer(5000);
   EXPECT_NE(a, b);
   // Fills far more than the 10 bytes asked for: the test relies on a small request still giving
   // room for at least 1023.
   std::memset(a, 'a', 1023);
   std::memset(b, 'b', 4999);
   // Read after b was filled, so an overlap of b with the end of a would show here.
   EXPECT_EQ(a[1022], 'a');
   EXPECT_EQ(b[4998], 'b');
}

TEST_F(RegistryTest, FormatNumberTable)
{
   // Whole numbers such as 1e6 are written out, while fractions keep six significant digits:
   // 1234567.5 becomes 1.23457e+06. Very large values such as 1e20 use an exponent, and negative
   // zero loses its sign.
   const struct
   {
      F64 value;
      const char* text;
   } cases[] = {{13, "13"},       {-0.0, "0"},  {1.0 / 3.0, "0.333333"},    {2.5, "2.5"},
                {1e6, "1000000"}, {-42, "-42"}, {1234567.5, "1.23457e+06"}, {1e20, "1e+20"}};
   for (const auto& c : cases) {
      char buf[Con::NumberBufferSize];
      Con::formatNumber(c.value, buf);
      EXPECT_STREQ(buf, c.text) << c.value;
   }
}

TEST_F(RegistryTest, OutputLevelsReachConsumers)
{
   Con::printf("plain %d", 1);
   Con::warnf("careful %s", "now");
   Con::errorf("bad");
   ASSERT_EQ(lines().size(), 3u);
   EXPECT_EQ(lines()[0].level, Con::Normal);
   EXPECT_EQ(lines()[0].text, "plain 1");
   EXPECT_EQ(lines()[1].level, Con::Warning);
   EXPECT_EQ(lines()[1].text, "careful now");
   EXPECT_EQ(lines()[2].level, Con::Error);
}

TEST_F(RegistryTest, ScriptLockIsRecursiveAndGuardsOtherThreads)
{
   Con::ScriptLock outer;
   {
      Con::ScriptLock inner; // same thread again
   }
   // Starts as true, so the test passes only if the thread ran and failed to take the lock.
   bool otherGotIt = true;
   std::thread t([&] {
      otherGotIt = Con::tryLockScript();
      // If the thread did get the lock it must release it itself, before it ends.
      if (otherGotIt)
         Con::unlockScript();
   });
   // Joining first makes it valid to read otherGotIt here, since the thread writes it without
   // other synchronisation.
   t.join();
   EXPECT_FALSE(otherGotIt);
}

TEST_F(RegistryTest, QuitRequestReachesThePlatform)
{
   EXPECT_FALSE(Con::getQuitRequested());
   Con::executef("quit");
   EXPECT_TRUE(Con::getQuitRequested());
   EXPECT_TRUE(Platform::isQuitRequested());
   // Clearing through Con has to reset the platform's flag as well, not just the console's answer.
   Con::clearQuitRequest();
   EXPECT_FALSE(Platform::isQuitRequested());
}

} // namespace
