/*
 * Supplies game object tests with simple components, services that record calls, and a fixture
 * with its own manager and database. RegisterTestKinds gives the manager a Create and Destroy pair
 * for each component id, and datablocks pick a kind by its registered name. The services read and
 * write the components' fields through FieldsOf, which finds the concrete type behind the
 * interface pointer. WorldObjectTest puts these together in SetUp and takes them apart in
 * TearDown, where the order matters because objects, database and manager refer to one another.
 */
#include "tests/Game/World/Object/worldObjectTestSupport.h"

#include <type_traits>

#include "Game/Utilities/exception.h"
#include "Game/World/ObjectSystem/os_component.h"
#include "engine/console/consoleTypes.h"
#include "engine/net/netConnection.h"
#include "tests/support/localPair.h"

namespace objTest {

IMPLEMENT_CO_DATABLOCK(ObjTestCmpData);
IMPLEMENT_CO_NETOBJECT(ObjTestAICmp);
IMPLEMENT_CO_NETOBJECT(ObjTestBuildingCmp);
IMPLEMENT_CO_NETOBJECT(ObjTestTargetBuildingCmp);
IMPLEMENT_CO_NETOBJECT(ObjTestCharacterCmp);
IMPLEMENT_CO_NETOBJECT(ObjTestPropCmp);
IMPLEMENT_CO_NETOBJECT(ObjTestCameraCmp);

void ObjTestCmpData::initPersistFields()
{
   Parent::initPersistFields();
   // The text set here is what GetComponentName() returns, so it has to match a type name
   // registered in RegisterTestKinds, such as "TargetBuilding".
   addField("kind", TypeString, Offset(kind, ObjTestCmpData));
}

ObjTestCameraCmp::ObjTestCameraCmp()
{
   // Cleared in the body, after the base constructor has run, so flags set there do not survive.
   mNetFlags &= ~(ScopeAlways | Ghostable);
}

namespace {

// The factory handed to the manager, one instance per kind. It returns null when registration
// fails.
template <class T> KVG::IComponent* Create(KVG::IDataComponentData* data)
{
   T* c = new T;
   // Decided at compile time, so a kind that does not derive from GameBase, and may have no
   // setDataBlock, still compiles. The datablock is set before registerObject() so that it is in
   // place while the object is being added.
   if constexpr (std::is_base_of_v<GameBase, T>)
      if (data)
         c->setDataBlock(data);
   if (!c->registerObject()) {
      // An object that failed to register is freed with plain delete; deleteObject() is for
      // registered ones.
      delete c;
      return nullptr;
   }
   return c;
}

S32 Destroy(KVG::IComponent* c)
{
   // A null component, or one without a net object, is passed over, and the result is 0 either
   // way.
   if (NetObject* o = c ? c->GetNetObject() : nullptr)
      o->deleteObject();
   return 0;
}

template <class T> T* As(KVG::IComponent* c)
{
   return dynamic_cast<T*>(c);
}

// The fields every test kind shares, whatever its id.
struct Fields
{
   // These point into the component itself, so writing through them changes it, and they are valid
   // only while it lives. All stay null when no test kind matched.
   S32* state = nullptr;
   S32* requested = nullptr;
   bool* init = nullptr;
   bool* collectable = nullptr;
   S32* tenants = nullptr;
};

// Fills all five pointers or, for another type, leaves f untouched.
template <class T> bool Take(KVG::IComponent* c, Fields& f)
{
   T* t = As<T>(c);
   if (!t)
      return false;
   f = {&t->state, &t->requestedState, &t->init, &t->collectable, &t->tenants};
   return true;
}

Fields FieldsOf(KVG::IComponent* c)
{
   Fields f;
   // The chain stops at the first type that fits. Each ObjTestCmp<Id> is a separate class, so
   // there is no common base to cast to. The camera is left out because it has none of these
   // fields.
   Take<ObjTestBuildingCmp>(c, f) || Take<ObjTestTargetBuildingCmp>(c, f) ||
      Take<ObjTestCharacterCmp>(c, f) || Take<ObjTestPropCmp>(c, f) || Take<ObjTestAICmp>(c, f);
   return f;
}

} // namespace

void RegisterTestKinds(KVG::ObjectMan& manager)
{
   manager.RegisterInterfaceWithComponent(KVG::IID_AI, KVG::CID_AI);
   manager.RegisterComponentType(KVG::CID_AI, &Create<ObjTestAICmp>, &Destroy, "AI");
   manager.RegisterInterfaceWithComponent(KVG::IID_CAMERA, KVG::CID_GODCAM);
   manager.RegisterComponentType(KVG::CID_GODCAM, &Create<ObjTestCameraCmp>, &Destroy, "GodCamera");
   manager.RegisterInterfaceWithComponent(KVG::IID_BUILDING, KVG::CID_BUILDING);
   manager.RegisterComponentType(KVG::CID_BUILDING, &Create<ObjTestBuildingCmp>, &Destroy, "Building");
   // Both building ids serve IID_BUILDING, which lets code that asks for the interface handle
   // either kind.
   manager.RegisterInterfaceWithComponent(KVG::IID_BUILDING, KVG::CID_TARGETBUILDING);
   manager.RegisterComponentType(KVG::CID_TARGETBUILDING, &Create<ObjTestTargetBuildingCmp>, &Destroy,
                                 "TargetBuilding");
   manager.RegisterInterfaceWithComponent(KVG::IID_CHARACTER, KVG::CID_CHARACTER);
   manager.RegisterComponentType(KVG::CID_CHARACTER, &Create<ObjTestCharacterCmp>, &Destroy, "Character");
   manager.RegisterInterfaceWithComponent(KVG::IID_PROP, KVG::CID_PROP);
   manager.RegisterComponentType(KVG::CID_PROP, &Create<ObjTestPropCmp>, &Destroy, "Prop");
}

//------------------------------------------------------------------------------------------

void RecordingServices::InitBuildingComponent(KVG::IComponent* c, S32 s)
{
   Fields f = FieldsOf(c);
   // The pointers are set together, so testing one covers both. A component of no test kind is
   // ignored.
   if (f.state) {
      *f.state = s;
      *f.requested = s;
   }
}

void RecordingServices::InitCharacterComponent(KVG::IComponent* c, bool init)
{
   if (bool* p = FieldsOf(c).init)
      *p = init;
}

void RecordingServices::InitPropComponent(KVG::IComponent* c, bool init)
{
   if (bool* p = FieldsOf(c).init)
      *p = init;
}

bool RecordingServices::GetBuildingState(KVG::IComponent* c, S32& s)
{
   Fields f = FieldsOf(c);
   // On failure s keeps the caller's value.
   if (!f.state)
      return false;
   s = *f.state;
   return true;
}

S32 RecordingServices::GetTenantCount(KVG::IComponent* c)
{
   Fields f = FieldsOf(c);
   return f.tenants ? *f.tenants : 0;
}

bool RecordingServices::IsCollectableProp(KVG::IComponent* c)
{
   Fields f = FieldsOf(c);
   return f.collectable && *f.collectable;
}

void RecordingServices::RegisterSavedObject(KVG::KVGameObj* o)
{
   // Thrown before the log call, so a refused save leaves no "saved" line.
   if (failSaving)
      throw KVG::Exception::Create("RecordingServices::RegisterSavedObject", "test", __LINE__,
                                   "saving refused", 1);
   log("saved", o);
}

void RecordingServices::GetZonesAtObjectCell(S32, S32, Vector<StringTableEntry>& names)
{
   // The cell is ignored. Names are interned because a StringTableEntry must point into the string
   // table, and they are appended to what the caller already has.
   for (const std::string& z : zones)
      names.push_back(StringTable->insert(z.c_str()));
}

bool RecordingServices::has(const std::string& line) const
{
   // Compares whole lines, unlike count(), which compares beginnings.
   for (const std::string& l : lines)
      if (l == line)
         return true;
   return false;
}

U32 RecordingServices::count(const std::string& prefix) const
{
   U32 n = 0;
   // A prefix may end inside an id: "minimap add 41" also counts "minimap add 4101".
   for (const std::string& l : lines)
      if (l.compare(0, prefix.size(), prefix) == 0)
         n++;
   return n;
}

//------------------------------------------------------------------------------------------

void WorldObjectTest::SetUp()
{
   RegistryTest::SetUp();
   // These are globals that outlive the fixture, so they are reset both here and in TearDown().
   Game::pauseCounter = 0;
   Game::waiting = false;
   KVG::KVMsgRouter::Get().Build();
   manager = new KVG::ObjectMan;
   // The kinds must be known before any script creates an object that needs a component.
   RegisterTestKinds(*manager);
   database = new KVG::KVObjectDatabase;
   database->Build();
   KVG::IGameObjServices::Install(&services);
}

void WorldObjectTest::TearDown()
{
   // Runs while services, database and manager are still in place, so anything it deletes can
   // still reach them.
   RegistryTest::TearDown();
   // The services are a member of the fixture; the installed pointer must not outlive it.
   KVG::IGameObjServices::Install(nullptr);
   delete database;
   database = nullptr;
   KVG::KVMsgRouter::Get().Shutdown();
   delete manager;
   manager = nullptr;
   Game::pauseCounter = 0;
   Game::waiting = false;
   client = server = nullptr;
}

const char* WorldObjectTest::run(const std::string& text)
{
   static const char* parts = "datablock ObjTestCmpData(BuildingPart) { kind = \"Building\"; };"
                              "datablock ObjTestCmpData(TargetPart) { kind = \"TargetBuilding\"; };"
                              "datablock ObjTestCmpData(CharacterPart) { kind = \"Character\"; };"
                              "datablock ObjTestCmpData(PropPart) { kind = \"Prop\"; };"
                              "datablock ObjTestCmpData(AIPart) { kind = \"AI\"; };"
                              "datablock ObjTestCmpData(CameraPart) { kind = \"GodCamera\"; };";
   // The parts are declared on the first run() of a test; finding one of them stands for all six,
   // which avoids declaring them twice.
   if (!Sim::findObject("BuildingPart"))
      Con::evaluate(parts);
   return Con::evaluate(text.c_str());
}

void WorldObjectTest::connect()
{
   hwtest::connectLocalPair(client, server);
}

void WorldObjectTest::step(U32 frames)
{
   hwtest::networkSteps(frames);
}

} // namespace objTest
