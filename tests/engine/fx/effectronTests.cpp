// Effectrons: wrappers and constraints of the datablock, the server object's life (a finite
// one ends itself, a paused game holds its time), and what its client ghost plays where.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/bitStream.h"
#include "engine/core/stringFunctions.h"
#include "engine/fx/afxEffectron.h"
#include "engine/fx/particleEmitter.h"
#include "engine/game/spawnSphere.h"
#include "tests/engine/game/gameTestSupport.h"
#include "tests/support/localPair.h"

namespace {

// Two wrappers at the "target" constraint (the second one late and short, fading), one at
// the camera and one at a point; a second effectron lasting 0.1 s.
const char* kDeclarations =
   "datablock ParticleData(DustBit) { lifetimeMS = 500; };"
   "datablock ParticleEmitterData(DustCloud) { particles = \"DustBit\"; };"
   "datablock EffectModelData(DustModel) { shapeName = \"dust.dts\"; };"
   "datablock EffectWrapperData(DustLow) { effect = DustCloud; constraint = \"target\";"
   "   posOffset = \"0 0 1\"; };"
   "datablock EffectWrapperData(DustLate) { effect = DustModel; constraint = \"Target\";"
   "   delay = 0.5; lifetime = 1; fadeInTime = 0.25; fadeOutTime = 0.5; };"
   "datablock EffectWrapperData(DustView) { effect = DustModel; constraint = \"Camera\"; };"
   "datablock EffectWrapperData(DustSpot) { effect = DustModel; constraint = \"spot\";"
   "   constraintType = point; };"
   "datablock afxEffectronData(DustFx) { addEffect = DustLow; effects[0] = DustLate;"
   "   addEffect = DustView; addEffect = DustSpot; };"
   "datablock afxEffectronData(PuffFx) { duration = 0.1; addEffect = DustLow; };";

// Declares the same datablocks for every test. Tests about the server object alone start an
// effectron and step the server's process list or read its state directly; tests about the ghost
// call connect first, then run network steps until the ghost has arrived.
class EffectronTest : public gameTest::GameTest
{
protected:
   void SetUp() override
   {
      GameTest::SetUp();
      Con::evaluate(kDeclarations);
   }
   void TearDown() override
   {
      // The hook is static, so one test's terrain would otherwise reach into the next.
      EffectWrapperData::setTerrainHeightHook(nullptr);
      GameTest::TearDown();
   }
   static afxEffectronData* data(const char* name) { return Sim::findDataBlock<afxEffectronData>(name); }
   SpawnSphere* makeMarker(const Point3F& at)
   {
      SpawnSphere* marker = new SpawnSphere;
      MatrixF m(true);
      m.setPosition(at);
      marker->setTransform(m);
      EXPECT_TRUE(marker->registerObject());
      return marker;
   }
   // Fills in both ends of the connection. They are null before this, so ghostOf needs it to have
   // run.
   void connect() { hwtest::connectLocalPair(client, server); }
   template <class T> T* ghostOf(NetObject* obj)
   {
      // The server's ghost index for the object is looked up on the client. The cast gives null
      // both when no ghost has arrived and when it is of another type.
      return dynamic_cast<T*>(client->resolveGhost(server->getGhostIndex(obj)));
   }

