/*
 * Registers the static shape and its datablock class, and refuses datablocks of another kind.
 */
#include "engine/game/staticShape.h"

#include "engine/console/console.h"

IMPLEMENT_CO_DATABLOCK(StaticShapeData);
IMPLEMENT_CO_NETOBJECT(StaticShape);

StaticShape::StaticShape()
{
   setTypeMask(getType() | StaticObjectType);
}

bool StaticShape::onNewDataBlock(GameBaseData* dptr)
{
   // The cast also yields null for a null datablock, so that is refused too.
   if (!dynamic_cast<StaticShapeData*>(dptr)) {
      Con::errorf("StaticShape: datablock %s is not a StaticShapeData",
                  dptr && dptr->getName() ? dptr->getName() : "");
      return false;
   }
   return Parent::onNewDataBlock(dptr);
}
