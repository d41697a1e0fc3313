// Whole scripts and files: classes with name namespaces and Parent::, syntax errors, the
// top-level return value, and the no-calls mode with its hooks.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/console/console.h"
#include "engine/sim/simBase.h"
#include "languageTestSupport.h"

using languageTest::capturedLines;
using languageTest::capturedText;
using languageTest::LanguageFixture;

namespace {

class LanguageScripts : public LanguageFixture
{};

TEST_F(LanguageScripts, ClassesNameNamespacesAndParentCalls)
{
   // Tweety's describe runs through three levels, each reached by Parent:: from the one before:
   // the object's own name, its class Bird, its superClass Animal. Animal gives "Tweety says
   // tweet", Bird appends ", flying" and the outermost adds the brackets. Rex has no legCount,
   // which reads as empty text, so legs answers 4; Tweety answers its own 2.
   const char* script = R"(
      // Two kinds of creature, told apart by their class field.
      function Animal::describe(%this) { return %this.getName() SPC "says" SPC %this.sound; }
      function Animal::legs(%this) { return %this.legCount $= "" ? 4 : %this.legCount; }
      function Bird::describe(%this) { return Parent::describe(%this) @ ", flying"; }

      new ScriptObject(Rex) { class = "Animal"; sound = "woof"; };
      new ScriptObject(Tweety) { class = "Bird"; superClass = "Animal"; sound = "tweet"; legCount = 2; };
      // A method for one named object only.
      function Tweety::describe(%this) { return "[" @ Parent::describe(%this) @ "]"; }

      echo(Rex.describe());
      echo(Tweety.describe());
      echo(Rex.legs() SPC Tweety.legs());

      // A script method over a native one reaches the native through Parent::.
      function ScriptObject::getClassName(%this) { return "script " @ Parent::getClassName(%this); }
      function Tweety::getClassName(%this) { return "bird " @ Parent::getClassName(%this); }
      echo(Rex.getClassName());
      echo(Tweety.getClassName());
      echo(isMethod(Rex, "describe") SPC isMethod(Rex, "fly"));
   )";
   // The class name lines show the same chain ending in native code: the native result
   // "ScriptObject" gets "script " in front, and for Tweety "bird " before that.
   EXPECT_EQ(run(script), "Rex says woof\n"
                          "[Tweety says tweet, flying]\n"
                          "4 2\n"
                          "script ScriptObject\n"
                          "bird script ScriptObject\n"
                          "1 0");
}

TEST_F(LanguageScripts, SyntaxErrorStopsThatFileOnlyAndNamesTheLine)
{
   const std::string bad = writeScript("bad.cs", "echo(\"bad ran\");\n$bad = 1;\nif (1 {\n  echo(2);\n}\n");
   const std::string good = writeScript("good.cs", "echo(\"good ran\");\n");
   const std::string main = writeScript(
      "main.cs",
      ("echo(exec(\"" + bad + "\")); echo(exec(\"" + good + "\")); echo(\"[\" @ $bad @ \"]\");").c_str());

   // The file is executed directly here, so lines captured earlier are dropped first to make the
   // indexes below start at this run.
   capturedLines().clear();
   Con::executeFile(main.c_str());
   const std::vector<std::string>& lines = capturedLines();
   // Two lines for the error report, the 0 that exec gives for the bad file, the good file's own
   // line, its 1, and the empty $bad.
   ASSERT_EQ(lines.size(), 6u) << capturedText();
   EXPECT_EQ(lines[0], bad + " Line: 3 - Syntax error.");
   // The report quotes the source line up to the offending token, which stands between ## marks.
   EXPECT_EQ(lines[1], "   if (1 ##{##");
   EXPECT_EQ(lines[2], "0");
   EXPECT_EQ(lines[3], "good ran");
   EXPECT_EQ(lines[4], "1");
   EXPECT_EQ(lines[5], "[]"); // nothing of the bad file ran
}

TEST_F(LanguageScripts, ExecuteFileAnswersTheTopLevelReturn)
{
   // The top-level return gives 6 * 7 as text and ends the file. That the echo behind it stays
   // silent is proved by the exact comparison of the captured text at the end.
   const std::string withReturn = writeScript("ret.cs", "%a = 6;\nreturn %a * 7;\necho(\"not reached\");\n");
   const std::string early =
      writeScript("early.cs", "for (%i = 0; %i < 5; %i++) { if (%i == 2) return \"early\" @ %i; }\n");
   const std::string without = writeScript("plain.cs", "$plainRan = 1;\n");
   // Results are compared by content, since they arrive as C strings.
   EXPECT_STREQ(Con::executeFile(withReturn.c_str()), "42");
   EXPECT_STREQ(Con::executeFile(early.c_str()), "early2");
   EXPECT_STREQ(Con::executeFile(without.c_str()), "");
   EXPECT_STREQ(Con::getVariable("plainRan"), "1");
   // A missing file gives the same empty result as a file without a return; the console message is
   // what tells them apart.
   EXPECT_STREQ(Con::executeFile("/no/such/dir/x.cs"), "");
   EXPECT_STREQ(Con::evaluate("return \"from text\";"), "from text");
   EXPECT_EQ(capturedText(), "Missing file: /no/such/dir/x.cs!");
}

