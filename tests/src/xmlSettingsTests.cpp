#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "src/xmlDocument.h"
#include "src/xmlSettings.h"
#include "tests/src/srcTestSupport.h"

namespace {

using hwtest::RecordingHandler;
using KVG::XMLNode;
using KVG::XMLSettings;
typedef std::vector<std::string> Texts;

class Settings : public ::testing::Test
{
protected:
   // Files the top element of each text under the root, then resolves "_extends".
   bool Load(std::initializer_list<const char*> files)
   {
      for (const char* text : files) {
         KVG::XMLDocument document;
         KVG::StuffFilePtr stream = KVG::OpenMemory(text, S32(std::strlen(text)));
         document.Load("t.xml", stream.get(), &handler);
         settings.AddTopElement(document.TakeTopNode());
      }
      EXPECT_EQ(handler.alerts, Texts{}) << "while reading";
      return settings.ResolveExtends(settings.GetRoot());
   }

   // "name=value" for every child of the node at path, in order.
   Texts Children(const char* path)
   {
      Texts out;
      KVG::XMLNodeIterator it(settings.FindNode(path));
      while (it.HasNext()) {
         const XMLNode* const child = it.Next();
         out.push_back(std::string(child->GetName().CStr()) + "=" + child->GetValueString().CStr());
      }
      return out;
   }

