/*
 * Throws the error records of the Graph template. The caller passes its own name, which becomes
 * the record's function, while the file and line are those of the throw here.
 */
#include "Game/Utilities/graph.h"

namespace KVG {

namespace GraphErrors {

namespace {

const char* const kFile = __FILE__;

} // namespace

void ThrowUninitialized(const char* function)
{
   throw Exception::Create(function, kFile, __LINE__, "Graph is uninitialized", kNullPointer);
}

void ThrowAllocationFailed(const char* function)
{
   throw Exception::Create(function, kFile, __LINE__, "Graph allocation failed", kAllocationFailed);
}

// CheckIndex tests for this first, so index 0 on an empty graph ends here and not in
// ThrowInvalidIndex.
void ThrowNoVertices(const char* function)
{
   throw Exception::Create(function, kFile, __LINE__, "There are no vertices to obtain a vertex pointer",
                           kInvalidArgument);
}

// AddEdge uses this for negative indices only, as larger ones grow the graph.
void ThrowInvalidIndex(const char* function)
{
   throw Exception::Create(function, kFile, __LINE__, "Invalid index used to obtain a vertex pointer",
                           kInvalidArgument);
}

void ThrowInvalidParent(const char* function)
{
   throw Exception::Create(function, kFile, __LINE__, "Vertex parent index is out of bounds",
                           kInvalidArgument);
}

void ThrowNullEdge(const char* function)
{
   throw Exception::Create(function, kFile, __LINE__, "NULL edge handle", kNullPointer);
}

} // namespace GraphErrors

} // namespace KVG
