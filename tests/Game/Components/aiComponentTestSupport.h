#pragma once
// A settler with an AI component cloned from the template "settler" of a small settings
// block. Every action has its own machine; the nodes print "<callback> <node>" and take the
// exit queued for them in $exit[<node>] through ReturnValue. A character kind with protest
// bits, a pathing and a reaction set that record what the component asks of them.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Game/AI/AI_Vocabulary.h"
#include "Game/AI/State/AI_IVocabulary.h"
#include "Game/Components/com_aicompanions.h"
#include "Game/Components/com_ccmpai.h"
#include "Game/Components/com_icmpcharacter.h"
#include "Game/Utilities/exceptionHandler.h"
#include "Game/World/Object/go_gameobj.h"
#include "Game/World/Object/go_objectdatabase.h"
#include "Game/World/ObjectSystem/os_objectman.h"
#include "src/xmlNode.h"
#include "tests/engine/console/registryFixture.h"
#include "tests/src/srcTestSupport.h"

namespace aiCmpTest {

// A character whose state bits a test sets.
class TestCharacter : public KVG::ICmpCharacter
{
public:
   DECLARE_CONOBJECT(TestCharacter);
   void Update(F32, const Move*) override {}
   S32 GetComponentID() const override { return KVG::CID_CHARACTER; }
   bool InState(U32 bit) const override { return (state & bit) != 0; }
   void SetWork(SimObjectId) override {}
   void SetHome(SimObjectId) override {}
   void SetCover(SimObjectId) override {}
   void LeaveWork() override {}
   void LeaveHome() override {}
   void LeaveCover() override {}
   KVG::KVGameObj* GetWork() const override { return nullptr; }
   KVG::KVGameObj* GetHome() const override { return nullptr; }
   KVG::KVGameObj* GetCover() const override { return nullptr; }
   SimObjectId GetWorkId() const override { return 0; }
   SimObjectId GetHomeId() const override { return 0; }
   SimObjectId GetCoverId() const override { return 0; }
   U32 state = 0;
};

// Saves and loads one int; counts the calls.
class TestPathing : public KVG::IAIPathing
{
public:
   explicit TestPathing(S32 mark = 0) : mark(mark) {}
   IAIPathing* Clone() const override { return new TestPathing(mark); }
   void SetOwnerId(SimObjectId id) override { ownerId = id; }
   void SetPosition(const Point2F& p) override { position = p; }
   Point2F GetPosition() const override { return position; }
   void SetSpeed(F32 s) override { speed = s; }
   F32 PathLength(F32, F32) override { return 12.0f; }
   bool FindPath(F32, F32) override { return true; }
   bool GoStraightTo(F32, F32) override { return true; }
   bool IsFollowingPath() const override { return false; }
   bool IsAtNextPoint() const override { return false; }
   bool PathExists(F32, F32) override { return true; }
   void Stop(bool) override { ++stops; }
   void UpdateZones(const Point2F&) override {}
   void UpdateOccupancy(const Point2F&) override {}
   void Advance() override { ++advances; }
   bool Save(KVG::FileStream& stream) const override;
   bool Load(KVG::FileStream& stream) override;

   S32 mark;
   SimObjectId ownerId = 0;
   Point2F position{0.0f, 0.0f};
   F32 speed = 0.0f;
   S32 stops = 0;
   S32 advances = 0;
};

// One reaction "fear" whose states run the machines "react1" (level 1) and "react2".
class TestReactions : public KVG::IAIReactionSet
{
public:
   explicit TestReactions(SimObject* owner);
   IAIReactionSet* Clone(SimObject*) const override { return nullptr; }
   void SetOwnerId(SimObjectId) override {}
   KVG::AIState* FindState(const KVG::String& reaction, F32 level) override;
   bool Save(KVG::FileStream&) const override { return true; }
   bool Load(KVG::FileStream&) override { return true; }

   KVG::AIState calm;
   KVG::AIState panic;
};

// The actions: name, priority, retained, pushfront, and a few with other flags.
struct TestActionDef
{
   const char* name;
   S32 priority;
   bool retained;
   bool pushfront;
};
const std::vector<TestActionDef>& QueueActions();

class AIComponentTest : public registryTest::RegistryTest
{
protected:
   void SetUp() override;
   void TearDown() override;

   // A new settler of the team, with its AI component (and a character when asked).
   KVG::CCmpAI* MakeSettler(const char* name, S32 team = 1, bool character = false);
   KVG::KVGameObj* Owner(const KVG::CCmpAI* ai) const;
   // The lines printed since the last call.
   std::vector<std::string> Take();
   void SetExit(const char* node, const char* value);
   // The queued action names, front first.
   static std::vector<std::string> QueueNames(const KVG::CCmpAI& ai);
   void Tick(KVG::CCmpAI* ai, S32 ticks = 1);

   hwtest::TempDir dir;
   hwtest::ScopedWorkingDir cwd{dir.path()};
   std::unique_ptr<KVG::ExceptionHandler> handler = std::make_unique<KVG::ExceptionHandler>();
   KVG::ObjectMan* manager = nullptr;
   KVG::KVObjectDatabase* database = nullptr;
   std::unique_ptr<KVG::XMLNode> settings;
};

} // namespace aiCmpTest
