#pragma once
// MissionArea: the playable rectangle of a mission (world units, x and y) and its flight
// ceiling. The server's object answers SceneObject::isInMissionArea for every scene object.
// Only one may exist on the server.

#include "engine/core/mRect.h"
#include "engine/net/netObject.h"

class MissionArea : public NetObject
{
public:
   typedef NetObject Parent;

   enum MissionAreaMasks : U32
   {
      AreaMask = 1u << 0, // NetObject keeps no bits; this leaf class uses its own from 0x1
   };

   MissionArea();
   ~MissionArea() override;
   DECLARE_CONOBJECT(MissionArea);
   static void initPersistFields();

   bool onAdd() override;
   void onRemove() override;
   void inspectPostApply() override;
   U32 packUpdate(NetConnection* conn, U32 mask, BitStream* stream) override;
   void unpackUpdate(NetConnection* conn, BitStream* stream) override;

   const RectI& getArea() const { return mArea; }
   void setArea(const RectI& area);
   F32 getFlightCeiling() const { return mFlightCeiling; }
   void setFlightCeiling(F32 height);

   // The server's mission area, or null.
   static MissionArea* getServerObject() { return smServerObject; }
   // The client ghost of it, or null.
   static MissionArea* getClientObject() { return smClientObject; }

private:
   static bool provideArea(RectF* area);

   RectI mArea = RectI(-256, -256, 512, 512);
   F32 mFlightCeiling = 2000.0f;

   static MissionArea* smServerObject;
   static MissionArea* smClientObject;
};
