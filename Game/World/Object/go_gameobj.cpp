// The game object: fields and their validators, its life cycle (add, datablock, remove), the
// fixed tick with healing and death, team and health, component hooks, network state, scope
// hooks, shadows and transforms.

#include "Game/World/Object/go_gameobj.h"

#include <algorithm>
#include <cmath>

#include "Game/Utilities/guard.h"
#include "Game/Utilities/randomTextGenerator.h"
#include "Game/World/Object/go_gameobjdata.h"
#include "Game/World/Object/go_gameobjservices.h"
#include "Game/World/ObjectSystem/os_component.h"
#include "Game/World/ObjectSystem/os_componentids.h"
#include "Game/World/ObjectSystem/os_datacomponent.h"
#include "Game/World/ObjectSystem/os_iobjectdatabase.h"
#include "Game/World/ObjectSystem/os_objectman.h"
#include "engine/console/console.h"
#include "engine/console/typeValidators.h"
#include "engine/core/bitStream.h"
#include "engine/core/stringFunctions.h"
#include "engine/game/gameConstants.h"
#include "engine/game/gameHooks.h"
#include "engine/net/netConnection.h"
#include "engine/scene/sceneContainer.h"
#include "engine/sim/simBase.h"
#include "engine/terrain/hw2terrcommon.h"
#include "src/list.h"

