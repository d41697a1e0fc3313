#pragma once
// Loaded shapes, shared by path: every instance of one ".dts" file uses one TSShape. Paths are
// matched as the platform resolves them (case and '\' do not matter). A failed load is not
// remembered, so a mended file loads on the next try.

#include <memory>
#include <string>

#include "engine/ts/tsShape.h"

namespace TSShapeCache {

// The shape of that file, loading it on first use. On failure null, a console error naming the
// file and the fault, and *error (when given) the same text.
std::shared_ptr<TSShape> load(const char* path, std::string* error = nullptr);
// Whether the path's shape is loaded now (no loading).
bool isLoaded(const char* path);
U32 getLoadedCount();
// Forgets every shape; instances keep theirs alive until they go.
void purge();

} // namespace TSShapeCache