   GameConnection* client = nullptr;
   GameConnection* server = nullptr;
};

TEST_F(EffectronTest, WrappersKeepTheDeclarationOrderAndConstraintsAreNamedOnce)
{
   const afxEffectronData* fx = data("DustFx");
   ASSERT_NE(fx, nullptr);
   // The declaration mixes addEffect with effects[0], yet DustLate comes second: the indexed form
   // appends in order of declaration and does not replace DustLow at the front.
   ASSERT_EQ(fx->getWrappers().size(), 4u);
   EXPECT_STREQ(fx->getWrappers()[1]->getName(), "DustLate");
   // DustFx sets no duration; the default of -1 is what makes an effectron endless.
   EXPECT_FLOAT_EQ(fx->duration, -1.0f);

   Vector<EffectConstraintDef> defs;
   fx->gatherConstraintDefs(defs);
   // Four wrappers give three constraints, because "target" and "Target" differ only in case and
   // share one entry, which keeps the first spelling.
   ASSERT_EQ(defs.size(), 3u);
   EXPECT_STREQ(defs[0].name, "target");
   EXPECT_EQ(defs[0].kind, EffectWrapperData::ObjectConstraint);
   EXPECT_STREQ(defs[1].name, "Camera");
   // DustView sets no constraintType, so the kind follows from the name "Camera", while "spot"
   // gets its kind from an explicit type.
   EXPECT_EQ(defs[1].kind, EffectWrapperData::CameraConstraint);
   EXPECT_EQ(defs[2].kind, EffectWrapperData::PointConstraint);
}

TEST_F(EffectronTest, DeclarationsWithNothingToPlayOrUnknownEffectsAreRefused)
{
   // Silent names a particle, which is not something a wrapper can play, and Empty finds none of
   // its particles; both are refused whole. Odd has one usable wrapper left and survives with that
   // one.
   Con::evaluate("datablock EffectWrapperData(Silent) { effect = DustBit; };"
                 "datablock afxEffectronData(Odd) { addEffect = NoSuchWrapper; addEffect = DustLow; };"
                 "datablock ParticleEmitterData(Empty) { particles = \"Missing\"; };");
   EXPECT_EQ(Sim::findDataBlock<EffectWrapperData>("Silent"), nullptr);
   EXPECT_EQ(Sim::findDataBlock<ParticleEmitterData>("Empty"), nullptr);
   ASSERT_NE(data("Odd"), nullptr);
   EXPECT_EQ(data("Odd")->getWrappers().size(), 1u);
   EXPECT_NE(allText().find("\"NoSuchWrapper\" is not an EffectWrapperData"), std::string::npos);
}

TEST_F(EffectronTest, TheDatablockCrossesTheWireWithItsWrappers)
{
   BitStream out;
   data("DustFx")->packData(&out);
   // The reader is laid over the bytes just written, and the copy is filled from them alone.
   BitStream in(out.getBuffer(), out.getByteSize());
   afxEffectronData copy;
   copy.unpackData(&in);
   EXPECT_FALSE(in.hasError());
   ASSERT_EQ(copy.getWrappers().size(), 4u);
   // Compared by pointer: the wrapper reference must resolve to the registered datablock, not to a
   // duplicate.
   EXPECT_EQ(copy.getWrappers()[3], Sim::findDataBlock<EffectWrapperData>("DustSpot"));

   BitStream wrapperOut;
   // DustLate is used because it sets its delay, lifetime and fades, so lost fields would show.
   Sim::findDataBlock<EffectWrapperData>("DustLate")->packData(&wrapperOut);
   BitStream wrapperIn(wrapperOut.getBuffer(), wrapperOut.getByteSize());
   EffectWrapperData wrapper;
   wrapper.unpackData(&wrapperIn);
   EXPECT_EQ(wrapper.effect, Sim::findDataBlock<EffectModelData>("DustModel"));
   // The spelling travels unchanged, although matching ignores case.
   EXPECT_STREQ(wrapper.constraint, "Target");
   EXPECT_FLOAT_EQ(wrapper.fadeOutTime, 0.5f);
}

TEST_F(EffectronTest, StartingGivesARegisteredEffectronAndUnknownConstraintsAreIgnored)
{
   // Starting from no datablock gives null instead of an object.
   EXPECT_EQ(afxEffectron::startFromDatablock(nullptr), nullptr);
   afxEffectron* fx = afxEffectron::startFromDatablock(data("DustFx"));
   ASSERT_NE(fx, nullptr);
   EXPECT_TRUE(fx->isRegistered());
   EXPECT_TRUE(fx->isGhostable() && fx->isScopeAlways());
   SpawnSphere* marker = makeMarker(Point3F(1, 2, 3));
   // The name matches "target" in spite of its case. "nowhere" matches nothing and adds no entry,
   // so the count stays at the datablock's three.
   fx->addConstraint(marker, "TARGET");
   fx->addConstraint(marker, "nowhere");
   ASSERT_EQ(fx->getConstraints().size(), 3u);
   EXPECT_EQ(fx->getConstraints()[0].object.getObject(), marker);
   // Entry 1 is the camera, which neither call above bound.
   EXPECT_FALSE(fx->getConstraints()[1].bound);
   // A match needs both the datablock and the constrained object, so the same marker with PuffFx
   // finds nothing.
   EXPECT_EQ(afxEffectron::findRunning(data("DustFx"), marker), fx);
   EXPECT_EQ(afxEffectron::findRunning(data("PuffFx"), marker), nullptr);
}

TEST_F(EffectronTest, AFiniteEffectronEndsItselfAndAPauseHoldsItsTime)
{
   // The SimObjectPtr turns null when its object is deleted, which is how the test sees the
   // effectron end.
   SimObjectPtr<afxEffectron> fx = afxEffectron::startFromDatablock(data("PuffFx"));
   ASSERT_FALSE(fx.isNull());
   Game::pauseCounter = 1;
   // 320 ms is more than three times the duration of 100 ms, so without the pause the effectron
   // would be gone.
   gServerProcessList.advanceTime(320);
   ASSERT_FALSE(fx.isNull());
   EXPECT_FLOAT_EQ(fx->getElapsed(), 0.0f);
   Game::pauseCounter = 0;
   // 64 ms is still short of 100 ms; the next step reaches 128 ms and ends it.
   gServerProcessList.advanceTime(64);
   ASSERT_FALSE(fx.isNull());
   gServerProcessList.advanceTime(64);
   EXPECT_TRUE(fx.isNull());
   // An endless one keeps running.
   SimObjectPtr<afxEffectron> endless = afxEffectron::startFromDatablock(data("DustFx"));
   gServerProcessList.advanceTime(3200);
   EXPECT_FALSE(endless.isNull());
}

TEST_F(EffectronTest, TheGhostPlaysAtTheConstraintWithOffsetsDelayAndFades)
{
   connect();
   SpawnSphere* marker = makeMarker(Point3F(10, 20, 5));
   afxEffectron* fx = afxEffectron::startFromDatablock(data("DustFx"));
   ASSERT_NE(fx, nullptr);
   fx->setPosOffset(Point3F(1, 0, 0));
   fx->addConstraint(marker, "target");
   // The same marker serves as a followed object for "target" and as a fixed point for "spot", so
   // moving it later tells the two kinds apart.
   fx->addConstraint(marker, "spot");
   // Both the effectron and the marker need ghosts on the client before a wrapper can play at the
   // marker.
   hwtest::networkSteps(2);
   afxEffectron* ghost = ghostOf<afxEffectron>(fx);
   ASSERT_NE(ghost, nullptr);
   ASSERT_EQ(ghost->getWrapperCount(), 4u);

   afxEffectron::WrapperState low = ghost->getWrapperState(0);
   ASSERT_TRUE(low.active);
   // The marker at (10, 20, 5), the effectron's offset (1, 0, 0) and DustLow's own (0, 0, 1) add
   // up to (11, 20, 6).
   EXPECT_EQ(low.position, Point3F(11, 20, 6));
   EXPECT_FLOAT_EQ(low.fade, 1.0f);
   EXPECT_FALSE(ghost->getWrapperState(1).active); // before its delay
   EXPECT_FALSE(ghost->getWrapperState(2).active); // no camera on this connection
   // An index past the last wrapper gives an inactive state.
   EXPECT_FALSE(ghost->getWrapperState(9).active);

   // The marker moves: the object constraint follows, the point stays.
   MatrixF moved(true);
   moved.setPosition(Point3F(0, 0, 0));
   marker->setTransform(moved);
   hwtest::networkSteps();
   EXPECT_EQ(ghost->getWrapperState(0).position, Point3F(1, 0, 1));
   // Still the marker's old place (10, 20, 5) plus the effectron's offset; DustSpot has no offset
   // of its own.
   EXPECT_EQ(ghost->getWrapperState(3).position, Point3F(11, 20, 5));

   struct Case
   {
      F32 seconds;
      bool active;
      F32 fade;
   };
   // DustLate plays from 0.5 s to 1.5 s. At 0.6 s it is 0.1 into a fade of 0.25, so 0.4; at 1.25 s
   // it has 0.25 left of a fade of 0.5, so 0.5; at 1.5 s it is over.
   const Case cases[] = {{0.6f, true, 0.4f}, {0.75f, true, 1.0f}, {1.25f, true, 0.5f}, {1.5f, false, 0.0f}};
   F32 at = 0.0f;
   for (const Case& c : cases) {
      // The table holds times since the start, but advanceTime adds to the clock, so only the
      // difference is passed. The sums also rely on the network steps above not having moved the
      // ghost's time.
      ghost->advanceTime(c.seconds - at);
      at = c.seconds;
      const afxEffectron::WrapperState late = ghost->getWrapperState(1);
      EXPECT_EQ(late.active, c.active) << c.seconds;
      EXPECT_NEAR(late.fade, c.fade, 1e-4f) << c.seconds;
   }
}

TEST_F(EffectronTest, AConstraintWaitsForItsObjectsGhost)
{
   connect();
   // With one new ghost per packet, the effectron and its marker cannot arrive together.
   server->setMaxGhostCreatesPerPacket(1);
   afxEffectron* fx = afxEffectron::startFromDatablock(data("DustFx"));
   // Created after the effectron, because the test needs the effectron's ghost to arrive first and
   // find its object missing.
   SpawnSphere* marker = makeMarker(Point3F(4, 4, 4));
   fx->addConstraint(marker, "target");
   hwtest::networkSteps();
   afxEffectron* ghost = ghostOf<afxEffectron>(fx);
   ASSERT_NE(ghost, nullptr);
   EXPECT_EQ(ghostOf<SpawnSphere>(marker), nullptr);
   EXPECT_FALSE(ghost->getWrapperState(0).active);
   // The constraint is not added again: once the marker's ghost arrives, the waiting wrapper
   // starts by itself.
   hwtest::networkSteps(2);
   ASSERT_TRUE(ghost->getWrapperState(0).active);
   EXPECT_EQ(ghost->getWrapperState(0).position, Point3F(4, 4, 5));
}

TEST_F(EffectronTest, DeletingTheConstrainedObjectLeavesNothingDangling)
{
   connect();
   SpawnSphere* marker = makeMarker(Point3F(4, 4, 4));
   afxEffectron* fx = afxEffectron::startFromDatablock(data("DustFx"));
   fx->addConstraint(marker, "target");
   hwtest::networkSteps(2);
   afxEffectron* ghost = ghostOf<afxEffectron>(fx);
   ASSERT_NE(ghost, nullptr);
   ASSERT_TRUE(ghost->getWrapperState(0).active);
   marker->deleteObject();
   // The server side lets go at once, before any network step; the ghost learns of it in the steps
   // below.
   EXPECT_EQ(fx->getConstraints()[0].object.getObject(), nullptr);
   EXPECT_FALSE(fx->getWrapperState(0).active);
   hwtest::networkSteps(2);
   EXPECT_FALSE(ghost->getWrapperState(0).active);
   // The emitter outlives the loss of its constraint and merely stops. The ghost is advanced
   // first, so that the check sees the emitter after an update.
   ghost->advanceTime(0.1f);
   EXPECT_EQ(ghost->getEmitter(0)->isEmitting(), false);
}

TEST_F(EffectronTest, TerrainFollowingWrappersTakeTheHooksHeight)
{
   Con::evaluate("datablock EffectWrapperData(Ground) { effect = DustModel; constraint = \"target\";"
                 "   updateTerrain = true; };"
                 "datablock afxEffectronData(GroundFx) { addEffect = Ground; };");
   afxEffectron* fx = afxEffectron::startFromDatablock(data("GroundFx"));
   ASSERT_NE(fx, nullptr);
   // No connection is needed here, since the server object answers getWrapperState as well.
   fx->addConstraint(makeMarker(Point3F(3, 3, 30)), "target");
   EXPECT_FLOAT_EQ(fx->getWrapperState(0).position.z, 30.0f);
   // The height replaces the marker's z and is not added to it: x = 3 gives 6, where the marker
   // stands at 30. The lambda captures nothing, so it can serve as a plain function pointer.
   EffectWrapperData::setTerrainHeightHook([](F32 x, F32, F32* height) {
      *height = x * 2.0f;
      return true;
   });
   EXPECT_FLOAT_EQ(fx->getWrapperState(0).position.z, 6.0f);
}

TEST_F(EffectronTest, TheGhostsEmitterThrowsParticlesWhereTheWrapperPlays)
{
   connect();
   afxEffectron* fx = afxEffectron::startFromDatablock(data("DustFx"));
   fx->addConstraint(makeMarker(Point3F(2, 2, 2)), "target");
   hwtest::networkSteps(2);
   afxEffectron* ghost = ghostOf<afxEffectron>(fx);
   ASSERT_NE(ghost, nullptr);
   ParticleEmitter* emitter = ghost->getEmitter(0);
   ASSERT_NE(emitter, nullptr);
   EXPECT_EQ(ghost->getEmitter(1), nullptr); // a shape plays no particles
   EXPECT_TRUE(emitter->isEmitting());
   // DustCloud names no ejection period, so the 100 ms between particles is the default.
   emitter->advanceTime(0.25f);
   EXPECT_EQ(emitter->getEmittedCount(), 3u); // at 0, 100 and 200 ms
   ASSERT_FALSE(emitter->getParticles().empty());
   // The ghost owns its emitter and takes it along when deleted. A raw pointer would dangle there,
   // while this one turns null.
   SimObjectPtr<ParticleEmitter> held = emitter;
   ghost->deleteObject();
   EXPECT_TRUE(held.isNull());
}

TEST_F(EffectronTest, ScriptsReadTheGhostsPositions)
{
   connect();
   SpawnSphere* marker = makeMarker(Point3F(1, 1, 1));
   marker->assignName("Marker");
   afxEffectron* fx = afxEffectron::startFromDatablock(data("DustFx"));
   fx->addConstraint(marker, "target");
   hwtest::networkSteps(2);
   // The script function returns the effectron's id, or 0 when none matches.
   EXPECT_EQ(dAtoi(Con::evaluate("return afxFindEffectron(DustFx, Marker);")), S32(fx->getId()));
   EXPECT_STREQ(Con::evaluate("return afxFindEffectron(PuffFx, Marker);"), "0");
   // The script's version of ghostOf: server id to ghost index to the id of the client's object,
   // which the calls below use as a name.
   const std::string ghost = Con::evaluatef(
      "return ServerConnection.resolveGhostID(LocalClientConnection.getGhostID(%u));", fx->getId());
   EXPECT_STREQ(Con::evaluatef("return %s.getWrapperPosition(0);", ghost.c_str()), "1 1 2");
   // Wrapper 1 is still waiting out its delay, and an inactive wrapper reads as an empty string,
   // not as the origin.
   EXPECT_STREQ(Con::evaluatef("return %s.getWrapperPosition(1);", ghost.c_str()), "");
   EXPECT_STREQ(Con::evaluatef("return %s.getWrapperCount();", ghost.c_str()), "4");
}

} // namespace
