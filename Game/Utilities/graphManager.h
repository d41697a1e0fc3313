#pragma once
// The process-wide register of built graphs by the key of their name. It never deletes a
// graph: whoever built one removes it here before deleting it.

#include <map>

#include "Game/Utilities/graph.h"
#include "Game/Utilities/singleton.h"
#include "engine/core/types.h"
#include "src/kvString.h"

namespace KVG {

// The key of a graph or vertex name: the engine string table's case-folding hash, so names
// that differ only in case share a key.
U32 MakeGraphKey(const char* name);
inline U32 MakeGraphKey(const String& name)
{
   return MakeGraphKey(name.CStr());
}

// Task graphs and tech graphs share the register; a builder reuses only graphs of its kind.
enum class GraphKind : S32
{
   Task = 0,
   Tech = 1,
};

class GraphManager : public Singleton<GraphManager>
{
public:
   GraphManager() = default;

   // Null when no graph is registered under the key.
   GraphBase* FindGraph(U32 key) const;
   // Null also when the graph under the key is of another kind.
   GraphBase* FindGraph(U32 key, GraphKind kind) const;
   bool GetGraphKind(U32 key, GraphKind& kind) const;

   // Registers the graph under MakeGraphKey(name). False, and nothing registered, for a null
   // graph or a key already taken; the caller then deletes its graph.
   bool AddGraph(const String& name, GraphBase* graph, GraphKind kind);
   // Unregisters and gives the graph (null when none); the graph is not deleted.
   GraphBase* RemoveGraph(U32 key);

   S32 GetGraphCount() const { return S32(graphs.size()); }

private:
   struct Entry
   {
      GraphBase* graph;
      GraphKind kind;
   };

   std::map<U32, Entry> graphs;
};

} // namespace KVG
