// Script access to the object manager: building and destroying the object system, attaching and
// removing components, and the component lookups. Objects are given by name or id; a missing
// object, or one of the wrong kind, gives the neutral answer.

#include "Game/Utilities/guard.h"
#include "Game/World/ObjectSystem/os_component.h"
#include "Game/World/ObjectSystem/os_igameobjects.h"
#include "Game/World/ObjectSystem/os_iobjectman.h"
#include "Game/World/ObjectSystem/os_objectman.h"
#include "Game/World/ObjectSystem/os_objectstrings.h"
#include "engine/console/console.h"
#include "engine/console/consoleFunctions.h"
#include "engine/core/random.h"
#include "engine/core/stringFunctions.h"
#include "engine/game/gameConstants.h"
#include "engine/net/netObject.h"
#include "engine/sim/simBase.h"
#include "src/kvString.h"

namespace {

// Exposes the object manager to the script language as console functions, most of them thin
// wrappers. A call resolves its text arguments to simulation objects and runs a lambda through
// Guarded or GuardedVoid, which fetch the current manager and hand it over, so nothing is kept
// here between calls. Components are reached through that manager, while the kind and team of an
// owner come from IGameObjects. A script has to build the object system before it attaches
// components, because that is when the component types are registered.
constexpr const char* kFile = "Game/World/ObjectSystem/os_objectmanConsole";

// No error record goes back into the interpreter: it is reported and the neutral answer given.
template <typename T, typename Fn> T Guarded(const char* function, T neutral, Fn&& fn)
{
   // Fetched anew on each call, because a manager made later takes the place over. Without one, fn
   // does not run and the script gets the neutral answer.
   KVG::ObjectMan* manager = KVG::ObjectMan::GetInstance();
   if (!manager)
      return neutral;
   // T is deduced from neutral: false makes the answer bool, S32(0) makes it S32, and a literal ""
   // decays to const char*. The neutral value therefore has to have the type the console function
   // returns.
   return KVG::Guarded(function, kFile, neutral, [&] { return fn(*manager); });
}

// Wraps fn in a lambda that returns 0, since Guarded needs a value to hand back; the 0 is dropped.
template <typename Fn> void GuardedVoid(const char* function, Fn&& fn)
{
   Guarded(function, 0, [&](KVG::ObjectMan& manager) {
      fn(manager);
      return 0;
   });
}

// Callers test the result for null before using it, since the text may name nothing at all or an
// object that is no component.
KVG::IComponent* ComponentNamed(const char* text)
{
   return KVG::ComponentFromObject(Sim::findObject(text));
}

// A game object is what the manager attaches components to.
SimObject* GameObjectNamed(const char* text)
{
   SimObject* object = Sim::findObject(text);
   // The cast goes across from SimObject to IComponentOwner, so it depends on the object's real
   // class. A null object casts to null, which covers a name that is not found.
   return dynamic_cast<KVG::IComponentOwner*>(object) ? object : nullptr;
}

// Shared by kvgIsBuilding, kvgIsCharacter and kvgIsProp. FindInterface looks through all component
// types of the interface, so an object with either building kind counts as a building.
bool HasInterfaceNamed(const char* function, const char* text, S32 interfaceId)
{
   return Guarded(function, false, [&](KVG::ObjectMan& manager) {
      const SimObject* object = GameObjectNamed(text);
      return object && manager.FindInterface(object->getId(), interfaceId) != nullptr;
   });
}

// An object that is not found becomes 0. The settler services accept that like any other id: they
// find no component for it, print their error line and change nothing.
SimObjectId IdOf(const char* text)
{
   const SimObject* object = Sim::findObject(text);
   return object ? object->getId() : 0;
}

} // namespace

// The two numbers are the least and the most arguments, the function's own name included as
// argv[0]. So 1, 1 takes none and 3, 3 takes exactly argv[1] and argv[2], which is why the bodies
// read them without looking at argc.
ConsoleFunction(kvgBuildObjectSystem, void, 1, 1,
                "kvgBuildObjectSystem() registers the component types and publishes $CID_*.")
{
   GuardedVoid("kvgBuildObjectSystem", [](KVG::ObjectMan& manager) { manager.BuildObjectSystem(); });
}

