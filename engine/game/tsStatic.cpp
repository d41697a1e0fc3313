/*
 * Gives an object its shape by name instead of through a datablock. The name is stored first and
 * turned into a shape in onAdd, or in unpackUpdate when the object is already added. Both go
 * through the shape cache and call setShape only if the result differs from the shape held. The
 * name and the lighting fields travel under separate mask bits, and rays are tested against the
 * shape's own geometry.
 */
#include "engine/game/tsStatic.h"

#include "engine/console/console.h"
#include "engine/console/consoleTypes.h"
#include "engine/core/bitStream.h"
#include "engine/scene/rayInfo.h"
#include "engine/ts/tsShapeCache.h"

IMPLEMENT_CO_NETOBJECT(TSStatic);

TSStatic::TSStatic()
{
   setTypeMask(getType() | StaticObjectType);
}

void TSStatic::initPersistFields()
{
   Parent::initPersistFields();
   addGroup("Media");
   addField("shapeName", TypeFilename, Offset(mShapeName, TSStatic));
   endGroup("Media");
   addGroup("Lighting");
   addField("receiveSunLight", TypeBool, Offset(receiveSunLight, TSStatic));
   addField("receiveLMLighting", TypeBool, Offset(receiveLMLighting, TSStatic));
   addField("useAdaptiveSelfIllumination", TypeBool, Offset(useAdaptiveSelfIllumination, TSStatic));
   addField("useCustomAmbientLighting", TypeBool, Offset(useCustomAmbientLighting, TSStatic));
   addField("customAmbientSelfIllumination", TypeBool, Offset(customAmbientSelfIllumination, TSStatic));
   addField("customAmbientLighting", TypeColorF, Offset(customAmbientLighting, TSStatic));
   addField("lightGroupName", TypeString, Offset(lightGroupName, TSStatic));
   endGroup("Lighting");
}

// Only stores the name and marks it for sending; the shape held by this object does not change
// here. Null is stored as an empty name, which onAdd refuses.
void TSStatic::setShapeName(const char* name)
{
   mShapeName = StringTable->insert(name ? name : "", true);
   setMaskBits(ShapeNameMask);
}

bool TSStatic::onAdd()
{
   // The shape first, so that a refusal happens before any part of the add.
   if (!mShapeName || !*mShapeName) {
      Con::errorf("TSStatic::onAdd: no shape name!");
      return false;
   }
   std::shared_ptr<TSShape> shape = TSShapeCache::load(mShapeName);
   if (!shape) {
      Con::errorf("TSStatic::onAdd: unable to load shape: %s", mShapeName);
      return false;
   }
   // Adding the object again with the same cached shape skips setShape.
   if (shape != mShape)
      setShape(shape);
   return Parent::onAdd();
}

void TSStatic::inspectPostApply()
{
   Parent::inspectPostApply();
   // The editor does not say which field changed, so both groups are sent again.
   setMaskBits(ShapeNameMask | LightingMask);
}

bool TSStatic::castRay(const Point3F& start, const Point3F& end, RayInfo* info)
{
   if (!mShapeInstance)
      return false;
   // Brings the instance to its current pose before its geometry is tested.
   mShapeInstance->animate();
   RayInfo ri;
   // The choice depends on whether the shape has line-of-sight details, not on whether they are
   // hit: a miss there does not fall back to the collision details.
   const bool hit = mShape->getLOSDetailCount() ? mShapeInstance->castRayLOS(start, end, &ri)
                                                : mShapeInstance->castRayCollision(start, end, &ri);
   if (!hit)
      return false;
   if (info) {
      *info = ri;
      // Must follow the copy, which would otherwise overwrite it. A miss returns earlier and
      // leaves info as it was.
      info->object = this;
   }
   return true;
}

U32 TSStatic::packUpdate(NetConnection* conn, U32 mask, BitStream* stream)
{
   const U32 retained = Parent::packUpdate(conn, mask, stream);
   // Each group has its own flag. With mask 0x4000 the stream holds a 0 for the name, then a 1 and
   // the lighting fields; with 0x6000 both groups follow their flags.
   if (stream->writeFlag(mask & ShapeNameMask))
      stream->writeString(getShapeName());
   if (stream->writeFlag(mask & LightingMask)) {
      stream->writeFlag(receiveSunLight);
      stream->writeFlag(receiveLMLighting);
      stream->writeFlag(useAdaptiveSelfIllumination);
      stream->writeFlag(useCustomAmbientLighting);
      stream->writeFlag(customAmbientSelfIllumination);
      stream->write(customAmbientLighting.r);
      stream->write(customAmbientLighting.g);
      stream->write(customAmbientLighting.b);
      stream->write(customAmbientLighting.a);
      stream->writeString(lightGroupName ? lightGroupName : "");
   }
   return retained;
}

void TSStatic::unpackUpdate(NetConnection* conn, BitStream* stream)
{
   Parent::unpackUpdate(conn, stream);
   if (stream->readFlag()) {
      char buf[256];
      stream->readString(buf);
      mShapeName = StringTable->insert(buf, true);
      // Before the add, the name alone is enough, as onAdd loads it. Afterwards the shape is
      // swapped at once, and a failed load keeps the old shape in place.
      if (isProperlyAdded())
         if (std::shared_ptr<TSShape> shape = TSShapeCache::load(mShapeName))
            if (shape != mShape)
               setShape(shape);
   }
   if (stream->readFlag()) {
      // Five flags, four floats and a string, in the order packUpdate writes them.
      receiveSunLight = stream->readFlag();
      receiveLMLighting = stream->readFlag();
      useAdaptiveSelfIllumination = stream->readFlag();
      useCustomAmbientLighting = stream->readFlag();
      customAmbientSelfIllumination = stream->readFlag();
      stream->read(&customAmbientLighting.r);
      stream->read(&customAmbientLighting.g);
      stream->read(&customAmbientLighting.b);
      stream->read(&customAmbientLighting.a);
      char buf[256];
      stream->readString(buf);
      lightGroupName = StringTable->insert(buf);
   }
}
