/*
 * Holds the playable rectangle and flight ceiling of a mission and copies them from the server's
 * object to its client ghost. onAdd records the object in a static pointer for its side and makes
 * provideArea the scene's source for the rectangle; onRemove and the destructor clear that
 * pointer. The setters and the inspector raise AreaMask, and packUpdate then sends all the values
 * together.
 */
#include "engine/game/missionArea.h"

#include "engine/console/console.h"
#include "engine/console/consoleFunctions.h"
#include "engine/console/consoleTypes.h"
#include "engine/core/bitStream.h"
#include "engine/core/stringFunctions.h"
#include "engine/scene/sceneObject.h"

IMPLEMENT_CO_NETOBJECT(MissionArea);

MissionArea* MissionArea::smServerObject = nullptr;
MissionArea* MissionArea::smClientObject = nullptr;

MissionArea::MissionArea()
{
   mNetFlags |= Ghostable | ScopeAlways;
}

MissionArea::~MissionArea()
{
   // Clears a pointer only if it names this object, so destroying a refused second area leaves the
   // accepted one in place.
   if (smServerObject == this)
      smServerObject = nullptr;
   if (smClientObject == this)
      smClientObject = nullptr;
}

void MissionArea::initPersistFields()
{
   Parent::initPersistFields();
   addGroup("Dimensions");
   addField("area", TypeRectI, Offset(mArea, MissionArea));
   addField("flightCeiling", TypeF32, Offset(mFlightCeiling, MissionArea));
   endGroup("Dimensions");
}

bool MissionArea::provideArea(RectF* area)
{
   // The server's object wins when a process holds both. With neither, false reports that there is
   // no area, so the provider can stay installed after onRemove.
   const MissionArea* source = smServerObject ? smServerObject : smClientObject;
   if (!source)
      return false;
   const RectI& r = source->mArea;
   area->set((F32)r.point.x, (F32)r.point.y, (F32)r.extent.x, (F32)r.extent.y);
   return true;
}

bool MissionArea::onAdd()
{
   // Tested before anything is recorded, so a second server object leaves smServerObject
   // untouched. Ghosts are not refused: the latest becomes smClientObject.
   if (isServerObject() && smServerObject) {
      Con::errorf("MissionArea::onAdd: a mission area exists already (%u)", smServerObject->getId());
      return false;
   }
   if (!Parent::onAdd())
      return false;
   (isServerObject() ? smServerObject : smClientObject) = this;
   SceneObject::setMissionAreaProvider(&MissionArea::provideArea);
   return true;
}

void MissionArea::onRemove()
{
   if (smServerObject == this)
      smServerObject = nullptr;
   if (smClientObject == this)
      smClientObject = nullptr;
   Parent::onRemove();
}

void MissionArea::inspectPostApply()
{
   // Fields written through their offsets bypass the setters, so the mask has to be raised here.
   Parent::inspectPostApply();
   setMaskBits(AreaMask);
}

void MissionArea::setArea(const RectI& area)
{
   mArea = area;
   setMaskBits(AreaMask);
}

void MissionArea::setFlightCeiling(F32 height)
{
   mFlightCeiling = height;
   setMaskBits(AreaMask);
}

U32 MissionArea::packUpdate(NetConnection* conn, U32 mask, BitStream* stream)
{
   const U32 retained = Parent::packUpdate(conn, mask, stream);
   // unpackUpdate must read the flag and the five values in this same order.
   if (stream->writeFlag(mask & AreaMask)) {
      stream->write(mArea.point.x);
      stream->write(mArea.point.y);
      stream->write(mArea.extent.x);
      stream->write(mArea.extent.y);
      stream->write(mFlightCeiling);
   }
   return retained;
}

void MissionArea::unpackUpdate(NetConnection* conn, BitStream* stream)
{
   Parent::unpackUpdate(conn, stream);
   if (stream->readFlag()) {
      stream->read(&mArea.point.x);
      stream->read(&mArea.point.y);
      stream->read(&mArea.extent.x);
      stream->read(&mArea.extent.y);
      stream->read(&mFlightCeiling);
   }
}

ConsoleMethod(MissionArea, getArea, const char*, 2, 2, "() \"x y width height\" in world units.")
{
   // Four 32-bit numbers take at most 11 characters each; with three spaces and the NUL that is 48
   // of the 64 bytes.
   char* buf = Con::getReturnBuffer(64);
   const RectI& r = object->getArea();
   dSprintf(buf, 64, "%d %d %d %d", r.point.x, r.point.y, r.extent.x, r.extent.y);
   return buf;
}

ConsoleMethod(MissionArea, setArea, void, 3, 6, "(\"x y width height\") or (x, y, width, height)")
{
   RectI r;
   // argc counts the method and the object: 3 is one string such as "0 0 100 50", 6 is four
   // numbers. The registration also lets 4 and 5 in, and they end in the error below.
   if (argc == 3) {
      if (dSscanf(argv[2], "%d %d %d %d", &r.point.x, &r.point.y, &r.extent.x, &r.extent.y) != 4) {
         Con::errorf("MissionArea::setArea: \"%s\" is not four numbers", argv[2]);
         return;
      }
   } else if (argc == 6) {
      r.set(dAtoi(argv[2]), dAtoi(argv[3]), dAtoi(argv[4]), dAtoi(argv[5]));
   } else {
      Con::errorf("MissionArea::setArea: give \"x y width height\" or four numbers");
      return;
   }
   object->setArea(r);
}

ConsoleFunction(getMissionAreaServerObject, S32, 1, 1, "() The server's MissionArea, 0 when there is none.")
{
   MissionArea* area = MissionArea::getServerObject();
   return area ? (S32)area->getId() : 0;
}