namespace KVG {

IMPLEMENT_CO_NETOBJECT(KVGameObj);

// The highest save id handed out or met so far; TakeSaveId keeps it at or above each id it sees.
S32 KVGameObj::saveIdCounter = 0;
// Compared with the datablock's own detailLevel when a server object is added, to decide whether
// it keeps its shadow.
S32 KVGameObj::detailLevel = 0;

namespace {

constexpr const char* kFile = "Game/World/Object/go_gameobj";
constexpr const char* kNotGameObj =
   "KVGameObj::gameobjValidator::validateType - error: object data is not an KVGameObj.";

// Rounding can push a matrix element or a normalised component slightly past 1, such as 1.0000001,
// for which acos and asin return NaN. A NaN input passes through, as both comparisons fail.
F32 clampUnit(F32 v)
{
   return v < -1.0f ? -1.0f : (v > 1.0f ? 1.0f : v);
}

// The cast shared by the validators below: anything but a game object is logged and comes back as
// null, and the validator then does nothing.
KVGameObj* asGameObj(SimObject* object)
{
   KVGameObj* obj = dynamic_cast<KVGameObj*>(object);
   if (!obj)
      Con::errorf("%s", kNotGameObj);
   return obj;
}

// The AI component behind an id, or null.
IComponent* findAIComponent(S32 id)
{
   // Zero and negative ids mean no component, and are turned away before the conversion to
   // SimObjectId.
   if (id <= 0)
      return nullptr;
   IComponent* c = ComponentFromObject(Sim::findObject(SimObjectId(id)));
   // An id that names a component of another kind also gives null, so callers can use the result
   // as a plain test for an AI.
   return c && c->GetComponentID() == CID_AI ? c : nullptr;
}

SimObject* componentObject(IComponent* c)
{
   return c ? c->GetNetObject() : nullptr;
}

// The validators ignore the data pointer and work on the object's members, which already hold the
// new value when they run.
class GameObjValidator final : public TypeValidator
{
public:
   void validateType(SimObject* object, void*) override
   {
      if (KVGameObj* obj = asGameObj(object))
         obj->OnHealthFieldSet();
   }
};

// Turns a plain write to canDamage into an explicit choice that overrides the datablock.
class DamageValidator final : public TypeValidator
{
public:
   void validateType(SimObject* object, void*) override
   {
      if (KVGameObj* obj = asGameObj(object))
         obj->SetDamageSettingFromField();
   }
};

class CarryValidator final : public TypeValidator
{
public:
   void validateType(SimObject* object, void*) override
   {
      KVGameObj* obj = asGameObj(object);
      // Carry ids start at 1; zero or less means the object was not carried over and is not
      // registered.
      if (obj && obj->carryOverID >= 1)
         IGameObjServices::Get().RegisterCarryId(obj);
   }
};

// The field table keeps pointers to these, so they need to live as long as the class's fields do.
GameObjValidator gGameObjValidator;
DamageValidator gDamageValidator;
CarryValidator gCarryValidator;

} // namespace

//------------------------------------------------------------------------------------------
// Construction and fields

KVGameObj::KVGameObj() : name(StringTable->insert(""))
{
   setTypeMask(getType() | GameObjectType);
   // Added to the parent's flags with an or, so those stay set.
   mNetFlags |= ScopeAlways | Ghostable;
}

KVGameObj::~KVGameObj() = default;

void KVGameObj::initPersistFields()
{
   Parent::initPersistFields();

   addGroup("KVGameObject", "Kavrel Game Object fields");
   addField("footprintRotation", TypeF32, Offset(footprintRotation, KVGameObj),
            "Sets the footprint rotation (needed to save the object from the editor to the game object and "
            "load into the game");
   addField("placeFootprint", TypeBool, Offset(placeFootprint, KVGameObj),
            "This is required for object loading (WARNING: let the editor set this value).");
   addField("isHealing", TypeBool, Offset(isHealing, KVGameObj), "True if the object is in a healing state");
   addField("name", TypeString, Offset(name, KVGameObj), "The object's name.");
   addFieldV("health", TypeF32, Offset(health, KVGameObj), &gGameObjValidator,
             "Sets the current health for the object.");
   // The setters of this field and of teamNumber store the value themselves and return false,
   // which keeps the engine from writing the raw member behind their back.
   addProtectedField("healthMaxMod", TypeF32, Offset(healthMaxMod, KVGameObj), &setHealthMaxMod, nullptr, 1,
                     nullptr, "Max health modifier for this object");
   addProtectedField("teamNumber", TypeS32, Offset(teamNumber, KVGameObj), &setTeamNumber, nullptr, 1,
                     nullptr,
                     "Sets the team number for the object.  A value of -1 means the object is not on a team");
   addFieldV("canDamage", TypeBool, Offset(canDamage, KVGameObj), &gDamageValidator,
             "If true, the object can be damaged; if false, the object cannot be damaged.");
   endGroup("KVGameObject");

   addGroup("Component States");
   addField("buildingState", TypeS32, Offset(buildingState, KVGameObj),
            "This sets the state that the building component will be initialized to.");
   addField("compInit", TypeBool, Offset(compInit, KVGameObj),
            "This turns on/off character initialization when the character is created.");
   endGroup("Component States");

   addField("portraitRender", TypeBool, Offset(portraitRender, KVGameObj),
            "This is true if the object should be rendered in the portrait camera, false otherwise.");
   addField(
      "removeHat", TypeBool, Offset(removeHat, KVGameObj),
      "If true, the hat on this object will be removed on low detail settings (default); otherwise false.");
   addField("saveID", TypeS32, Offset(saveID, KVGameObj),
            "This id should not be set manually; it is used to identify component connections to objects on "
            "saving and loading.");
   addFieldV("carryOverID", TypeS32, Offset(carryOverID, KVGameObj), &gCarryValidator,
             "This is used to identify which objects have been carried over to new maps and it used to "
             "return these objects to previous maps.");
}

void KVGameObj::consoleInit()
{
   // Gives scripts the same team numbers as the code, for use with teamNumber.
   Con::setIntVariable("$OST_NONE", OST_NONE);
   Con::setIntVariable("$OST_NEUTRAL", OST_NEUTRAL);
   Con::setIntVariable("$OST_PLAYER", OST_PLAYER);
}

bool KVGameObj::setHealthMaxMod(ConsoleObject* obj, const char* data)
{
   KVGameObj* self = dynamic_cast<KVGameObj*>(obj);
   // A ghost ignores the write; its modifier arrives with the health block of unpackUpdate.
   if (self && self->isServerObject()) {
      self->healthMaxMod = dAtof(data);
      self->MarkDirty(HealthMask);
   }
   return false;
}

bool KVGameObj::setTeamNumber(ConsoleObject* obj, const char* data)
{
   // Goes through SetTeam so that the minimap, the scripts and the ghosts follow the change, but
   // sends no team change message.
   if (KVGameObj* self = dynamic_cast<KVGameObj*>(obj))
      self->SetTeam(dAtoi(data), false);
   return false;
}

void KVGameObj::OnHealthFieldSet()
{
   // Without a datablock the maximum reads as 0, and clamping would wipe out a health value given
   // in the object's declaration. onNewDataBlock clamps it later.
   if (!GetGameObjData())
      return;
   ClampHealth();
   MarkDirty(HealthMask);
}

void KVGameObj::SetDamageSettingFromField()
{
   // damageSetting has three states: 1 can be damaged, -1 cannot, 0 not decided yet. Once this has
   // run, AddToWorld no longer takes the datablock's answer.
   damageSetting = canDamage ? 1 : -1;
}

void KVGameObj::MarkDirty(U32 bits)
{
   // Does nothing on ghosts, so methods shared by both sides can call it without testing the side
   // first.
   if (isServerObject())
      setMaskBits(bits);
}

//------------------------------------------------------------------------------------------
// Life cycle

bool KVGameObj::onAdd()
{
   if (!Parent::onAdd()) {
      // A refused datablock may have filed the object through a component made before it.
      RunGuarded("KVG::KVGameObj::onAdd", kFile, [&] { IObjectDatabase::Get().UnfileObject(getId()); });
      return false;
   }
   KVGameObjData* data = GetGameObjData();
   if (!data) {
      Con::errorf("KVGameObj: %s has no game object datablock", getIdString());
      // The parent's add has already succeeded, so it is undone before the failure is reported.
      Parent::onRemove();
      return false;
   }
   // No error record may reach the engine's registration: the add fails instead.
   if (!RunGuarded("KVG::KVGameObj::onAdd", kFile, [&] { AddToWorld(*data); })) {
      // Undo what the add got through: registrations with the world's services, the lists
      // and the components it made.
      RunGuarded("KVG::KVGameObj::onAdd", kFile, [&] { RemoveFromWorld(); });
      RunGuarded("KVG::KVGameObj::onAdd", kFile, [&] {
         IObjectDatabase::Get().UnfileObject(getId());
         DestroyOwnComponents();
      });
      Parent::onRemove();
      return false;
   }
   // Comes last, so the script meets an object that is filed, has its save id and is known to the
   // services.
   Con::executef(this, "onAdd");
   return true;
}

void KVGameObj::AddToWorld(KVGameObjData& data)
{
   IGameObjServices& services = IGameObjServices::Get();

   // The datablock can only switch this off; a true value there leaves the object's own choice
   // alone.
   if (!data.removeHat)
      removeHat = false;

   if (isServerObject() && placeFootprint) {
      const MatrixF& m = getTransform();
      // The turn can be read from the first column only while the object stands upright; a tilted
      // one keeps the footprint unrotated.
      if (m.getColumn3F(2) == Point3F(0.0f, 0.0f, 1.0f)) {
         // acos alone gives 0 to pi, so the sign comes from the sine element. With m(0,0) = 0 and
         // m(1,0) = -1, acos gives pi/2 and the negative asin makes it -pi/2.
         F32 a = std::acos(clampUnit(m(0, 0)));
         if (std::asin(clampUnit(m(1, 0))) < 0.0f)
            a = -a;
         footprint.Rotate(a);
      }
      // Runs after the footprint was turned, so the grids receive it in its final orientation.
      // Link objects and worlds without terrain are left out.
      if (!IsLinkObj() && hw2terr::FindTerrainBlock())
         services.PlaceObjectOnGrids(this);
   }

   if (isServerObject() && getShapeInstance())
      playThread(0, "root");

   if (isServerObject()) {
      // Still undecided means no field set it, so the datablock's answer is fixed into the object
      // here.
      if (damageSetting == 0) {
         canDamage = data.CanDamage();
         damageSetting = canDamage ? 1 : -1;
      }
      // With a detail level of 1, an object whose datablock asks for 2 loses its shadow.
      if (detailLevel < data.detailLevel)
         setShadowEnabled(false);
      // A track is known by its first hot spot, which supplies both the waypoint and its angle. A
      // track without hot spots falls through to the train stop test.
      if (data.isTrack && data.GetHotSpotCount() > 0) {
         SetTypeBits(WalkingObjectType, true);
         Point3F spot;
         GetHotSpotPosition(0, spot);
         services.AddTrainWaypoint(spot.x, spot.y, GetHotSpotAngle(0));
      } else if (data.isTrainStop)
         services.AddTrainStop(getPosition().x);
      // A name given in the declaration or restored from a save is kept; one is generated only
      // when it is empty and the datablock has a key.
      if (data.nameKey && *data.nameKey && (!name || !*name))
         GenerateName();
      if (teamNumber == OST_PLAYER)
         services.RegisterMinimapObject(this);
   } else
      taskDialogs = std::make_unique<List>();

   // Done for server objects and ghosts alike; onRemove and the failure paths of onAdd take the
   // entry out again.
   IObjectDatabase::Get().FileObject(getId());

   if (isServerObject()) {
      // The id is settled before the object is registered for saving.
      TakeSaveId();
      services.RegisterSavedObject(this);
   }
}

void KVGameObj::TakeSaveId()
{
   // With the counter at 4, an object without an id gets 5. One loaded with id 9 keeps it and
   // lifts the counter to 9, so the next new object gets 10.
   if (saveID < 1) {
      // At the largest S32 the counter stays put instead of overflowing.
      if (saveIdCounter < S32_MAX)
         saveIdCounter++;
      saveID = saveIdCounter;
   } else if (saveIdCounter < saveID)
      saveIdCounter = saveID;
}

bool KVGameObj::onNewDataBlock(GameBaseData* dptr)
{
   KVGameObjData* data = dynamic_cast<KVGameObjData*>(dptr);
   if (!data) {
      Con::errorf("KVGameObj: datablock %s is not a KVGameObjData",
                  dptr && dptr->getName() ? dptr->getName() : "");
      return false;
   }
   // ClampHealth below reads the stored datablock and not dptr, so the parent has to accept and
   // store it first.
   if (!Parent::onNewDataBlock(dptr))
      return false;

   // The shape starts unrotated, as the datablock has it; AddToWorld, SetHeading and unpackUpdate
   // turn it for this object.
   footprint = data->GetFootprint();

   if (isServerObject()) {
      const F32 before = health;
      // The new datablock may have a lower maximum. Ghosts are told only if the clamp really
      // changed the health.
      ClampHealth();
      if (HasHealthChanged(before))
         MarkDirty(HealthMask);
   }

   if (isServerObject() && createComponents) {
      // Filled in as components are made, so that a failure halfway still leaves a list of what to
      // destroy.
      Vector<IComponent*> made;
      if (!RunGuarded("KVG::KVGameObj::onNewDataBlock", kFile, [&] { CreateComponents(*data, made); })) {
         // The datablock is refused; the components it made so far go with it.
         RunGuarded("KVG::KVGameObj::onNewDataBlock", kFile, [&] {
            if (ObjectMan* manager = ObjectMan::GetInstance())
               for (IComponent* c : made)
                  manager->DestroyComponent(c);
         });
         return false;
      }
   }

   // Cleared only after CreateComponents has passed it to the character and prop components. Link
   // objects keep theirs.
   if (!IsLinkObj())
      compInit = false;

   if (data->getName())
      typeHash = _StringTable::hashString(data->getName());

   // The script runs only for an accepted datablock, with the components already in place.
   scriptOnNewDataBlock();
   return true;
}

void KVGameObj::CreateComponents(const KVGameObjData& data, Vector<IComponent*>& made)
{
   ObjectMan* manager = ObjectMan::GetInstance();
   if (!manager)
      return;
   IGameObjServices& services = IGameObjServices::Get();
   // A copy: attaching may run scripts that touch the datablock.
   const Vector<SimObjectId> ids = data.GetComponentDataIds();
   for (const SimObjectId id : ids) {
      IDataComponentData* componentData = Sim::findObject<IDataComponentData>(id);
      // An id that finds no component datablock is skipped, and the remaining ones are still made.
      if (!componentData)
         continue;
      IComponent* component = manager->CreateComponent(componentData);
      if (!component)
         continue;
      // Listed before it is attached: if attaching fails with an error, the caller still finds the
      // component here and destroys it.
      made.push_back(component);
      if (!manager->AddComponentToObject(getId(), component)) {
         // The object has a component of that kind already; the new one has no owner.
         made.pop_back();
         // Taken off the list first, or a later failure would make the caller destroy it a second
         // time.
         manager->DestroyComponent(component);
         continue;
      }
      // Initialised only once attached, with the states that the object's fields hold. Other kinds
      // need nothing from the object.
      switch (component->GetComponentID()) {
      case CID_BUILDING:
      case CID_TARGETBUILDING: services.InitBuildingComponent(component, buildingState); break;
      case CID_CHARACTER: services.InitCharacterComponent(component, compInit); break;
      case CID_PROP: services.InitPropComponent(component, compInit); break;
      default: break;
      }
   }
}

void KVGameObj::DestroyOwnComponents()
{
   ObjectMan* manager = ObjectMan::GetInstance();
   if (!manager)
      return;
   // A copy: each destruction detaches the component, which changes the set.
   const std::set<S32> ids = componentSet;
   // The manager is asked again for each id, since destroying one component may take others along.
   // The owner test spares a component that belongs to another object.
   for (const S32 cid : ids)
      if (IComponent* c = manager->QueryInterface(getId(), cid); c && c->GetOwner() == getId())
         manager->DestroyComponent(c);
}

void KVGameObj::onRemove()
{
   // Whatever fails, the object still leaves the database, its ghosts and the engine.
   RunGuarded("KVG::KVGameObj::onRemove", kFile, [&] { RemoveFromWorld(); });
   // Guarded separately, so an error while leaving the world does not skip the unfiling.
   RunGuarded("KVG::KVGameObj::onRemove", kFile, [&] { IObjectDatabase::Get().UnfileObject(getId()); });
   clearScopeAlways();
   Parent::onRemove();
}

void KVGameObj::AddTaskDialog(SimObject* dialog)
{
   // The list exists only on ghosts that have been added and not yet removed; at other times the
   // dialog is ignored.
   if (!taskDialogs || !dialog)
      return;
   taskDialogs->Add(dialog);
   // Brings onDeleteNotify when the dialog is deleted elsewhere, so the list never keeps a pointer
   // to a deleted object.
   deleteNotify(dialog);
}

void KVGameObj::onDeleteNotify(SimObject* obj)
{
   // Repeats until nothing is removed, because the same dialog may have been added more than once.
   if (taskDialogs)
      while (taskDialogs->Remove(obj)) {
      }
   Parent::onDeleteNotify(obj);
}

void KVGameObj::RemoveFromWorld()
{
   // Also called by onAdd to undo an add that stopped halfway, so it has to cope with steps that
   // never ran. A ghost has only its dialogs to give up.
   if (isGhost()) {
      if (taskDialogs) {
         while (taskDialogs->GetCount() > 0) {
            SimObject* dialog = static_cast<SimObject*>(taskDialogs->Get(0));
            // Taken off the list before it is deleted, since the deletion calls onDeleteNotify,
            // which edits the same list. It also makes the loop end when an entry is null or
            // already deleted.
            taskDialogs->Remove(dialog);
            if (dialog && !dialog->isDeleted())
               dialog->deleteObject();
         }
         taskDialogs.reset();
      }
      return;
   }
   DeleteEffectsAndLights();
   IGameObjServices& services = IGameObjServices::Get();
   Con::executef(this, "removeShadow", S32(getId()));
   // Mirrors AddToWorld and SetTeam, which register only objects on the player's team.
   if (teamNumber == OST_PLAYER)
      services.UnregisterMinimapObject(this);
   const Point3F p = getPosition();
   services.RemovePathingOccupant(this, Point2F(p.x, p.y));
}

//------------------------------------------------------------------------------------------
// The tick

void KVGameObj::processTick(const Move* move)
{
   // Skips the parent's tick as well, so nothing on the object advances while the game is paused
   // or waiting.
   if (Game::isPaused() || Game::waiting)
      return;
   Parent::processTick(move);

   // The rate is per second: a healingRate of 5 adds 5 health over one second of ticks. Ghosts
   // heal along locally until the next health update corrects them.
   if (isHealing && GetGameObjData())
      AddHealth(GetGameObjData()->healingRate * TickSeconds);

   // Attaching a building or character component clears mortal, so reaching zero health does not
   // run onDestroy for those.
   if (isServerObject() && mortal && !destroyed && CanDamage() && health <= 0.0f) {
      // Set before the script call, which makes onDestroy run once and avoids touching the object
      // afterwards.
      destroyed = true;
      // The script may delete the object: nothing follows.
      Con::executef(this, "onDestroy");
   }
}

//------------------------------------------------------------------------------------------
// Components

void KVGameObj::OnComponentAttached(S32 componentId)
{
   // The set drives the scope hooks and DestroyOwnComponents, so it has to match what is attached.
   componentSet.insert(componentId);
   U32 bits = 0;
   switch (componentId) {
   case CID_AI: bits = AIObjectType; break;
   case CID_BUILDING:
   case CID_TARGETBUILDING:
      bits = BuildingObjectType;
      mortal = false;
      break;
   case CID_CHARACTER:
      bits = CharacterObjectType;
      mortal = false;
      break;
   case CID_PROP:
      // Only collectable props get the type bit, and that depends on the component itself, so the
      // manager is asked for it.
      if (ObjectMan* manager = ObjectMan::GetInstance())
         if (IGameObjServices::Get().IsCollectableProp(manager->QueryInterface(getId(), CID_PROP)))
            bits = PropObjectType;
      break;
   case CID_COMBAT: bits = CombatObjectType; break;
   default: break;
   }
   if (bits)
      SetTypeBits(bits, true);
}

void KVGameObj::OnComponentDetached(S32 componentId)
{
   componentSet.erase(componentId);
   U32 bits = 0;
   switch (componentId) {
   case CID_AI: bits = AIObjectType; break;
   case CID_BUILDING:
   case CID_TARGETBUILDING: bits = BuildingObjectType; break;
   case CID_CHARACTER: bits = CharacterObjectType; break;
   // Cleared without asking whether the prop was collectable; removing a bit that is not set
   // changes nothing.
   case CID_PROP: bits = PropObjectType; break;
   default: break;
   }
   if (bits)
      SetTypeBits(bits, false);
}

void KVGameObj::SetTypeBits(U32 bits, bool set)
{
   // Only the given bits change: setting ors them in, clearing masks them out, and the other types
   // stay.
   setTypeMask(set ? (getType() | bits) : (getType() & ~bits));
   // The container files objects by type too.
   if (Container* c = getContainer())
      c->checkBins(this);
}

//------------------------------------------------------------------------------------------
// Team

void KVGameObj::SetTeam(S32 team, bool notify)
{
   // Setting the same team again runs no scripts, sends no message and marks nothing.
   if (team == teamNumber)
      return;
   // A ghost only stores the number; its script callback comes from unpackUpdate when the server's
   // value arrives.
   if (isGhost()) {
      teamNumber = team;
      return;
   }
   const S32 oldTeam = teamNumber;
   // Before the object is added (a field in its declaration) only the number is stored; the
   // add registers a player's object with the minimap itself.
   const bool live = isProperlyAdded();
   IGameObjServices& services = IGameObjServices::Get();
   if (live && oldTeam == OST_PLAYER)
      services.UnregisterMinimapObject(this);
   teamNumber = team;
   MarkDirty(TeamMask);
   if (!live)
      return;
   if (notify)
      services.SendTeamChangeMessage(this, oldTeam);
   if (team == OST_PLAYER)
      services.RegisterMinimapObject(this);
   CallTeamScripts(oldTeam, team);
   // Reads the member again and not the argument: if a script above has moved the object off the
   // player's team, no fog is revealed.
   if (teamNumber == OST_PLAYER)
      services.RevealFogAround(this);
   services.UpdateBooster(this);
}

void KVGameObj::CallTeamScripts(S32 oldTeam, S32 newTeam)
{
   ObjectMan* manager = ObjectMan::GetInstance();
   if (!manager)
      return;
   // Kept in a local because scripts run between the uses below.
   const SimObjectId id = getId();
   if (SimObject* character = componentObject(manager->QueryInterface(id, CID_CHARACTER))) {
      // SetTeam rules out equal teams, so at most one side is the player's. Player to neutral runs
      // OnRemoveFromTeam, neutral to player runs OnAddToTeam, and none to neutral only refreshes
      // the health bar.
      if (oldTeam == OST_PLAYER)
         Con::executef(character, "OnRemoveFromTeam");
      else if (newTeam == OST_PLAYER)
         Con::executef(character, "OnAddToTeam");
      else
         Con::executef("serverUpdateHealthBar", S32(id), "0");
   }
   // Asked for after the character's script has run, so the answer reflects whatever that script
   // did. An object with both components gets both sets of calls.
   IComponent* building = manager->QueryInterface(id, CID_BUILDING);
   if (SimObject* buildingObject = componentObject(building)) {
      if (oldTeam == OST_PLAYER)
         Con::executef(buildingObject, "OnRemoveFromTeam");
      else if (newTeam == OST_PLAYER)
         Con::executef(buildingObject, "OnAddToTeam");
      else
         Con::executef("serverUpdateHealthBar", S32(id), IGameObjServices::Get().GetTenantCount(building));
   }
}

//------------------------------------------------------------------------------------------
// Health

KVGameObjData* KVGameObj::GetGameObjData() const
{
   // Null when there is no datablock or it is of another type, so callers test the result.
   return dynamic_cast<KVGameObjData*>(mDataBlock);
}

F32 KVGameObj::GetMaxHealth() const
{
   const KVGameObjData* data = GetGameObjData();
   // The modifier may be negative: a healthMax of 100 with -20 gives 80.
   return data ? data->healthMax + healthMaxMod : 0.0f;
}

void KVGameObj::ClampHealth()
{
   const F32 maxHealth = GetMaxHealth();
   // The upper limit comes first. With a healthMax of 50 and a modifier of -60 the maximum is -10;
   // health drops to -10 here and the next test lifts it to 0.
   if (health > maxHealth)
      health = maxHealth;
   // NaN fails every comparison, so it needs its own test; it becomes 0.
   if (health < 0.0f || std::isnan(health))
      health = 0.0f;
}

void KVGameObj::SetHealth(F32 value)
{
   const F32 before = health;
   health = value;
   ClampHealth();
   // Compared after the clamp: at a maximum of 100, going from 95 to 105 stores 100 and is sent,
   // while adding 10 at 100 changes nothing and sends nothing.
   if (HasHealthChanged(before))
      MarkDirty(HealthMask);
}

void KVGameObj::AddHealth(F32 amount)
{
   // A negative amount takes health away. CanDamage is not asked here, so that decision belongs to
   // the caller.
   SetHealth(health + amount);
}

void KVGameObj::SetHealing(bool healing)
{
   if (healing == isHealing)
      return;
   isHealing = healing;
   // The flag travels in the health block of packUpdate, hence the health bit.
   MarkDirty(HealthMask);
}

bool KVGameObj::CanDamage() const
{
   // An explicit setting wins. While it is 0, as before the add, the datablock decides, and
   // without one the object cannot be damaged.
   if (damageSetting == 1)
      return true;
   if (damageSetting == -1)
      return false;
   const KVGameObjData* data = GetGameObjData();
   return data && data->CanDamage();
}

//------------------------------------------------------------------------------------------
// Datablock values

F32 KVGameObj::GetSightRange() const
{
   const KVGameObjData* data = GetGameObjData();
   // The getters in this section answer with a zero, null or false value when there is no
   // datablock, so callers need no test of their own.
   return data ? data->sightRange : 0.0f;
}

const SightGrid* KVGameObj::GetSightGrid() const
{
   const KVGameObjData* data = GetGameObjData();
   return data ? data->GetSightGrid() : nullptr;
}

Point2F KVGameObj::GetObjTileOffset() const
{
   const KVGameObjData* data = GetGameObjData();
   return data ? data->objTileOffset : Point2F();
}

F32 KVGameObj::GetPortraitRotation() const
{
   const KVGameObjData* data = GetGameObjData();
   return data ? data->portraitRotation : 0.0f;
}

bool KVGameObj::GetUsesSmallMinimapIcon() const
{
   const KVGameObjData* data = GetGameObjData();
   return data && data->smallMinimapIcon;
}

//------------------------------------------------------------------------------------------
// Portrait, sounds, name, highlight, target, heading

void KVGameObj::SetPortraitRender(bool render)
{
   portraitRender = render;
   // The type bit must follow the flag; unpackUpdate repeats this on the ghost.
   SetTypeBits(PortraitObjectType, render);
   MarkDirty(PortraitMask);
}

void KVGameObj::SetCreateComponents(bool create)
{
   createComponents = create;
   // createComponents is sent in the portrait block, so it shares that bit. The value matters at
   // the next datablock change, not for components already made.
   MarkDirty(PortraitMask);
}

const char* KVGameObj::PlayVocal(const char* listName)
{
   const KVGameObjData* data = GetGameObjData();
   const char* clip = data ? data->GetRandomAudioClip(listName) : nullptr;
   // Returns the script's result, or null when the datablock has no clip for that list.
   return clip ? Con::executef("playVocalSound", clip) : nullptr;
}

const char* KVGameObj::PlaySFX(const char* listName)
{
   const KVGameObjData* data = GetGameObjData();
   const char* clip = data ? data->GetRandomAudioClip(listName) : nullptr;
   return clip ? Con::executef("playSFXSound", clip) : nullptr;
}

void KVGameObj::GenerateName()
{
   const KVGameObjData* data = GetGameObjData();
   RandomTextGenerator* generator = RandomTextGenerator::GetInstance();
   if (!data || !generator)
      return;
   const String text = generator->GetText(String(data->nameKey ? data->nameKey : ""));
   // The string table owns the text, so the pointer stays valid after the local string is gone.
   name = StringTable->insert(text.CStr());
   MarkDirty(NameMask);
}

bool KVGameObj::IsInZone(const char* zoneName) const
{
   if (!zoneName)
      return false;
   // Only the cell under the object's position counts, not its whole footprint. Names are compared
   // without regard to case.
   const Point3F p = getPosition();
   const Point2I cell = hw2terr::WorldToObjectCell(p.x, p.y);
   Vector<StringTableEntry> zones;
   IGameObjServices::Get().GetZonesAtObjectCell(cell.x, cell.y, zones);
   for (StringTableEntry zone : zones)
      if (zone && dStricmp(zone, zoneName) == 0)
         return true;
   return false;
}

void KVGameObj::SetHighlight(F32 value)
{
   highlight = value;
   MarkDirty(HighlightMask);
}

void KVGameObj::SetTargetObject(SimObjectId id)
{
   if (id == targetObject)
      return;
   // An id that is not a game object's is stored as 0, so the object never points at something
   // else.
   targetObject = GameObjectFromId(id) ? id : 0;
   MarkDirty(TargetMask);
}

void KVGameObj::SetHeading(F32 angle)
{
   const MatrixF& current = getTransform();
   MatrixF turned = current;
   // The position is taken out for the turn and put back afterwards, so the object rotates in
   // place. It is read from the current transform before setTransform replaces that.
   turned.setPosition(Point3F());
   turned.mul(MatrixF::makeRotationZ(angle));
   turned.setPosition(current.getPosition());
   setTransform(turned);
   // The angle is added and not set: two calls with 0.5 leave footprintRotation 1.0 higher.
   footprintRotation += angle;
   if (GetGameObjData()) {
      footprint.Rotate(angle);
      if (isServerObject()) {
         // Turns add up until packUpdate sends them, so two turns of 0.5 between updates go out as
         // one of 1.0.
         pendingRotation += angle;
         MarkDirty(HeadingMask);
      }
   }
}

//------------------------------------------------------------------------------------------
// Hot spots

bool KVGameObj::GetHotSpotPosition(S32 i, Point3F& out) const
{
   const KVGameObjData* data = GetGameObjData();
   if (!data)
      return false;
   F32 x = 0.0f;
   F32 y = 0.0f;
   // An index out of range still gives a position: the spot counts as (0, 0) in footprint
   // coordinates.
   if (i >= 0 && i < data->GetHotSpotCount()) {
      x = data->GetHotSpots()[U32(i)].x;
      y = data->GetHotSpots()[U32(i)].y;
   }
   // Hot spots are measured from the footprint's corner coordinates, so the centre is subtracted:
   // spot (3, 1) with centre (2, 2) lies at (1, -1) from the object.
   x -= data->footprintCenter.x;
   y -= data->footprintCenter.y;
   // Static hot spots ignore the object's rotation. At (10, 10) the offset (1, -1) gives (11, 9)
   // however the object is turned; the others go through the full transform.
   if (data->staticHotSpots) {
      const Point3F p = getPosition();
      out.set(p.x + x, p.y + y, p.z);
   } else
      getTransform().mulP(Point3F(x, y, 0.0f), &out);
   // The terrain decides the height in both cases, replacing the object's own.
   out.z = hw2terr::GetTerrainHeight(out.x, out.y);
   return true;
}

F32 KVGameObj::GetHotSpotAngle(S32 i) const
{
   const KVGameObjData* data = GetGameObjData();
   F32 degrees = 0.0f;
   if (data && i >= 0 && i < data->GetHotSpotCount())
      degrees = data->GetHotSpots()[U32(i)].angle;
   // The datablock holds degrees and the result is in radians, so 90 becomes about 1.571. The
   // object's rotation is added unless the hot spots are static.
   F32 angle = degrees * (M_PI_F / 180.0f);
   if (!data || !data->staticHotSpots)
      angle += footprintRotation;
   return angle;
}

//------------------------------------------------------------------------------------------
// Network state

U32 KVGameObj::packUpdate(NetConnection* conn, U32 mask, BitStream* stream)
{
   const U32 retMask = Parent::packUpdate(conn, mask, stream);

   // Each block is a flag followed by its values. unpackUpdate must read the same blocks in the
   // same order and with the same types, or everything after the mismatch is misread.
   if (stream->writeFlag(mask & MoveMask)) {
      stream->write(destination.x);
      stream->write(destination.y);
      stream->write(velocity.x);
      stream->write(velocity.y);
   }
   if (stream->writeFlag(mask & HeadingMask)) {
      stream->write(pendingRotation);
      if (isServerObject())
         pendingRotation = 0.0f;
   }
   if (stream->writeFlag(mask & TargetMask))
      stream->write(U32(targetObject));
   if (stream->writeFlag(mask & HealthMask)) {
      stream->write(health);
      stream->write(healthMaxMod);
      stream->write(U8(isHealing ? 1 : 0));
   }
   if (stream->writeFlag(mask & PortraitMask)) {
      stream->writeFlag(portraitRender);
      stream->write(U8(createComponents ? 1 : 0));
   }
   if (stream->writeFlag(mask & TeamMask))
      stream->write(teamNumber);
   if (stream->writeFlag(mask & HighlightMask))
      stream->write(highlight);
   // At most 255 characters, which with the terminator fill the 256-byte buffer on the reading
   // side. A null name is sent as empty.
   if (stream->writeFlag(mask & NameMask))
      stream->writeString(name ? name : "", 255);
   // The object's own blocks are written whole, so only bits the parent could not send are handed
   // back.
   return retMask;
}

void KVGameObj::unpackUpdate(NetConnection* conn, BitStream* stream)
{
   Parent::unpackUpdate(conn, stream);

   if (stream->readFlag()) {
      stream->read(&destination.x);
      stream->read(&destination.y);
      stream->read(&velocity.x);
      stream->read(&velocity.y);
   }
   if (stream->readFlag()) {
      F32 turn = 0.0f;
      stream->read(&turn);
      // The value is a turn since the last one, not an absolute angle, so it is applied on top of
      // the footprint's present rotation.
      footprint.Rotate(turn);
      pendingRotation = 0.0f;
   }
   if (stream->readFlag()) {
      U32 target = 0;
      stream->read(&target);
      targetObject = target;
   }
   if (stream->readFlag()) {
      // Sent as a whole byte and not as a flag bit, so it is read into a U8 first.
      U8 healing = 0;
      stream->read(&health);
      stream->read(&healthMaxMod);
      stream->read(&healing);
      isHealing = healing != 0;
   }
   if (stream->readFlag()) {
      portraitRender = stream->readFlag();
      U8 create = 1;
      stream->read(&create);
      createComponents = create != 0;
      // Sets the same type bit as SetPortraitRender, without marking anything for sending.
      SetTypeBits(PortraitObjectType, portraitRender);
   }
   if (stream->readFlag()) {
      S32 team = OST_NONE;
      stream->read(&team);
      const S32 oldTeam = teamNumber;
      teamNumber = team;
      // The first update arrives before the ghost is added, so the initial team is stored without
      // a script call.
      if (isProperlyAdded())
         Con::executef(this, "onTeamChange", oldTeam, team);
   }
   if (stream->readFlag())
      stream->read(&highlight);
   if (stream->readFlag()) {
      char text[256];
      stream->readString(text);
      name = StringTable->insert(text);
   }
}

void KVGameObj::onScopeMarked(NetConnection* conn)
{
   Parent::onScopeMarked(conn);
   ObjectMan* manager = ObjectMan::GetInstance();
   if (!manager || !conn)
      return;
   RunGuarded("KVG::KVGameObj::onScopeMarked", kFile, [&] {
      // The set is walked directly and not copied, so nothing called in this loop may attach or
      // detach a component.
      for (const S32 cid : componentSet) {
         IComponent* c = manager->QueryInterface(getId(), cid);
         // Only networked components with a net object go into scope, so that they reach the
         // client along with their owner.
         if (c && c->IsNetComponent() && c->GetNetObject())
            conn->objectInScope(c->GetNetObject());
      }
   });
}

void KVGameObj::onGhostDetached(NetConnection* conn)
{
   Parent::onGhostDetached(conn);
   ObjectMan* manager = ObjectMan::GetInstance();
   if (!manager || !conn)
      return;
   RunGuarded("KVG::KVGameObj::onGhostDetached", kFile, [&] {
      // The counterpart of onScopeMarked: the same components are detached from the connection
      // when the object's ghost is.
      for (const S32 cid : componentSet) {
         IComponent* c = manager->QueryInterface(getId(), cid);
         if (c && c->IsNetComponent() && c->GetNetObject())
            conn->detachObject(c->GetNetObject());
      }
   });
}

//------------------------------------------------------------------------------------------
// Shadows and transforms

void KVGameObj::setShadowEnabled(bool enabled)
{
   // The scripts run only on a real change, and after the parent has stored the new state.
   if (enabled == getShadowEnabled())
      return;
   Parent::setShadowEnabled(enabled);
   Con::executef(this, enabled ? "updateShadow" : "removeShadow");
}

void KVGameObj::setTransform(const MatrixF& mat)
{
   Parent::setTransform(mat);
   MarkDirty(HeadingMask);
   // Lights do not follow by themselves, so they are moved after the parent has taken the new
   // transform.
   UpdateLightPositions();
}

void KVGameObj::setPosition(const Point3F& pos)
{
   Parent::setPosition(pos);
   // Only server objects with an AI component report their position to pathing from here.
   if (isServerObject() && HasComponent(CID_AI))
      RunGuarded("KVG::KVGameObj::setPosition", kFile,
                 [&] { IGameObjServices::Get().SetPathingPosition(this, Point2F(pos.x, pos.y)); });
}

//------------------------------------------------------------------------------------------
// Movement

void KVGameObj::MoveToDestination(const Point2F& point, F32 moveSpeed, S32 aiId)
{
   if (isGhost())
      return;
   IGameObjServices& services = IGameObjServices::Get();
   speed = moveSpeed;
   destination = point;
   aiComponentId = aiId;
   const Point3F p = getPosition();
   Point2F d(point.x - p.x, point.y - p.y);
   velocity = d;

   // Already there: the direction could not be normalised below, as its length is 0. The path
   // advances at once, because no movement step will report the arrival.
   if (d.x == 0.0f && d.y == 0.0f) {
      ClearDestination();
      if (findAIComponent(aiId))
         services.AdvancePath(aiId);
      MarkDirty(MoveMask);
      return;
   }

   services.RemovePathingOccupant(this, Point2F(p.x, p.y));
   // The point (0, 0) is what ResetMovement stores for no destination, so no occupant is removed
   // there.
   if (point.x != 0.0f || point.y != 0.0f)
      services.RemovePathingOccupant(this, point);

   // Computed in F64 to keep precision in the squares. For d = (3, 4) the length is 5 and the
   // direction (0.6, 0.8); a speed of 2 gives the velocity (1.2, 1.6).
   const F64 len = std::sqrt(F64(d.x) * d.x + F64(d.y) * d.y);
   d.x = F32(d.x / len);
   d.y = F32(d.y / len);
   if (findAIComponent(aiId)) {
      // The angle is measured from the +Y axis. Heading (0, 1) gives 0; heading (1, 0) gives
      // acos(0) = pi/2, negated to -pi/2 because x is positive.
      F32 angle = std::acos(clampUnit(d.y));
      if (d.x > 0.0f)
         angle = -angle;
      MatrixF facing = MatrixF::makeRotationZ(angle);
      // The fresh matrix holds only the rotation, so the position is copied in. Any earlier
      // rotation, tilt included, is replaced.
      facing.setPosition(getTransform().getPosition());
      setTransform(facing);
   }
   velocity.set(d.x * speed, d.y * speed);
   MarkDirty(MoveMask);
}

void KVGameObj::ClearDestination()
{
   if (isGhost())
      return;
   velocity.set(0.0f, 0.0f);
   const Point3F p = getPosition();
   // The present position becomes the destination, so there is no distance left to cover.
   destination.set(p.x, p.y);
   MarkDirty(MoveMask);
}

void KVGameObj::ResetMovement()
{
   // Goes further than ClearDestination: the speed is dropped too, and the destination becomes the
   // origin, not the present position.
   speed = 0.0f;
   destination.set(0.0f, 0.0f);
   velocity.set(0.0f, 0.0f);
   MarkDirty(MoveMask);
}

void KVGameObj::MoveStep(F32 seconds)
{
   if (seconds == 0.0f)
      return;
   if (!IsMoving()) {
      // A standing character on the server may have had its cell blocked under it, so it gets the
      // chance to step off.
      if (isServerObject() && HasComponent(CID_CHARACTER)) {
         const Point3F p = getPosition();
         destination.set(p.x, p.y);
         StepOffBlockedCell();
      }
      return;
   }

   // Occupants whose objects are gone leave their hot spots.
   for (U32 i = 0; i < hotSpotOccupants.size();) {
      // erase_fast fills the gap with the last entry, so the index stays put to test that one
      // next.
      if (!GameObjectFromId(hotSpotOccupants[i].second))
         hotSpotOccupants.erase_fast(i);
      else
         i++;
   }

   const Point3F p = getPosition();
   const Point2F toDest(destination.x - p.x, destination.y - p.y);
   Point2F next(p.x + seconds * velocity.x, p.y + seconds * velocity.y);
   const Point2F rest(destination.x - next.x, destination.y - next.y);
   bool arrived = false;
   // Not positive once the step reaches or passes the destination. From 8 to 10 with a step of 4,
   // next is 12, rest is -2 and the product -4: arrived. From 0 the rest is 6, the product 60, and
   // the move goes on.
   const F32 restDotToDest = rest.x * toDest.x + rest.y * toDest.y;
   if (restDotToDest <= 0.0f ||
       toDest.x * toDest.x + toDest.y * toDest.y < rest.x * rest.x + rest.y * rest.y) {
      velocity.set(0.0f, 0.0f);
      // Snapped to the exact point, so overshoot does not pile up from one path point to the next.
      // The second test above also snaps a step that led further away.
      next = destination;
      arrived = true;
   }

   F32 z = hw2terr::GetTerrainHeight(next.x, next.y);
   RayInfo hit;
   // Cast downwards from high above, so the topmost walkable object, if there is one, sets the
   // height in place of the terrain.
   if (gClientContainer.castRay(Point3F(next.x, next.y, z + 1000.0f), Point3F(next.x, next.y, z - 1000.0f),
                                WalkingObjectType, &hit))
      z = hit.point.z;

   // Starts from the current transform, so the object keeps its rotation while it moves.
   MatrixF moved = getTransform();
   moved.setPosition(Point3F(next.x, next.y, z));
   setTransform(moved);

   if (isServerObject() && findAIComponent(aiComponentId)) {
      IGameObjServices& services = IGameObjServices::Get();
      // The path advances only after the object has been placed on the point it reached.
      if (arrived)
         services.AdvancePath(aiComponentId);
      // The move went through setTransform, which does not tell pathing, so the new position is
      // reported here.
      services.SetPathingPosition(this, next);
   }
}

KVGameObj* GameObjectFromId(SimObjectId id)
{
   // Null for an unknown id and for an object of another type, which lets callers use it to test
   // whether a game object still exists.
   return Sim::findObject<KVGameObj>(id);
}

} // namespace KVG
