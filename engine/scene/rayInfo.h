#pragma once
// The answer of a ray cast. Object casts fill t, normal (in their own space) and material;
// the container turns the normal to world space and adds the point and the object.

#include "engine/core/mPoint.h"
#include "engine/core/types.h"

class SceneObject;

struct RayInfo
{
   F32 t = 1.0f;   // 0..1 along the segment
   Point3F point;  // world space
   Point3F normal; // world space once the container has it
   SceneObject* object = nullptr;
   S32 material = -1;
   S32 face = -1;
};
