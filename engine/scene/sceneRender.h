#pragma once
// Drawing the client's world for a 3D view: the frame's depth cleared, the default render
// state set before the world and before every render image, the sun in GL_LIGHT0, and the
// client scene graph traversed from the camera.

#include "engine/core/mColor.h"
#include "engine/core/mMatrix.h"
#include "engine/core/mPoint.h"
#include "engine/gfx/gTexManager.h"
#include "engine/scene/sceneState.h"

namespace SceneRender {

// The light every shape and the terrain is lit by: it travels along direction. Without
// affectTerrain the ground shows its textures at full brightness.
struct Sun
{
   Point3F direction = Point3F(0.35f, 0.45f, -0.82f);
   ColorF colour = ColorF(0.85f, 0.82f, 0.75f, 1.0f);
   ColorF ambient = ColorF(0.38f, 0.40f, 0.45f, 1.0f);
   bool affectTerrain = true;

   bool operator==(const Sun& o) const
   {
      return direction == o.direction && colour == o.colour && ambient == o.ambient &&
             affectTerrain == o.affectTerrain;
   }
};
Sun& getSun();
// How bright a surface of this normal is under the sun (ambient plus diffuse), per channel.
ColorF shade(const Point3F& normal);

// The default render state: the GUI's canonical state with depth testing (LEQUAL) on.
void setDefaultState();
// Switches GL lighting on with the sun (its ambient included) in GL_LIGHT0 (modelview must be
// the camera's) and the vertex colours as materials; the light-model ambient is left black.
void enableSunLight();
void disableLighting();
// The light-model ambient: extra light on top of the sun (highlights). Black without a context.
ColorF getAmbient();
void setAmbient(const ColorF& colour);

// Binds a texture, modulated by the vertex colours, with texture coordinates 0..1 spanning
// its bitmap inside a possibly padded texture; false (texturing off) without one.
bool bindModulatedTexture(const TextureHandle& texture);
// Texturing off and the texture matrix back to identity.
void unbindTexture();

// How many pixels high a sphere of the radius at the centre shows in the state's view.
F32 getPixelSize(const SceneState& state, const Point3F& centre, F32 radius);

// Multiplies the current GL matrix by a row-major transform.
void multMatrix(const MatrixF& mat);

// Draws the client scene: every type but the portrait objects, then, for the play view, the
// world overlays. The GL matrices must already be the camera's (a GuiTSCtrl sets them).
void renderClientWorld(const SceneCamera& camera, bool playView = false);

// Drawn over the scene of the play view only (not the editor's or a tool's view), with its
// depth buffer and matrices, in the order added (the game's fog of war).
typedef void (*WorldOverlayFn)();
void addWorldOverlay(WorldOverlayFn fn);
void removeWorldOverlay(WorldOverlayFn fn);

} // namespace SceneRender
