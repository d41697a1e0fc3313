#pragma once
// Client-only scene pieces for drawing tests and benchmarks: a terrain block and an object that
// draws a shape at its place, neither of them ghosted.

#include <GL/gl.h>

#include <memory>

#include "engine/scene/sceneGraph.h"
#include "engine/scene/sceneRender.h"
#include "engine/scene/sceneRenderImage.h"
#include "engine/terrain/terrainBlock.h"
#include "engine/ts/tsShapeInstance.h"

namespace hwtest {

class ClientTerrain : public TerrainBlock
{
public:
   ClientTerrain() { setClientOnly(); }
};

// Drawn unlit unless asked, so a test can compare the shape's own colours.
class ShapeMarker : public SceneObject
{
public:
   ShapeMarker(std::shared_ptr<TSShape> shape, const Point3F& pos, bool lit = false)
      : instance(std::move(shape)), lit(lit)
   {
      setClientOnly();
      setTypeMask(0x20000);
      mObjBox = instance.getShape()->bounds;
      setPosition(pos);
      addToScene();
   }
   ~ShapeMarker() override { removeFromScene(); }
   bool prepRenderImage(SceneState* state, U32) override
   {
      auto* image = new SceneRenderImage;
      image->obj = this;
      state->insertRenderImage(image);
      return true;
   }
   void renderObject(SceneState*, SceneRenderImage*) override
   {
      if (lit)
         SceneRender::enableSunLight();
      glPushMatrix();
      SceneRender::multMatrix(getRenderTransform());
      instance.render();
      glPopMatrix();
      if (lit)
         SceneRender::disableLighting();
   }
   TSShapeInstance instance;

private:
   bool lit;
};

} // namespace hwtest
