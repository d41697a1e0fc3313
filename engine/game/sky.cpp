/*
 * Keeps one current sky for each side, client and server, and passes its distances and fog to that
 * side's scene graph. A sky takes effect when it is added, edited or updated from the network, and
 * the latest one to do so becomes current. Removing the current sky resets the graph's
 * environment. Drawing is separate: prepRenderImage queues an image, and renderObject fills the
 * view with a colour gradient.
 */
#include "engine/game/sky.h"

#include <GL/gl.h>

#include "engine/console/consoleTypes.h"
#include "engine/core/bitStream.h"
#include "engine/core/memory.h"
#include "engine/gfx/glContext.h"
#include "engine/scene/sceneGraph.h"
#include "engine/scene/sceneRenderImage.h"
#include "engine/scene/sceneState.h"

IMPLEMENT_CO_NETOBJECT(Sky);

namespace {

// Wider than any map: the sky belongs to every part of the world.
constexpr F32 kSkyExtent = 1.0e9f;

// Indexed by side, 0 for client and 1 for server. The pointers do not own the skies, so onRemove
// and the destructor must clear them.
Sky* gCurrentSky[2] = {nullptr, nullptr}; // client, server

SceneGraph* graphOf(const Sky* sky)
{
   return sky->isClientObject() ? gClientSceneGraph : gServerSceneGraph;
}

} // namespace

Sky::Sky()
{
   setTypeMask(EnvironmentObjectType);
   mNetFlags |= Ghostable | ScopeAlways;
   mObjBox = Box3F(-kSkyExtent, -kSkyExtent, -kSkyExtent, kSkyExtent, kSkyExtent, kSkyExtent);
}

// Both slots are searched without asking for the side, so no pointer to a destroyed sky remains
// even when onRemove did not run.
Sky::~Sky()
{
   for (Sky*& s : gCurrentSky)
      if (s == this)
         s = nullptr;
}

void Sky::initPersistFields()
{
   Parent::initPersistFields();
   addGroup("Visibility");
   addField("visibleDistance", TypeF32, Offset(visibleDistance, Sky));
   addField("fogDistance", TypeF32, Offset(fogDistance, Sky));
   addField("fogColor", TypeColorF, Offset(fogColor, Sky));
   addField("SkySolidColor", TypeColorF, Offset(skySolidColor, Sky));
   endGroup("Visibility");
}

void Sky::applyEnvironment()
{
   // The sky becomes current even when its graph does not exist yet; in that case no environment
   // is set.
   gCurrentSky[isClientObject() ? 0 : 1] = this;
   SceneGraph* graph = graphOf(this);
   if (!graph)
      return;
   SceneGraph::Environment env;
   // A negative distance becomes 0, for example -50 gives 0. The fog distance is passed on
   // unchanged.
   env.visibleDistance = visibleDistance > 0.0f ? visibleDistance : 0.0f;
   env.fogDistance = fogDistance;
   env.fogColor = fogColor;
   graph->setEnvironment(env);
}

bool Sky::onAdd()
{
   if (!Parent::onAdd())
      return false;
   resetWorldBox();
   addToScene();
   applyEnvironment();
   return true;
}

void Sky::onRemove()
{
   Sky*& current = gCurrentSky[isClientObject() ? 0 : 1];
   // A sky that was replaced must not reset its successor's settings. If A is added and then B,
   // removing A changes nothing, while removing B resets the graph and does not bring A's values
   // back.
   if (current == this) {
      current = nullptr;
      if (SceneGraph* graph = graphOf(this))
         graph->resetEnvironment();
   }
   removeFromScene();
   Parent::onRemove();
}

void Sky::inspectPostApply()
{
   Parent::inspectPostApply();
   // Before the add, an edit only changes the fields, and onAdd applies them later.
   if (isProperlyAdded())
      applyEnvironment();
   setMaskBits(EnvironmentMask);
}

