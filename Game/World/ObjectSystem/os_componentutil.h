#pragma once
// Operations the component families share in their create and destroy callbacks and updates.

#include <memory>

#include "engine/core/types.h"
#include "src/kvString.h"

class NetObject;
class SimObject;

namespace KVG {

class IComponent;
class IDataComponentData;

// Registers an engine object; false for null or a refused registration (the caller deletes it).
bool SafeRegisterObject(SimObject* object);
// Deletes an engine object (unregistering it when registered); nothing for null.
void SafeDeleteObject(SimObject* object);
// The create callback of a component family: a new T with the datablock (when given),
// registered; null when the registration is refused.
template <class T> IComponent* CreateRegisteredComponent(IDataComponentData* data)
{
   std::unique_ptr<T> component(new T);
   if (data)
      component->setDataBlock(data);
   if (!SafeRegisterObject(component.get()))
      return nullptr;
   return component.release();
}
// The destroy callback of a component family: deletes a component of that id (1), else 0.
S32 DestroyComponentOfKind(IComponent* component, S32 componentId);
// Calls the object's script method "onAdd" without arguments when its namespace defines it.
void CallScriptOnAdd(SimObject* object);
// Calls the object's script method "onUpdate" with dt as text when its namespace defines it.
void CallScriptOnUpdate(SimObject* object, F32 dt);
// Gives a component the name every component of its kind and side shares, and that name's
// namespace linked under its class, so script methods of the name reach it.
void TakeSharedName(SimObject* component, const char* name);
// "owner id": the two ids a component's script callbacks receive.
String OwnerAndIdArgs(U32 owner, U32 id);

} // namespace KVG
