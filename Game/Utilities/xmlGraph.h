#pragma once
// The graph builder's table from vertex name to vertex index while one graph is read from XML.
// Names are compared byte for byte, so they are case-sensitive.

#include <map>

#include "engine/core/types.h"
#include "src/kvString.h"
#include "src/xmlNode.h"

namespace KVG {

class XMLGraph
{
public:
   // Code 6 "XMLGraph failed at memory allocation" when the table cannot be made.
   XMLGraph();
   ~XMLGraph();
   XMLGraph(const XMLGraph&) = delete;
   XMLGraph& operator=(const XMLGraph&) = delete;

   // Whether the node's element name is exactly name.
   bool IsElement(const XMLNode* node, const char* name) const;
   // The value of the node's "name" child; a missing child is alerted and throws code 1
   // "Graph missing \"name\": " with the node's name.
   String CreateGraphName(const XMLNode* node) const;
   // Maps the node's "name" value to index; a name already mapped keeps its first index.
   void StoreVertex(const XMLNode* node, S32 index);
   // Whether the node's "name" value is mapped.
   bool VertexVisited(const XMLNode* node) const;
   // Code 1 "Invalid vertex name: " with the name when it is not mapped.
   S32 GetVertexIndex(const String& name) const;
   // GetVertexIndex of the value of the node's child; code 1 "Failed to find <child> in
   // <node>" when there is no such child.
   S32 GetVertexIndexFromAttribute(const XMLNode* node, const char* childName) const;
   void ClearVertices();
   S32 GetVertexCount() const;

private:
   struct NameOrder
   {
      bool operator()(const String& a, const String& b) const { return a.Compare(b) < 0; }
   };
   typedef std::map<String, S32, NameOrder> VertexMap;

   VertexMap& Map(const char* function) const;
   static String VertexName(const XMLNode* node, const char* function);

   VertexMap* vertices;
};

} // namespace KVG
