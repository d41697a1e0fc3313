#pragma once
// Scene lighting on the client: every object drawn is lit by the sun (GL_LIGHT0) and by the
// nearest enabled light objects that reach its box (GL_LIGHT1..7).

#include "engine/core/mBox.h"
#include "engine/core/tVector.h"
#include "engine/core/types.h"

class sgLightObject;
class SceneObject;

namespace sgLightManager {

enum : U32
{
   MaxObjectLights = 7,
};

// Client light objects join while they are registered.
void addLight(sgLightObject* light);
void removeLight(sgLightObject* light);
U32 getLightCount();

// The enabled lights whose radius reaches the box, nearest first, at most MaxObjectLights.
void selectLights(const Box3F& worldBox, Vector<sgLightObject*>& out);
// Sets and switches on GL_LIGHT1.. for the object's box (the modelview must be the camera's)
// and switches the others off; the number of lights set.
U32 setupObjectLights(const SceneObject* object);
// Switches GL_LIGHT1..7 off.
void resetObjectLights();

} // namespace sgLightManager