ConsoleFunction(kvgDestroyObjectSystem, void, 1, 1,
                "kvgDestroyObjectSystem() destroys every component of every type.")
{
   GuardedVoid("kvgDestroyObjectSystem", [](KVG::ObjectMan& manager) { manager.DestroyAllComponents(); });
}

// Does the same as kvgDestroyObjectSystem; the name passed to the guard is the one difference.
ConsoleFunction(remAllCmps, void, 1, 1, "remAllCmps() destroys every component of every type.")
{
   GuardedVoid("remAllCmps", [](KVG::ObjectMan& manager) { manager.DestroyAllComponents(); });
}

ConsoleFunction(addStrCmpToObject, bool, 3, 3,
                "addStrCmpToObject(object, typeName) creates a component of the type and attaches it.")
{
   return Guarded("addStrCmpToObject", false, [&](KVG::ObjectMan& manager) {
      const SimObject* object = Sim::findObject(argv[1]);
      // The order matters: getId needs an object, and when there is none the && stops before a
      // component is created.
      return object && manager.AddComponentToObject(object->getId(), argv[2]);
   });
}

ConsoleFunction(addCmpToObject, bool, 3, 3,
                "addCmpToObject(object, component) attaches the component to the object.")
{
   return Guarded("addCmpToObject", false, [&](KVG::ObjectMan& manager) {
      const SimObject* object = Sim::findObject(argv[1]);
      KVG::IComponent* component = ComponentNamed(argv[2]);
      // False also covers a refusal by the manager: the component is already attached, or the
      // object already has one of that type.
      return object && component && manager.AddComponentToObject(object->getId(), component);
   });
}

ConsoleFunction(remStrCmpFromObject, void, 3, 3,
                "remStrCmpFromObject(object, typeName) removes the object's component of the type "
                "and destroys it.")
{
   GuardedVoid("remStrCmpFromObject", [&](KVG::ObjectMan& manager) {
      const SimObject* object = Sim::findObject(argv[1]);
      if (!object)
         return;
      // An unknown name gives CID_INVALID here without an error; the report comes from the removal
      // by name below.
      const S32 componentId = manager.FindComponentType(argv[2]);
      // Must be looked up while the entry is still in the database. When nothing is found the
      // pointer is null, and DestroyComponent then does nothing.
      KVG::IComponent* component = manager.QueryInterface(object->getId(), componentId);
      // By name, so that an unknown name is reported as such.
      manager.RemoveComponentFromObject(object->getId(), argv[2]);
      // Removed, it would be found no more by name: destroy the one that was removed.
      manager.DestroyComponent(component);
   });
}

ConsoleFunction(remCmpFromObject, void, 2, 2,
                "remCmpFromObject(component) detaches the component from its object.")
{
   GuardedVoid("remCmpFromObject", [&](KVG::ObjectMan& manager) {
      // Detaches without destroying, unlike remStrCmpFromObject, so the component can be attached
      // again with addCmpToObject.
      if (KVG::IComponent* component = ComponentNamed(argv[1]))
         manager.RemoveComponentFromObject(component);
   });
}

ConsoleFunction(kvgIsBuilding, bool, 2, 2, "kvgIsBuilding(object) whether the game object is a building.")
{
   return HasInterfaceNamed("kvgIsBuilding", argv[1], KVG::IID_BUILDING);
}

ConsoleFunction(kvgIsCharacter, bool, 2, 2, "kvgIsCharacter(object) whether the game object is a character.")
{
   return HasInterfaceNamed("kvgIsCharacter", argv[1], KVG::IID_CHARACTER);
}

ConsoleFunction(kvgIsProp, bool, 2, 2, "kvgIsProp(object) whether the game object is a prop.")
{
   return HasInterfaceNamed("kvgIsProp", argv[1], KVG::IID_PROP);
}

ConsoleFunction(kvgIsTerrain, bool, 2, 2, "kvgIsTerrain(object) whether the object is terrain or a cliff.")
{
   const SimObject* object = Sim::findObject(argv[1]);
   // The type is a mask of bits, so one of the two flags is enough. No component is involved,
   // hence no manager: this also answers before the object system is built.
   return object && (object->getType() & (TerrainObjectType | CliffObjectType)) != 0;
}

