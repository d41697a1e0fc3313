#pragma once
// The registry: keys and values in one text file, by default
// $XDG_CONFIG_HOME/harnwick/registry.ini. Key paths use '\' and, like value names, are compared
// ignoring ASCII case. Each write replaces the file through a temporary file and a rename.
// A damaged file reads as empty; the next write keeps it as registry.ini.damaged.

#include <string>

#include "engine/core/types.h"

namespace Platform::Registry {

enum Root
{
   HKEY_CURRENT_USER,
   HKEY_LOCAL_MACHINE,
};

// Creates the key and the keys above it; true when it exists afterwards.
bool createKey(Root root, const char* keyPath);
bool openKey(Root root, const char* keyPath);

// Create the key as needed. False when the file cannot be written.
bool setString(Root root, const char* keyPath, const char* name, const char* value);
bool setDword(Root root, const char* keyPath, const char* name, U32 value);

// False, with value untouched, when the key or value is absent or of the other type.
bool getString(Root root, const char* keyPath, const char* name, std::string& value);
bool getDword(Root root, const char* keyPath, const char* name, U32& value);

// A host (UTF-8) path replacing the default file, for tests; null or "" restores the default.
void setFilePath(const char* hostPath);
std::string getFilePath();

} // namespace Platform::Registry
