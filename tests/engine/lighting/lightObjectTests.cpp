// Light objects: the datablock's fields and transfer, the switch from code and script, and the
// ghost following the server light's position and switch.

#include <gtest/gtest.h>

#include "engine/core/bitStream.h"
#include "engine/lighting/sgLightObject.h"
#include "tests/engine/game/gameTestSupport.h"
#include "tests/support/localPair.h"

namespace {

class LightObjectTest : public gameTest::GameTest
{
protected:
   void SetUp() override
   {
      GameTest::SetUp();
      Con::evaluate("datablock sgLightObjectData(Lamp) { color = \"1 0.5 0.25\"; radius = 6; brightness = 2;"
                    "   lightType = point; };");
   }
   static sgLightObjectData* lamp() { return Sim::findDataBlock<sgLightObjectData>("Lamp"); }
   // The datablock is set before the light is registered, since registration is refused without a
   // light datablock. EXPECT is used because the ASSERT macros cannot return from a function that
   // has a result.
   sgLightObject* makeLight()
   {
      sgLightObject* light = new sgLightObject;
      light->setDataBlock(lamp());
      EXPECT_TRUE(light->registerObject());
      return light;
   }
};

TEST_F(LightObjectTest, TheDatablockKeepsItsFieldsAcrossTheWire)
{
   ASSERT_NE(lamp(), nullptr);
   BitStream out;
   lamp()->packData(&out);
   // Reads the very bytes just written, so unpackData must take the fields in the same order and
   // sizes as packData put them.
   BitStream in(out.getBuffer(), out.getByteSize());
   sgLightObjectData copy;
   copy.unpackData(&in);
   EXPECT_FALSE(in.hasError());
   // Green and blue have different values, so channels that changed places on the way would be
   // noticed.
   EXPECT_FLOAT_EQ(copy.color.g, 0.5f);
   EXPECT_FLOAT_EQ(copy.color.b, 0.25f);
   EXPECT_FLOAT_EQ(copy.radius, 6.0f);
   EXPECT_FLOAT_EQ(copy.brightness, 2.0f);
   EXPECT_EQ(copy.lightType, sgLightObjectData::PointLight);
}

TEST_F(LightObjectTest, OnlyALightDatablockIsTaken)
{
   // The base datablock class is a valid datablock but not one for lights. The refusal is seen
   // when the light is registered.
   Con::evaluate("datablock GameBaseData(Plain) {};");
   sgLightObject* light = new sgLightObject;
   light->setDataBlock(Sim::findDataBlock<GameBaseData>("Plain"));
   EXPECT_FALSE(light->registerObject());
   // Registration failed, so the light is freed directly and not through deleteObject.
   delete light;
}

TEST_F(LightObjectTest, TheSwitchWorksFromScript)
{
   sgLightObject* light = makeLight();
   // The name is what lets the script lines below reach this light.
   light->assignName("PorchLight");
   // A new light starts switched on, so the script must first turn it off to show any effect.
   EXPECT_TRUE(light->isEnabled());
   EXPECT_STREQ(Con::evaluate("PorchLight.setEnable(false); return PorchLight.isEnabled();"), "0");
   EXPECT_FALSE(light->isEnabled());
   EXPECT_STREQ(Con::evaluate("PorchLight.setEnable(1); return PorchLight.isEnabled();"), "1");
}

TEST_F(LightObjectTest, TheGhostFollowsPositionAndSwitch)
{
   GameConnection* client = nullptr;
   GameConnection* server = nullptr;
   hwtest::connectLocalPair(client, server);
   sgLightObject* light = makeLight();
   // Switched off before anything is sent: a ghost would otherwise start switched on, so reading
   // false there proves that the switch travelled with the first update.
   light->setEnable(false);
   hwtest::networkSteps();
   // The server knows the light by its ghost index, and the client end turns that index into its
   // own copy.
   sgLightObject* ghost = dynamic_cast<sgLightObject*>(client->resolveGhost(server->getGhostIndex(light)));
   ASSERT_NE(ghost, nullptr);
   // Compares pointers: both ends run in one process and share the datablock object.
   EXPECT_EQ(ghost->getLightData(), lamp());
   EXPECT_FALSE(ghost->isEnabled());
   // These changes reach a ghost that already exists, so they test the later updates and not the
   // creation.
   light->setPosition(Point3F(3, 4, 5));
   light->setEnable(true);
   hwtest::networkSteps();
   EXPECT_EQ(ghost->getPosition(), Point3F(3, 4, 5));
   EXPECT_TRUE(ghost->isEnabled());
}

} // namespace
