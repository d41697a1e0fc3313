/*
 * Creates the name table and holds the checks the header's build templates run before they read
 * XML. BuildGraph enters through BeginGraph, the other builders through CheckArguments and Table,
 * and BuildVertex ends in VisitVertex, which stores the index that later edges look up. Failures
 * travel as thrown Exception pointers.
 */
#include "Game/Utilities/graphBuilder.h"

#include "engine/core/memory.h"

namespace KVG {

namespace {

const char* const kFile = __FILE__;

} // namespace

GraphBuilder::GraphBuilder() : table(nullptr)
{
   try {
      table = hwNewNothrow XMLGraph;
   } catch (Exception* failure) {
      throw Exception::Wrap("KVG::GraphBuilder::GraphBuilder", kFile, failure);
   }
   // The nothrow allocation can answer null instead of throwing, so that case is turned into an
   // exception here and no builder is constructed without a table.
   if (!table)
      throw Exception::Create("KVG::GraphBuilder::GraphBuilder", kFile, __LINE__,
                              "Graph stream failed upon creation", kAllocationFailed);
}

GraphBuilder::~GraphBuilder()
{
   delete table;
}

void GraphBuilder::CheckArguments(const void* node, const void* graph, const char* function)
{
   if (!node)
      throw Exception::Create(function, kFile, __LINE__, "Received NULL XML pointer as argument",
                              kNullPointer);
   if (!graph)
      throw Exception::Create(function, kFile, __LINE__, "Received NULL graph pointer as argument",
                              kNullPointer);
}

XMLGraph& GraphBuilder::Table(const char* function) const
{
   if (!table)
      throw Exception::Create(function, kFile, __LINE__, "Graph stream is not initialized", kNullPointer);
   return *table;
}

XMLGraph& GraphBuilder::BeginGraph(const XMLNode* node, const void* graph) const
{
   // Names the public entry point, so a failed check is reported as coming from BuildGraph and not
   // from this helper.
   const char* const function = "KVG::GraphBuilder::BuildGraph";
   CheckArguments(node, graph, function);
   XMLGraph& names = Table(function);
   if (!names.IsElement(node, "graph"))
      throw Exception::Create(function, kFile, __LINE__, "XML pointer provided is not a graph",
                              kInvalidArgument);
   return names;
}

Exception* GraphBuilder::Wrapped(const char* function, Exception* failure)
{
   return Exception::Wrap(function, kFile, failure);
}

// Called once the vertex has loaded: with two vertices already in the graph, the third is stored
// under index 2.
void GraphBuilder::VisitVertex(S32 index, const XMLNode* node)
{
   try {
      Table("KVG::GraphBuilder::VisitVertex").StoreVertex(node, index);
   } catch (Exception* failure) {
      throw Exception::Wrap("KVG::GraphBuilder::VisitVertex", kFile, failure);
   }
}

} // namespace KVG
