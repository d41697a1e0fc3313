/*
 * Links an object's name to its class in the console's namespaces and removes that link again.
 */
#include "Game/Utilities/objectNamespace.h"

#include "engine/console/console.h"
#include "engine/sim/simObject.h"

namespace KVG {

bool LinkObjectNamespace(SimObject* object, Namespace** outNamespace)
{
   if (!object || !object->getName())
      return false;
   if (!Con::linkNamespaces(object->getClassName(), object->getName()))
      return false;
   if (outNamespace)
      *outNamespace = Con::lookupNamespace(object->getName());
   return true;
}

void UnlinkObjectNamespace(SimObject* object)
{
   // The pair must match the one linked, so unlink before the object's name changes.
   if (object && object->getName())
      Con::unlinkNamespaces(object->getClassName(), object->getName());
}

} // namespace KVG