TEST_F(LanguageScripts, FilesResolveIgnoringCaseAndBackslashes)
{
   const std::string path = writeScript("Mixed.cs", "return \"found\";");
   // Only the file name changes case; the directory part is kept as it was given.
   std::string asked = path.substr(0, path.size() - std::string("Mixed.cs").size()) + "MIXED.CS";
   EXPECT_STREQ(Con::executeFile(asked.c_str()), "found");
   for (char& c : asked)
      if (c == '/')
         c = '\\';
   EXPECT_STREQ(Con::executeFile(asked.c_str()), "found");
}

//------------------------------------------------------------------------------ no-calls mode

struct HookCall
{
   // The names are copied into strings, so a record does not depend on the hook's pointers after
   // the hook has returned.
   std::string className;
   std::string objectName;
   bool isDatablock;
   S32 depth;
   bool noCallsSeen;
};

// The hooks are free functions with fixed parameters, so they leave their records in this one
// list. It outlives a single test, which is why SetUp empties it.
std::vector<HookCall>& hookCalls()
{
   static std::vector<HookCall> calls;
   return calls;
}

// The call is recorded before the verdict, so refused blocks appear in the list as well. The class
// name is compared with its exact case.
Con::CreateVerdict onlyGroups(const char* className, const char* objectName, bool isDatablock, S32 depth)
{
   hookCalls().push_back({className, objectName, isDatablock, depth, Con::isExecutingNoCalls()});
   return std::string(className) == "SimGroup" ? Con::CreateNormally : Con::SkipBlock;
}

// Lets everything be created until an object named "Stop" comes up, and then ends the whole file,
// not just that block.
Con::CreateVerdict stopAtStop(const char* className, const char* objectName, bool isDatablock, S32 depth)
{
   hookCalls().push_back({className, objectName, isDatablock, depth, Con::isExecutingNoCalls()});
   return std::string(objectName) == "Stop" ? Con::EndFile : Con::CreateNormally;
}

// Like the terrain rule: a created "Temporary" is dropped at once and its block skipped.
Con::CreateVerdict dropTemporary(SimObject* obj, bool registered, S32)
{
   // The name is tested for null before a std::string is built from it, as building one from null
   // is undefined.
   if (registered && obj->getName() && std::string(obj->getName()) == "Temporary") {
      // After this call obj must not be touched. SkipBlock then keeps the children from being made
      // for a parent that is gone.
      obj->deleteObject();
      return Con::SkipBlock;
   }
   return Con::CreateNormally;
}

class LanguageNoCalls : public LanguageFixture
{
protected:
   void SetUp() override
   {
      LanguageFixture::SetUp();
      hookCalls().clear();
   }
   void TearDown() override
   {
      // The hooks are set on the console and not on the fixture, so they would stay in force for
      // later tests if they were left in place.
      Con::setCreationHook(nullptr);
      Con::setCreatedObjectHook(nullptr);
      LanguageFixture::TearDown();
   }
};

// Six creations at depths 0 to 2, one of them a datablock, followed by a call, an assignment and a
// return, so one run shows which kinds of statement the no-calls mode still carries out.
const char* kMission = R"(
   new SimGroup(MissionGroup) {
      new ScriptObject(Prop) { a = 1; };
      new SimGroup(Sub) {
         new ScriptObject(Deep);
      };
   };
   datablock LangTestData(MissionData) { a = 1; };
   new ScriptObject(Outside);
   echo("a call");
   $ranTo = "end";
   return "done";
)";

