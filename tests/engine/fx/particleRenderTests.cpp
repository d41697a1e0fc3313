// Particles drawn offscreen: camera-facing squares blended over what lies behind them, in
// their keys' colour and size.

#include <gtest/gtest.h>

#include "engine/console/console.h"
#include "engine/fx/particleEmitter.h"
#include "tests/engine/gfx/gfxTestSupport.h"
#include "tests/support/clientScene.h"

namespace {

class ParticleRenderTest : public gfxTest::OffscreenTest
{
protected:
   void SetUp() override
   {
      OffscreenTest::SetUp();
      hwtest::createClientScene(ColorF(0.0f, 0.0f, 1.0f));
      // Half-see-through red squares that stay where they are thrown, growing from 2 m to 6 m.
      Con::evaluate("datablock ParticleData(Spark) { lifetimeMS = 1000; colors[0] = \"1 0 0 0.5\";"
                    "   colors[1] = \"1 0 0 0.5\"; sizes[0] = 2; sizes[1] = 6; times[0] = 0; times[1] = 1; };"
                    "datablock ParticleEmitterData(Sparks) { ejectionPeriodMS = 5000; ejectionVelocity = 0;"
                    "   velocityVariance = 0; particles = \"Spark\"; };");
      emitter = new ParticleEmitter;
      emitter->setDataBlock(Sim::findDataBlock<ParticleEmitterData>("Sparks"));
      ASSERT_TRUE(emitter->registerObject());
      emitter->setEmitPoint(Point3F(0.0f, 0.0f, 0.0f));
   }
   void TearDown() override
   {
      emitter->deleteObject();
      SceneGraph::destroyGlobals();
      OffscreenTest::TearDown();
   }

   // Looking along +y at the emit point from 10 m: 20 m across the 64 pixels.
   void draw()
   {
      resetFrame();
      hwtest::drawClientWorld(hwtest::squareCamera(Point3F(0.0f, -10.0f, 0.0f), 0.0f, Size));
   }

   ParticleEmitter* emitter = nullptr;
};

TEST_F(ParticleRenderTest, AParticleBlendsOverWhatLiesBehindIt)
{
   draw();
   EXPECT_TRUE(gfxTest::near(pixel(Size / 2, Size / 2), ColorI(0, 0, 255))) << "nothing thrown yet";
   emitter->setEmitting(true);
   emitter->advanceTime(0.5f); // one particle, half its life gone: 4 m wide
   emitter->setEmitting(false);
   ASSERT_EQ(emitter->getParticles().size(), 1u);
   draw();
   const ColorI seen = pixel(Size / 2, Size / 2);
   EXPECT_TRUE(gfxTest::near(seen, ColorI(128, 0, 128), 6)) << gfxTest::show(seen);
   // 4 m wide is 13 pixels: 5 pixels aside is inside, 8 outside.
   EXPECT_TRUE(gfxTest::near(pixel(Size / 2 + 5, Size / 2 - 5), ColorI(128, 0, 128), 6));
   EXPECT_TRUE(gfxTest::near(pixel(Size / 2 + 8, Size / 2), ColorI(0, 0, 255)));
}

TEST_F(ParticleRenderTest, TheParticlesBoxFollowsThemForCulling)
{
   emitter->setEmitPoint(Point3F(50.0f, 0.0f, 0.0f));
   emitter->setEmitting(true);
   emitter->advanceTime(0.5f);
   // Far to the side of the view: not drawn, and not in the way.
   draw();
   EXPECT_TRUE(gfxTest::near(pixel(Size / 2, Size / 2), ColorI(0, 0, 255)));
   const Box3F& box = emitter->getWorldBox();
   EXPECT_NEAR(box.minExtents.x, 47.0f, 0.01f);
   EXPECT_NEAR(box.maxExtents.x, 53.0f, 0.01f);
}

TEST_F(ParticleRenderTest, TheLookMovesBetweenTheKeys)
{
   const ParticleData* spark = Sim::findDataBlock<ParticleData>("Spark");
   ColorF colour;
   F32 size = 0.0f;
   ParticleEmitter::getParticleLook(*spark, 0.25f, &colour, &size);
   EXPECT_FLOAT_EQ(size, 3.0f);
   EXPECT_FLOAT_EQ(colour.a, 0.5f);
   ParticleEmitter::getParticleLook(*spark, 1.5f, &colour, &size);
   EXPECT_FLOAT_EQ(size, 6.0f) << "held at the last key";
}

} // namespace
