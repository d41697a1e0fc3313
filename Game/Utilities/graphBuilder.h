#pragma once
// Fills a graph from its XML form:
//
//   <graph name="...">                       the name may also be a child element
//     <vertex_list> <vertex name="..."/> ... </vertex_list>
//     <edge_list> <edge src_vertex="..." dst_vertex="..."/> ... </edge_list>
//     <vertex .../> <edge .../>              both may also stand directly under the graph
//   </graph>
//
// Children are read in document order, so an edge can only name vertices that stand before
// it. A vertex name seen twice is built once. The vertex type reads the rest of its element
// through LoadFromXML(const XMLNode*). Names are local to one graph.

#include "Game/Utilities/exception.h"
#include "Game/Utilities/xmlGraph.h"
#include "engine/core/types.h"
#include "src/xmlNode.h"

namespace KVG {

class GraphBuilder
{
public:
   // Code 6 "Graph stream failed upon creation" when the name table cannot be made.
   GraphBuilder();
   ~GraphBuilder();
   GraphBuilder(const GraphBuilder&) = delete;
   GraphBuilder& operator=(const GraphBuilder&) = delete;

   // Every failure throws; the caller deletes the half-built graph. The name table is empty
   // afterwards whether the build succeeded or not.
   template <class GraphT> void BuildGraph(const XMLNode* node, GraphT* graph);
   template <class GraphT> void BuildVertexList(const XMLNode* node, GraphT* graph);
   template <class GraphT> void BuildEdgeList(const XMLNode* node, GraphT* graph);
   // Skips a vertex whose name is already in the table.
   template <class GraphT> void BuildVertex(const XMLNode* node, GraphT* graph);
   template <class GraphT> typename GraphT::EdgeResult BuildEdge(const XMLNode* node, GraphT* graph);

   void VisitVertex(S32 index, const XMLNode* node);
   const XMLGraph* GetVertexTable() const { return table; }

private:
   template <class GraphT, class BuildFn>
   void BuildEach(const XMLNode* node, GraphT* graph, const char* function, const char* element,
                  BuildFn build);
   // Code 2 for a null node or graph, with the function's name.
   static void CheckArguments(const void* node, const void* graph, const char* function);
   // The checks of BuildGraph before it reads anything; gives the name table.
   XMLGraph& BeginGraph(const XMLNode* node, const void* graph) const;
   XMLGraph& Table(const char* function) const;
   static Exception* Wrapped(const char* function, Exception* failure);

   XMLGraph* table;
};

template <class GraphT> void GraphBuilder::BuildGraph(const XMLNode* node, GraphT* graph)
{
   XMLGraph& names = BeginGraph(node, graph);
   try {
      graph->SetName(names.CreateGraphName(node));
      XMLNodeIterator it(node);
      while (it.HasNext()) {
         const XMLNode* const child = it.Next();
         if (names.IsElement(child, "vertex_list"))
            BuildVertexList(child, graph);
         else if (names.IsElement(child, "edge_list"))
            BuildEdgeList(child, graph);
         else if (names.IsElement(child, "vertex"))
            BuildVertex(child, graph);
         else if (names.IsElement(child, "edge"))
            BuildEdge(child, graph);
      }
   } catch (Exception* failure) {
      // The next graph read with this builder must not see this one's names.
      names.ClearVertices();
      throw Wrapped("KVG::GraphBuilder::BuildGraph", failure);
   }
   names.ClearVertices();
}

// Builds every child element of the given name with build, wrapping failures with function.
template <class GraphT, class BuildFn>
void GraphBuilder::BuildEach(const XMLNode* node, GraphT* graph, const char* function, const char* element,
                             BuildFn build)
{
   CheckArguments(node, graph, function);
   XMLGraph& names = Table(function);
   try {
      XMLNodeIterator it(node);
      while (it.HasNext()) {
         const XMLNode* const child = it.Next();
         if (names.IsElement(child, element))
            build(child);
      }
   } catch (Exception* failure) {
      throw Wrapped(function, failure);
   }
}

template <class GraphT> void GraphBuilder::BuildVertexList(const XMLNode* node, GraphT* graph)
{
   BuildEach(node, graph, "KVG::GraphBuilder::BuildVertexList", "vertex",
             [&](const XMLNode* child) { BuildVertex(child, graph); });
}

template <class GraphT> void GraphBuilder::BuildEdgeList(const XMLNode* node, GraphT* graph)
{
   BuildEach(node, graph, "KVG::GraphBuilder::BuildEdgeList", "edge",
             [&](const XMLNode* child) { BuildEdge(child, graph); });
}

template <class GraphT> void GraphBuilder::BuildVertex(const XMLNode* node, GraphT* graph)
{
   const char* const function = "KVG::GraphBuilder::BuildVertex";
   CheckArguments(node, graph, function);
   XMLGraph& names = Table(function);
   try {
      if (names.VertexVisited(node))
         return;
      const S32 index = graph->NumVertices();
      graph->AddVertex();
      graph->GetVertex(index).LoadFromXML(node);
      VisitVertex(index, node);
   } catch (Exception* failure) {
      throw Wrapped(function, failure);
   }
}

template <class GraphT>
typename GraphT::EdgeResult GraphBuilder::BuildEdge(const XMLNode* node, GraphT* graph)
{
   const char* const function = "KVG::GraphBuilder::BuildEdge";
   CheckArguments(node, graph, function);
   const XMLGraph& names = Table(function);
   try {
      const S32 source = names.GetVertexIndexFromAttribute(node, "src_vertex");
      const S32 destination = names.GetVertexIndexFromAttribute(node, "dst_vertex");
      return graph->AddEdge(graph->GetVertexPtr(source), graph->GetVertexPtr(destination),
                            typename GraphT::Bundle());
   } catch (Exception* failure) {
      throw Wrapped(function, failure);
   }
}

} // namespace KVG
