#pragma once
// Client-only scene pieces for drawing tests and benchmarks: a terrain block and an object that
// draws a shape at its place, neither of them ghosted.

#include <GL/gl.h>

#include <memory>

#include "engine/gfx/dgl.h"
#include "engine/gui/guiTSControl.h"
#include "engine/scene/sceneGraph.h"
#include "engine/scene/sceneRender.h"
#include "engine/scene/sceneRenderImage.h"
#include "engine/terrain/terrainBlock.h"
#include "engine/ts/tsShapeInstance.h"

namespace hwtest {

// A crate of 2 m by 2 m by 2 m standing on its origin, in the wall's colour.
inline const char* crateShapeText()
{
   return "hwshape 1\n"
          "bounds -1 -1 0 1 1 2\n"
          "material wall\n"
          "node root - 0 0 0\n"
          "detail high 2\n"
          "box high root -1 -1 0 1 1 2 wall\n"
          "end\n";
}

// Sets the matrices as a 3D view does.
inline void loadCamera(const SceneCamera& cam)
{
   dglSetViewport(cam.viewport);
   glMatrixMode(GL_PROJECTION);
   glLoadIdentity();
   glFrustum(cam.left, cam.right, cam.bottom, cam.top, cam.nearPlane, cam.farPlane);
   glMatrixMode(GL_MODELVIEW);
   F64 modelview[16];
   GuiTSCtrl::cameraToModelview(cam.transform, modelview);
   glLoadMatrixd(modelview);
}

// Draws the client world through the camera; with a view, as the play view does: the view
// keeps the matrices for the overlays that project through it, which are drawn too.
inline void drawClientWorld(const SceneCamera& cam, GuiTSCtrl* view = nullptr)
{
   loadCamera(cam);
   if (view) {
      F64 modelview[16], projection[16];
      glGetDoublev(GL_MODELVIEW_MATRIX, modelview);
      glGetDoublev(GL_PROJECTION_MATRIX, projection);
      const S32 viewport[4] = {cam.viewport.point.x, cam.viewport.point.y, cam.viewport.extent.x,
                               cam.viewport.extent.y};
      view->setSavedView(modelview, projection, viewport, cam.viewport.extent.y);
   }
   SceneRender::renderClientWorld(cam, view != nullptr);
}

// A square view 90 degrees wide from a point, pitched down (pi/2 looks straight down).
inline SceneCamera squareCamera(const Point3F& from, F32 pitchDown, S32 size)
{
   SceneCamera cam;
   cam.transform.set(EulerF(pitchDown, 0.0f, 0.0f));
   cam.transform.setPosition(from);
   cam.left = -1.0f;
   cam.right = 1.0f;
   cam.bottom = -1.0f;
   cam.top = 1.0f;
   cam.nearPlane = 1.0f;
   cam.farPlane = 500.0f;
   cam.viewport = RectI(0, 0, size, size);
   return cam;
}

inline SceneCamera lookingDown(const Point3F& at, F32 height, S32 size)
{
   return squareCamera(at + Point3F(0.0f, 0.0f, height), 1.5707963f, size);
}

// One object drawn alone through the camera, as the scene draws it, over a cleared depth
// buffer.
inline void drawObjectAlone(SceneObject* object, const SceneCamera& camera)
{
   loadCamera(camera);
   glClear(GL_DEPTH_BUFFER_BIT);
   SceneState state(gClientSceneGraph, camera, 1);
   SceneRenderImage image;
   image.obj = object;
   SceneRender::setDefaultState();
   object->renderObject(&state, &image);
}

// The client's scene graph, cleared to a colour where nothing is drawn.
inline void createClientScene(const ColorF& clear)
{
   SceneGraph::createGlobals();
   SceneGraph::Environment env;
   env.fogColor = clear;
   gClientSceneGraph->setEnvironment(env);
}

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
   void renderObject(SceneState* state, SceneRenderImage*) override
   {
      instance.selectDetail(
         SceneRender::getPixelSize(*state, getWorldBox().getCenter(), instance.getShape()->radius));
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
