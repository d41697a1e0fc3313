#pragma once
// Directed graphs whose vertices carry a payload and whose edges carry a bundle; task chains
// and tech trees instance the template with their own vertex types. Vertices are numbered from
// 0 in the order they were added. Each vertex keeps its out-edges and in-edges in insertion
// order, and the graph keeps all its edges in insertion order.
//
// Every operation on a graph without storage throws code 2 "Graph is uninitialized".

#include <list>
#include <vector>

#include "Game/Utilities/exception.h"
#include "engine/core/memory.h"
#include "engine/core/types.h"
#include "src/kvString.h"

namespace KVG {

// The edge bundle of graphs whose edges carry nothing.
struct DefBundle
{};

// What every graph has whatever its payloads; the graph manager keeps graphs of all kinds
// through it.
class GraphBase
{
public:
   virtual ~GraphBase() = default;
   GraphBase(const GraphBase&) = delete;
   GraphBase& operator=(const GraphBase&) = delete;

   const String& GetName() const { return name; }
   void SetName(const String& text) { name = text; }

   virtual S32 NumVertices() const = 0;
   virtual S32 NumEdges() const = 0;

protected:
   GraphBase() = default;

private:
   String name;
};

// The graph's error records, kept out of the template so that every instance throws the same.
namespace GraphErrors {
[[noreturn]] void ThrowUninitialized(const char* function);
[[noreturn]] void ThrowAllocationFailed(const char* function);
[[noreturn]] void ThrowNoVertices(const char* function);
[[noreturn]] void ThrowInvalidIndex(const char* function);
[[noreturn]] void ThrowInvalidParent(const char* function);
[[noreturn]] void ThrowNullEdge(const char* function);
} // namespace GraphErrors

template <typename VertexT, typename BundleT = DefBundle> class Graph : public GraphBase
{
public:
   typedef VertexT Vertex;
   typedef BundleT Bundle;

   struct Edge
   {
      S32 source;
      S32 destination;
      Bundle bundle;
   };
   // Stays valid for the graph's lifetime.
   typedef const Edge* EdgeHandle;
   typedef std::list<Edge> EdgeList;

   struct EdgeResult
   {
      S32 source;
      S32 destination;
      EdgeHandle edge;
   };

   // Starts with initialVertices default payloads (none for a count below 1).
   explicit Graph(S32 initialVertices = 0);
   ~Graph() override;

   bool IsInitialized() const { return storage != nullptr; }

   S32 NumVertices() const override;
   S32 NumEdges() const override;

   // Appends a vertex with a default payload; gives its index.
   S32 AddVertex();
   // The index itself once checked: code 1 "There are no vertices to obtain a vertex pointer"
   // on an empty graph, code 1 "Invalid index used to obtain a vertex pointer" outside
   // 0..NumVertices()-1.
   S32 GetVertexPtr(S32 index) const;
   // The payload of a checked index.
   Vertex& GetVertex(S32 index);
   const Vertex& GetVertex(S32 index) const;

   // An index at or past the vertex count first grows the graph to that index + 1 with
   // default payloads; a negative index throws code 1.
   EdgeResult AddEdge(S32 source, S32 destination, const Bundle& bundle = Bundle());
   const Edge& GetEdge(EdgeHandle edge) const;
   // Every edge with its source and destination, in insertion order.
   const EdgeList& GetEdges() const;

   // Destinations of the vertex's out-edges, in insertion order (a vertex may appear twice).
   std::vector<S32> GetChildren(S32 index) const;
   // Sources of the vertex's in-edges, in insertion order.
   std::vector<S32> GetParents(S32 index) const;
   S32 NumParents(S32 index) const;
   // The payload of the source of the n-th in-edge: code 1 "Vertex parent index is out of
   // bounds" unless 0 <= n < NumParents.
   const Vertex& GetParent(S32 index, S32 n) const;

private:
   struct VertexEntry
   {
      std::vector<EdgeHandle> out;
      std::vector<EdgeHandle> in;
      Vertex payload;
   };
   struct Storage
   {
      std::vector<VertexEntry> vertices;
      EdgeList edges;
   };

   Storage& Checked(const char* function) const;
   S32 CheckIndex(S32 index, const char* function) const;

   Storage* storage;
};

template <typename V, typename B> Graph<V, B>::Graph(S32 initialVertices) : storage(nullptr)
{
   storage = hwNewNothrow Storage;
   if (!storage)
      GraphErrors::ThrowAllocationFailed("KVG::Graph::Graph");
   if (initialVertices > 0)
      storage->vertices.resize(std::size_t(initialVertices));
}

template <typename V, typename B> Graph<V, B>::~Graph()
{
   delete storage;
}

template <typename V, typename B>
typename Graph<V, B>::Storage& Graph<V, B>::Checked(const char* function) const
{
   if (!storage)
      GraphErrors::ThrowUninitialized(function);
   return *storage;
}

template <typename V, typename B> S32 Graph<V, B>::CheckIndex(S32 index, const char* function) const
{
   const Storage& s = Checked(function);
   if (s.vertices.empty())
      GraphErrors::ThrowNoVertices(function);
   if (index < 0 || std::size_t(index) >= s.vertices.size())
      GraphErrors::ThrowInvalidIndex(function);
   return index;
}

template <typename V, typename B> S32 Graph<V, B>::NumVertices() const
{
   return S32(Checked("KVG::Graph::NumVertices").vertices.size());
}

template <typename V, typename B> S32 Graph<V, B>::NumEdges() const
{
   return S32(Checked("KVG::Graph::NumEdges").edges.size());
}

template <typename V, typename B> S32 Graph<V, B>::AddVertex()
{
   Storage& s = Checked("KVG::Graph::AddVertex");
   s.vertices.emplace_back();
   return S32(s.vertices.size()) - 1;
}

template <typename V, typename B> S32 Graph<V, B>::GetVertexPtr(S32 index) const
{
   return CheckIndex(index, "KVG::Graph::GetVertexPtr");
}

template <typename V, typename B> V& Graph<V, B>::GetVertex(S32 index)
{
   return storage->vertices[std::size_t(CheckIndex(index, "KVG::Graph::GetVertex"))].payload;
}

template <typename V, typename B> const V& Graph<V, B>::GetVertex(S32 index) const
{
   return storage->vertices[std::size_t(CheckIndex(index, "KVG::Graph::GetVertex"))].payload;
}

template <typename V, typename B>
typename Graph<V, B>::EdgeResult Graph<V, B>::AddEdge(S32 source, S32 destination, const Bundle& bundle)
{
   Storage& s = Checked("KVG::Graph::AddEdge");
   if (source < 0 || destination < 0)
      GraphErrors::ThrowInvalidIndex("KVG::Graph::AddEdge");
   const std::size_t highest = std::size_t(source > destination ? source : destination);
   if (highest >= s.vertices.size())
      s.vertices.resize(highest + 1);
   s.edges.push_back(Edge{source, destination, bundle});
   const EdgeHandle edge = &s.edges.back();
   s.vertices[std::size_t(source)].out.push_back(edge);
   s.vertices[std::size_t(destination)].in.push_back(edge);
   return EdgeResult{source, destination, edge};
}

template <typename V, typename B>
const typename Graph<V, B>::Edge& Graph<V, B>::GetEdge(EdgeHandle edge) const
{
   Checked("KVG::Graph::GetEdge");
   if (!edge)
      GraphErrors::ThrowNullEdge("KVG::Graph::GetEdge");
   return *edge;
}

template <typename V, typename B> const typename Graph<V, B>::EdgeList& Graph<V, B>::GetEdges() const
{
   return Checked("KVG::Graph::GetEdges").edges;
}

template <typename V, typename B> std::vector<S32> Graph<V, B>::GetChildren(S32 index) const
{
   const VertexEntry& entry = storage->vertices[std::size_t(CheckIndex(index, "KVG::Graph::GetChildren"))];
   std::vector<S32> children;
   children.reserve(entry.out.size());
   for (const EdgeHandle edge : entry.out)
      children.push_back(edge->destination);
   return children;
}

template <typename V, typename B> std::vector<S32> Graph<V, B>::GetParents(S32 index) const
{
   const VertexEntry& entry = storage->vertices[std::size_t(CheckIndex(index, "KVG::Graph::GetParents"))];
   std::vector<S32> parents;
   parents.reserve(entry.in.size());
   for (const EdgeHandle edge : entry.in)
      parents.push_back(edge->source);
   return parents;
}

template <typename V, typename B> S32 Graph<V, B>::NumParents(S32 index) const
{
   return S32(storage->vertices[std::size_t(CheckIndex(index, "KVG::Graph::NumParents"))].in.size());
}

template <typename V, typename B> const V& Graph<V, B>::GetParent(S32 index, S32 n) const
{
   const VertexEntry& entry = storage->vertices[std::size_t(CheckIndex(index, "KVG::Graph::GetParent"))];
   if (n < 0 || std::size_t(n) >= entry.in.size())
      GraphErrors::ThrowInvalidParent("KVG::Graph::GetParent");
   return storage->vertices[std::size_t(entry.in[std::size_t(n)]->source)].payload;
}

} // namespace KVG
