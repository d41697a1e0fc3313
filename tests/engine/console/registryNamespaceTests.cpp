// Namespaces: the object chain, shadowed natives and Parent::, links, packages, case.

#include "engine/console/consoleFunctions.h"
#include "tests/engine/console/registryFixture.h"

using namespace registryTest;

// Defines script bodies in C++ and calls them by name, to check which namespace answers and what
// Parent:: reaches next. Bodies made by withParent put their own text before the parent's answer,
// so a result such as "name>derived>base>root" spells out the path taken. The small classes supply
// class namespaces, and the native ping gives scripts and packages something to shadow. Objects
// search their own chain of name, class fields and C++ classes, while recorded links serve calls
// made without an object.
class NsBase : public SimObject
{
public:
   typedef SimObject Parent;
   DECLARE_CONOBJECT(NsBase);
};
IMPLEMENT_CONOBJECT(NsBase);

class NsDerived : public NsBase
{
public:
   typedef NsBase Parent;
   DECLARE_CONOBJECT(NsDerived);
};
IMPLEMENT_CONOBJECT(NsDerived);

class NsOther : public SimSet
{
public:
   typedef SimSet Parent;
   DECLARE_CONOBJECT(NsOther);
};
IMPLEMENT_CONOBJECT(NsOther);

namespace {

// "text" followed by ">" and the parent's answer.
CppScript::Body withParent(const std::string& text)
{
   // Captures text by value because the body is stored and runs long after withParent has
   // returned.
   return [text](Namespace::Entry* self, SimObject* obj, S32 argc, const char** argv) {
      // self is the entry now running, and the search for the parent continues from it. That is
      // how stacked bodies each reach the next one down.
      const std::string up = Con::callParent(self, obj, argc, argv);
      // An empty answer means nothing was found below or it returned no text; the separator is
      // then left out, giving "child" and not "child>".
      return up.empty() ? text : text + ">" + up;
   };
}

// Never calls its parent, so it ends a path.
CppScript::Body constant(const std::string& text)
{
   return [text](Namespace::Entry*, SimObject*, S32, const char**) { return text; };
}

template <typename T> T* registered(const char* name = nullptr)
{
   T* obj = new T;
   if (name)
      obj->assignName(name);
   // EXPECT and not ASSERT, because gtest's fatal checks can be used only in functions that return
   // void.
   EXPECT_TRUE(obj->registerObject());
   return obj;
}

} // namespace

ConsoleMethod(NsBase, ping, const char*, 2, 2, "obj.ping()")
{
   return "native";
}

class NamespaceTest : public RegistryTest
{};

TEST_F(NamespaceTest, NameNamespaceSharedByTwoClasses)
{
   NsBase* a = registered<NsBase>("BuildingServer");
   // Two objects of different classes may share a name, and both then get the script functions of
   // that namespace.
   NsOther* b = registered<NsOther>("BuildingServer");
   NsBase* unnamed = registered<NsBase>();
   defineCpp("BuildingServer", "onUpdate", [](Namespace::Entry*, SimObject* o, S32, const char** argv) {
      return std::string(o->getClassName()) + " " + argv[1];
   });
   EXPECT_EQ(std::string(Con::executef(a, "onUpdate")), "NsBase " + std::to_string(a->getId()));
   EXPECT_EQ(std::string(Con::executef(b, "onUpdate")), "NsOther " + std::to_string(b->getId()));
   // Without a name the object's chain has no BuildingServer, so the call finds nothing and gives
   // empty text.
   EXPECT_STREQ(Con::executef(unnamed, "onUpdate"), "");
   // The class methods are still reached through the name.
   EXPECT_STREQ(Con::executef(a, "ping"), "native");
   // An empty set answers 0, which shows that NsOther still reaches the native of its SimSet
   // parent.
   EXPECT_STREQ(Con::executef(b, "getCount"), "0");
   a->deleteObject();
   b->deleteObject();
   unnamed->deleteObject();
}

TEST_F(NamespaceTest, ScriptShadowsNativeAndParentReachesIt)
{
   NsBase* obj = registered<NsBase>();
   EXPECT_STREQ(Con::executef(obj, "ping"), "native");
   defineCpp("NsBase", "ping", withParent("script"));
   // The script and the native live in the same namespace. The script answers first, and its
   // parent call reaches the native before going on to SimObject.
   EXPECT_STREQ(Con::executef(obj, "ping"), "script>native");
   // Redefining the script replaces it; the native stays underneath.
   defineCpp("NsBase", "ping", withParent("again"));
   EXPECT_STREQ(Con::executef(obj, "ping"), "again>native");
   obj->deleteObject();
}

