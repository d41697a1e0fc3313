// One network frame of a busy settlement: every ghosted scene object moved since the last
// packet, the server end packing their transforms and the client end reading them, through
// the local connection pair.

#include <benchmark/benchmark.h>

#include <vector>

#include "engine/console/console.h"
#include "engine/net/netConnection.h"
#include "engine/scene/sceneObject.h"

namespace ghostBench {

// A scene object every connection ghosts, like the settlement's characters and carts.
class BenchMover : public SceneObject
{
public:
   typedef SceneObject Parent;
   BenchMover() { mNetFlags |= Ghostable | ScopeAlways; }
   DECLARE_CONOBJECT(BenchMover);
};

IMPLEMENT_CO_NETOBJECT(BenchMover);

// A fresh console, a connected pair, and the movers already ghosted to the client end.
class GhostFixture
{
public:
   // past the limit: more movers than ghost indices; those beyond it stay on the server.
   explicit GhostFixture(int count, bool pastTheLimit = false)
   {
      Con::init();
      client = new NetConnection;
      server = new NetConnection;
      ok = client->registerObject() && server->registerObject() && NetConnection::connectPair(client, server);
      if (!ok)
         return;
      server->activateGhosting();
      for (int i = 0; i < count; i++) {
         BenchMover* mover = new BenchMover;
         MatrixF m(true);
         m.setPosition(Point3F(F32(i % 100) * 10.0f, F32(i / 100) * 10.0f, 0.0f));
         mover->setTransform(m);
         if (!mover->registerObject()) {
            delete mover;
            ok = false;
            return;
         }
         movers.push_back(mover);
      }
      frame();
      S32 ghosted = 0;
      for (BenchMover* mover : movers)
         ghosted += server->getGhostIndex(mover) >= 0;
      ok = ok && ghosted == (pastTheLimit ? S32(NetConnection::MaxGhostCount) : count);
   }
   ~GhostFixture() { Con::shutdown(); }
   GhostFixture(const GhostFixture&) = delete;
   GhostFixture& operator=(const GhostFixture&) = delete;

   static void frame()
   {
      NetConnection::serverStep();
      NetConnection::clientStep();
   }

   NetConnection* client = nullptr;
   NetConnection* server = nullptr;
   std::vector<BenchMover*> movers;
   bool ok = false;
};

// Every mover steps forward, then one frame's network steps.
void BM_GhostStep_MovedTransforms(benchmark::State& state)
{
   GhostFixture fixture(int(state.range(0)));
   if (!fixture.ok) {
      state.SkipWithError("the movers were not ghosted");
      return;
   }
   F32 x = 0.0f;
   for (auto _ : state) {
      x += 0.25f;
      for (BenchMover* mover : fixture.movers) {
         MatrixF m = mover->getTransform();
         Point3F pos = m.getPosition();
         pos.y = x;
         m.setPosition(pos);
         mover->setTransform(m);
      }
      GhostFixture::frame();
   }
   state.SetItemsProcessed(state.iterations() * state.range(0));
}

// Only the network steps, every mover's transform bit set directly.
void BM_GhostStep_DirtyMaskOnly(benchmark::State& state)
{
   GhostFixture fixture(int(state.range(0)));
   if (!fixture.ok) {
      state.SkipWithError("the movers were not ghosted");
      return;
   }
   for (auto _ : state) {
      for (BenchMover* mover : fixture.movers)
         mover->setMaskBits(SceneObject::TransformMask);
      GhostFixture::frame();
   }
   state.SetItemsProcessed(state.iterations() * state.range(0));
}

// Nothing moved: what the scoping and an empty packet cost with that many ghosts.
void BM_GhostStep_Idle(benchmark::State& state)
{
   GhostFixture fixture(int(state.range(0)));
   if (!fixture.ok) {
      state.SkipWithError("the movers were not ghosted");
      return;
   }
   for (auto _ : state)
      GhostFixture::frame();
}

// Nothing moved, with more movers than ghost indices: the ones that do not fit cost no more
// than a look each.
void BM_GhostStep_IdlePastTheIndexLimit(benchmark::State& state)
{
   GhostFixture fixture(int(state.range(0)), true);
   if (!fixture.ok) {
      state.SkipWithError("the movers were not ghosted up to the limit");
      return;
   }
   for (auto _ : state)
      GhostFixture::frame();
}

} // namespace ghostBench

BENCHMARK(ghostBench::BM_GhostStep_MovedTransforms)->Arg(100)->Arg(1000);
BENCHMARK(ghostBench::BM_GhostStep_DirtyMaskOnly)->Arg(100)->Arg(1000);
BENCHMARK(ghostBench::BM_GhostStep_Idle)->Arg(100)->Arg(1000)->Arg(8000);
BENCHMARK(ghostBench::BM_GhostStep_IdlePastTheIndexLimit)->Arg(10000);