ConsoleFunction(kvgQueryInterface, S32, 3, 3,
                "kvgQueryInterface(object, componentId) the id of the object's component of that "
                "kind, 0 when none.")
{
   return Guarded("kvgQueryInterface", S32(0), [&](KVG::ObjectMan& manager) -> S32 {
      const SimObject* object = Sim::findObject(argv[1]);
      if (!object)
         return 0;
      // The id arrives as text, and dAtoi turns text that is no number into 0, itself a component
      // id. Pass one of the published $CID_* values; an id outside 0..8 finds nothing.
      const KVG::IComponent* component = manager.QueryInterface(object->getId(), dAtoi(argv[2]));
      // The script gets the id of the component's own engine object, not the owner's. A component
      // without such an object is answered like a missing one.
      const SimObject* engineObject = component ? component->GetNetObject() : nullptr;
      return engineObject ? S32(engineObject->getId()) : 0;
   });
}

ConsoleFunction(kvgGetAttachedObjId, S32, 2, 2,
                "kvgGetAttachedObjId(component) the id of the component's owner, 0 when none.")
{
   // GetOwner is asked only of a data or net component; another kind gives 0, as a missing one
   // does.
   const KVG::IComponent* component = ComponentNamed(argv[1]);
   return component && (component->IsDataComponent() || component->IsNetComponent())
             ? S32(component->GetOwner())
             : 0;
}

ConsoleFunction(kvgRegisterObjectMsgs, void, 1, 1,
                "kvgRegisterObjectMsgs() lets the object manager register for its messages.")
{
   GuardedVoid("kvgRegisterObjectMsgs", [](KVG::ObjectMan& manager) { manager.RegisterForMsgs(); });
}

//------------------------------------------------------------------------------------------
// Settlers at buildings

ConsoleFunction(kvgEmployObject, void, 3, 3,
                "kvgEmployObject(character, building) employs the settler there.")
{
   // Either id may be 0. The character is checked first, so when both are missing the line printed
   // is the one about the character.
   GuardedVoid("kvgEmployObject", [&](KVG::ObjectMan& m) { m.EmployObject(IdOf(argv[1]), IdOf(argv[2])); });
}

ConsoleFunction(kvgUnemployObject, void, 2, 2, "kvgUnemployObject(character) ends the settler's work.")
{
   GuardedVoid("kvgUnemployObject", [&](KVG::ObjectMan& m) { m.UnemployObject(IdOf(argv[1])); });
}

ConsoleFunction(kvgHouseObject, void, 3, 3, "kvgHouseObject(character, building) houses the settler there.")
{
   GuardedVoid("kvgHouseObject", [&](KVG::ObjectMan& m) { m.HouseObject(IdOf(argv[1]), IdOf(argv[2])); });
}

ConsoleFunction(kvgUnhouseObject, void, 2, 2,
                "kvgUnhouseObject(character) moves the settler out of its home.")
{
   GuardedVoid("kvgUnhouseObject", [&](KVG::ObjectMan& m) { m.UnhouseObject(IdOf(argv[1])); });
}

ConsoleFunction(kvgHideObject, void, 3, 3, "kvgHideObject(character, building) shelters the settler there.")
{
   GuardedVoid("kvgHideObject", [&](KVG::ObjectMan& m) { m.HideObject(IdOf(argv[1]), IdOf(argv[2])); });
}

ConsoleFunction(kvgUnhideObject, void, 2, 2, "kvgUnhideObject(character) lets the settler leave its cover.")
{
   GuardedVoid("kvgUnhideObject", [&](KVG::ObjectMan& m) { m.UnhideObject(IdOf(argv[1])); });
}

//------------------------------------------------------------------------------------------
// Boosters and object strings

ConsoleFunction(kvgLoadBoosters, void, 1, 1, "kvgLoadBoosters() reads the booster list from \"boostlist\".")
{
   GuardedVoid("kvgLoadBoosters", [](KVG::ObjectMan& manager) { manager.LoadBoosters(); });
}

ConsoleFunction(
   kvgGetBooster, const char*, 2, 2,
   "kvgGetBooster(object) the booster kind of the entry naming the object's kind, \"\" when none.")
{
   return Guarded("kvgGetBooster", "", [&](KVG::ObjectMan& manager) -> const char* {
      KVG::IGameObjects::OwnerInfo info;
      const bool found = KVG::IGameObjects::Get().GetOwnerInfo(IdOf(argv[1]), info);
      // The type hash counts only after GetOwnerInfo has succeeded, so the list is not searched
      // for an unknown object. A kind without an entry is no error either and gives "".
      const KVG::BoosterEntry* entry = found ? manager.GetBoosters().Find(info.typeHash) : nullptr;
      return entry ? entry->boosterName : "";
   });
}

