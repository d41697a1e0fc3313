#pragma once
// Operations the component families share in their create and destroy callbacks and updates.

#include "engine/core/types.h"

class NetObject;
class SimObject;

namespace KVG {

// Registers an engine object; false for null or a refused registration (the caller deletes it).
bool SafeRegisterObject(SimObject* object);
// Deletes an engine object (unregistering it when registered); nothing for null.
void SafeDeleteObject(SimObject* object);
// Calls the object's script method "onAdd" without arguments when its namespace defines it.
void CallScriptOnAdd(SimObject* object);
// Calls the object's script method "onUpdate" with dt as text when its namespace defines it.
void CallScriptOnUpdate(SimObject* object, F32 dt);

} // namespace KVG
