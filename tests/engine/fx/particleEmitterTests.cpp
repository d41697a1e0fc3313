// Particle emitters: particles thrown at the ejection period, aged and dropped at the end of
// their lives, pulled by gravity, and standing still while the game is paused.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/bitStream.h"
#include "engine/fx/particleEmitter.h"
#include "tests/engine/game/gameTestSupport.h"

namespace {

// Runs a lone emitter without any connection, stepping its clock by hand through advanceTime and
// counting what it has thrown and what still lives. The fixture declares a particle that lives 300
// ms and an emitter that throws one every 100 ms, and the expected counts follow from these two
// numbers. The emitter starts switched off, so a test has to call setEmitting before time yields
// particles.
class ParticleEmitterTest : public gameTest::GameTest
{
protected:
   void SetUp() override
   {
      GameTest::SetUp();
      // With no ejection velocity or variance, gravity alone moves the particles, so a fall can be
      // told from the throw.
      Con::evaluate("datablock ParticleData(Ember) { lifetimeMS = 300; gravityCoefficient = 10; };"
                    "datablock ParticleEmitterData(Embers) { ejectionPeriodMS = 100; ejectionVelocity = 0;"
                    "   velocityVariance = 0; particles = \"Ember\"; };");
      emitter = new ParticleEmitter;
      emitter->setDataBlock(Sim::findDataBlock<ParticleEmitterData>("Embers"));
      EXPECT_TRUE(emitter->registerObject());
      emitter->setEmitPoint(Point3F(0, 0, 10));
   }

   ParticleEmitter* emitter = nullptr;
};

TEST_F(ParticleEmitterTest, IsAClientObjectThatThrowsOnlyWhileEmitting)
{
   EXPECT_TRUE(emitter->isClientObject());
   EXPECT_FALSE(emitter->isGhostable());
   emitter->advanceTime(0.5f);
   EXPECT_EQ(emitter->getEmittedCount(), 0u);
   emitter->setEmitting(true);
   // Particles leave at 0, 100 and 200 ms. The idle half second before is not made up for, or
   // there would be more than three.
   emitter->advanceTime(0.25f);
   EXPECT_EQ(emitter->getEmittedCount(), 3u);
   EXPECT_EQ(emitter->getParticles().size(), 3u);
}

TEST_F(ParticleEmitterTest, ParticlesFallAndDieAtTheEndOfTheirLives)
{
   emitter->setEmitting(true);
   emitter->advanceTime(0.05f); // one thrown at 0
   // Switched off so that no later particle hides the first one's death.
   emitter->setEmitting(false);
   ASSERT_EQ(emitter->getParticles().size(), 1u);
   EXPECT_LT(emitter->getParticles()[0].position.z, 10.0f);
   EXPECT_LT(emitter->getParticles()[0].velocity.z, 0.0f);
   // The particle is now 250 ms old and lives on; the next 50 ms bring it to exactly 300, and it
   // is dropped there.
   emitter->advanceTime(0.2f);
   EXPECT_EQ(emitter->getParticles().size(), 1u);
   emitter->advanceTime(0.05f);
   EXPECT_TRUE(emitter->getParticles().empty());
}

TEST_F(ParticleEmitterTest, APausedGameHoldsTheParticlesTime)
{
   emitter->setEmitting(true);
   emitter->advanceTime(0.05f);
   // A copy and not a reference, as the emitter may change the particle while it advances.
   const ParticleEmitter::Particle before = emitter->getParticles()[0];
   Game::pauseCounter = 1;
   emitter->advanceTime(1.0f);
   ASSERT_EQ(emitter->getParticles().size(), 1u);
   EXPECT_EQ(emitter->getParticles()[0].ageMS, before.ageMS);
   EXPECT_EQ(emitter->getParticles()[0].position, before.position);
   EXPECT_EQ(emitter->getEmittedCount(), 1u);
   Game::pauseCounter = 0;
   // 50 ms before the pause and 50 after make 100, just enough for the second particle. The paused
   // second counts for nothing.
   emitter->advanceTime(0.05f);
   EXPECT_EQ(emitter->getEmittedCount(), 2u);
}

TEST_F(ParticleEmitterTest, NonsenseTimingIsRefusedAtDeclaration)
{
   // A lifetime or a period of zero refuses the whole datablock, so neither name can be found
   // afterwards.
   Con::evaluate("datablock ParticleData(Forever) { lifetimeMS = 0; };"
                 "datablock ParticleEmitterData(Flood) { ejectionPeriodMS = 0; particles = \"Ember\"; };");
   EXPECT_EQ(Sim::findDataBlock<ParticleData>("Forever"), nullptr);
   EXPECT_EQ(Sim::findDataBlock<ParticleEmitterData>("Flood"), nullptr);
}

TEST_F(ParticleEmitterTest, TheDatablocksCrossTheWire)
{
   Con::evaluate("datablock ParticleData(Spark) { textureName = \"spark\"; lifetimeMS = 700; sizes[2] = 3;"
                 "   colors[1] = \"1 0 0 0.5\"; };"
                 "datablock ParticleEmitterData(Sparks) { ejectionPeriodMS = 40; thetaMax = 30;"
                 "   particles = \"Spark Ember\"; };");
   BitStream particleOut;
   Sim::findDataBlock<ParticleData>("Spark")->packData(&particleOut);
   BitStream particleIn(particleOut.getBuffer(), particleOut.getByteSize());
   ParticleData particle;
   particle.unpackData(&particleIn);
   EXPECT_FALSE(particleIn.hasError());
   EXPECT_EQ(particle.lifetimeMS, 700);
   EXPECT_FLOAT_EQ(particle.sizes[2], 3.0f);
   EXPECT_FLOAT_EQ(particle.colors[1].a, 0.5f);
   // Only searched for, so a path around the texture's name does not matter.
   EXPECT_NE(std::string(particle.textureName).find("spark"), std::string::npos);

   ParticleEmitterData* sparks = Sim::findDataBlock<ParticleEmitterData>("Sparks");
   ASSERT_NE(sparks, nullptr);
   // The one string "Spark Ember" is split at the space into two datablocks.
   EXPECT_EQ(sparks->particleDataBlocks.size(), 2u);
   BitStream emitterOut;
   sparks->packData(&emitterOut);
   BitStream emitterIn(emitterOut.getBuffer(), emitterOut.getByteSize());
   ParticleEmitterData emitterData;
   emitterData.unpackData(&emitterIn);
   EXPECT_FALSE(emitterIn.hasError());
   EXPECT_EQ(emitterData.ejectionPeriodMS, 40);
   EXPECT_FLOAT_EQ(emitterData.thetaMax, 30.0f);
   // The list also crosses as the text it was declared with.
   EXPECT_STREQ(emitterData.particles, "Spark Ember");
}

} // namespace
