// The shape text reader on any bytes, then what an object does with an accepted shape:
// lookups, a thread per sequence, animation, skins and ray casts.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/scene/rayInfo.h"
#include "engine/ts/tsShape.h"
#include "engine/ts/tsShapeInstance.h"

// Parses the input as a shape, then runs the shape's lookups and, on one instance built from it,
// threads, animation, skin and casts. The results are not compared with anything, so a run fails
// by a crash or by the abort on a refusal without an error text. The threads are set and advanced
// before the single animate call, and the mount transforms and casts come after it, so they work
// on a posed instance.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
   if (size > TSShape::MaxFileSize)
      return 0;
   std::string error;
   std::shared_ptr<TSShape> shape = TSShape::parse(reinterpret_cast<const char*>(data), U32(size), &error);
   if (!shape) {
      if (error.empty())
         std::abort(); // a refusal always says why
      return 0;
   }
   shape->findNode("mount0");
   shape->findSequence("root");
   shape->findDetail("los");
   for (U32 i = 0; i < shape->getVisibleDetailCount(); ++i)
      shape->getVisibleDetail(i);
   for (U32 i = 0; i < shape->getLOSDetailCount(); ++i)
      shape->getLOSDetail(i);
   for (U32 i = 0; i < shape->getCollisionDetailCount(); ++i)
      shape->getCollisionDetail(i);
   for (S32 n = 0; n < S32(shape->nodes.size()); ++n)
      shape->getNodeLocalTransform(n);

   TSShapeInstance instance(shape);
   // Eight threads at most, so a file with thousands of sequences costs no more here than one with
   // eight.
   for (S32 s = 0; s < S32(shape->getSequenceCount()) && s < 8; ++s) {
      TSThread* const thread = instance.addThread();
      instance.setSequence(thread, s, 0.25f);
      instance.advanceTime(0.4f, thread);
   }
   instance.animate();
   for (U32 slot = 0; slot < TSShape::MaxMountNodes; ++slot)
      instance.getMountTransform(slot);
   instance.reSkin("fuzz");
   for (U32 i = 0; i < shape->materials.size(); ++i)
      instance.getMaterialName(i);
   RayInfo hit;
   instance.castRayLOS(Point3F(-100, -100, -100), Point3F(100, 100, 100), &hit);
   instance.castRayCollision(Point3F(0, -100, 1), Point3F(0, 100, 1), &hit);
   for (S32 d = 0; d < S32(shape->details.size()); ++d)
      instance.castRayDetail(d, Point3F(0, 0, 100), Point3F(0, 0, -100), &hit);
   return 0;
}
