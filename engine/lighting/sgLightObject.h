#pragma once
// The lighting kit's light objects. sgLightObjectData: a point light's colour, radius and
// brightness. sgLightObject: a ghosted, always-scoped light placed in the world and switched
// on and off; owners move it with setPosition and delete it when they go.

#include "engine/core/mColor.h"
#include "engine/game/gameBase.h"

class sgLightObjectData : public GameBaseData
{
public:
   typedef GameBaseData Parent;

   enum LightType : S32
   {
      PointLight = 0,
   };

   sgLightObjectData() = default;
   DECLARE_CONOBJECT(sgLightObjectData);
   static void initPersistFields();

   void packData(BitStream* stream) override;
   void unpackData(BitStream* stream) override;

   ColorF color = ColorF(1.0f, 1.0f, 1.0f);
   F32 radius = 10.0f;
   F32 brightness = 1.0f;
   S32 lightType = PointLight;
};

class sgLightObject : public GameBase
{
public:
   typedef GameBase Parent;

   enum sgLightObjectMasks : U32
   {
      EnableMask = 1u << 2,
   };

   sgLightObject();
   DECLARE_CONOBJECT(sgLightObject);
   static void initPersistFields();

   bool onAdd() override;
   void onRemove() override;
   bool onNewDataBlock(GameBaseData* dptr) override;
   U32 packUpdate(NetConnection* conn, U32 mask, BitStream* stream) override;
   void unpackUpdate(NetConnection* conn, BitStream* stream) override;

   // The switch; a server light sends it to its ghosts.
   void setEnable(bool enabled);
   bool isEnabled() const { return mEnabled; }
   sgLightObjectData* getLightData() const { return static_cast<sgLightObjectData*>(mDataBlock); }

private:
   static bool setEnabledField(ConsoleObject* obj, const char* data);

   bool mEnabled = true;
};
