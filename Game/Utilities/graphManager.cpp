/*
 * Maps hashed graph names to graph pointers and their kind, and holds the process's one register
 * object. Pointers are stored and handed back, and their ownership stays outside.
 */
#include "Game/Utilities/graphManager.h"

#include "engine/core/stringTable.h"

namespace KVG {

namespace {

// The process's register, before the engine starts and until the process ends.
GraphManager gGraphManager;

} // namespace

U32 MakeGraphKey(const char* name)
{
   // A null name is hashed as an empty one, so both give the same key.
   return _StringTable::hashString(name ? name : "");
}

GraphBase* GraphManager::FindGraph(U32 key) const
{
   const auto found = graphs.find(key);
   return found == graphs.end() ? nullptr : found->second.graph;
}

GraphBase* GraphManager::FindGraph(U32 key, GraphKind kind) const
{
   const auto found = graphs.find(key);
   return found == graphs.end() || found->second.kind != kind ? nullptr : found->second.graph;
}

bool GraphManager::GetGraphKind(U32 key, GraphKind& kind) const
{
   const auto found = graphs.find(key);
   if (found == graphs.end())
      return false;
   kind = found->second.kind;
   return true;
}

bool GraphManager::AddGraph(const String& name, GraphBase* graph, GraphKind kind)
{
   if (!graph)
      return false;
   // An existing entry is not replaced: a second graph is refused even when its name is a
   // different one that happens to hash to the same key.
   return graphs.emplace(MakeGraphKey(name), Entry{graph, kind}).second;
}

GraphBase* GraphManager::RemoveGraph(U32 key)
{
   const auto found = graphs.find(key);
   if (found == graphs.end())
      return nullptr;
   GraphBase* const graph = found->second.graph;
   graphs.erase(found);
   return graph;
}

} // namespace KVG
