#pragma once
// SceneGraph: one side's scene (gClientSceneGraph, gServerSceneGraph), with its scene root,
// its container, the sky's distances and fog, and the traversal that gathers render images.
//
// A render: the camera's frustum gives the query box (its corners, depth capped at the visible
// distance), the query-box hook may change it, the container is searched for visible objects
// of the type mask, each prepares its render images, the images are sorted, and each is handed
// back to its object's renderObject. Drawing itself is the objects' business.

#include "engine/core/mBox.h"
#include "engine/core/mColor.h"
#include "engine/core/tVector.h"
#include "engine/scene/sceneObject.h"
#include "engine/scene/sceneState.h"

class Container;
class SceneRenderImage;

// The outdoor zone every object of a side is in. Never registered.
class SceneRoot : public SceneObject
{
public:
   typedef SceneObject Parent;
   SceneRoot() = default;
   DECLARE_CONOBJECT(SceneRoot);
};

class SceneGraph
{
public:
   explicit SceneGraph(bool isClient);
   ~SceneGraph();
   SceneGraph(const SceneGraph&) = delete;
   SceneGraph& operator=(const SceneGraph&) = delete;

   bool isClient() const { return mIsClient; }
   Container* getContainer() const;
   SceneRoot* getSceneRoot() const { return mRoot; }

   // Into (out of) this side's container.
   void addObjectToScene(SceneObject* obj);
   void removeObjectFromScene(SceneObject* obj);

   //--- environment, set by the Sky of this side
   struct Environment
   {
      F32 visibleDistance = 500.0f;
      F32 fogDistance = 300.0f;
      ColorF fogColor = ColorF(0.5f, 0.5f, 0.5f, 1.0f);
   };
   void setEnvironment(const Environment& env) { mEnvironment = env; }
   void resetEnvironment() { mEnvironment = Environment(); }
   const Environment& getEnvironment() const { return mEnvironment; }
   // The sky's visible distance times $pref::visibleDistanceMod (1 when unset or not positive).
   F32 getVisibleDistance() const;
   F32 getFogDistance() const { return mEnvironment.fogDistance; }
   const ColorF& getFogColor() const { return mEnvironment.fogColor; }

   //--- rendering (client side)
   // May change the box of space searched for objects to draw; the state says for which render.
   typedef void (*QueryBoxHook)(SceneState* state, Box3F* box);
   static void setQueryBoxHook(QueryBoxHook hook) { smQueryBoxHook = hook; }
   static QueryBoxHook getQueryBoxHook() { return smQueryBoxHook; }

   // Draws the objects of the type mask seen by the camera, no further than the visible
   // distance. gameData goes to the state.
   void renderScene(const SceneCamera& camera, U32 typeMask, void* gameData = nullptr);
   // The steps of renderScene for callers and tests that look at them one by one.
   Box3F buildQueryBox(SceneState* state) const;
   void gatherRenderImages(SceneState* state, const Box3F& queryBox, U32 typeMask);
   void renderImages(SceneState* state);

   U32 getRenderCount() const { return mRenderCount; }
   // How many render images the last render drew.
   U32 getLastImageCount() const { return mLastImageCount; }

   // "The engine's default render state": what every object may assume when it starts drawing.
   // The drawing layer installs the function that sets it; without one this does nothing.
   static void setDefaultRenderState();
   typedef void (*RenderStateFn)();
   static void setDefaultRenderStateFn(RenderStateFn fn) { smDefaultRenderState = fn; }

   //--- the process-wide graphs
   // Each makes the graph of its side with its scene root when missing.
   static void createGlobals();
   // Removes the roots and deletes both graphs; the pointers become null.
   static void destroyGlobals();

private:
   bool mIsClient;
   SceneRoot* mRoot;
   Environment mEnvironment;
   U32 mRenderCount = 0;
   U32 mNextStateKey = 1;
   U32 mLastImageCount = 0;

   static QueryBoxHook smQueryBoxHook;
   static RenderStateFn smDefaultRenderState;
};

extern SceneGraph* gClientSceneGraph;
extern SceneGraph* gServerSceneGraph;
