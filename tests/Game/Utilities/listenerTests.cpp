/*
 * Covers three helpers: a listener that stands for either a native pointer or a script object with
 * a method name, the linking of a named object's namespace to that of its class, and a text buffer
 * of fixed capacity. The listener and namespace tests share a fixture with a script console and
 * register real engine objects, which each test deletes itself. The buffer tests need no console
 * and check where appending stops.
 */
#include <gtest/gtest.h>

#include <string>

#include "Game/Utilities/charStream.h"
#include "Game/Utilities/kvListener.h"
#include "Game/Utilities/objectNamespace.h"
#include "engine/console/console.h"
#include "engine/core/memory.h"
#include "engine/sim/simObject.h"
#include "tests/src/scriptTestSupport.h"

namespace {

using KVG::CharStream;
using KVG::KVListener;

class Listeners : public ::testing::Test
{
protected:
   // Registers the object, under a name if one is given. The caller has to end it with
   // deleteObject.
   SimObject* MakeObject(const char* name = nullptr)
   {
      SimObject* const object = hwNew SimObject;
      EXPECT_TRUE(name ? object->registerObject(name) : object->registerObject());
      return object;
   }

   hwtest::ScriptConsole console;
};

TEST_F(Listeners, KindsAndTargets)
{
   int target = 0;
   SimObject* const object = MakeObject();
   const KVListener native(&target);
   const KVListener script("onFire", object);
   // A null native pointer gives a listener of no kind, not a native one that points nowhere.
   const KVListener none(nullptr);

   EXPECT_TRUE(native.IsNative() && native.IsValid() && !native.IsConsole());
   EXPECT_EQ(native.GetNative(), &target);
   EXPECT_EQ(native.GetConListener(), nullptr);

   EXPECT_TRUE(script.IsConsole() && script.IsValid() && !script.IsNative());
   EXPECT_EQ(script.GetNative(), nullptr);
   ASSERT_NE(script.GetConListener(), nullptr);
   EXPECT_EQ(script.GetConListener()->GetObject(), object);
   EXPECT_EQ(script.GetConListener()->GetMethod(), "onFire");

   EXPECT_FALSE(none.IsValid());
   EXPECT_EQ(none.GetKind(), KVListener::kNone);
   object->deleteObject();
}

TEST_F(Listeners, Equality)
{
   int a = 0, b = 0;
   SimObject* const first = MakeObject();
   SimObject* const second = MakeObject();
   // Kept in a variable so that the copy row compares a listener with its own copy.
   const KVListener script("onTick", first);
   const struct
   {
      const char* what;
      KVListener left;
      KVListener right;
      // Two listeners of no kind count as unequal, so equality cannot be used to test for an empty
      // one. Method names are compared with case.
      bool equal;
   } rows[] = {
      {"same native", KVListener(&a), KVListener(&a), true},
      {"other native", KVListener(&a), KVListener(&b), false},
      {"same object and method", KVListener("onTick", first), KVListener("onTick", first), true},
      {"method differs in case", KVListener("onTick", first), KVListener("ONTICK", first), false},
      {"other object", KVListener("onTick", first), KVListener("onTick", second), false},
      {"native and console", KVListener(&a), KVListener("onTick", first), false},
      {"a copy", script, KVListener(script), true},
      {"no kind", KVListener(nullptr), KVListener(nullptr), false},
   };
   for (const auto& row : rows) {
      EXPECT_EQ(row.left == row.right, row.equal) << row.what;
      EXPECT_EQ(row.left != row.right, !row.equal) << row.what;
   }
   first->deleteObject();
   second->deleteObject();
}

TEST_F(Listeners, ADeletedObjectLeavesTheMethodName)
{
   SimObject* const object = MakeObject();
   KVListener script("onDone", object);
   // Starts with no kind, so the assignment has to take over the kind as well as the object and
   // method.
   KVListener copy(nullptr);
   copy = script;
   // Both listeners must notice the deletion: the object reads as null afterwards, while the
   // method name is the listener's own and stays.
   object->deleteObject();
   for (const KVListener* listener : {&script, &copy}) {
      ASSERT_NE(listener->GetConListener(), nullptr);
      EXPECT_EQ(listener->GetConListener()->GetObject(), nullptr);
      EXPECT_EQ(listener->GetConListener()->GetMethod(), "onDone");
   }
}

TEST_F(Listeners, LinkingAnObjectNamespace)
{
   SimObject* const named = MakeObject("Granary");
   Namespace* linked = nullptr;
   ASSERT_TRUE(KVG::LinkObjectNamespace(named, &linked));
   ASSERT_NE(linked, nullptr);
   EXPECT_EQ(linked, Con::lookupNamespace("Granary"));
   // The namespace named after the object gets the class namespace as its parent; unlinking takes
   // that parent away again.
   EXPECT_EQ(linked->getParent(), Con::lookupNamespace("SimObject"));
   KVG::UnlinkObjectNamespace(named);
   EXPECT_EQ(linked->getParent(), nullptr);
   EXPECT_TRUE(KVG::LinkObjectNamespace(named)); // the out argument is optional
   named->deleteObject();

   SimObject* const unnamed = MakeObject();
   // Preset to null to show that a refused link leaves the output as it was.
   Namespace* untouched = nullptr;
   EXPECT_FALSE(KVG::LinkObjectNamespace(unnamed, &untouched));
   EXPECT_EQ(untouched, nullptr);
   KVG::UnlinkObjectNamespace(unnamed);
   EXPECT_FALSE(KVG::LinkObjectNamespace(nullptr));
   KVG::UnlinkObjectNamespace(nullptr);
   unnamed->deleteObject();
}

TEST(TextBuffer, AppendsUntilFull)
{
   const struct
   {
      // Counts characters without the closing zero: "abc12" fits in 5. Zero and negative
      // capacities both give an empty buffer.
      int capacity;
      std::string text;
   } rows[] = {
      {4, "abc1"},  // three letters, then the first digit of 12
      {5, "abc12"}, // exactly full
      {12, "abc12 7 -3"}, {0, ""}, {-5, ""},
   };
   for (const auto& row : rows) {
      SCOPED_TRACE(row.capacity);
      CharStream stream(row.capacity);
      stream.Append("abc");
      stream.AppendInt(12);
      stream.AppendSpace();
      stream.AppendUnsigned(7);
      stream.AppendSpace();
      stream.AppendInt(-3);
      // A null text adds nothing.
      stream.Append(nullptr);
      EXPECT_EQ(stream.GetBuffer(), row.text);
      EXPECT_EQ(stream.GetLength(), S32(row.text.size()));
      // With capacity -5 the length is 0, so the reported capacity must not be negative.
      EXPECT_LE(stream.GetLength(), stream.GetCapacity());
   }
}

TEST(TextBuffer, NumbersAsTheyPrint)
{
   CharStream stream(64);
   stream.AppendUnsigned(4294967295u);
   stream.AppendSpace();
   // Written as a subtraction because 2147483648 does not fit an int, so the lowest value cannot
   // be written as one int literal.
   stream.AppendInt(-2147483647 - 1);
   EXPECT_STREQ(stream.GetBuffer(), "4294967295 -2147483648");
}

TEST(TextBuffer, WithoutMemoryItStaysEmpty)
{
   Memory::failNextAllocations(1);
   CharStream stream(16);
   // Reset before the checks, so that no later allocation fails.
   Memory::failNextAllocations(0);
   EXPECT_FALSE(stream.HasBuffer());
   stream.Append("text");
   // Without memory the buffer still reads as an empty text, not as a null pointer, and the append
   // before it was dropped.
   EXPECT_STREQ(stream.GetBuffer(), "");
   EXPECT_EQ(stream.GetLength(), 0);
}

} // namespace
