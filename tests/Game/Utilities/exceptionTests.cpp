/*
 * Checks the linked exception records and the validation helpers that throw them. Create makes the
 * innermost record and Wrap puts another around it, taking ownership, so deleting the outermost
 * frees the chain. Since records are thrown as pointers, Caught turns a thrown one into an owning
 * Record that the tests can inspect and drop.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Game/Utilities/exception.h"
#include "Game/Utilities/validate.h"
#include "engine/core/memory.h"

namespace {

using KVG::Exception;

struct Deleter
{
   void operator()(Exception* e) const { delete e; }
};
typedef std::unique_ptr<Exception, Deleter> Record;

// The record thrown by fn, or null when it throws nothing.
template <typename Fn> Record Caught(Fn fn)
{
   try {
      fn();
   } catch (Exception* e) {
      // Ownership passes to the Record here. Anything thrown that is not an Exception pointer goes
      // on to the test framework.
      return Record(e);
   }
   return nullptr;
}

TEST(Exception, WrappingBuildsTheCallChain)
{
   const Record chain(Exception::Wrap(
      "KVG::Outer::Run", "Game/outer.cpp",
      Exception::Wrap("KVG::Middle::Step", "Game/middle.cpp",
                      Exception::Create("KVG::Inner::Load", "Game/inner.cpp", 42, "bad data", 14))));
   EXPECT_EQ(chain->GetCallStack(), "KVG::Outer::Run->KVG::Middle::Step->KVG::Inner::Load");
   EXPECT_EQ(chain->GetInnerFunction(), "KVG::Inner::Load");
   EXPECT_EQ(chain->GetInnerFile(), "Game/inner.cpp");
   EXPECT_EQ(chain->GetInnerMessage(), "bad data");
   EXPECT_EQ(chain->GetInnerLine(), 42);
   EXPECT_EQ(chain->GetCode(), 14); // copied outwards
   // A wrapper has no line or message of its own, so it answers -1 and an empty string; the
   // GetInner functions walk to the deepest record instead.
   EXPECT_EQ(chain->GetLine(), -1);
   EXPECT_EQ(chain->GetMessage(), "");
   EXPECT_EQ(chain->GetInner()->GetFunction(), "KVG::Middle::Step");

   // A null message is stored as an empty string.
   const Record single(Exception::Create("KVG::Solo", "f.cpp", 7, nullptr, 19));
   EXPECT_EQ(single->GetCallStack(), "KVG::Solo");
   EXPECT_EQ(single->GetMessage(), "");
}

TEST(Exception, DeletingFreesTheWholeChain)
{
   // Counted before the first record, so the check covers all 10001 of them.
   const std::size_t before = Memory::getStats().liveAllocations;
   Exception* chain = Exception::Create("f", "file", 1, "m", 1);
   for (int i = 0; i < 10000; ++i) // deep enough that a recursive delete would hurt
      chain = Exception::Wrap("g", "file", chain);
   delete chain;
   EXPECT_EQ(Memory::getStats().liveAllocations, before);
}

TEST(Validate, PointerAndIntegerChecks)
{
   int here = 0;
   EXPECT_EQ(Caught([&] { KVG::ValidatePointer(&here); }), nullptr);
   const Record null = Caught([] { KVG::ValidatePointer(nullptr); });
   ASSERT_NE(null, nullptr);
   EXPECT_EQ(null->GetMessage(), "NULL pointer");
   EXPECT_EQ(null->GetCode(), 2);
   EXPECT_EQ(null->GetFunction(), "KVG::ValidatePointer");
   EXPECT_EQ(null->GetFile(), "Game/Utilities/validate.cpp");
   const Record named = Caught([] { KVG::ValidatePointer(nullptr, "no grid"); });
   EXPECT_EQ(named->GetMessage(), "no grid");

   struct Case
   {
      S32 value, upper, lower;
      bool throws;
   };
   // The range includes lower and excludes upper, and upper comes first in the arguments: with 9
   // and 0, the value 8 passes and 9 throws. S32_MIN against a lower bound of -1 must throw too,
   // which a check by subtraction could miss through overflow.
   const Case cases[] = {{9, 9, 0, true},  {0, 9, 0, false}, {8, 9, 0, false},   {-1, 9, 0, true},
                         {6, 7, 0, false}, {7, 7, 0, true},  {-5, 0, -5, false}, {S32_MIN, 0, -1, true}};
   for (const Case& c : cases) {
      const Record r = Caught([&] { KVG::ValidateInt(c.value, c.upper, c.lower); });
      EXPECT_EQ(r != nullptr, c.throws) << c.value << " in [" << c.lower << ", " << c.upper << ")";
      if (r) {
         EXPECT_EQ(r->GetMessage(), "Out of bounds integer");
         EXPECT_EQ(r->GetCode(), 1);
         EXPECT_EQ(r->GetFunction(), "KVG::ValidateInt");
      }
   }
}

} // namespace
