/*
 * Carries a light's settings and its on/off state from the server to the clients, where the light
 * takes part in drawing. The datablock sends the settings, while the object sends only its switch,
 * under EnableMask. A client light joins sgLightManager when it is registered and leaves it on
 * removal; in between the manager reads its position, switch and datablock at each selection.
 */
#include "engine/lighting/sgLightObject.h"

#include "engine/console/console.h"
#include "engine/console/consoleFunctions.h"
#include "engine/console/consoleTypes.h"
#include "engine/core/bitStream.h"
#include "engine/core/stringFunctions.h"
#include "engine/lighting/sgLightManager.h"

IMPLEMENT_CO_DATABLOCK(sgLightObjectData);
IMPLEMENT_CO_NETOBJECT(sgLightObject);

namespace {

const EnumTable::Enums gLightTypeEnums[] = {
   {sgLightObjectData::PointLight, "point"},
};
// The count has to match the number of entries in gLightTypeEnums.
const EnumTable gLightTypeTable(1, gLightTypeEnums);

} // namespace

void sgLightObjectData::initPersistFields()
{
   Parent::initPersistFields();
   addField("color", TypeColorF, Offset(color, sgLightObjectData));
   addField("radius", TypeF32, Offset(radius, sgLightObjectData));
   addField("brightness", TypeF32, Offset(brightness, sgLightObjectData));
   addField("lightType", TypeEnum, Offset(lightType, sgLightObjectData), 1, &gLightTypeTable);
}

// The values go out without names or tags, so unpackData has to read the same types in the same
// order.
void sgLightObjectData::packData(BitStream* stream)
{
   Parent::packData(stream);
   stream->write(color.r);
   stream->write(color.g);
   stream->write(color.b);
   stream->write(color.a);
   stream->write(radius);
   stream->write(brightness);
   stream->write(lightType);
}

void sgLightObjectData::unpackData(BitStream* stream)
{
   Parent::unpackData(stream);
   stream->read(&color.r);
   stream->read(&color.g);
   stream->read(&color.b);
   stream->read(&color.a);
   stream->read(&radius);
   stream->read(&brightness);
   stream->read(&lightType);
}

//------------------------------------------------------------------------------------------

sgLightObject::sgLightObject()
{
   mNetFlags |= Ghostable | ScopeAlways;
   // The light's reach does not come from this box: sgLightManager measures from the position with
   // the datablock's radius.
   mObjBox = Box3F(-0.5f, -0.5f, -0.5f, 0.5f, 0.5f, 0.5f);
}

void sgLightObject::initPersistFields()
{
   Parent::initPersistFields();
   addProtectedField("enabled", TypeBool, Offset(mEnabled, sgLightObject), &setEnabledField);
}

// Goes through setEnable so that assigning the field from script also marks the change for the
// ghosts.
bool sgLightObject::setEnabledField(ConsoleObject* obj, const char* data)
{
   static_cast<sgLightObject*>(obj)->setEnable(dAtob(data));
   return false;
}

bool sgLightObject::onAdd()
{
   if (!Parent::onAdd())
      return false;
   addToScene();
   if (isClientObject())
      sgLightManager::addLight(this);
   return true;
}

void sgLightObject::onRemove()
{
   // Runs for server lights too, where it finds nothing to remove. The manager would otherwise
   // keep a pointer to a deleted light.
   sgLightManager::removeLight(this);
   removeFromScene();
   Parent::onRemove();
}

bool sgLightObject::onNewDataBlock(GameBaseData* dptr)
{
   // getLightData casts mDataBlock without a check and relies on this refusal. A null datablock is
   // refused as well, with an empty name in the message.
   if (!dynamic_cast<sgLightObjectData*>(dptr)) {
      Con::errorf("sgLightObject: datablock %s is not an sgLightObjectData",
                  dptr && dptr->getName() ? dptr->getName() : "");
      return false;
   }
   return Parent::onNewDataBlock(dptr);
}

void sgLightObject::setEnable(bool enabled)
{
   mEnabled = enabled;
   // On a client the change stays local and lasts until the server next sends the switch.
   if (isServerObject())
      setMaskBits(EnableMask);
}

U32 sgLightObject::packUpdate(NetConnection* conn, U32 mask, BitStream* stream)
{
   const U32 retained = Parent::packUpdate(conn, mask, stream);
   // One bit when the switch is not part of this update, two when it is: switching off writes 1,
   // then 0.
   if (stream->writeFlag(mask & EnableMask))
      stream->writeFlag(mEnabled);
   return retained;
}

void sgLightObject::unpackUpdate(NetConnection* conn, BitStream* stream)
{
   Parent::unpackUpdate(conn, stream);
   // Without the first flag mEnabled keeps its value. The parent's data comes first here because
   // packUpdate writes it first.
   if (stream->readFlag())
      mEnabled = stream->readFlag();
}

ConsoleMethod(sgLightObject, setEnable, void, 3, 3, "light.setEnable(bool) switches the light on or off.")
{
   object->setEnable(dAtob(argv[2]));
}

ConsoleMethod(sgLightObject, isEnabled, bool, 2, 2, "light.isEnabled() whether the light is on.")
{
   return object->isEnabled();
}
