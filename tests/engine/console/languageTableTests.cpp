// The language as a table: each row is a script and the exact lines it prints.

#include <gtest/gtest.h>

#include <string>

#include "engine/console/consoleFunctions.h"
#include "engine/core/stringFunctions.h"
#include "engine/sim/simBase.h"
#include "languageTestSupport.h"

using languageTest::LanguageFixture;

//------------------------------------------------------------------------------ test classes

// A datablock that counts its preloads and fails one on request.
class LangTestData : public SimDataBlock
{
public:
   // Names the base class, so that preload can call the inherited version as Parent::preload.
   typedef SimDataBlock Parent;
   // Goes together with the IMPLEMENT macro below the class; the pair lets scripts name the class
   // in a datablock declaration.
   DECLARE_CONOBJECT(LangTestData);

   // Runs in a fixed order: the base class first, then the requested failure, then the count. A
   // preload that fails in either of the first two steps is therefore not counted. The 256 in the
   // parameter is not enforced by the language, since an array parameter is just a pointer; it
   // tells how much room the caller has to provide.
   bool preload(bool server, char errorBuffer[256]) override
   {
      // When the base class fails, its answer is passed on and errorBuffer is left as the base
      // class left it.
      if (!Parent::preload(server, errorBuffer))
         return false;
      // failPreload is no member of this class but a field that the script adds in the datablock's
      // block. It is read as text and turned into a bool, so "failPreload = true" asks for the
      // failure, while a block without the field loads normally.
      if (dAtob(getDataField(StringTable->insert("failPreload"), nullptr))) {
         // The copy is limited to the size of the buffer. The text reaches the console: the row
         // DatablockPreloadFailure expects "Bad: preload failed: asked to fail", followed by 0
         // because the datablock does not exist afterwards.
         dStrcpy(errorBuffer, "asked to fail", 256);
         return false;
      }
      // Counts successful preloads of this one object. Declaring a datablock again under the same
      // name and class keeps the object and preloads it again, so DatablockRedeclaredInPlace
      // expects 2, where a single declaration gives 1.
      ++mPreloads;
      return true;
   }
   // Belongs to the object and starts at zero, so a count read by a row covers that datablock
   // alone.
   S32 mPreloads = 0;
};
// The datablock form of the macro is used here and for LangOtherData, while the plain objects
// below use IMPLEMENT_CONOBJECT. The difference matters to scripts: the datablock keyword refuses
// a class that is not a datablock class, as the row with ScriptObject shows.
IMPLEMENT_CO_DATABLOCK(LangTestData);

// The two numbers are the least and the greatest argument count. Two slots are taken before the
// script's own arguments begin, so 2, 2 means that the method takes none.
ConsoleMethod(LangTestData, getPreloads, S32, 2, 2, "getPreloads()")
{
   // object is the datablock the method was called on, already of this class; the macro supplies
   // it.
   return object->mPreloads;
}

// A second datablock class that adds nothing. Its use is to differ from LangTestData: when Block2
// is declared with one class and then with the other, the second declaration must be refused, and
// the first object keeps its class and its field value 1.
class LangOtherData : public SimDataBlock
{
public:
   typedef SimDataBlock Parent;
   DECLARE_CONOBJECT(LangOtherData);
};
// Without this registration the redeclaration row would name an unknown class and would not reach
// the check for a different class.
IMPLEMENT_CO_DATABLOCK(LangOtherData);

// An object whose registration always fails.
class LangRefusingObject : public SimObject
{
public:
   typedef SimObject Parent;
   DECLARE_CONOBJECT(LangRefusingObject);
   // Refuses without calling the base class. The row FailedRegistration relies on what follows:
   // the console names the object and its class, the new expression gives 0, the name R finds
   // nothing, and the child NeverMade inside the block is not created either, so the line printed
   // after the message is "0 0 0".
   bool onAdd() override { return false; }
};
// The class must be known to scripts, or the row would end in the error for an unknown class and
// never get as far as registration.
IMPLEMENT_CONOBJECT(LangRefusingObject);

