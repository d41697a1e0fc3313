/*
 * Renders the client scene graph for one camera through fixed-function OpenGL and supplies the
 * state helpers that drawing code shares. renderClientWorld drives a view: it clears the viewport,
 * gives the graph setDefaultState as its state callback, renders, then runs the registered
 * overlays for a play view. The sun is one shared record, read both by shade on the CPU and by
 * enableSunLight for GL. Texture and lighting helpers work in pairs, since what one switches on
 * stays on until its partner undoes it.
 */
#include "engine/scene/sceneRender.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>

#include "engine/core/tVector.h"
#include "engine/gfx/dgl.h"
#include "engine/gfx/glContext.h"
#include "engine/scene/objectTypes.h"
#include "engine/scene/sceneGraph.h"

namespace SceneRender {

namespace {
// Built on the first call, so an overlay registered from another file's static initialiser still
// finds a constructed list.
Vector<WorldOverlayFn>& overlays()
{
   static Vector<WorldOverlayFn> list;
   return list;
}
} // namespace

void addWorldOverlay(WorldOverlayFn fn)
{
   // Null and already listed functions are ignored, so an overlay runs once per view however often
   // it is added.
   if (fn && std::find(overlays().begin(), overlays().end(), fn) == overlays().end())
      overlays().push_back(fn);
}

void removeWorldOverlay(WorldOverlayFn fn)
{
   Vector<WorldOverlayFn>& list = overlays();
   for (U32 i = 0; i < list.size(); i++)
      if (list[i] == fn) {
         // Stopping at the first match is enough, because addWorldOverlay admits no duplicates.
         list.erase(i);
         return;
      }
}

Sun& getSun()
{
   static Sun sun;
   return sun;
}

ColorF shade(const Point3F& normal)
{
   const Sun& sun = getSun();
   // The sun's direction is the way light travels, so it is negated before the dot product. The
   // normal must have unit length. With the default sun, a wall facing -x gets d of about 0.35 and
   // red 0.38 + 0.85 * 0.35 = 0.68; a surface turned away gets d = 0 and keeps the ambient alone.
   Point3F toSun = -sun.direction;
   toSun.normalizeSafe();
   const F32 d = std::max(0.0f, mDot(normal, toSun));
   return ColorF(std::min(1.0f, sun.ambient.r + sun.colour.r * d),
                 std::min(1.0f, sun.ambient.g + sun.colour.g * d),
                 std::min(1.0f, sun.ambient.b + sun.colour.b * d), 1.0f);
}

void setDefaultState()
{
   dglSetCanonicalState();
   glEnable(GL_DEPTH_TEST);
   glDepthFunc(GL_LEQUAL);
}

void enableSunLight()
{
   const Sun& sun = getSun();
   Point3F toSun = -sun.direction;
   toSun.normalizeSafe();
   // A w of 0 makes the light directional. GL transforms it by the modelview current at the
   // glLightfv call, so with an object's matrix loaded the sun would turn with that object.
   const GLfloat position[4] = {toSun.x, toSun.y, toSun.z, 0.0f};
   const GLfloat diffuse[4] = {sun.colour.r, sun.colour.g, sun.colour.b, 1.0f};
   const GLfloat none[4] = {0.0f, 0.0f, 0.0f, 1.0f};
   const GLfloat ambient[4] = {sun.ambient.r, sun.ambient.g, sun.ambient.b, 1.0f};
   glLightfv(GL_LIGHT0, GL_POSITION, position);
   glLightfv(GL_LIGHT0, GL_DIFFUSE, diffuse);
   glLightfv(GL_LIGHT0, GL_AMBIENT, ambient);
   glLightfv(GL_LIGHT0, GL_SPECULAR, none);
   // The model's ambient stays free for the game's highlights, which add to the sun.
   glLightModelfv(GL_LIGHT_MODEL_AMBIENT, none);
   glEnable(GL_LIGHT0);
   // The lights of the object drawn before stay off until this object's are set.
   for (GLenum light = GL_LIGHT1; light <= GL_LIGHT7; light++)
      glDisable(light);
   // Set before the enable, because enabling copies the current colour into whichever material
   // parameters are selected at that moment.
   glColorMaterial(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE);
   glEnable(GL_COLOR_MATERIAL);
   // A scaled modelview also scales the normals, which would change the brightness without this.
   glEnable(GL_NORMALIZE);
   glEnable(GL_LIGHTING);
}

void disableLighting()
{
   glDisable(GL_LIGHTING);
   glDisable(GL_COLOR_MATERIAL);
   glDisable(GL_NORMALIZE);
}

ColorF getAmbient()
{
   GLfloat c[4] = {0.0f, 0.0f, 0.0f, 1.0f};
   if (GFX::isActive())
      glGetFloatv(GL_LIGHT_MODEL_AMBIENT, c);
   return ColorF(c[0], c[1], c[2], c[3]);
}

void setAmbient(const ColorF& colour)
{
   if (!GFX::isActive())
      return;
   const GLfloat c[4] = {colour.r, colour.g, colour.b, colour.a};
   glLightModelfv(GL_LIGHT_MODEL_AMBIENT, c);
}

bool bindModulatedTexture(const TextureHandle& texture)
{
   const U32 name = texture.getGLName();
   // Texture name 0 means there is nothing to bind; the texture matrix is then left untouched.
   if (!name) {
      glDisable(GL_TEXTURE_2D);
      return false;
   }
   glEnable(GL_TEXTURE_2D);
   glBindTexture(GL_TEXTURE_2D, name);
   glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
   glMatrixMode(GL_TEXTURE);
   glLoadIdentity();
   // Shrinks coordinates 0..1 to the used part of a padded texture: a bitmap 100 wide in a texture
   // 128 wide scales by 0.78. The max keeps a zero size from dividing by zero.
   glScalef(F32(texture.getWidth()) / F32(std::max(1u, texture.getTexWidth())),
            F32(texture.getHeight()) / F32(std::max(1u, texture.getTexHeight())), 1.0f);
   glMatrixMode(GL_MODELVIEW);
   return true;
}

void unbindTexture()
{
   // Without this reset, the padding scale of the last bound texture would distort the next one
   // drawn.
   glMatrixMode(GL_TEXTURE);
   glLoadIdentity();
   glMatrixMode(GL_MODELVIEW);
   glDisable(GL_TEXTURE_2D);
}

F32 getPixelSize(const SceneState& state, const Point3F& centre, F32 radius)
{
   const SceneCamera& cam = state.getCamera();
   const F32 height = std::max(1e-6f, std::fabs(cam.top - cam.bottom));
   const F32 pixels = F32(cam.viewport.extent.y);
   if (cam.ortho)
      return 2.0f * radius * pixels / height;
   // Along the view direction, never nearer than the near plane.
   const Point3F forward = cam.transform.getColumn3F(1);
   // Clamping also covers centres behind the camera, whose depth would be negative. With radius 1,
   // 600 pixels, height 2, near 0.1 and depth 10, the result is 2 * 600 * 0.1 / (2 * 10) = 6
   // pixels.
   const F32 depth = std::max(cam.nearPlane, mDot(centre - cam.transform.getPosition(), forward));
   return 2.0f * radius * pixels * cam.nearPlane / (height * depth);
}

void multMatrix(const MatrixF& mat)
{
   const F32* m = mat.data();
   GLfloat gl[16];
   for (int r = 0; r < 4; r++)
      for (int c = 0; c < 4; c++)
         gl[c * 4 + r] = m[r * 4 + c];
   glMultMatrixf(gl);
}

void renderClientWorld(const SceneCamera& camera, bool playView)
{
   if (!gClientSceneGraph || !GFX::isActive())
      return;
   // Only this view's part of the surface is cleared.
   const RectI& vp = camera.viewport;
   const S32 screenHeight = dglGetScreenSize().y;
   glEnable(GL_SCISSOR_TEST);
   // glClear ignores the viewport but obeys the scissor. GL counts y from the bottom and the
   // viewport from the top: on a screen 600 high, y 100 with height 200 gives 600 - 300 = 300.
   glScissor(vp.point.x, screenHeight - (vp.point.y + vp.extent.y), vp.extent.x, vp.extent.y);
   const ColorF& fog = gClientSceneGraph->getFogColor();
   glClearColor(fog.r, fog.g, fog.b, 1.0f);
   glClearDepth(1.0);
   glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
   glDisable(GL_SCISSOR_TEST);

   SceneGraph::setDefaultRenderStateFn(setDefaultState);
   setDefaultState();
   gClientSceneGraph->renderScene(camera, ~U32(PortraitObjectType));
   disableLighting();
   if (playView)
      for (WorldOverlayFn fn : overlays()) {
         // Reset for each overlay, so state changed by one does not reach the next.
         setDefaultState();
         fn();
      }
   dglSetCanonicalState();
}

} // namespace SceneRender
