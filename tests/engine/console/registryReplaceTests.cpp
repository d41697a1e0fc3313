// Definitions replaced by new ones are freed once no script runs, never while one may still
// be running.

#include <memory>

#include "engine/console/packages.h"
#include "tests/engine/console/registryFixture.h"

using namespace registryTest;

namespace {

// A C++ body that tells when it is freed.
class WatchedBody : public CppScript
{
public:
   // The flag starts false in the test and is shared with it, so the test can still read it after
   // this body is gone.
   explicit WatchedBody(std::shared_ptr<bool> freed)
      : CppScript([](Namespace::Entry*, SimObject*, S32, const char**) { return std::string("old"); }),
        mFreed(std::move(freed))
   {
   }
   ~WatchedBody() override { *mFreed = true; }

private:
   std::shared_ptr<bool> mFreed;
};

} // namespace

class ReplaceTest : public RegistryTest
{};

TEST_F(ReplaceTest, ARedefinedFunctionFreesTheOldBody)
{
   auto freed = std::make_shared<bool>(false);
   // The raw pointer is handed over here and the test never deletes it, so only the registry can
   // set the flag.
   Con::defineScriptFunction(nullptr, "replaced", new WatchedBody(freed), nullptr);
   EXPECT_STREQ(Con::evaluate("return replaced();"), "old");
   EXPECT_FALSE(*freed);
   EXPECT_STREQ(Con::evaluate("function replaced() { return \"new\"; } return replaced();"), "new");
   EXPECT_TRUE(*freed);
   EXPECT_EQ(Packages::replacedCount(), 0u);
}

TEST_F(ReplaceTest, APackagedRedefinitionFreesTheOldOne)
{
   auto freed = std::make_shared<bool>(false);
   Con::defineScriptFunction(nullptr, "layered", new WatchedBody(freed), "Layer");
   Con::activatePackage("Layer");
   // The package is already active when its function is defined again, so the call in the same
   // text must reach the new body.
   EXPECT_STREQ(Con::evaluate("package Layer { function layered() { return \"again\"; } };"
                              " return layered();"),
                "again");
   EXPECT_TRUE(*freed);
}

TEST_F(ReplaceTest, ABodyThatReplacesItselfFinishesFirst)
{
   // The first call replaces self while its own body is still running. That body carries on with
   // %local = 1 + 1 = 2, then calls the new definition, 1 * 10, giving "2:10". The later self(2)
   // runs the new body alone and gives 20.
   EXPECT_STREQ(Con::evaluate("function self(%n) { eval(\"function self(%n) { return %n * 10; }\");"
                              " %local = %n + 1; return %local @ \":\" @ self(%n); }"
                              " %a = self(1); return %a SPC self(2);"),
                "2:10 20");
   EXPECT_EQ(Packages::replacedCount(), 0u);
}

TEST_F(ReplaceTest, ANestedRunFreesNothingUntilTheOuterOneEnds)
{
   auto freed = std::make_shared<bool>(false);
   Con::defineScriptFunction(nullptr, "inner", new WatchedBody(freed), nullptr);
   // The inner evaluate has returned when the flag is read, but the outer one that called probe is
   // still running, so the old body must be kept until that ends.
   defineCpp(nullptr, "probe", [freed](Namespace::Entry*, SimObject*, S32, const char**) {
      Con::evaluate("function inner() { return 1; }");
      return std::string(*freed ? "freed" : "kept");
   });
   EXPECT_STREQ(Con::evaluate("return probe();"), "kept");
   EXPECT_TRUE(*freed);
}
