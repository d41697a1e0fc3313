/*
 * Ties one side's global container to a scene root, an environment and the render loop. The graph
 * keeps no object list of its own: membership calls go straight to the container, and a render
 * finds its objects there anew. Each render has its own SceneState and key, and the key stamped on
 * an object keeps it from being prepared twice. The root belongs to the graph and is deleted with
 * it.
 */
#include "engine/scene/sceneGraph.h"

#include "engine/console/console.h"
#include "engine/scene/sceneContainer.h"
#include "engine/scene/sceneRenderImage.h"

IMPLEMENT_CONOBJECT(SceneRoot);

SceneGraph* gClientSceneGraph = nullptr;
SceneGraph* gServerSceneGraph = nullptr;
SceneGraph::QueryBoxHook SceneGraph::smQueryBoxHook = nullptr;
SceneGraph::RenderStateFn SceneGraph::smDefaultRenderState = nullptr;

SceneGraph::SceneGraph(bool isClient) : mIsClient(isClient), mRoot(hwNew SceneRoot) {}

SceneGraph::~SceneGraph()
{
   delete mRoot;
}

Container* SceneGraph::getContainer() const
{
   return mIsClient ? &gClientContainer : &gServerContainer;
}

void SceneGraph::addObjectToScene(SceneObject* obj)
{
   if (obj)
      getContainer()->addObject(obj);
}

void SceneGraph::removeObjectFromScene(SceneObject* obj)
{
   if (obj)
      getContainer()->removeObject(obj);
}

F32 SceneGraph::getVisibleDistance() const
{
   F32 mod = 1.0f;
   if (Con::isVariableSet("$pref::visibleDistanceMod")) {
      mod = Con::getFloatVariable("$pref::visibleDistanceMod", 1.0f);
      // Written as a negation so that NaN falls back to 1 as well.
      if (!(mod > 0.0f))
         mod = 1.0f;
   }
   return mEnvironment.visibleDistance * mod;
}

//------------------------------------------------------------------------------------------
// Rendering

void SceneGraph::setDefaultRenderState()
{
   if (smDefaultRenderState)
      smDefaultRenderState();
}

Box3F SceneGraph::buildQueryBox(SceneState* state) const
{
   Box3F box = state->getFrustumBox();
   if (smQueryBoxHook)
      smQueryBoxHook(state, &box);
   return box;
}

namespace {

void collectObject(SceneObject* obj, void* key)
{
   static_cast<Vector<SceneObject*>*>(key)->push_back(obj);
}

} // namespace

void SceneGraph::gatherRenderImages(SceneState* state, const Box3F& queryBox, U32 typeMask)
{
   // The objects are copied out first, so prepRenderImage runs after the container's query has
   // closed. The list holds plain pointers: preparing one object must not delete another that is
   // still to come.
   Vector<SceneObject*> found;
   getContainer()->findRenderObjects(queryBox, typeMask, collectObject, &found);
   const U32 key = state->getStateKey();
   for (SceneObject* obj : found) {
      if (obj->getLastRenderKey() == key)
         continue; // once per render
      // Stamped before the visibility test, so a rejected object is not tested again under this
      // key either.
      obj->setLastRenderKey(key);
      if (state->isObjectRendered(obj))
         obj->prepRenderImage(state, key);
   }
}

void SceneGraph::renderImages(SceneState* state)
{
   // The count is read on each pass, so an image added while drawing is drawn too.
   for (U32 i = 0; i < state->getRenderImageCount(); i++) {
      SceneRenderImage* image = state->getRenderImage(i);
      setDefaultRenderState();
      image->obj->renderObject(state, image);
   }
   mLastImageCount = state->getRenderImageCount();
}

void SceneGraph::renderScene(const SceneCamera& camera, U32 typeMask, void* gameData)
{
   SceneCamera cam = camera;
   const F32 visible = getVisibleDistance();
   // The far plane is only ever pulled in: 1000 with a visible distance of 500 becomes 500, while
   // 300 stays 300. A visible distance at or before the near plane is ignored, as it would turn
   // the frustum inside out.
   if (visible > cam.nearPlane && visible < cam.farPlane)
      cam.farPlane = visible;

   SceneState state(this, cam, mNextStateKey++);
   if (mNextStateKey == 0)
      mNextStateKey = 1; // 0 means "never rendered"
   state.gameData = gameData;
   const Box3F box = buildQueryBox(&state);
   gatherRenderImages(&state, box, typeMask);
   state.sortRenderImages();
   renderImages(&state);
   mRenderCount++;
}

//------------------------------------------------------------------------------------------
// The process-wide graphs

void SceneGraph::createGlobals()
{
   if (!gClientSceneGraph)
      gClientSceneGraph = hwNew SceneGraph(true);
   if (!gServerSceneGraph)
      gServerSceneGraph = hwNew SceneGraph(false);
}

void SceneGraph::destroyGlobals()
{
   delete gClientSceneGraph;
   // Cleared so that createGlobals can build the graph again.
   gClientSceneGraph = nullptr;
   delete gServerSceneGraph;
   gServerSceneGraph = nullptr;
}