// A class with a native method for scripts to shadow.
class LangNativeObject : public SimObject
{
public:
   typedef SimObject Parent;
   // The class needs no members of its own; its native describe method is attached further down by
   // ConsoleMethod.
   DECLARE_CONOBJECT(LangNativeObject);
};
IMPLEMENT_CONOBJECT(LangNativeObject);

// Takes an optional suffix: with two slots used before the script's arguments, 2, 3 allows none or
// one. The row ScriptShadowsANativeMethod defines a script method of the same name and reaches
// this one through Parent::, so "!" gives "native!" here and "script+native!" in the end.
ConsoleMethod(LangNativeObject, describe, const char*, 2, 3, "describe([suffix])")
{
   // The result has to outlive this function, so it cannot be a local array. Return buffers are
   // reused in turn, which means that the text is good for handing back but not for keeping.
   char* buf = Con::getReturnBuffer(64);
   // argv[2] exists only when a suffix was passed, so argc is tested first. The size given here
   // must match the size requested above.
   dSprintf(buf, 64, "native%s", argc > 2 ? argv[2] : "");
   return buf;
}

//------------------------------------------------------------------------------ the table

namespace {

// One case of the table. The members are plain pointers to string literals, so copying a row is
// cheap and a copy stays valid for the whole run.
struct Row
{
   // Used as the last part of the test name, so it must be unique in the table and made of letters
   // and digits.
   const char* name;
   // The pieces of a long script are joined by the C++ compiler without line breaks between them.
   // The whole script is therefore one line, and that is why the expected messages say "row.cs
   // (1)" wherever the error stands.
   const char* script;
   // There is no line break after the last line. Messages of the interpreter count as printed
   // lines and have to be listed in their place among the echoes.
   const char* expected; // the printed lines joined with '\n'
};

// Some results follow from rules that are easy to miss. Text is read as a number up to the first
// character that does not fit, so "12abc" + 1 is 13, but "0x10" as text is 0 although the literal
// 0xff is 255. Modulo works on whole numbers: 7.9 % 3 is 1, and 5 % 0 gives 0. Joins bind more
// loosely than sums, so 1 + 2 @ 3 is "33", and more tightly than comparisons. In
// CompoundAssignment %a goes 5, 7, 6, 18 and ends as 4.5.
const Row kRows[] = {
   // ---- values and number printing
   {"TextReadAsNumber", "echo(\"12abc\" + 1);", "13"},
   {"TextWithoutNumberIsZero", "echo(\"abc\" + 1);", "1"},
   {"LeadingBlanksAndSign", "echo(\"  -2.5x\" * 2);", "-5"},
   {"HexAndInfTextAreNotNumbers", "echo(\"0x10\" + 0 SPC \"info\" + 1);", "0 1"},
   {"ThirdPrintsSixDigits", "echo(1/3);", "0.333333"},
   {"FractionPrinted", "echo(10/4);", "2.5"},
   {"WholeResultPrintsInteger", "echo(2.5 * 2 SPC 0.1 + 0.2 SPC -7 / 2);", "5 0.3 -3.5"},
   {"HexAndExponentLiterals", "echo(0xff SPC 1.5e3 SPC .5);", "255 1500 0.5"},
   {"PrecisionKeptBetweenOperations", "%a = 1/3; echo(%a * 3);", "1"},
   {"TrueAndFalse", "echo(true @ false);", "10"},

   // ---- identifiers ignore case
   {"FunctionNamesIgnoreCase", "function MyFunc() { return 5; } echo(myfunc() + MYFUNC());", "10"},
   {"GlobalsIgnoreCase", "$Foo::Bar = 1; echo($foo::BAR);", "1"},
   {"LocalsIgnoreCase", "function f(%Arg) { %Value = %ARG; return %value; } echo(f(7));", "7"},
   {"NamespacesIgnoreCase", "function Util::Twice(%x) { return %x * 2; } echo(UTIL::twice(4));", "8"},
   {"ObjectNamesAndFieldsIgnoreCase", "new ScriptObject(Bob) { Field = 3; }; echo(bob.FIELD);", "3"},
   {"BuiltinNamesIgnoreCase", "ECHO(\"x\");", "x"},

   // ---- variables and arrays
   {"GlobalArray", "$a[1, 2] = 5; $b[\"x\"] = 6; echo($a1_2 SPC $bx);", "5 6"},
   {"ArrayIndexFromVariable", "%i = 3; $arr[%i] = \"x\"; echo($arr3 @ $arr[3]);", "xx"},
   {"LocalArray", "%a[1] = 2; %a[\"Q\", 2] = 3; echo(%a1 SPC %aq_2);", "2 3"},
   {"UnsetVariablesAreEmpty", "echo(\"[\" @ $nothing @ %nothing @ \"]\");", "[]"},
   {"LocalsBelongToTheirCall", "function g() { %x = 2; } function f() { %x = 1; g(); return %x; } echo(f());",
    "1"},
   {"GlobalsAreShared", "function setIt() { $shared = 9; } setIt(); echo($shared);", "9"},

   // ---- arithmetic and bit operators
   {"Arithmetic", "echo(2 + 3 * 4 SPC (2 + 3) * 4 SPC 7 - 10);", "14 20 -3"},
   {"Modulo", "echo(7 % 3 SPC -7 % 3 SPC 7.9 % 3 SPC 5 % 0);", "1 -1 1 0"},
   {"BitOperators", "echo((6 & 3) SPC (6 | 3) SPC (6 ^ 3) SPC ~0 SPC 1 << 4 SPC -16 >> 2);",
    "2 7 5 -1 16 -4"},
   {"UnaryMinus", "%a = 3; echo(-%a SPC - -2 SPC -\"4\");", "-3 2 -4"},
   {"DivisionByZeroIsNoCrash", "%x = 1 / 0; echo(%x > 1000000);", "1"},

   // ---- comparisons and logic
   {"NumericComparisons", "echo((2 < 3) @ (3 < 2) @ (2 <= 2) @ (3 >= 4) @ (2 > 1) @ (1 != 1));", "101010"},
   {"EqualityIsNumeric", "echo((\"1.0\" == 1) @ (\"abc\" == 0));", "11"},
   {"TextComparisonIgnoresCase", "echo((\"abc\" $= \"ABC\") @ (\"abc\" !$= \"abd\") @ (\"1.0\" $= \"1\"));",
    "110"},
   {"Logic", "echo((1 && 0) @ (1 || 0) @ !0 @ !5 @ !\"abc\" @ (\"true\" && 1));", "011011"},
   {"ShortCircuit",
    "function s() { echo(\"called\"); return 1; } if (0 && s()) {} if (1 || s()) {} echo(\"done\");", "done"},

   // ---- joins and precedence
   {"Joins", "echo(\"a\" @ \"b\" SPC \"c\");", "ab c"},
   {"TabAndNewlineJoins", "echo((\"a\" TAB \"b\" $= \"a\\tb\") @ (\"a\" NL \"b\" $= \"a\\nb\"));", "11"},
   {"JoinBelowArithmetic", "echo(1 + 2 @ 3);", "33"},
   {"JoinAboveComparison", "echo(\"a\" @ \"b\" $= \"ab\");", "1"},
   {"JoinOfSums", "echo(1 + 2 SPC 3 * 2);", "3 6"},
   {"Conditional", "echo(1 ? \"y\" : \"n\"); echo(0 ? 1 : 0 ? 2 : 3);", "y\n3"},

   // ---- assignment forms
   {"AssignmentIsAnExpression", "%a = %b = 3; echo(%a @ %b);", "33"},
   {"CompoundAssignment", "%a = 5; %a += 2; %a -= 1; %a *= 3; %a /= 4; echo(%a);", "4.5"},
   {"CompoundModAndBits",
    "%b = 7; %b %= 4; %c = 12; %c &= 10; %d = 1; %d |= 6; %e = 5; %e ^= 1; %f = 1; %f <<= 3; %g = 16; %g >>= "
    "2;"
    " echo(%b SPC %c SPC %d SPC %e SPC %f SPC %g);",
    "3 8 7 4 8 4"},
   {"IncrementAndDecrement", "%i = 1; %i++; echo(%i); %i--; %i--; echo(%i); $g = 1; $g++; echo($g);",
    "2\n0\n2"},
   {"PostfixAndPrefixValues", "%i = 5; echo(%i++); echo(%i); echo(++%i); echo(--%i);", "5\n6\n7\n6"},
   {"IncrementAField", "%o = new ScriptObject(); %o.count = 1; %o.count++; %o.count += 5; echo(%o.count);",
    "7"},
   {"IncrementAnArrayElement", "$n[2] = 1; $n[2]++; echo($n2);", "2"},

   // ---- string literals
   {"Escapes", "echo(\"q\\\"q back\\\\slash it\\'s \\x41\\x42\");", "q\"q back\\slash it's AB"},
   {"TaggedStringsArePlainText", "echo('tagged' @ 'x');", "taggedx"},
   {"NewlineEscapeInsideText", "%s = \"x\\ny\"; echo(%s $= (\"x\" NL \"y\"));", "1"},

   // ---- statements
   {"Blocks", "{ echo(1); { echo(2); } }", "1\n2"},
   {"IfElseChain",
    "function c(%x) { if (%x < 0) return \"neg\"; else if (%x == 0) return \"zero\"; else return \"pos\"; }"
    " echo(c(-1) SPC c(0) SPC c(5));",
    "neg zero pos"},
   {"WhileWithBreakAndContinue",
    "%i = 0; while (%i < 5) { %i++; if (%i == 2) continue; if (%i == 4) break; echo(%i); }", "1\n3"},
   {"ForLoop", "for (%i = 0; %i < 3; %i++) echo(%i);", "0\n1\n2"},
   {"ForWithEmptyParts", "%i = 0; for (;;) { if (%i++ >= 2) break; } echo(%i);", "3"},
   {"ForContinueRunsTheStep", "for (%i = 0; %i < 4; %i++) { if (%i % 2) continue; echo(%i); }", "0\n2"},
   {"DoWhileRunsOnce", "do echo(\"once\"); while (0); %i = 0; do { %i++; } while (%i < 3); echo(%i);",
    "once\n3"},
   {"SwitchNumericWithOr",
    "function t(%x) { switch (%x) { case 1 or 2: return \"low\"; case 3: return \"three\"; default: return "
    "\"other\"; } }"
    " echo(t(1) SPC t(2) SPC t(3) SPC t(9) SPC t(\"2.0\"));",
    "low low three other low"},
   {"SwitchStringIgnoresCase",
    "switch$ (\"Apple\") { case \"pear\" or \"APPLE\": echo(\"fruit\"); case \"car\": echo(\"car\"); }",
    "fruit"},
   {"SwitchStringIsNotNumeric",
    "switch$ (\"1.0\") { case \"1\": echo(\"same\"); default: echo(\"differs\"); }", "differs"},
   {"SwitchHasNoFallThrough", "switch (1) { case 1: echo(\"one\"); case 2: echo(\"two\"); }", "one"},
   {"SwitchWithoutMatchOrDefault", "switch (5) { case 1: echo(\"one\"); } echo(\"after\");", "after"},
   {"BreakEndsTheSwitchOnly",
    "for (%i = 0; %i < 3; %i++) { switch (%i) { case 1: break; default: echo(%i); } }", "0\n2"},
   {"ContinueInSwitchReachesTheLoop",
    "for (%i = 0; %i < 3; %i++) { switch (%i) { case 1: continue; } echo(%i); }", "0\n2"},
   {"ReturnWithoutValue", "function r() { return; } echo(\"[\" @ r() @ \"]\");", "[]"},
   {"ReturnFromInsideLoops",
    "function find(%n) { for (%i = 0; %i < 10; %i++) { while (1) { if (%i == %n) return %i * 10; break; } } "
    "return -1; }"
    " echo(find(3) SPC find(20));",
    "30 -1"},

   // ---- functions
   {"MissingArgumentsAreEmpty",
    "function f(%a, %b) { return \"[\" @ %a @ \"][\" @ %b @ \"]\"; } echo(f(1)); echo(f(1, 2, 3));",
    "[1][]\n[1][2]"},
   {"Recursion", "function fact(%n) { if (%n <= 1) return 1; return %n * fact(%n - 1); } echo(fact(10));",
    "3628800"},
   {"UnknownFunction", "echo(\"[\" @ nofunc(1) @ \"]\");", "nofunc: Unknown command.\n[]"},
   {"UnknownNamespacedFunction", "Util::nope();", "Util::nope: Unknown command."},
   {"DefinitionRunsWithItsStatement", "later(); function later() { echo(\"hi\"); } later();",
    "later: Unknown command.\nhi"},
   {"RedefinitionReplaces", "function r() { return 1; } function r() { return 2; } echo(r());", "2"},
   {"RunawayRecursionStops", "function deep(%n) { return deep(%n + 1); } deep(0); echo(\"alive\");",
    "deep: script calls nested deeper than 400; the call is not made.\nalive"},
   {"NativeFunctionsCalledFromScript", "echo(eval(\"return 1 + 2;\"));", "3"},

   // ---- objects
   {"NewObjectWithFields",
    "%o = new ScriptObject(Obj1) { a = 1; b[2] = \"x\"; c[1, 2] = \"y\"; }; echo(%o == Obj1.getId()); "
    "echo(Obj1.a SPC %o.b[2] SPC %o.c[1, 2]);",
    "1\n1 x y"},
   {"FieldAssignmentAndRead", "%o = new ScriptObject(); %o.x = \"v\"; %o.y[3] = 4; echo(%o.x @ %o.y[3]);",
    "v4"},
   {"KeywordLikeFieldNames",
    "%o = new ScriptObject() { class = \"Foo\"; datablock = \"d\"; }; echo(%o.class SPC %o.datablock);",
    "Foo d"},
   {"NameFromAnExpression", "%n = \"Dyn\" @ 1; new ScriptObject(%n) { x = 5; }; echo(Dyn1.x);", "5"},
   {"ClassFromAnExpression", "%c = \"ScriptObject\"; %o = new (%c)(Made); echo(Made.getClassName());",
    "ScriptObject"},
   {"NewWithoutBlock", "%o = new ScriptObject(); echo(%o > 0);", "1"},
   {"MethodsOnNamesIdsAndExpressions",
    "new ScriptObject(Obj2) { a = 1; }; function Obj2::hello(%this, %x) { return \"hi\" SPC %this.a SPC %x; }"
    " %id = Obj2.getId(); echo(Obj2.hello(2)); echo(%id.hello(3)); echo((\"Ob\" @ \"j2\").hello(4));",
    "hi 1 2\nhi 1 3\nhi 1 4"},
   {"ChainedFieldsAndCalls",
    "new ScriptObject(Inner) { v = 7; }; new ScriptObject(Outer) { link = \"Inner\"; };"
    " function Inner::get(%this) { return %this.v; } echo(Outer.link.v SPC Outer.link.get());",
    "7 7"},
   {"FieldsAreSetBeforeRegistration",
    "function Cls::who(%this) { return \"cls\"; } new ScriptObject(Named) { class = \"Cls\"; }; "
    "echo(Named.who());",
    "cls"},
   {"ChildrenJoinTheGroup",
    "%g = new SimGroup(G1) { new ScriptObject(C1) { v = 1; }; new ScriptObject(C2); };"
    " echo(G1.getCount() SPC (C1.getGroup() == %g) SPC C1.v SPC G1.getObject(1).getName());",
    "2 1 1 C2"},
   {"TopLevelObjectsGoToRootGroup", "new ScriptObject(Top); echo(Top.getGroup() == RootGroup.getId());", "1"},
   {"InstantGroupReceivesTopLevelObjects",
    "new SimGroup(IG); $instantGroup = IG; new ScriptObject(InIG); $instantGroup = \"\";"
    " new ScriptObject(NotInIG); echo(IG.isMember(InIG) SPC IG.isMember(NotInIG));",
    "1 0"},
   {"ChildOfAPlainObjectGoesToTheRoot",
    "new ScriptObject(P) { new ScriptObject(Kid); }; echo(Kid.getGroup() == RootGroup.getId());", "1"},
   {"ChildOfASetIsAlsoOwnedByAGroup",
    "new SimSet(S) { new ScriptObject(InSet); }; echo(S.isMember(InSet) SPC (InSet.getGroup() == "
    "RootGroup.getId()));",
    "1 1"},
   {"UnknownClass", "%o = new NoSuchClass(X) { a = 1; }; echo(%o);",
    "row.cs (1): Unable to instantiate non-conobject class NoSuchClass.\n0"},
   {"FailedRegistration",
    "%o = new LangRefusingObject(R) { new ScriptObject(NeverMade); }; echo(%o SPC isObject(R) SPC "
    "isObject(NeverMade));",
    "row.cs (1): Register object failed for object R of class LangRefusingObject.\n0 0 0"},
   {"DeleteAnObject", "new ScriptObject(Tmp); Tmp.delete(); echo(isObject(Tmp)); Tmp.foo();",
    "0\nrow.cs (1): Unable to find object: 'Tmp' attempting to call function 'foo'"},
   {"MethodOnMissingObject", "echo(\"[\" @ NoSuchObject.doIt(1) @ \"]\"); %none.doIt();",
    "row.cs (1): Unable to find object: 'NoSuchObject' attempting to call function 'doIt'\n[]\n"
    "row.cs (1): Unable to find object: '' attempting to call function 'doIt'"},
   {"FieldOfMissingObjectIsEmpty", "NoSuchObject.x = 1; echo(\"[\" @ NoSuchObject.x @ \"]\");", "[]"},
   {"UnknownMethod", "new ScriptObject(Quiet); Quiet.nothingHere();",
    "ScriptObject::nothingHere: Unknown command."},

   // ---- datablocks
   {"DatablockWithCopy",
    "datablock LangTestData(Base) { speed = 5; kind = \"a\"; list[0] = \"p\"; };"
    " datablock LangTestData(Derived : Base) { kind = \"b\"; };"
    " echo(Derived.speed SPC Derived.kind SPC Derived.list[0] SPC Base.kind);",
    "5 b p a"},
   {"DatablocksTakeTheDatablockRange",
    "datablock LangTestData(Block0) {}; echo((Block0.getId() < 4099) SPC (Block0.getGroup() == "
    "DataBlockGroup.getId()) "
    "SPC Block0.getPreloads());",
    "1 1 1"},
   {"DatablockRedeclaredInPlace",
    "datablock LangTestData(D1) { a = 1; }; %id = D1.getId(); datablock LangTestData(D1) { a = 2; };"
    " echo(D1.a SPC (D1.getId() == %id) SPC D1.getPreloads());",
    "2 1 2"},
   {"DatablockRedeclaredWithAnotherClass",
    "datablock LangTestData(Block2) { a = 1; }; datablock LangOtherData(Block2) { a = 2; }; echo(Block2.a "
    "SPC "
    "Block2.getClassName());",
    "row.cs (1): Cannot re-declare data block Block2 with a different class.\n1 LangTestData"},
   {"DatablockPreloadFailure", "datablock LangTestData(Bad) { failPreload = true; }; echo(isObject(Bad));",
    "Bad: preload failed: asked to fail\n0"},
   {"DatablockCopyOfMissingSource", "datablock LangTestData(Orphan : Nobody) { a = 1; }; echo(Orphan.a);",
    "row.cs (1): Unable to find parent object Nobody for Orphan.\n1"},
   {"DatablockKeywordNeedsADatablockClass", "datablock ScriptObject(NotData) {}; echo(isObject(NotData));",
    "row.cs (1): ScriptObject is not a datablock class.\n0"},

   // ---- packages
   {"Packages",
    "function greet() { return \"base\"; } package P1 { function greet() { return \"pkg:\" @ "
    "Parent::greet(); } };"
    " echo(greet()); activatePackage(P1); echo(greet()); deactivatePackage(P1); echo(greet());",
    "base\npkg:base\nbase"},
   {"PackagedMethods",
    "function Thing::name(%this) { return \"thing\"; } package P2 { function Thing::name(%this) { return "
    "\"P2 \" @ Parent::name(%this); } };"
    " new ScriptObject(T1) { class = \"Thing\"; }; activatePackage(P2); echo(T1.name()); "
    "deactivatePackage(P2); echo(T1.name());",
    "P2 thing\nthing"},

   // ---- Parent:: and shadowed natives
   {"ScriptShadowsANativeMethod",
    "function LangNativeObject::describe(%this, %s) { return \"script+\" @ Parent::describe(%this, %s); }"
    " %o = new LangNativeObject(); echo(%o.describe(\"!\"));",
    "script+native!"},
   {"StaticCallOfAScriptMethod",
    "function Shape::area(%this) { return %this.w * %this.h; } %o = new ScriptObject() { w = 2; h = 3; }; "
    "echo(Shape::area(%o));",
    "6"},

   // ---- built-ins as scripts use them
   {"EchoWarnErrorJoinTheirArguments", "echo(\"a\", 1, \"b\"); warn(\"w\", 2); error(\"e\");", "a1b\nw2\ne"},
   {"CallByName",
    "function add(%a, %b) { return %a + %b; } echo(call(\"add\", 2, 3) SPC call(\"strlen\", \"abcd\"));",
    "5 4"},
   {"IsFunctionIsMethodIsObject",
    "function f() {} new ScriptObject(Q); echo(isFunction(\"f\") @ isFunction(\"ECHO\") @ "
    "isFunction(\"nope\")"
    " @ isMethod(Q, \"getName\") @ isMethod(Q, \"nope\") @ isObject(Q) @ isObject(\"NoSuch\") @ "
    "isObject(\"\"));",
    "11010100"},
   {"MathFunctions",
    "echo(mFloor(2.7) SPC mCeil(2.1) SPC mAbs(-3) SPC mSqrt(16) SPC mPow(2, 10) SPC mSin(0) SPC mCos(0) SPC "
    "mAtan(0, 1));",
    "2 3 3 4 1024 0 1 0"},
   {"RandomNumbersStayInRange",
    "%ok = 1; for (%i = 0; %i < 50; %i++) { %r = getRandom(5); %f = getRandom(); %b = getRandom(3, 4);"
    " if (%r < 0 || %r > 5 || %r != mFloor(%r) || %f < 0 || %f >= 1 || %b < 3 || %b > 4) %ok = 0; } "
    "echo(%ok);",
    "1"},
   {"StringFunctions",
    "echo(strlen(\"hello\") SPC strstr(\"hello\", \"ll\") SPC strpos(\"hello\", \"l\") SPC "
    "getSubStr(\"hello\", 1, 3)"
    " SPC strupr(\"ab\") SPC strlwr(\"AB\"));",
    "5 2 2 ell AB ab"},
   {"StringComparisonsAndEdits",
    "echo(strcmp(\"a\", \"b\") SPC stricmp(\"A\", \"a\") SPC strreplace(\"a-b-c\", \"-\", \"+\") SPC \"[\" @ "
    "trim(\"  x  \") @ \"]\");",
    "-1 0 a+b+c [x]"},
   {"WordFunctions",
    "%w = \"a b c d\"; echo(getWord(%w, 1) @ \"|\" @ getWords(%w, 1, 2) @ \"|\" @ getWordCount(%w) @ \"|\""
    " @ setWord(%w, 0, \"z\") @ \"|\" @ removeWord(%w, 3) @ \"|\" @ firstWord(%w) @ \"|\" @ restWords(%w));",
    "b|b c|4|z b c d|a b c|a|b c d"},
   {"FieldAndRecordFunctions",
    "%f = \"a\" TAB \"b c\" TAB \"d\"; %r = \"one\" NL \"two\";"
    " echo(getField(%f, 1) @ \"|\" @ getFieldCount(%f) @ \"|\" @ (getFields(%f, 1) $= \"b c\" TAB \"d\")"
    " @ \"|\" @ getRecord(%r, 1) @ \"|\" @ getRecordCount(%r));",
    "b c|3|1|two|2"},
   {"NextTokenSetsACallerLocal",
    "function split(%text) { %rest = nextToken(%text, \"tok\", \" \"); return %tok @ \"|\" @ %rest; } "
    "echo(split(\"a b c\"));",
    "a|b c"},
   {"NameToId", "new ScriptObject(NT); echo((nameToID(NT) == NT.getId()) SPC nameToID(\"NoSuch\"));", "1 -1"},
   {"ObjectMethods",
    "%o = new ScriptObject(OM) { f = 1; }; echo(%o.getName() SPC %o.getClassName() SPC %o.getFieldValue(f)"
    " SPC (%o.getId() == %o) SPC (%o.getGroup() == RootGroup.getId())); %o.setFieldValue(g, 5); echo(%o.g);",
    "OM ScriptObject 1 1 1\n5"},
   {"SetMethods",
    "%s = new SimSet(); %a = new ScriptObject(); %b = new ScriptObject(); %s.add(%a); %s.add(%b);"
    " echo(%s.getCount() SPC %s.isMember(%b) SPC (%s.getObject(0) == %a)); %s.remove(%a); "
    "echo(%s.getCount());"
    " %s.clear(); echo(%s.getCount() SPC isObject(%b));",
    "2 1 1\n1\n0 1"},
   {"ScheduleAndCancel",
    "%e = schedule(100, 0, echo, \"later\"); echo(isEventPending(%e)); cancel(%e); echo(isEventPending(%e));",
    "1\n0"},

   // ---- eval and exec from script
   {"EvalRunsText", "eval(\"$x = 5;\"); echo($x); echo(eval(\"return \\\"r\\\";\"));", "5\nr"},
   {"EvalSyntaxErrorReportsAndGoesOn", "eval(\"%a = ;\"); echo(\"after\");",
    "<input> Line: 1 - Syntax error.\n   %a = ##;##\nafter"},
   {"ExecOfAMissingFile", "echo(exec(\"no/such/file.cs\"));", "Missing file: no/such/file.cs!\n0"},
};

// The fixture already derives from the GoogleTest base class, so the parameter comes from the
// interface class alone. Each row gets its own fixture object, and a failing row does not keep the
// others from running.
class LanguageTable : public LanguageFixture, public ::testing::WithParamInterface<Row>
{};

// One body serves the whole table, so a new language case needs a new row and no new code.
TEST_P(LanguageTable, PrintsTheExpectedLines)
{
   // The comparison is exact and covers everything captured, so an unexpected warning or error
   // line fails a row even when its echoes are right. The script is added to the failure message
   // because the test name alone does not show it.
   EXPECT_EQ(run(GetParam().script), GetParam().expected) << GetParam().script;
}

// The array holds nothing but constant pointers, so it is ready before any code runs at program
// start, when the suite is registered. The prefix Rows is also used by the site cache tests; the
// suite name behind it keeps the full test names apart.
INSTANTIATE_TEST_SUITE_P(Rows, LanguageTable, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<Row>& info) {
                            // Replaces the default numbering, so a row keeps its test name when
                            // others are inserted before it, and a single row can be chosen with a
                            // filter on that name.
                            return std::string(info.param.name);
                         });

} // namespace