TEST_F(LanguageNoCalls, HookSkipsBlocksAndCallsAreNotMade)
{
   Con::setCreationHook(&onlyGroups);
   const std::string path = writeScript("mission.cs", kMission);
   // The second argument turns the no-calls mode on. The assignment and the return still work in
   // it; the echo does not.
   EXPECT_STREQ(Con::executeFile(path.c_str(), true), "done");
   EXPECT_FALSE(Con::isExecutingNoCalls());
   EXPECT_EQ(capturedText(), ""); // echo was not called
   EXPECT_STREQ(Con::getVariable("ranTo"), "end");

   SimGroup* mission = Sim::findObject<SimGroup>("MissionGroup");
   ASSERT_NE(mission, nullptr);
   // Prop was refused, so Sub is the group's one member.
   ASSERT_EQ(mission->size(), 1u);
   EXPECT_NE(Sim::findObject("Sub"), nullptr);
   EXPECT_EQ(Sim::findObject("Prop"), nullptr);
   EXPECT_EQ(Sim::findObject("Deep"), nullptr);
   EXPECT_EQ(Sim::findObject("MissionData"), nullptr);
   EXPECT_EQ(Sim::findObject("Outside"), nullptr);

   const std::vector<HookCall>& calls = hookCalls();
   // The hook is asked about Prop and Deep although both are refused. Deep is reached because its
   // parent Sub is a SimGroup and was let through.
   ASSERT_EQ(calls.size(), 6u);
   const char* names[] = {"MissionGroup", "Prop", "Sub", "Deep", "MissionData", "Outside"};
   const S32 depths[] = {0, 1, 1, 2, 0, 0};
   for (std::size_t i = 0; i < calls.size(); ++i) {
      EXPECT_EQ(calls[i].objectName, names[i]);
      EXPECT_EQ(calls[i].depth, depths[i]) << names[i];
      // Index 4 is MissionData, the one datablock in the script.
      EXPECT_EQ(calls[i].isDatablock, i == 4) << names[i];
      EXPECT_TRUE(calls[i].noCallsSeen);
   }
}

TEST_F(LanguageNoCalls, HookEndsTheFileWithAnEmptyResult)
{
   Con::setCreationHook(&stopAtStop);
   const std::string path = writeScript("stop.cs", R"(
      new ScriptObject(Before);
      $before = 1;
      new SimGroup(G) { new ScriptObject(Stop); new ScriptObject(AfterInside); };
      $after = 1;
      return "finished";
   )");
   // The file has a return, but it is never reached, so the result is empty and not "finished".
   EXPECT_STREQ(Con::executeFile(path.c_str(), true), "");
   EXPECT_NE(Sim::findObject("Before"), nullptr);
   // G was created before its block was entered, and ending the file inside the block does not
   // undo it.
   EXPECT_NE(Sim::findObject("G"), nullptr);
   EXPECT_EQ(Sim::findObject("AfterInside"), nullptr);
   EXPECT_STREQ(Con::getVariable("before"), "1");
   EXPECT_STREQ(Con::getVariable("after"), "");
   // From script, exec tells that the file did not run to its end.
   EXPECT_EQ(run(("echo(exec(\"" + path + "\", true));").c_str()), "0");
}

TEST_F(LanguageNoCalls, CreatedObjectHookCanDropAnObjectAndItsBlock)
{
   Con::setCreatedObjectHook(&dropTemporary);
   const std::string path = writeScript("temp.cs", R"(
      new SimGroup(Keep) {
         new SimGroup(Temporary) { new ScriptObject(InTemporary); };
         new ScriptObject(Sibling);
      };
   )");
   Con::executeFile(path.c_str(), true);
   SimGroup* keep = Sim::findObject<SimGroup>("Keep");
   ASSERT_NE(keep, nullptr);
   EXPECT_EQ(Sim::findObject("Temporary"), nullptr);
   EXPECT_EQ(Sim::findObject("InTemporary"), nullptr);
   EXPECT_NE(Sim::findObject("Sibling"), nullptr);
   // Sibling alone is left: dropping Temporary skips that object's block, and the rest of Keep's
   // block goes on.
   EXPECT_EQ(keep->size(), 1u);

   // Without no-calls the hooks are not asked.
   Con::executeFile(path.c_str(), false);
   // The first run left no Temporary behind, so the one found here was made by this second run.
   EXPECT_NE(Sim::findObject("Temporary"), nullptr);
}

TEST_F(LanguageNoCalls, ExecFromScriptPassesTheMode)
{
   const std::string path = writeScript("calls.cs", "echo(\"inner\"); $inner = 1;");
   // The first exec runs without calls, so "inner" is not printed, yet $inner is set and exec
   // answers 1. The mode covers the inner file alone: the echoes around it still print. The second
   // exec has no flag and prints "inner".
   EXPECT_EQ(run(("echo(exec(\"" + path + "\", true)); echo($inner); exec(\"" + path + "\");").c_str()),
             "1\n1\ninner");
}

} // namespace