   RecordingHandler handler;
   XMLSettings settings{&handler, nullptr};
};

TEST_F(Settings, IsTheGlobalInstanceWhileItLives)
{
   EXPECT_EQ(XMLSettings::GetInstance(), &settings);
   {
      RecordingHandler other;
      XMLSettings second(&other, nullptr);
      EXPECT_EQ(XMLSettings::GetInstance(), &second);
   }
   EXPECT_EQ(XMLSettings::GetInstance(), nullptr);
}

TEST_F(Settings, OwnChildrenComeFirstThenInherited)
{
   ASSERT_TRUE(Load({"<blocks><A _extends=\"blocks/B\" x=\"a\"/><B x=\"b\" y=\"by\"/></blocks>"}));
   EXPECT_EQ(Children("blocks/A"), (Texts{"x=a", "x=b", "y=by"}));
   EXPECT_EQ(settings.FindNode("blocks/A/x")->GetValueString(), "a");
   EXPECT_EQ(settings.FindNode("blocks/A/y")->GetValueString(), "by");
   // The inherited children still belong to B.
   EXPECT_EQ(settings.FindNode("blocks/A/y")->GetParent(), settings.FindNode("blocks/B"));
}

TEST_F(Settings, ChainsAcrossFilesResolveTheTargetFirst)
{
   ASSERT_TRUE(Load({"<units><farmer _extends=\"people/settler\" speed=\"2\"/></units>",
                     "<base><walker legs=\"2\" speed=\"1\"/></base>",
                     "<people><settler _extends=\"base/walker\" tool=\"axe\"/></people>"}));
   EXPECT_EQ(handler.alerts, Texts{});
   EXPECT_EQ(Children("people/settler"), (Texts{"tool=axe", "legs=2", "speed=1"}));
   // The farmer is resolved before the settler is reached from the root, and still gets the
   // settler's inherited children.
   EXPECT_EQ(Children("units/farmer"), (Texts{"speed=2", "tool=axe", "legs=2", "speed=1"}));
   EXPECT_EQ(settings.FindNode("units/farmer/speed")->GetValueString(), "2");
}

TEST_F(Settings, ThreeLevelChain)
{
   ASSERT_TRUE(Load(
      {"<s><c _extends=\"s/b\" z=\"c\"/><b _extends=\"s/a\" y=\"b\"/><a x=\"a\" y=\"a\" z=\"a\"/></s>"}));
   EXPECT_EQ(Children("s/c"), (Texts{"z=c", "y=b", "x=a", "y=a", "z=a"}));
   EXPECT_EQ(settings.FindNode("s/c/y")->GetValueString(), "b");
   EXPECT_EQ(settings.FindNode("s/c/x")->GetValueString(), "a");
}

TEST_F(Settings, MutualExtendsResolveWithoutLooping)
{
   ASSERT_TRUE(Load({"<s><A _extends=\"s/B\" a=\"1\"/><B _extends=\"s/A\" b=\"2\"/></s>"}));
   EXPECT_EQ(Children("s/A"), (Texts{"a=1", "b=2"}));
   EXPECT_EQ(Children("s/B"), (Texts{"b=2", "a=1"}));
}

TEST_F(Settings, SelfAndAncestorTargetsMakeNoCycle)
{
   ASSERT_TRUE(Load({"<s><me _extends=\"s/me\" v=\"1\"/>"
                     "<outer><inner _extends=\"s/outer\" w=\"2\"/><sib q=\"3\"/></outer></s>"}));
   EXPECT_EQ(Children("s/me"), (Texts{"v=1"}));
   // The inner block takes its parent's other children, never the parent's path to itself.
   EXPECT_EQ(Children("s/outer/inner"), (Texts{"w=2", "sib="}));
   EXPECT_EQ(settings.FindNode("s/outer/inner/sib/q")->GetValueString(), "3");
}

// C borrows N before N's own directive is resolved; N then must not take C, through which N
// itself is reached.
TEST_F(Settings, NoCycleThroughABorrowedChild)
{
   ASSERT_TRUE(Load({"<s><P><N _extends=\"s/T\" n=\"1\"/></P><T><C _extends=\"s/P\"/><D d=\"2\"/></T></s>"}));
   EXPECT_EQ(Children("s/T/C"), (Texts{"N="}));
   EXPECT_EQ(Children("s/P/N"), (Texts{"n=1", "D="}));
   EXPECT_EQ(settings.FindNode("s/P/N/D/d")->GetValueString(), "2");
}

TEST_F(Settings, OneMissingTargetAlertsOnceAndStops)
{
   EXPECT_FALSE(Load({"<s><A _extends=\"s/nowhere\"/><B _extends=\"s/C\"/><C c=\"1\"/></s>"}));
   EXPECT_EQ(handler.alerts, Texts{"Cannot find:\ns/nowhere"});
   // Resolution ended there: B was not reached.
   EXPECT_EQ(Children("s/B"), (Texts{"_extends=s/C"}));
}

TEST_F(Settings, DirectivesAreNotInherited)
{
   // B's child extends B while B is being resolved: it must not take B's own "_extends".
   ASSERT_TRUE(Load({"<s><B _extends=\"s/C\" b=\"1\"><kid _extends=\"s/B\"/></B><C c=\"2\"/></s>"}));
   EXPECT_EQ(Children("s/B/kid"), (Texts{"b=1"}));
   EXPECT_EQ(Children("s/B"), (Texts{"b=1", "kid=", "c=2"}));
}

TEST_F(Settings, BlocksInsideADirectiveCannotBeTargets)
{
   EXPECT_FALSE(
      Load({"<s><A _extends=\"s/B/_extends/x\"/><B><_extends>s/C<x y=\"1\"/></_extends></B><C/></s>"}));
   EXPECT_EQ(handler.alerts, Texts{"Cannot find:\ns/B/_extends/x"});
}

TEST_F(Settings, GetNodeAlertsWithTheFullPath)
{
   ASSERT_TRUE(Load({"<application><x/></application>"}));
   EXPECT_EQ(settings.GetNode("application/missing"), nullptr);
   EXPECT_EQ(handler.alerts, Texts{"Error: /application/missing not found!"});
   EXPECT_EQ(settings.FindNode("application")->GetFullPath(), "/application");
}

TEST_F(Settings, LoadingTheSameBlockTwiceFindsTheFirst)
{
   ASSERT_TRUE(Load({"<app v=\"1\"/>", "<app v=\"2\"/>"}));
   EXPECT_EQ(settings.FindNode("app/v")->GetValueString(), "1");
   EXPECT_EQ(settings.GetRoot()->GetChildCount(), 2);
}

} // namespace
