#pragma once
// Definitions of functions: every namespace entry is made here and lives until Con::shutdown,
// except a script definition replaced by a new one, which is freed once no script runs.
// Packages layer script definitions over the namespaces while they are active.

#include "engine/console/namespace.h"

namespace Packages {

// A new entry kept until freeAllEntries.
Namespace::Entry* newEntry();
void freeAllEntries();
// Frees the script definitions replaced since the last call (and with them the parsed files
// no other definition holds). Only when no script runs on this thread: a replaced body may
// still be running.
void freeReplaced();
// How many replaced definitions wait to be freed.
U32 replacedCount();
// Forgets every package (their entries stay until freeAllEntries).
void reset();

void defineScript(Namespace* ns, StringTableEntry fnName, ScriptFunction* body, StringTableEntry package);
bool activate(const char* name);
bool deactivate(const char* name);
bool exists(const char* name);
bool isActive(const char* name);

} // namespace Packages
