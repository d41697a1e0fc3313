// Drawing particles: each a square facing the camera, its colour and size from its keys, its
// texture modulated by the colour, blended over what lies behind.

#include <GL/gl.h>

#include <algorithm>
#include <vector>

#include "engine/fx/particleEmitter.h"
#include "engine/gfx/gTexManager.h"
#include "engine/gfx/glContext.h"
#include "engine/scene/sceneRender.h"
#include "engine/scene/sceneRenderImage.h"
#include "engine/scene/sceneState.h"

// The flag is set before the attempt and whatever its result, so a name that gives no texture is
// not looked up again at every draw.
const TextureHandle& ParticleData::getTexture()
{
   if (!mTextureTried) {
      mTextureTried = true;
      if (textureName && *textureName)
         mTexture.set(textureName, MeshTexture);
   }
   return mTexture;
}

bool ParticleEmitter::onAdd()
{
   if (!Parent::onAdd())
      return false;
   // The box is computed first, so the scene receives the emitter with bounds that match its emit
   // point.
   updateBounds();
   addToScene();
   return true;
}

void ParticleEmitter::onRemove()
{
   // Leaves the scene while still registered, the reverse of onAdd.
   removeFromScene();
   Parent::onRemove();
}

void ParticleEmitter::updateBounds()
{
   // Starting from the emit point gives a valid box even without particles. The margin uses the
   // largest of all size keys, not the size at the current age; a largest key of 2 adds 1 on every
   // side.
   Box3F box(mEmitPoint, mEmitPoint);
   F32 largest = 0.0f;
   for (const Particle& p : mParticles) {
      box.extend(p.position);
      for (F32 size : p.data->sizes)
         largest = std::max(largest, size);
   }
   const Point3F grow(largest * 0.5f, largest * 0.5f, largest * 0.5f);
   box.minExtents -= grow;
   box.maxExtents += grow;
   // The emitter stays at the origin: its box is in world space.
   mObjBox = box;
   resetWorldBox();
}

void ParticleEmitter::getParticleLook(const ParticleData& data, F32 t, ColorF* colour, F32* size)
{
   // The keys run until the first one at the end of the life; those after it are unused.
   U32 k = 0;
   // Finds the pair of keys around t; the first test keeps k + 1 within the arrays. With times 0,
   // 0.5, 1, 1 and t 0.75, k moves to 1 and stops because the next key is at 1, and the fraction
   // below is 0.25 / 0.5 = 0.5.
   while (k + 2 < ParticleData::KeyCount && data.times[k + 1] < 1.0f && t > data.times[k + 1])
      k++;
   const F32 span = data.times[k + 1] - data.times[k];
   // Two keys at the same time would divide by zero, so key k is used as it is. The clamp holds
   // the last key's look when t lies beyond it.
   const F32 f = span > 0.0f ? std::clamp((t - data.times[k]) / span, 0.0f, 1.0f) : 0.0f;
   const ColorF& a = data.colors[k];
   const ColorF& b = data.colors[k + 1];
   *colour =
      ColorF(a.r + (b.r - a.r) * f, a.g + (b.g - a.g) * f, a.b + (b.b - a.b) * f, a.a + (b.a - a.a) * f);
   *size = data.sizes[k] + (data.sizes[k + 1] - data.sizes[k]) * f;
}

bool ParticleEmitter::prepRenderImage(SceneState* state, U32)
{
   if (mParticles.empty() || !state->isBoxVisible(getWorldBox()))
      return false;
   auto* image = new SceneRenderImage;
   image->obj = this;
   image->isTranslucent = true;
   image->sortType = SceneRenderImage::Translucent;
   image->useSortPoint = true;
   // The emitter is sorted as a whole by this one point, not particle by particle.
   image->sortPoint = getWorldBox().getCenter();
   state->insertRenderImage(image);
   return true;
}

void ParticleEmitter::renderObject(SceneState* state, SceneRenderImage*)
{
   if (mParticles.empty() || !GFX::isActive())
      return;
   const MatrixF& camera = state->getCameraTransform();
   // Columns 0 and 2 are the camera's right and up axes in world space; quads built along them
   // always face the view.
   const Point3F right = camera.getColumn3F(0);
   const Point3F up = camera.getColumn3F(2);
   // Particles of one datablock share a texture: drawn in runs of the same datablock.
   std::vector<F32> positions, uvs, colours;
   // Draws what has been gathered and empties the arrays. The pointers are passed again each time
   // because a growing vector may move its storage. Each particle adds 12 position floats, hence 4
   // vertices or one quad.
   auto flush = [&](ParticleData* data) {
      if (positions.empty())
         return;
      if (data)
         SceneRender::bindModulatedTexture(data->getTexture());
      glVertexPointer(3, GL_FLOAT, 0, positions.data());
      glTexCoordPointer(2, GL_FLOAT, 0, uvs.data());
      glColorPointer(4, GL_FLOAT, 0, colours.data());
      glDrawArrays(GL_QUADS, 0, GLsizei(positions.size() / 3));
      SceneRender::unbindTexture();
      positions.clear();
      uvs.clear();
      colours.clear();
   };
   glDisable(GL_LIGHTING);
   glDisable(GL_CULL_FACE);
   glEnable(GL_BLEND);
   glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
   // Particles do not write depth, so one drawn earlier cannot cut out another behind it that is
   // drawn later.
   glDepthMask(GL_FALSE);
   glEnableClientState(GL_VERTEX_ARRAY);
   glEnableClientState(GL_TEXTURE_COORD_ARRAY);
   glEnableClientState(GL_COLOR_ARRAY);
   ParticleData* run = nullptr;
   for (const Particle& p : mParticles) {
      if (p.data != run) {
         // On the first particle nothing is gathered yet, so flush returns at once with the null
         // run.
         flush(run);
         run = p.data;
      }
      ColorF colour;
      F32 size = 0.0f;
      getParticleLook(*p.data, p.lifetimeMS > 0 ? F32(p.ageMS) / F32(p.lifetimeMS) : 1.0f, &colour, &size);
      const Point3F r = right * (size * 0.5f), u = up * (size * 0.5f);
      const Point3F corners[4] = {p.position - r - u, p.position + r - u, p.position + r + u,
                                  p.position - r + u};
      // Texture v runs downward: the lower left corner gets (0, 1) and the upper right (1, 0).
      static const F32 kUV[8] = {0, 1, 1, 1, 1, 0, 0, 0};
      for (int k = 0; k < 4; k++) {
         positions.insert(positions.end(), {corners[k].x, corners[k].y, corners[k].z});
         uvs.insert(uvs.end(), {kUV[k * 2], kUV[k * 2 + 1]});
         colours.insert(colours.end(), {colour.r, colour.g, colour.b, colour.a});
      }
   }
   // The loop flushes only when the datablock changes, so the last run is still waiting here.
   flush(run);
   glDisableClientState(GL_COLOR_ARRAY);
   glDisableClientState(GL_TEXTURE_COORD_ARRAY);
   glDisableClientState(GL_VERTEX_ARRAY);
   // Has to be restored: with the mask off, glClear would leave the depth buffer untouched as
   // well.
   glDepthMask(GL_TRUE);
   glDisable(GL_BLEND);
}
