/*
 * Collects the vertex names of a graph with their indices, then answers lookups by name while the
 * graph's edges or references are resolved. StoreVertex fills the table from XML nodes, and the
 * index lookups read it, so a vertex must be stored before something refers to it. Failures leave
 * as thrown Exception pointers that carry the name of the public method concerned.
 */
#include "Game/Utilities/xmlGraph.h"

#include "Game/Utilities/exception.h"
#include "engine/core/memory.h"

namespace KVG {

namespace {

const char* const kFile = __FILE__;

// The line number reported is the one in this helper, so the function name passed in is what tells
// the callers apart.
void CheckNode(const XMLNode* node, const char* function, const char* message)
{
   if (!node)
      throw Exception::Create(function, kFile, __LINE__, message, kNullPointer);
}

} // namespace

XMLGraph::XMLGraph() : vertices(hwNewNothrow VertexMap)
{
   // The nothrow allocation gives null on failure, which becomes an error record here instead of a
   // std::bad_alloc.
   if (!vertices)
      throw Exception::Create("KVG::XMLGraph::XMLGraph", kFile, __LINE__,
                              "XMLGraph failed at memory allocation", kAllocationFailed);
}

XMLGraph::~XMLGraph()
{
   delete vertices;
}

// Access to the table goes through here, so a null table throws under the caller's name. The
// method is const yet returns a writable map, because constness covers the pointer and not what it
// points to.
XMLGraph::VertexMap& XMLGraph::Map(const char* function) const
{
   if (!vertices)
      throw Exception::Create(function, kFile, __LINE__, "Map for vertex storage is uninitialized",
                              kNullPointer);
   return *vertices;
}

String XMLGraph::VertexName(const XMLNode* node, const char* function)
{
   CheckNode(node, function, "NULL pointer passed as argument");
   const XMLNode* const name = node->FindNode("name");
   if (!name)
      throw Exception::Create(function, kFile, __LINE__,
                              ("Unable to find name for node: " + node->GetName()).CStr(), kInvalidArgument);
   return name->GetValueString();
}

bool XMLGraph::IsElement(const XMLNode* node, const char* name) const
{
   CheckNode(node, "KVG::XMLGraph::IsElement", "NULL XML pointer passed as parameter");
   // A null name is compared as an empty one.
   return node->GetName() == (name ? name : "");
}

String XMLGraph::CreateGraphName(const XMLNode* node) const
{
   CheckNode(node, "KVG::XMLGraph::CreateGraphName", "NULL XML pointer passed as parameter");
   const XMLNode* const name = node->RequireChild("name");
   if (!name)
      throw Exception::Create("KVG::XMLGraph::CreateGraphName", kFile, __LINE__,
                              ("Graph missing \"name\": " + node->GetName()).CStr(), kInvalidArgument);
   return name->GetValueString();
}

void XMLGraph::StoreVertex(const XMLNode* node, S32 index)
{
   VertexMap& map = Map("KVG::XMLGraph::StoreVertex");
   // emplace does nothing when the key exists: storing "a" with 0 and then "a" with 4 leaves "a"
   // at 0.
   map.emplace(VertexName(node, "KVG::XMLGraph::StoreVertex"), index);
}

bool XMLGraph::VertexVisited(const XMLNode* node) const
{
   const VertexMap& map = Map("KVG::XMLGraph::VertexVisited");
   return map.count(VertexName(node, "KVG::XMLGraph::VertexVisited")) != 0;
}

S32 XMLGraph::GetVertexIndex(const String& name) const
{
   const VertexMap& map = Map("KVG::XMLGraph::GetVertexIndex");
   const VertexMap::const_iterator found = map.find(name);
   if (found == map.end())
      throw Exception::Create("KVG::XMLGraph::GetVertexIndex", kFile, __LINE__,
                              ("Invalid vertex name: " + name).CStr(), kInvalidArgument);
   // An unknown name has thrown by now, so no index value is set aside to mean "not found".
   return found->second;
}

S32 XMLGraph::GetVertexIndexFromAttribute(const XMLNode* node, const char* childName) const
{
   // The try block also covers the throws written inside it, so a null node, a missing child and
   // an unknown vertex name all reach the caller wrapped in the same way.
   try {
      CheckNode(node, "KVG::XMLGraph::GetVertexIndexFromAttribute", "NULL pointer passed as argument");
      const String child(childName ? childName : "");
      // An empty path would name the node itself.
      const XMLNode* const value = child.IsEmpty() ? nullptr : node->FindNode(child);
      if (!value)
         throw Exception::Create("KVG::XMLGraph::GetVertexIndexFromAttribute", kFile, __LINE__,
                                 ("Failed to find " + child + " in " + node->GetName()).CStr(),
                                 kInvalidArgument);
      return GetVertexIndex(value->GetValueString());
   } catch (Exception* failure) {
      throw Exception::Wrap("KVG::XMLGraph::GetVertexIndex", kFile, failure);
   }
}

void XMLGraph::ClearVertices()
{
   // Only the entries go; the table itself stays allocated and can take the next graph's vertices.
   Map("KVG::XMLGraph::ClearVertices").clear();
}

S32 XMLGraph::GetVertexCount() const
{
   return S32(Map("KVG::XMLGraph::GetVertexCount").size());
}

} // namespace KVG
