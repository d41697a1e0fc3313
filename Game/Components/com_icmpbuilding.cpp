/*
 * Registers the building component with the script console, sets it up from its datablock, and
 * drives its owner's lights and the props around it. A new datablock sizes the three settler
 * lists, and onAdd reads the datablock's flags for fire and damage, failing when there is none.
 * Script writes to produce and vulnerable mark state for clients, while builder goes through
 * SetBuilder. Owner and props are held as ids and looked up at each use, so an object deleted
 * elsewhere is simply skipped.
 */
#include "Game/Components/com_icmpbuilding.h"

#include "Game/Components/com_buildingproduction.h"
#include "Game/World/Object/go_gameobj.h"
#include "Game/World/Object/go_lightmanager.h"
#include "Game/World/ObjectSystem/os_componentutil.h"
#include "Game/World/ObjectSystem/os_objectman.h"
#include "engine/console/console.h"
#include "engine/console/consoleTypes.h"
#include "engine/console/typeValidators.h"
#include "engine/core/stringFunctions.h"
#include "engine/sim/simBase.h"
#include "engine/ts/tsShape.h"

namespace KVG {

namespace {

// Field validators of the component: the kind says which state to mark for clients.
class ComponentFieldValidator : public TypeValidator
{
public:
   explicit ComponentFieldValidator(U32 mask) : mask(mask) {}
   void validateType(SimObject* object, void* typePtr) override
   {
      (void)typePtr;
      // The value is accepted as written; setMaskBits only queues the matching part of the state
      // for a later packUpdate.
      if (ICmpBuilding* building = dynamic_cast<ICmpBuilding*>(object))
         building->setMaskBits(mask);
   }
   U32 mask;
};

// The field table keeps pointers to these two objects, so they have to live as long as the class
// registration does.
ComponentFieldValidator gProduceValidator(ICmpBuilding::ProduceMask);
ComponentFieldValidator gVulnerableValidator(ICmpBuilding::VulnerableMask);

bool SetBuilderField(ConsoleObject* object, const char* data)
{
   ICmpBuilding* building = dynamic_cast<ICmpBuilding*>(object);
   if (building && building->isServerObject())
      building->SetBuilder(dAtoi(data));
   // False tells the console not to write the text into the member itself, which leaves SetBuilder
   // in charge of what is stored. On a client the write therefore changes nothing.
   return false;
}

} // namespace

IMPLEMENT_CO_NETOBJECT(ICmpBuilding);

ICmpBuilding::ICmpBuilding() : produce(StringTable->insert("", true)) {}

ICmpBuilding::~ICmpBuilding()
{
   ClearProps();
}

void ICmpBuilding::initPersistFields()
{
   Parent::initPersistFields();
   addFieldV("produce", TypeString, Offset(produce, ICmpBuilding), &gProduceValidator,
             "This is the name of the production tag that refers to the produce that is being created.");
   addField("produceRate", TypeF32, Offset(produceRate, ICmpBuilding),
            "This sets the production rate for the rate of increase for the building.  This is "
            "building-specific.");
   addFieldV("vulnerable", TypeBool, Offset(vulnerable, ICmpBuilding), &gVulnerableValidator,
             "Disasters damage the building.");
   addProtectedField("builder", TypeS32, Offset(builder, ICmpBuilding), &SetBuilderField, nullptr, 1, nullptr,
                     "Sets the builder for the building");
}

void ICmpBuilding::consoleInit()
{
   static const char* const kNames[StatusCount] = {"Normal",    "Damaged", "Fire",  "Plague",
                                                   "NeedWater", "NoGold",  "NoWood"};
   // The index is the value scripts see, so the names must stay in the order of the Status enum:
   // "Plague" at index 3 becomes $BuildingStatus::Plague = 3.
   for (S32 i = 0; i < StatusCount; i++)
      Con::setIntVariable((String("$BuildingStatus::") + kNames[i]).CStr(), i);
}

ICmpBuildingData* ICmpBuilding::GetBuildingData() const
{
   return dynamic_cast<ICmpBuildingData*>(getDataBlock());
}

KVGameObj* ICmpBuilding::GetOwnerObject() const
{
   return GetOwner() ? GameObjectFromId(GetOwner()) : nullptr;
}

String ICmpBuilding::ScriptIds() const
{
   return OwnerAndIdArgs(GetOwner(), getId());
}

//------------------------------------------------------------------------------------------
// Life cycle

bool ICmpBuilding::onAdd()
{
   if (!Parent::onAdd())
      return false;
   const ICmpBuildingData* data = GetBuildingData();
   if (!data)
      return false;
   // The sign carries the flammable flag: 0 is a building that can burn but does not yet, -1 one
   // that cannot. IsFlammable tests for >= 0 and IsOnFire for > 0.
   fireStrength = data->HasFlag(ICmpBuildingData::FlagFlammable) ? 0.0f : -1.0f;
   vulnerable = data->HasFlag(ICmpBuildingData::FlagVulnerable);
   // Every building is one of these two names; methods fall back to the class.
   const char* const name = isServerObject() ? "BuildingServer" : "BuildingClient";
   TakeSharedName(this, name);
   if (isServerObject())
      UpdateProductionValues();
   scriptOnAdd();
   return true;
}

void ICmpBuilding::onRemove()
{
   // Script hears of the removal before Parent::onRemove, while the component is still registered.
   CallScript("onRemove");
   scriptOnRemove();
   Parent::onRemove();
}

bool ICmpBuilding::onNewDataBlock(GameBaseData* dptr)
{
   ICmpBuildingData* data = dynamic_cast<ICmpBuildingData*>(dptr);
   if (!data || !Parent::onNewDataBlock(dptr))
      return false;
   // The lists start empty with the new maxima; a count kept from the old lists would reach
   // past the new storage.
   hiders.clear();
   tenants.clear();
   employees.clear();
   hiders.setSize(data->hiderMax > 0 ? data->hiderMax : 0);
   tenants.setSize(data->tenantMax > 0 ? data->tenantMax : 0);
   employees.setSize(data->employeeMax > 0 ? data->employeeMax : 0);
   hiderCount = tenantCount = employeeCount = 0;
   // A building with selectable produce starts with no resource bit set. Other kinds keep their
   // mask, which begins with every bit set.
   if (data->HasFlag(ICmpBuildingData::FlagProduceSelect))
      producingMask = 0;
   scriptOnNewDataBlock();
   return true;
}

//------------------------------------------------------------------------------------------
// Lights

void ICmpBuilding::SetLights(bool on)
{
   KVGameObj* owner = GetOwnerObject();
   if (!owner)
      return;
   KVLightManager* lights = KVLightManager::GetInstance();
   if (lights)
      on ? lights->TurnLightOn(owner, nullptr) : lights->TurnLightOff(owner, nullptr);
   else
      on ? owner->SetLightsOn(nullptr) : owner->SetLightsOff(nullptr);
   if (!on) {
      owner->pauseThread(0);
      return;
   }
   const ShapeBaseData* shapeData = owner->getShapeData();
   const TSShape* shape = shapeData ? shapeData->getShape().get() : nullptr;
   // A missing shape or a shape without the sequence gives -1, and thread 0 is then left as it
   // was.
   const S32 sequence = shape ? shape->findSequence("ambient") : -1;
   if (sequence >= 0) {
      owner->setThreadSequence(0, sequence);
      owner->playThread(0);
   }
}

//------------------------------------------------------------------------------------------
// Props

void ICmpBuilding::AddProp(SimObjectId id, S32 level)
{
   // An id that names no object is dropped without notice, so GetPropCount can be lower than the
   // number of calls.
   if (Sim::findObject(id))
      props.push_back(PropLink{id, level});
}

SimObjectId ICmpBuilding::GetProp(S32 index) const
{
   return index >= 0 && index < S32(props.size()) ? props[index].id : 0;
}

void ICmpBuilding::ClearProps()
{
   for (const PropLink& prop : props) {
      // Script may have deleted a prop already, and an id added twice is gone by its second turn;
      // the fresh lookup covers both.
      SimObject* object = Sim::findObject(prop.id);
      if (object)
         object->deleteObject();
   }
   props.clear();
}

void ICmpBuilding::UpdateProps(S32 level)
{
   // The level switches shadows only, not visibility. At level 2, props added with level 1 or 2
   // cast shadows and one with level 3 does not.
   for (const PropLink& prop : props)
      if (SceneObject* object = dynamic_cast<SceneObject*>(Sim::findObject(prop.id)))
         object->setShadowEnabled(level >= prop.level);
}

} // namespace KVG
