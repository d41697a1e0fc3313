/*
 * Marks each AI component with the AI type bit on construction, and turns the component's owner
 * toward another object by rewriting the yaw part of its transform.
 */
#include "Game/Components/com_icmpai.h"

#include <cmath>

#include "Game/World/Object/go_gameobj.h"
#include "Game/World/ObjectSystem/os_objectman.h"

namespace KVG {

ICmpAI::ICmpAI()
{
   setTypeMask(getType() | AIObjectTypeBit);
}

ICmpAI::~ICmpAI() = default;

void ICmpAI::FaceObject(KVGameObj* target)
{
   KVGameObj* const owner = GameObjectFromId(GetOwner());
   if (!target || !owner)
      return;
   // The heading is taken in the ground plane: a target above or below does not tilt it.
   const Point3F from = owner->getPosition();
   const Point3F to = target->getPosition();
   F64 dx = F64(to.x) - from.x;
   F64 dy = F64(to.y) - from.y;
   if (dx == 0.0 && dy == 0.0)
      return;
   const F64 length = std::sqrt(dx * dx + dy * dy);
   dx /= length;
   dy /= length;
   // The clamp keeps rounding from handing acos a value outside -1..1, which would give NaN. A
   // target in direction (1, 0) gives 90 degrees, negated below to -90, which points the owner's
   // +y axis along (1, 0).
   F32 angle = F32(std::acos(dy < -1.0 ? -1.0 : (dy > 1.0 ? 1.0 : dy)));
   if (dx > 0.0)
      angle = -angle;

   MatrixF transform = owner->getTransform();
   const F32 c = std::cos(angle);
   const F32 s = std::sin(angle);
   transform(0, 0) = c;
   transform(0, 1) = -s;
   transform(1, 0) = s;
   transform(1, 1) = c;
   owner->setTransform(transform);
}

} // namespace KVG
