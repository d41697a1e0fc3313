#pragma once
// Script methods for one named engine object: the namespace of the object's name is linked
// under its class's namespace, so that methods defined for the name and for the class both
// apply.

class Namespace;
class SimObject;

namespace KVG {

// False for a null object, an object without a name, or a link that failed. On success the
// name's namespace is given through outNamespace when it is not null.
bool LinkObjectNamespace(SimObject* object, Namespace** outNamespace = nullptr);
// Undoes the link of a named object; nothing for others.
void UnlinkObjectNamespace(SimObject* object);

} // namespace KVG
