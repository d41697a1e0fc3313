// Ray casts through the server container: box-shaped buildings spread over a 1024 x 1024
// settlement, hit by short line-of-sight rays along the ground and by camera picks from above.

#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <vector>

#include "engine/core/mMath.h"
#include "engine/scene/rayInfo.h"
#include "engine/scene/sceneContainer.h"
#include "engine/scene/sceneObject.h"

namespace {

constexpr F32 kAreaSize = 1024.0f;

// A box that answers rays with the slab test, as the game's building shapes do for picks.
class BenchBox : public SceneObject
{
public:
   BenchBox(const Box3F& box, const Point3F& pos)
   {
      setTypeMask(BuildingObjectType);
      mObjBox = box;
      MatrixF m(true);
      m.setPosition(pos);
      setTransform(m);
   }
   bool castRay(const Point3F& start, const Point3F& end, RayInfo* info) override
   {
      F32 t;
      Point3F n;
      if (!mObjBox.collideLine(start, end, &t, &n))
         return false;
      info->t = t;
      info->normal = n;
      return true;
   }
};

struct Ray
{
   Point3F start, end;
};

// Buildings of 4..12 units across and 4..10 high, and rays cycled through by the loop.
class Settlement
{
public:
   Settlement(int buildings, bool fromAbove)
   {
      std::mt19937 rng(1234);
      std::uniform_real_distribution<F32> where(0.0f, kAreaSize);
      std::uniform_real_distribution<F32> half(2.0f, 6.0f);
      std::uniform_real_distribution<F32> height(4.0f, 10.0f);
      for (int i = 0; i < buildings; i++) {
         const F32 hx = half(rng), hy = half(rng);
         auto box = std::make_unique<BenchBox>(Box3F(-hx, -hy, 0.0f, hx, hy, height(rng)),
                                               Point3F(where(rng), where(rng), 0.0f));
         box->addToScene();
         objects.push_back(std::move(box));
      }
      std::uniform_real_distribution<F32> angle(0.0f, M_2PI_F);
      for (int i = 0; i < 1024; i++) {
         const Point3F start(where(rng), where(rng), fromAbove ? 150.0f : 2.0f);
         if (fromAbove) {
            // A camera pick: from high above to the ground some way ahead.
            const F32 a = angle(rng);
            rays.push_back({start, Point3F(start.x + 150.0f * mCos(a), start.y + 150.0f * mSin(a), 0.0f)});
         } else {
            // A line of sight between two characters 64 units apart.
            const F32 a = angle(rng);
            rays.push_back({start, Point3F(start.x + 64.0f * mCos(a), start.y + 64.0f * mSin(a), 2.0f)});
         }
      }
   }
   ~Settlement() { objects.clear(); }

   std::vector<std::unique_ptr<SceneObject>> objects;
   std::vector<Ray> rays;
};

void castRays(benchmark::State& state, bool fromAbove)
{
   Settlement town(int(state.range(0)), fromAbove);
   size_t next = 0;
   int64_t hits = 0;
   for (auto _ : state) {
      const Ray& ray = town.rays[next];
      next = (next + 1) % town.rays.size();
      RayInfo info;
      const bool hit = gServerContainer.castRay(ray.start, ray.end, BuildingObjectType, &info);
      hits += hit;
      benchmark::DoNotOptimize(info.t);
   }
   state.counters["hitRate"] =
      benchmark::Counter(F64(hits) / F64(state.iterations() ? state.iterations() : 1));
}

void BM_ContainerRayCast_LineOfSight(benchmark::State& state)
{
   castRays(state, false);
}
void BM_ContainerRayCast_CameraPick(benchmark::State& state)
{
   castRays(state, true);
}

} // namespace

BENCHMARK(BM_ContainerRayCast_LineOfSight)->Arg(100)->Arg(1000)->Arg(10000);
BENCHMARK(BM_ContainerRayCast_CameraPick)->Arg(100)->Arg(1000)->Arg(10000);
