// The game object's two shape passes: the highlight as extra ambient light, and the placement
// preview drawn last with a red tint when its footprint check fails.

#include "Game/World/Object/go_gameobj.h"
#include "engine/scene/sceneRender.h"

namespace KVG {

void KVGameObj::drawShapePass(SceneState* state, SceneRenderImage* image)
{
   if (targetObject)
      return; // a placement preview is drawn in the final pass
   const ColorF saved = SceneRender::getAmbient();
   SceneRender::setAmbient(ColorF(highlight, highlight, highlight, 1.0f));
   Parent::drawShapePass(state, image);
   SceneRender::setAmbient(saved);
}

void KVGameObj::drawShapeFinal(SceneState* state, SceneRenderImage* image)
{
   const ColorF saved = SceneRender::getAmbient();
   if (!targetObject) {
      SceneRender::setAmbient(ColorF(highlight, highlight, highlight, 1.0f));
      Parent::drawShapeFinal(state, image);
      SceneRender::setAmbient(saved);
      return;
   }
   const bool placeable = CheckPlacement(state, image);
   SceneRender::setAmbient(ColorF(highlight + (placeable ? 0.0f : 1.0f), highlight, highlight, 1.0f));
   Parent::drawShapePass(state, image);
   Parent::drawShapeFinal(state, image);
   SceneRender::setAmbient(saved);
}

} // namespace KVG
