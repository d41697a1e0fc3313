// Script access to the containers' ray casts.

#include "engine/console/console.h"
#include "engine/console/consoleFunctions.h"
#include "engine/core/stringFunctions.h"
#include "engine/scene/sceneContainer.h"
#include "engine/scene/sceneObject.h"
#include "engine/sim/simBase.h"

namespace {

// Succeeds only when all three numbers parse: "1 2" gives two conversions and fails, with x and y
// already written, so callers must drop the point on false.
bool readPoint(const char* text, Point3F* p)
{
   return dSscanf(text, "%g %g %g", &p->x, &p->y, &p->z) == 3;
}

// "id x y z nx ny nz" of the nearest hit, "0" without one. The exempt object's collision is
// off for the cast.
const char* scriptRayCast(Container& container, const char* fn, S32 argc, const char** argv)
{
   Point3F start, end;
   if (!readPoint(argv[1], &start) || !readPoint(argv[2], &end)) {
      Con::errorf("%s: start and end are \"x y z\" points", fn);
      return "0";
   }
   const U32 mask = (U32)dAtoi(argv[3]);
   // A name that finds nothing, or an object that is no SceneObject, gives null here and the cast
   // simply runs without an exemption.
   SceneObject* exempt = argc > 4 ? dynamic_cast<SceneObject*>(Sim::findObject(argv[4])) : nullptr;
   // This exempts the object because Container::castRay collects only objects whose collision is
   // enabled. The matching enableCollision has to run before any return below, or a cast without a
   // hit would leave the object out of later queries too.
   if (exempt)
      exempt->disableCollision();
   RayInfo ri;
   const bool hit = container.castRay(start, end, mask, &ri);
   if (exempt)
      exempt->enableCollision();
   if (!hit || !ri.object)
      return "0";
   char* buf = Con::getReturnBuffer(256);
   dSprintf(buf, 256, "%u %g %g %g %g %g %g", ri.object->getId(), ri.point.x, ri.point.y, ri.point.z,
            ri.normal.x, ri.normal.y, ri.normal.z);
   return buf;
}

} // namespace

ConsoleFunction(containerRayCast, const char*, 4, 5,
                "(start, end, mask, [exempt]) The nearest server object hit: \"id x y z nx ny nz\", or 0.")
{
   return scriptRayCast(gServerContainer, "containerRayCast", argc, argv);
}

ConsoleFunction(clientContainerRayCast, const char*, 4, 5,
                "(start, end, mask, [exempt]) The nearest client object hit: \"id x y z nx ny nz\", or 0.")
{
   return scriptRayCast(gClientContainer, "clientContainerRayCast", argc, argv);
}
