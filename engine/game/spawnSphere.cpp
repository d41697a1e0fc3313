/*
 * Registers a scene marker whose radius and three weights can be set as fields and are copied to
 * its ghosts. Nothing here uses these values to choose a spawn place; the code only stores, edits
 * and sends them. An edit marks them as changed, and the next update writes them together.
 */
#include "engine/game/spawnSphere.h"

#include "engine/console/consoleTypes.h"
#include "engine/core/bitStream.h"

IMPLEMENT_CO_NETOBJECT(SpawnSphere);

SpawnSphere::SpawnSphere()
{
   mNetFlags |= Ghostable | ScopeAlways;
   // A unit cube around the position, which does not grow with radius.
   mObjBox = Box3F(-0.5f, -0.5f, -0.5f, 0.5f, 0.5f, 0.5f);
}

void SpawnSphere::initPersistFields()
{
   Parent::initPersistFields();
   addGroup("Dimensions");
   addField("radius", TypeF32, Offset(radius, SpawnSphere));
   endGroup("Dimensions");
   addGroup("Weight");
   addField("sphereWeight", TypeF32, Offset(sphereWeight, SpawnSphere));
   addField("indoorWeight", TypeF32, Offset(indoorWeight, SpawnSphere));
   addField("outdoorWeight", TypeF32, Offset(outdoorWeight, SpawnSphere));
   endGroup("Weight");
}

bool SpawnSphere::onAdd()
{
   if (!Parent::onAdd())
      return false;
   addToScene();
   return true;
}

void SpawnSphere::onRemove()
{
   removeFromScene();
   Parent::onRemove();
}

void SpawnSphere::inspectPostApply()
{
   Parent::inspectPostApply();
   setMaskBits(SphereMask);
}

U32 SpawnSphere::packUpdate(NetConnection* conn, U32 mask, BitStream* stream)
{
   const U32 retained = Parent::packUpdate(conn, mask, stream);
   // One mask bit covers all four floats, so changing one resends them all, in the order
   // unpackUpdate reads them.
   if (stream->writeFlag(mask & SphereMask)) {
      stream->write(radius);
      stream->write(sphereWeight);
      stream->write(indoorWeight);
      stream->write(outdoorWeight);
   }
   return retained;
}

void SpawnSphere::unpackUpdate(NetConnection* conn, BitStream* stream)
{
   Parent::unpackUpdate(conn, stream);
   if (stream->readFlag()) {
      stream->read(&radius);
      stream->read(&sphereWeight);
      stream->read(&indoorWeight);
      stream->read(&outdoorWeight);
   }
}