bool Sky::prepRenderImage(SceneState* state, U32)
{
   SceneRenderImage* image = hwNew SceneRenderImage;
   image->obj = this;
   image->sortType = SceneRenderImage::Sky;
   state->insertRenderImage(image);
   return true;
}

void Sky::renderObject(SceneState*, SceneRenderImage*)
{
   if (!GFX::isActive())
      return;
   // A gradient over the whole view: the sky's colour at the top, the fog's at the bottom,
   // behind everything drawn after it.
   glMatrixMode(GL_PROJECTION);
   // With both matrices set to identity, the vertices are clip coordinates, so -1 to 1 covers the
   // whole viewport wherever the camera is. The pushes keep the scene's matrices for the pops
   // below.
   glPushMatrix();
   glLoadIdentity();
   glMatrixMode(GL_MODELVIEW);
   glPushMatrix();
   glLoadIdentity();
   glDisable(GL_DEPTH_TEST);
   // Without depth writes, the quad leaves nothing in the depth buffer that could hide later
   // geometry.
   glDepthMask(GL_FALSE);
   const GLfloat verts[8] = {-1.0f, -1.0f, 1.0f, -1.0f, 1.0f, 1.0f, -1.0f, 1.0f};
   const ColorF& top = skySolidColor;
   const ColorF& bottom = fogColor;
   // The colours follow the order of verts: the first two corners have y = -1 and take the fog
   // colour, the last two have y = 1 and take the sky colour. Alpha is fixed at 1, whatever the
   // fields hold.
   const GLfloat colours[16] = {bottom.r, bottom.g, bottom.b, 1.0f, bottom.r, bottom.g, bottom.b, 1.0f,
                                top.r,    top.g,    top.b,    1.0f, top.r,    top.g,    top.b,    1.0f};
   glEnableClientState(GL_VERTEX_ARRAY);
   glEnableClientState(GL_COLOR_ARRAY);
   glVertexPointer(2, GL_FLOAT, 0, verts);
   glColorPointer(4, GL_FLOAT, 0, colours);
   glDrawArrays(GL_QUADS, 0, 4);
   glDisableClientState(GL_COLOR_ARRAY);
   glDisableClientState(GL_VERTEX_ARRAY);
   glDepthMask(GL_TRUE);
   glPopMatrix();
   glMatrixMode(GL_PROJECTION);
   glPopMatrix();
   glMatrixMode(GL_MODELVIEW);
}

U32 Sky::packUpdate(NetConnection* conn, U32 mask, BitStream* stream)
{
   const U32 retained = Parent::packUpdate(conn, mask, stream);
   // The flag tells unpackUpdate whether ten floats follow: two distances and two colours of four
   // channels. Both sides must keep this order.
   if (stream->writeFlag(mask & EnvironmentMask)) {
      stream->write(visibleDistance);
      stream->write(fogDistance);
      stream->write(fogColor.r);
      stream->write(fogColor.g);
      stream->write(fogColor.b);
      stream->write(fogColor.a);
      stream->write(skySolidColor.r);
      stream->write(skySolidColor.g);
      stream->write(skySolidColor.b);
      stream->write(skySolidColor.a);
   }
   return retained;
}

void Sky::unpackUpdate(NetConnection* conn, BitStream* stream)
{
   Parent::unpackUpdate(conn, stream);
   if (stream->readFlag()) {
      stream->read(&visibleDistance);
      stream->read(&fogDistance);
      stream->read(&fogColor.r);
      stream->read(&fogColor.g);
      stream->read(&fogColor.b);
      stream->read(&fogColor.a);
      stream->read(&skySolidColor.r);
      stream->read(&skySolidColor.g);
      stream->read(&skySolidColor.b);
      stream->read(&skySolidColor.a);
      // An update that arrives before the add only fills the fields, and onAdd then applies them.
      if (isProperlyAdded())
         applyEnvironment();
   }
}