TEST_F(NamespaceTest, ChainNameThenClassesMostDerivedFirst)
{
   NsDerived* obj = registered<NsDerived>("Special");
   // The bodies are defined after the object was registered, so the call must find later
   // definitions as well.
   defineCpp("NsBase", "describe", withParent("base"));
   defineCpp("NsDerived", "describe", withParent("derived"));
   defineCpp("Special", "describe", withParent("name"));
   defineCpp("SimObject", "describe", constant("root"));
   EXPECT_STREQ(Con::executef(obj, "describe"), "name>derived>base>root");

   // A datablock-style className field sits between the name and the classes.
   obj->setDataField(StringTable->insert("className"), nullptr, "Kind");
   defineCpp("Kind", "describe", withParent("kind"));
   // Setting the field after registration is enough to change the path for the next call.
   EXPECT_STREQ(Con::executef(obj, "describe"), "name>kind>derived>base>root");
   obj->deleteObject();
}

TEST_F(NamespaceTest, NamesIgnoreCase)
{
   NsBase* obj = registered<NsBase>("MixedCase");
   defineCpp("MIXEDCASE", "Hello", constant("hi"));
   EXPECT_STREQ(Con::executef(obj, "hello"), "hi");
   EXPECT_STREQ(Con::executef(obj, "HELLO"), "hi");
   EXPECT_STREQ(Con::executef(obj, "PiNg"), "native");
   defineCpp("nsbase", "PING", withParent("lower"));
   EXPECT_STREQ(Con::executef(obj, "ping"), "lower>native");
   // Both spellings must give the same Namespace, not two with equal contents.
   EXPECT_EQ(Con::lookupNamespace("NSBASE"), Con::lookupNamespace("NsBase"));
   obj->deleteObject();
}

TEST_F(NamespaceTest, UnregisteredObjectReceivesMethodCalls)
{
   SimObject* node = new SimObject;
   node->assignName("AISMN_Idle");
   // The node is never registered, so its namespace is set by hand here.
   node->setNamespace(Con::lookupNamespace("AISMN_Idle"));
   defineCpp("AISMN_Idle", "onEnter", [](Namespace::Entry*, SimObject*, S32 argc, const char** argv) {
      return std::string(argv[1]) + "/" + std::to_string(argc) + "/" + argv[2];
   });
   EXPECT_TRUE(Con::isMethod(node, "onEnter"));
   // An unregistered object has id 0. argc is 3 for the name, the object and "x", which sits in
   // argv[2].
   EXPECT_STREQ(Con::executef(node, "onEnter", "x"), "0/3/x");
   EXPECT_EQ(Sim::findObject("AISMN_Idle"), nullptr); // named, but not findable
   EXPECT_STREQ(Con::executef(node, "getName"), "AISMN_Idle");
   node->deleteObject();
}

TEST_F(NamespaceTest, EachNamespaceVisitedOnce)
{
   NsBase* obj = registered<NsBase>("NsBase"); // named like its class
   Namespace* chain[SimObject::MaxNamespaceChain];
   const U32 n = obj->getNamespaceChain(chain, SimObject::MaxNamespaceChain);
   // The object's name and its class would both add NsBase; the repeat is dropped, leaving NsBase
   // and SimObject. The check also guards the two reads below.
   ASSERT_EQ(n, 2u);
   EXPECT_EQ(chain[0], Con::lookupNamespace("NsBase"));
   EXPECT_EQ(chain[1], Con::lookupNamespace("SimObject"));
   defineCpp("NsBase", "ping", withParent("once"));
   // If NsBase were visited twice, the script could appear twice in front of the native.
   EXPECT_STREQ(Con::executef(obj, "ping"), "once>native");
   obj->deleteObject();
}

TEST_F(NamespaceTest, RecordedLinksServeStaticCallsNotObjects)
{
   // The parent comes first and the child second. An empty parent name is refused.
   EXPECT_TRUE(Con::linkNamespaces("Parentish", "Childish"));
   EXPECT_FALSE(Con::linkNamespaces("", "Childish"));
   defineCpp("Parentish", "hello", constant("from parent"));
   const char* argv[] = {"hello"};
   EXPECT_STREQ(Con::executeNamespaced("Childish", 1, argv), "from parent");

   SimObject* obj = registered<SimObject>("Childish");
   EXPECT_STREQ(Con::executef(obj, "hello"), ""); // dispatch does not follow the link

   // Parent:: without an object follows the link.
   defineCpp("Childish", "hello", withParent("child"));
   // The running entry belongs to Childish and there is no object, so the parent search takes the
   // recorded link to Parentish.
   EXPECT_STREQ(Con::executeNamespaced("Childish", 1, argv), "child>from parent");

   // Unlinking must name the actual parent; a wrong one returns false and leaves the link in
   // place.
   EXPECT_FALSE(Con::unlinkNamespaces("Somebody", "Childish"));
   EXPECT_TRUE(Con::unlinkNamespaces("Parentish", "Childish"));
   EXPECT_STREQ(Con::executeNamespaced("Childish", 1, argv), "child");
   obj->deleteObject();
}

