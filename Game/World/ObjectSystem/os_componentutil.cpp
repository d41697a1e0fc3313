/*
 * Wraps engine registration, deletion, script calls and namespace linking for the component
 * families. The helpers that take an object or component treat a null one as nothing to do.
 */
#include "Game/World/ObjectSystem/os_componentutil.h"

#include <cstdio>

#include "Game/World/ObjectSystem/os_component.h"
#include "engine/console/console.h"
#include "engine/net/netObject.h"
#include "engine/sim/simObject.h"

namespace KVG {

bool SafeRegisterObject(SimObject* object)
{
   return object && object->registerObject();
}

void SafeDeleteObject(SimObject* object)
{
   if (object)
      object->deleteObject();
}

S32 DestroyComponentOfKind(IComponent* component, S32 componentId)
{
   if (!component || component->GetComponentID() != componentId)
      return 0;
   SafeDeleteObject(component->GetNetObject());
   return 1;
}

void CallScriptOnAdd(SimObject* object)
{
   if (!object || !Con::isMethod(object, "onAdd"))
      return;
   // The second slot belongs to the object's id by the console's calling convention, so script
   // arguments start at the third, as dt does in CallScriptOnUpdate.
   const char* argv[] = {"onAdd", ""};
   Con::execute(object, 2, argv);
}

void CallScriptOnUpdate(SimObject* object, F32 dt)
{
   if (!object || !Con::isMethod(object, "onUpdate"))
      return;
   char text[32];
   // %g rounds to six significant digits: a dt of one third reaches the script as 0.333333.
   std::snprintf(text, sizeof(text), "%g", double(dt));
   const char* argv[] = {"onUpdate", "", text};
   Con::execute(object, 3, argv);
}

void TakeSharedName(SimObject* component, const char* name)
{
   if (!component)
      return;
   component->assignName(name);
   Con::linkNamespaces(component->getClassName(), name);
   component->setNamespace(Con::lookupNamespace(name));
}

String OwnerAndIdArgs(U32 owner, U32 id)
{
   char text[32];
   // Owner 12 and id 34 give "12 34". Two signed 32-bit numbers, the space and the terminator need
   // at most 24 characters.
   std::snprintf(text, sizeof(text), "%d %d", S32(owner), S32(id));
   return String(text);
}

} // namespace KVG
