/*
 * Keeps a list of the registered lights and, for each object about to be drawn, loads the nearest
 * ones that reach it into the fixed-function OpenGL lights. A static installer hands lightShape to
 * ShapeBase, so shapes trigger the selection through that hook. The list holds plain pointers it
 * does not own: a light has to be removed before it is freed.
 */
#include "engine/lighting/sgLightManager.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>

#include "engine/game/shapeBase.h"
#include "engine/gfx/glContext.h"
#include "engine/lighting/sgLightObject.h"
#include "engine/scene/sceneRender.h"

namespace sgLightManager {

namespace {

Vector<sgLightObject*>& lights()
{
   static Vector<sgLightObject*> list;
   return list;
}

F32 distanceToBox(const Point3F& p, const Box3F& box)
{
   // At most one of the two differences is positive; inside the slab both are negative or zero, so
   // 0 wins. For a box from 0 to 2, a point at 5 gives max(-5, 0, 3) = 3.
   const F32 dx = std::max({box.minExtents.x - p.x, 0.0f, p.x - box.maxExtents.x});
   const F32 dy = std::max({box.minExtents.y - p.y, 0.0f, p.y - box.maxExtents.y});
   const F32 dz = std::max({box.minExtents.z - p.z, 0.0f, p.z - box.maxExtents.z});
   return std::sqrt(dx * dx + dy * dy + dz * dz);
}

void lightShape(ShapeBase* shape, SceneState*)
{
   setupObjectLights(shape);
}

// Shapes are lit by the lights around them as they are drawn.
struct LightingInstaller
{
   LightingInstaller() { ShapeBase::setLightingHook(&lightShape); }
};
LightingInstaller gLightingInstaller;

} // namespace

void addLight(sgLightObject* light)
{
   // A light listed twice would take two of the seven GL slots.
   if (light && std::find(lights().begin(), lights().end(), light) == lights().end())
      lights().push_back(light);
}

void removeLight(sgLightObject* light)
{
   // Entries are unique, so the first match is enough. A light that was never added is ignored.
   for (U32 i = 0; i < lights().size(); i++)
      if (lights()[i] == light) {
         lights().erase(i);
         return;
      }
}

U32 getLightCount()
{
   return lights().size();
}

void selectLights(const Box3F& worldBox, Vector<sgLightObject*>& out)
{
   struct Candidate
   {
      F32 distance;
      sgLightObject* light;
   };
   Vector<Candidate> found;
   for (sgLightObject* light : lights()) {
      const sgLightObjectData* data = light->getLightData();
      // Dropping radius 0 here also keeps setupObjectLights from dividing by it.
      if (!light->isEnabled() || !data || data->radius <= 0.0f)
         continue;
      const F32 d = distanceToBox(light->getPosition(), worldBox);
      if (d <= data->radius)
         found.push_back({d, light});
   }
   // Lights whose position is inside the box all have distance 0; the stable sort keeps those ties
   // in list order, so the choice stays the same from draw to draw.
   std::stable_sort(found.begin(), found.end(),
                    [](const Candidate& a, const Candidate& b) { return a.distance < b.distance; });
   out.clear();
   for (U32 i = 0; i < found.size() && i < MaxObjectLights; i++)
      out.push_back(found[i].light);
}

U32 setupObjectLights(const SceneObject* object)
{
   if (!GFX::isActive())
      return 0;
   Vector<sgLightObject*> chosen;
   if (object)
      selectLights(object->getWorldBox(), chosen);
   const GLfloat none[4] = {0.0f, 0.0f, 0.0f, 1.0f};
   for (U32 i = 0; i < MaxObjectLights; i++) {
      const GLenum gl = GLenum(GL_LIGHT1 + i);
      // GL lights stay on from the previous object. With three chosen, GL_LIGHT1..3 are set and
      // 4..7 must be switched off.
      if (i >= chosen.size()) {
         glDisable(gl);
         continue;
      }
      const sgLightObject* light = chosen[i];
      const sgLightObjectData* data = light->getLightData();
      const Point3F p = light->getPosition();
      const GLfloat position[4] = {p.x, p.y, p.z, 1.0f};
      const GLfloat diffuse[4] = {data->color.r * data->brightness, data->color.g * data->brightness,
                                  data->color.b * data->brightness, 1.0f};
      // OpenGL transforms the position by the modelview matrix current at this call, so a matrix
      // that includes the object's own transform would misplace the light.
      glLightfv(gl, GL_POSITION, position);
      glLightfv(gl, GL_DIFFUSE, diffuse);
      glLightfv(gl, GL_AMBIENT, none);
      glLightfv(gl, GL_SPECULAR, none);
      // Strong near the light, a ninth of it at the radius.
      glLightf(gl, GL_CONSTANT_ATTENUATION, 1.0f);
      glLightf(gl, GL_LINEAR_ATTENUATION, 0.0f);
      // The factor is 1 / (1 + 8d²/r²): 1 at the light, 1/3 at half the radius.
      glLightf(gl, GL_QUADRATIC_ATTENUATION, 8.0f / (data->radius * data->radius));
      glEnable(gl);
   }
   return chosen.size();
}

void resetObjectLights()
{
   if (!GFX::isActive())
      return;
   for (U32 i = 0; i < MaxObjectLights; i++)
      glDisable(GLenum(GL_LIGHT1 + i));
}

} // namespace sgLightManager