ConsoleFunction(
   kvgLoadObjectStrings, void, 1, 1,
   "kvgLoadObjectStrings() makes the object string table (once) from \"stringtable/objectstrings\".")
{
   GuardedVoid("kvgLoadObjectStrings", [](KVG::ObjectMan& manager) { manager.LoadObjectStrings(); });
}

ConsoleFunction(kvgGetObjectString, const char*, 2, 2,
                "kvgGetObjectString(key) the key's text, \"\" when absent.")
{
   return Guarded("kvgGetObjectString", "", [&](KVG::ObjectMan& manager) -> const char* {
      KVG::String text;
      if (!manager.LookupObjectString(argv[1], text))
         return "";
      // The local text ends with the lambda, so its characters are copied into the console's
      // buffer, which outlives it. The added 1 is for the terminating zero: 5 characters take 6
      // bytes.
      char* buffer = Con::getReturnBuffer(U32(text.GetLength()) + 1);
      dStrcpy(buffer, text.CStr(), U32(text.GetLength()) + 1);
      return buffer;
   });
}

ConsoleFunction(kvgFormatObjectString, const char*, 3, 3,
                "kvgFormatObjectString(format, argument) the format with its first %s replaced by the "
                "argument, at most 255 characters.")
{
   const std::string text = KVG::FormatObjectString(argv[1], argv[2]);
   char* buffer = Con::getReturnBuffer(U32(text.size()) + 1);
   dStrcpy(buffer, text.c_str(), text.size() + 1);
   return buffer;
}

//------------------------------------------------------------------------------------------
// Queries over the player's objects

ConsoleFunction(kvgGetRandomPlayerCharacterObj, S32, 1, 1,
                "kvgGetRandomPlayerCharacterObj() a random settler of the player, 0 when there is none.")
{
   return Guarded("kvgGetRandomPlayerCharacterObj", S32(0), [&](KVG::ObjectMan& manager) -> S32 {
      Vector<S32> ids;
      for (const auto& entry : manager.GetDatabase().GetMap(KVG::CID_CHARACTER)) {
         KVG::IGameObjects::OwnerInfo info;
         // GetOwnerInfo comes first because the tests after it read what it filled in. Owner and
         // component must both be on the server side, so a settler's client ghost is not drawn as
         // a second settler.
         if (KVG::IGameObjects::Get().GetOwnerInfo(entry.first, info) && info.server &&
             info.team == KVG::kPlayerTeam && KVG::ObjectMan::IsServerSide(entry.second))
            ids.push_back(S32(entry.first));
      }
      // Both bounds of randI are inclusive: three settlers give an index of 0, 1 or 2. The empty
      // list is handled first, since its range would run from 0 to -1.
      return ids.empty() ? 0 : ids[U32(gRandGen.randI(0, S32(ids.size()) - 1))];
   });
}

ConsoleFunction(kvgIsBeingConstructed, bool, 2, 2,
                "kvgIsBeingConstructed(typeName) whether a building of the player's of that kind is "
                "under construction or not yet begun.")
{
   return Guarded("kvgIsBeingConstructed", false, [&](KVG::ObjectMan& manager) {
      const U32 typeHash = KVG::TypeHashOfKind(argv[1]);
      Vector<KVG::ICmpBuilding*> found;
      // CollectPlayerBuildings clears the vector on entry, so the second search below does not add
      // to this one. One building in either state is enough.
      manager.CollectPlayerBuildings(typeHash, GameConstants::Construction, found);
      if (!found.empty())
         return true;
      manager.CollectPlayerBuildings(typeHash, GameConstants::NoState, found);
      return !found.empty();
   });
}

ConsoleFunction(kvgIsSelected, bool, 2, 2,
                "kvgIsSelected(object) whether the object is in the selected group.")
{
   // Takes the server object's id; the manager finds the ghost itself. A missing object goes in as
   // 0, stays 0 and is answered with false.
   return Guarded("kvgIsSelected", false,
                  [&](KVG::ObjectMan& manager) { return manager.IsSelected(IdOf(argv[1])); });
}
