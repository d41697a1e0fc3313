#pragma once
// A fresh console and a timer manager of its own per test, script listeners that record what
// they are told in globals, and a stand-in for the player's happiness.

#include <string>
#include <vector>

#include "Game/World/Timer/os_ihappiness.h"
#include "Game/World/Timer/os_timer.h"
#include "Game/World/Timer/os_timerman.h"
#include "engine/console/console.h"
#include "engine/sim/simBase.h"
#include "tests/engine/console/registryFixture.h"
#include "tests/support/scopedService.h"

namespace timerTest {

// One resource stack, "Stack", whose happiness changes are recorded.
class RecordingHappiness : public KVG::IHappiness
{
public:
   bool HasHappiness(const char* name) override { return std::string(name ? name : "") == "Stack"; }
   void IncreaseHappiness(const char*, F32 amount) override { changes.push_back(amount); }
   std::vector<F32> changes;
};

class TimerTest : public registryTest::RegistryTest
{
protected:
   void SetUp() override
   {
      RegistryTest::SetUp();
      // $updates and $fires collect the readings, $sent the fire messages.
      run("function onTick(%v) { $updates = trim($updates SPC %v); }"
          "function onRing(%v) { $fires = trim($fires SPC %v); }"
          "function SendTimerFireMsg(%name) { $sent = trim($sent SPC %name); }");
   }
   static const char* run(const std::string& code) { return Con::evaluate(code.c_str()); }
   static std::string global(const char* name) { return Con::getVariable(name); }
   // One world tick of the manager.
   void tick(F32 seconds) { manager.Update(seconds * 1000.0f); }
   template <class T = KVG::KVTimer> T* timer(const char* name) const { return Sim::findObject<T>(name); }

   KVG::KVTimerMan manager;
   RecordingHappiness happiness;
   hwtest::ScopedService<KVG::IHappiness> installedHappiness{&happiness};
};

} // namespace timerTest
