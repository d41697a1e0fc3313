#pragma once
// Definitions of functions: every namespace entry is made here and lives until Con::shutdown.
// Packages layer script definitions over the namespaces while they are active.

#include "engine/console/namespace.h"

namespace Packages {

// A new entry kept until freeAllEntries.
Namespace::Entry* newEntry();
void freeAllEntries();
// Forgets every package (their entries stay until freeAllEntries).
void reset();

void defineScript(Namespace* ns, StringTableEntry fnName, ScriptFunction* body, StringTableEntry package);
bool activate(const char* name);
bool deactivate(const char* name);
bool exists(const char* name);
bool isActive(const char* name);

} // namespace Packages