TEST_F(NamespaceTest, LinkLoopsDoNotHangLookups)
{
   Con::linkNamespaces("LoopA", "LoopB");
   // This would close a loop. Its result is not checked: what matters is that the search for a
   // missing function ends.
   Con::linkNamespaces("LoopB", "LoopA");
   const char* argv[] = {"missing"};
   EXPECT_STREQ(Con::executeNamespaced("LoopA", 1, argv), "");
}

TEST_F(NamespaceTest, PackagesLayerAndRestore)
{
   // A null namespace defines a plain function, and a package name as last argument keeps a
   // definition dormant until that package is activated.
   defineCpp(nullptr, "greet", constant("base"));
   defineCpp(nullptr, "greet", withParent("p1"), "P1");
   defineCpp(nullptr, "greet", withParent("p2"), "P2");
   EXPECT_STREQ(Con::executef("greet"), "base");
   EXPECT_TRUE(Con::activatePackage("P1"));
   EXPECT_STREQ(Con::executef("greet"), "p1>base");
   EXPECT_TRUE(Con::activatePackage("P2"));
   // The package activated last answers first, and its parent call goes down to the one activated
   // before it.
   EXPECT_STREQ(Con::executef("greet"), "p2>p1>base");
   // A base redefinition goes under the active layers.
   defineCpp(nullptr, "greet", constant("base2"));
   EXPECT_STREQ(Con::executef("greet"), "p2>p1>base2");
   // P1 lies between P2 and the base; taking it out must join those two and not disturb P2.
   EXPECT_TRUE(Con::deactivatePackage("P1"));
   EXPECT_STREQ(Con::executef("greet"), "p2>base2");
   EXPECT_TRUE(Con::deactivatePackage("P2"));
   EXPECT_STREQ(Con::executef("greet"), "base2");
   EXPECT_FALSE(Con::activatePackage("NoSuchPackage"));
   // P1 is no longer active but still counts as a package, and its name ignores case.
   EXPECT_TRUE(Con::isPackage("p1"));
}

TEST_F(NamespaceTest, PackagesOverObjectMethods)
{
   NsBase* obj = registered<NsBase>();
   defineCpp("NsBase", "ping", withParent("pkg"), "PingPack");
   EXPECT_STREQ(Con::executef(obj, "ping"), "native");
   Con::activatePackage("PingPack");
   // A package layer also covers a native method, whose answer stays reachable through the parent
   // call.
   EXPECT_STREQ(Con::executef(obj, "ping"), "pkg>native");
   Con::deactivatePackage("PingPack");
   EXPECT_STREQ(Con::executef(obj, "ping"), "native");
   obj->deleteObject();
}

TEST_F(NamespaceTest, ScriptObjectClassAndSuperClass)
{
   ScriptObject* bob = new ScriptObject;
   // Both fields are set before registration, which is when the object is entered under the name
   // Bob.
   bob->setDataField(StringTable->insert("class"), nullptr, "Dog");
   bob->setDataField(StringTable->insert("superClass"), nullptr, "Animal");
   ASSERT_TRUE(bob->registerObject("Bob"));
   defineCpp("Animal", "speak", withParent("animal"));
   defineCpp("Dog", "speak", withParent("dog"));
   defineCpp("Bob", "speak", withParent("bob"));
   defineCpp("ScriptObject", "speak", constant("so"));
   EXPECT_STREQ(Con::executef(bob, "speak"), "bob>dog>animal>so");
   // The recorded links put the name under its class for static calls.
   EXPECT_EQ(Con::lookupNamespace("Bob")->getParent(), Con::lookupNamespace("Dog"));
   // With the line above this gives Bob, Dog, Animal as the recorded links, matching the order in
   // which the object's own call ran.
   EXPECT_EQ(Con::lookupNamespace("Dog")->getParent(), Con::lookupNamespace("Animal"));
   EXPECT_STREQ(Con::executef(bob, "getClassName"), "ScriptObject");
   bob->deleteObject();
}

TEST_F(NamespaceTest, ScriptObjectCallsItsScriptOnAddAndOnRemove)
{
   // Static so that the lambdas can use it without a capture, and therefore cleared first in case
   // the test runs again in the same process.
   static std::vector<std::string> calls;
   calls.clear();
   defineCpp("Greeter", "onAdd", [](Namespace::Entry*, SimObject*, S32, const char** argv) {
      calls.push_back(std::string("add ") + argv[1]);
      return std::string();
   });
   defineCpp("Greeter", "onRemove", [](Namespace::Entry*, SimObject*, S32, const char**) {
      calls.push_back("remove");
      return std::string();
   });
   ScriptObject* so = new ScriptObject;
   ASSERT_TRUE(so->registerObject("Greeter"));
   // Read before deleteObject, since the object must not be used after that call.
   const std::string id = std::to_string(so->getId());
   so->deleteObject();
   ASSERT_EQ(calls.size(), 2u);
   EXPECT_EQ(calls[0], "add " + id);
   EXPECT_EQ(calls[1], "remove");
}
