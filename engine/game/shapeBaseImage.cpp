/*
 * Defines a datablock that names a shape and its mount place, and carries both over the network.
 * preload checks the fields and then loads the shape, which getShape hands out afterwards.
 * packData and unpackData move the same fields in the same order and widths, so a change to one
 * needs the same change in the other.
 */
#include "engine/game/shapeBaseImage.h"

#include "engine/console/consoleTypes.h"
#include "engine/core/bitStream.h"
#include "engine/core/stringFunctions.h"
#include "engine/ts/tsShapeCache.h"

IMPLEMENT_CO_DATABLOCK(ShapeBaseImageData);
IMPLEMENT_DATABLOCK_PTR_TYPE(TypeShapeBaseImageDataPtr, ShapeBaseImageData);

void ShapeBaseImageData::initPersistFields()
{
   Parent::initPersistFields();
   addField("shapeFile", TypeFilename, Offset(shapeFile, ShapeBaseImageData));
   addField("mountPoint", TypeS32, Offset(mountPoint, ShapeBaseImageData));
   addField("offset", TypePoint3F, Offset(offset, ShapeBaseImageData));
}

bool ShapeBaseImageData::preload(bool server, char errorBuffer[256])
{
   if (!Parent::preload(server, errorBuffer))
      return false;
   // The range matches the 3 bits packData sends: 7 fits, while 8 would arrive as 0.
   if (mountPoint < 0 || mountPoint > 7) {
      dSprintf(errorBuffer, 256, "ShapeBaseImageData: mountPoint %d is not 0 to 7", mountPoint);
      return false;
   }
   if (!shapeFile || !*shapeFile) {
      dSprintf(errorBuffer, 256, "ShapeBaseImageData: no shapeFile");
      return false;
   }
   // A repeated preload with an unchanged name keeps the shape already held; a changed name loads
   // again.
   if (mShape && mShape->sourcePath == shapeFile)
      return true;
   mShape = TSShapeCache::load(shapeFile);
   if (!mShape) {
      dSprintf(errorBuffer, 256, "ShapeBaseImageData: Couldn't load shape \"%s\"", shapeFile);
      return false;
   }
   return true;
}

void ShapeBaseImageData::packData(BitStream* stream)
{
   Parent::packData(stream);
   stream->writeString(shapeFile ? shapeFile : "");
   stream->writeInt(mountPoint & 7, 3);
   stream->write(offset.x);
   stream->write(offset.y);
   stream->write(offset.z);
}

void ShapeBaseImageData::unpackData(BitStream* stream)
{
   Parent::unpackData(stream);
   char buf[256];
   stream->readString(buf);
   shapeFile = StringTable->insert(buf, true);
   mountPoint = stream->readInt(3);
   stream->read(&offset.x);
   stream->read(&offset.y);
   stream->read(&offset.z);
}
