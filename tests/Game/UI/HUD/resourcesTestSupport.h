#pragma once
// A fresh console with the local connection pair, and the player's resources made the way a
// mission makes them: a resource datablock and a server-side stack object that initializes.

#include <gtest/gtest.h>

#include <string>

#include "Game/UI/HUD/ui_resources.h"
#include "Game/UI/HUD/ui_resourcesStack.h"
#include "engine/net/gameConnection.h"
#include "tests/engine/console/registryFixture.h"
#include "tests/support/localPair.h"

namespace resourcesTest {

class ResourcesTest : public registryTest::RegistryTest
{
protected:
   void SetUp() override
   {
      RegistryTest::SetUp();
      KVG::KVResourceStack::ClearProcessState();
      KVG::KVResource::ResetExperience();
      data = new KVG::KVResourceData;
      data->caps[KVG::RES_GOLD] = {200, 0, 1000};
      data->caps[KVG::RES_WOOD] = {50, 0, 1000};
      data->caps[KVG::RES_WATER] = {10, 0, 100};
      data->caps[KVG::RES_FOOD] = {20, 0, 100};
      data->caps[KVG::RES_PEOPLE] = {5, 0, 100};
      data->peopleLimit = 40;
      data->happinessCount = 10.0f;
      ASSERT_TRUE(data->registerObject("TestResourceData"));
   }
   void TearDown() override
   {
      RegistryTest::TearDown();
      KVG::KVResourceStack::ClearProcessState();
   }

   // The mission's stack object, registered, with the server's resources made.
   KVG::KVResourceStack* MakeStack(const char* name = "PlayerResources")
   {
      KVG::KVResourceStack* stack = new KVG::KVResourceStack;
      stack->setDataBlock(data);
      EXPECT_TRUE(stack->registerObject(name));
      stack->Initialize();
      return stack;
   }
   KVG::KVResource* Server() { return KVG::KVResourceStack::GetServerResource(); }
   KVG::KVResourceCap* Cap(S32 index) { return Server() ? Server()->GetCap(index) : nullptr; }
   KVG::KVResourceSlider* Happiness() { return Server() ? Server()->GetHappiness() : nullptr; }

   void Connect() { hwtest::connectLocalPair(client, server); }
   template <class T> T* GhostOf(NetObject* object)
   {
      return dynamic_cast<T*>(client->resolveGhost(server->getGhostIndex(object)));
   }

   static std::string Eval(const std::string& code) { return Con::evaluate(code.c_str()); }

   KVG::KVResourceData* data = nullptr;
   GameConnection* client = nullptr;
   GameConnection* server = nullptr;
};

} // namespace resourcesTest
