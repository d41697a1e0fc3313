// Drawing the sample settlement offscreen at 1280 x 720: the terrain and 50 or 500 houses with
// as many trees, seen from above the village. Reports frames per second.

#include <benchmark/benchmark.h>

#include <GL/gl.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/console/console.h"
#include "engine/gfx/glContext.h"
#include "engine/gui/guiTSControl.h"
#include "engine/scene/sceneGraph.h"
#include "engine/scene/sceneRender.h"
#include "engine/scene/sceneRenderImage.h"
#include "engine/terrain/terrainBlock.h"
#include "engine/ts/tsShapeInstance.h"
#include "tests/support/clientScene.h"

namespace {


void BM_RenderSettlement(benchmark::State& state)
{
   const S32 buildings = S32(state.range(0));
   Con::init();
   const Point2I size(1280, 720);
   auto context = GFX::createOffscreenContext(size);
   if (!context) {
      state.SkipWithError("no offscreen OpenGL context");
      return;
   }
   // The context is handed over here and made active before the scene globals, shapes and terrain
   // are set up.
   GFX::setActiveContext(std::move(context));
   SceneGraph::createGlobals();
   std::string error;
   auto house = TSShape::loadFile(HW_SOURCE_DIR "/content/assets/data/shapes/buildings/house.dts", &error);
   auto tree = TSShape::loadFile(HW_SOURCE_DIR "/content/assets/data/shapes/props/tree.dts", &error);
   if (!house || !tree) {
      state.SkipWithError(error.c_str());
      return;
   }
   auto* terrain = new hwtest::ClientTerrain;
   terrain->attachFile(TerrainFile::createFlat(4.0f));
   terrain->registerObject();
   const Point3F origin = terrain->getPosition();
   // The village: rows of houses 12 m apart around the map's middle, a tree beside each.
   const Point3F middle = origin + Point3F(512.0f, 512.0f, 4.0f);
   std::vector<std::unique_ptr<hwtest::ShapeMarker>> objects;
   // 50 houses make 5 rows of 10, and 500 make 20 rows of 25.
   const S32 perRow = buildings <= 50 ? 10 : 25;
   for (S32 i = 0; i < buildings; i++) {
      // The column is centred and the row is not. With 10 per row, x runs from -60 to 48 around
      // the middle, while rows start at the middle and go 12 further in y each time.
      const Point3F at =
         middle + Point3F(F32(i % perRow - perRow / 2) * 12.0f, F32(i / perRow) * 12.0f, 0.0f);
      objects.push_back(std::make_unique<hwtest::ShapeMarker>(house, at, true));
      objects.push_back(std::make_unique<hwtest::ShapeMarker>(tree, at + Point3F(5.0f, 5.0f, 0.0f), true));
   }

   SceneCamera camera;
   // The angle is in radians, about 43 degrees of tilt, for a camera 60 behind the middle and 70
   // above it.
   camera.transform.set(EulerF(0.75f, 0.0f, 0.0f));
   camera.transform.setPosition(middle + Point3F(0.0f, -60.0f, 70.0f));
   camera.left = -0.1f;
   camera.right = 0.1f;
   // Comes to 0.05625, which gives the view the 16:9 shape of the viewport so that the picture is
   // not stretched.
   camera.top = 0.1f * 720.0f / 1280.0f;
   camera.bottom = -camera.top;
   camera.nearPlane = 0.1f;
   camera.farPlane = 1000.0f;
   camera.viewport = RectI(0, 0, size.x, size.y);
   for (auto _ : state) {
      hwtest::drawClientWorld(camera);
      TSShapeInstance::advanceRenderFrame();
      // Waits until the drawing commands have completed. Without it an iteration could end with
      // work still queued, and the time would cover little more than issuing the commands.
      glFinish();
   }
   state.counters["fps"] = benchmark::Counter(F64(state.iterations()), benchmark::Counter::kIsRate);
   state.counters["images"] = F64(gClientSceneGraph->getLastImageCount());
   // The markers go first, then the terrain, while the scene globals and the GL context they were
   // made under still exist.
   objects.clear();
   terrain->deleteObject();
   SceneGraph::destroyGlobals();
   GFX::setActiveContext(nullptr);
   Con::shutdown();
}
// Wall time is used because CPU time would leave out waiting for the graphics card in glFinish.
BENCHMARK(BM_RenderSettlement)->Arg(50)->Arg(500)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
