/*
 * Exercises a graph of named vertices at three levels: the template itself, the table that maps
 * names to vertex indices, and the builder that uses both to turn XML into vertices and edges.
 * Vertices are known by index inside a graph and by name in XML, so the builder tests compare the
 * names by index and the edges as index pairs. Failures arrive as thrown records, which Catch
 * copies into a plain struct and deletes. The checks cover the outermost function, the innermost
 * message and the code, because each level that passes a record on adds its own name.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Game/Utilities/graph.h"
#include "Game/Utilities/graphBuilder.h"
#include "Game/Utilities/xmlGraph.h"
#include "engine/core/memory.h"
#include "src/xmlSettings.h"
#include "tests/Game/Utilities/graphTestSupport.h"
#include "tests/src/scriptTestSupport.h"

namespace {

using hwtest::Catch;
using hwtest::RecordingHandler;
using hwtest::TestGraph;
using hwtest::Thrown;
typedef std::vector<S32> Indices;
typedef std::vector<std::string> Texts;

// Payload names by index, so that one comparison checks which vertices exist and the index each of
// them got.
std::vector<std::string> Names(const TestGraph& graph)
{
   std::vector<std::string> out;
   for (S32 i = 0; i < graph.NumVertices(); ++i)
      out.push_back(graph.GetVertex(i).name);
   return out;
}

// "source>destination" of every edge in insertion order.
Texts Edges(const TestGraph& graph)
{
   Texts out;
   for (const TestGraph::Edge& edge : graph.GetEdges())
      out.push_back(std::to_string(edge.source) + ">" + std::to_string(edge.destination));
   return out;
}

// --- The graph template ---

TEST(Graph, VerticesAndEdgesKeepInsertionOrder)
{
   TestGraph graph;
   EXPECT_EQ(graph.NumVertices(), 0);
   EXPECT_EQ(graph.AddVertex(), 0);
   EXPECT_EQ(graph.AddVertex(), 1);
   EXPECT_EQ(graph.AddVertex(), 2);
   EXPECT_EQ(graph.GetVertex(1).count, 1) << "a new vertex has a default payload";

   const TestGraph::EdgeResult first = graph.AddEdge(0, 2);
   graph.AddEdge(0, 1);
   graph.AddEdge(1, 2);
   graph.AddEdge(2, 2); // its own parent and child
   EXPECT_EQ(first.source, 0);
   EXPECT_EQ(first.destination, 2);
   EXPECT_EQ(graph.GetEdge(first.edge).destination, 2);

   EXPECT_EQ(graph.NumEdges(), 4);
   EXPECT_EQ(Edges(graph), (Texts{"0>2", "0>1", "1>2", "2>2"}));
   // Children follow the order in which edges were added, not the order of their indices: 0>2 came
   // before 0>1, hence {2, 1}.
   EXPECT_EQ(graph.GetChildren(0), (Indices{2, 1}));
   // The edge 2>2 makes vertex 2 one of its own parents, so it is listed and counted here as the
   // third.
   EXPECT_EQ(graph.GetParents(2), (Indices{0, 1, 2}));
   EXPECT_EQ(graph.GetParents(0), Indices{});
   EXPECT_EQ(graph.NumParents(2), 3);

   graph.GetVertex(1).name = "mill";
   // The second argument is a position in the parent list, not a vertex index. The parents of 2
   // are {0, 1, 2}, so position 1 gives vertex 1, which was just renamed.
   EXPECT_EQ(graph.GetParent(2, 1).name, "mill");
}

TEST(Graph, AnEdgePastTheLastVertexGrowsTheGraph)
{
   TestGraph graph(2);
   EXPECT_EQ(graph.NumVertices(), 2);
   // The graph grows to the larger end plus one: source 4 makes five vertices. Indices 2 and 3
   // come into being on the way, without edges.
   graph.AddEdge(4, 1);
   EXPECT_EQ(graph.NumVertices(), 5);
   EXPECT_EQ(graph.GetChildren(4), Indices{1});
   EXPECT_EQ(graph.GetChildren(3), Indices{});
}

TEST(Graph, BadIndicesThrow)
{
   TestGraph empty;
   // Valid indices are 0 and 1, and vertex 1 has one parent. That makes 2 the first index past the
   // end, and parent position 1 the first one out of bounds.
   TestGraph two(2);
   two.AddEdge(0, 1);
   struct Case
   {
      const char* what;
      std::function<void()> run;
      // Name in the outermost record. The payload row expects GetVertex here although its message
      // is the one of the pointer lookup below it.
      const char* function;
      const char* message;
   } const cases[] = {
      {"empty", [&] { empty.GetVertexPtr(0); }, "KVG::Graph::GetVertexPtr",
       "There are no vertices to obtain a vertex pointer"},
      {"past the end", [&] { two.GetVertexPtr(2); }, "KVG::Graph::GetVertexPtr",
       "Invalid index used to obtain a vertex pointer"},
      {"negative", [&] { two.GetVertexPtr(-1); }, "KVG::Graph::GetVertexPtr",
       "Invalid index used to obtain a vertex pointer"},
      {"payload", [&] { two.GetVertex(7); }, "KVG::Graph::GetVertex",
       "Invalid index used to obtain a vertex pointer"},
      {"parents", [&] { empty.GetParents(0); }, "KVG::Graph::GetParents",
       "There are no vertices to obtain a vertex pointer"},
      {"edge end", [&] { two.AddEdge(-1, 0); }, "KVG::Graph::AddEdge",
       "Invalid index used to obtain a vertex pointer"},
      {"parent n", [&] { two.GetParent(1, 1); }, "KVG::Graph::GetParent",
       "Vertex parent index is out of bounds"},
      {"parent -1", [&] { two.GetParent(1, -1); }, "KVG::Graph::GetParent",
       "Vertex parent index is out of bounds"},
   };
   for (const Case& c : cases) {
      const Thrown thrown = Catch(c.run);
      EXPECT_TRUE(thrown.thrown) << c.what;
      EXPECT_EQ(thrown.function, c.function) << c.what;
      EXPECT_EQ(thrown.message, c.message) << c.what;
      EXPECT_EQ(thrown.code, 1) << c.what;
   }
   // Still the one edge added during setup. The refused AddEdge(-1, 0) must check its ends before
   // it stores anything.
   EXPECT_EQ(two.NumEdges(), 1) << "a refused edge adds nothing";
   // A null pointer is reported with code 2, while the bad indices above give code 1.
   EXPECT_EQ(Catch([&] { two.GetEdge(nullptr); }).code, 2);
}

TEST(GraphBuilder, ATableThatCannotBeMadeThrows)
{
   const struct Case
   {
      // Builds the object and drops it within the call, so the constructor runs while the
      // allocation failure is pending.
      std::function<void()> make;
      const char* function;
      const char* message;
   } cases[] = {
      {[] { KVG::XMLGraph names; }, "KVG::XMLGraph::XMLGraph", "XMLGraph failed at memory allocation"},
      {[] { KVG::GraphBuilder builder; }, "KVG::GraphBuilder::GraphBuilder",
       "Graph stream failed upon creation"},
   };
   for (const Case& c : cases) {
      const Thrown thrown = Catch([&] {
         // Set as the last step before construction, so that the constructor's own allocation is
         // the one that fails.
         Memory::failNextAllocations(1);
         c.make();
      });
      // Cancels a failure that was not used up, which would otherwise hit an unrelated allocation
      // later on.
      Memory::failNextAllocations(0);
      EXPECT_EQ(thrown.function, c.function);
      EXPECT_EQ(thrown.message, c.message);
      EXPECT_EQ(thrown.code, 6);
   }
}

// --- Reading graphs from XML ---

class Builder : public ::testing::Test
{
protected:
   // Parses the text, then builds into the graph and returns what was thrown, if anything. The
   // parsed tree replaces the one from the call before and stays alive in the fixture after the
   // build.
   Thrown Build(const char* xml, TestGraph& graph)
   {
      document = hwtest::ParseXML(xml, &handler);
      return Catch([&] { builder.BuildGraph(document.get(), &graph); });
   }

   // Build does not empty the alerts, so they add up over all parses and builds of one test. A
   // test with several builds compares the whole list at its end.
   RecordingHandler handler;
   std::unique_ptr<KVG::XMLNode> document;
   // Shared by every Build call in a test, so names left in its table by one graph would show up
   // in the next.
   KVG::GraphBuilder builder;
};

// Mixes the accepted forms: vertices and edges inside lists or directly under the graph, and names
// given as attributes or as child elements. The note, the comment and the vertex inside the edge
// list are there to be ignored.
const char* const kHarvest =
   "<graph name=\"Harvest\">"
   "  <note>ignored</note>"
   "  <vertex_list>"
   "    <vertex name=\"Clear\"/><comment/><vertex name=\"Sow\" count=\"3\"/>"
   "    <vertex name=\"sow\"/><vertex name=\"Clear\" count=\"9\"/>"
   "  </vertex_list>"
   "  <edge_list><edge src_vertex=\"Clear\" dst_vertex=\"Sow\"/><vertex name=\"Nope\"/></edge_list>"
   "  <vertex><name>Reap</name></vertex>"
   "  <edge><src_vertex>Sow</src_vertex><dst_vertex>Reap</dst_vertex></edge>"
   "  <edge src_vertex=\"Clear\" dst_vertex=\"sow\"/>"
   "</graph>";

TEST_F(Builder, ReadsListsAndLooseElementsInDocumentOrder)
{
   TestGraph graph;
   ASSERT_FALSE(Build(kHarvest, graph).thrown);
   EXPECT_EQ(graph.GetName(), "Harvest");
   // The second "Clear" is skipped; "sow" differs from "Sow" in case and is a vertex of its
   // own; a "vertex" inside an edge list is not one.
   EXPECT_EQ(Names(graph), (Texts{"Clear", "Sow", "sow", "Reap"}));
   // The default count shows that the first "Clear" was kept, since the second one carries count
   // 9.
   EXPECT_EQ(graph.GetVertex(0).count, 1);
   // One load means that the duplicate was not read over the existing payload.
   EXPECT_EQ(graph.GetVertex(0).loads, 1);
   EXPECT_EQ(graph.GetVertex(1).count, 3);
   // With Clear 0, Sow 1, sow 2 and Reap 3, the edges Clear to Sow, Sow to Reap and Clear to sow
   // become these pairs.
   EXPECT_EQ(Edges(graph), (Texts{"0>1", "1>3", "0>2"}));
   EXPECT_EQ(handler.alerts, Texts{});
}

TEST_F(Builder, AGraphWithOnlyANameIsEmpty)
{
   TestGraph graph;
   ASSERT_FALSE(Build("<graph><name>Lonely</name></graph>", graph).thrown);
   EXPECT_EQ(graph.GetName(), "Lonely");
   EXPECT_EQ(graph.NumVertices(), 0);
   EXPECT_EQ(graph.NumEdges(), 0);
}

TEST_F(Builder, NamesAreLocalToOneGraphEvenAfterAFailure)
{
   TestGraph first;
   ASSERT_FALSE(Build("<graph name=\"A\"><vertex name=\"x\"/><vertex name=\"y\"/></graph>", first).thrown);
   TestGraph broken;
   // "z" is already in the name table when the unknown "q" throws, so the build stops with names
   // stored.
   ASSERT_TRUE(
      Build("<graph name=\"B\"><vertex name=\"z\"/><edge src_vertex=\"z\" dst_vertex=\"q\"/></graph>", broken)
         .thrown);
   // The table must be emptied on the failing path too, not just after a complete build.
   EXPECT_EQ(builder.GetVertexTable()->GetVertexCount(), 0);
   TestGraph second;
   ASSERT_FALSE(Build("<graph name=\"C\"><vertex name=\"z\"/><vertex name=\"x\"/>"
                      "<edge src_vertex=\"x\" dst_vertex=\"z\"/></graph>",
                      second)
                   .thrown);
   EXPECT_EQ(Names(second), (Texts{"z", "x"}));
   // Here z is 0 and x is 1. In the first graph x was 0, so a leftover entry would have given 0>0.
   EXPECT_EQ(Edges(second), Texts{"1>0"});
}

TEST_F(Builder, MalformedGraphsThrowTheirRecords)
{
   // The first row names a vertex that is declared after the edge. Ends are looked up while the
   // edge is read, so a reference forward in the document fails.
   struct Case
   {
      const char* xml;
      const char* message;
      S32 code;
   } const cases[] = {
      {"<graph name=\"G\"><edge src_vertex=\"Later\" dst_vertex=\"Later\"/><vertex name=\"Later\"/></graph>",
       "Invalid vertex name: Later", 1},
      {"<graph name=\"G\"><vertex name=\"a\"/><edge dst_vertex=\"a\"/></graph>",
       "Failed to find src_vertex in edge", 1},
      {"<graph name=\"G\"><vertex count=\"2\"/></graph>", "Unable to find name for node: vertex", 1},
      {"<graph><vertex name=\"a\"/></graph>", "Graph missing \"name\": graph", 1},
      {"<task name=\"G\"/>", "XML pointer provided is not a graph", 1},
   };
   for (const Case& c : cases) {
      TestGraph graph;
      const Thrown thrown = Build(c.xml, graph);
      EXPECT_TRUE(thrown.thrown) << c.xml;
      // BuildGraph is the outermost record in every row, whichever level found the error.
      EXPECT_EQ(thrown.function, "KVG::GraphBuilder::BuildGraph") << c.xml;
      EXPECT_EQ(thrown.message, c.message) << c.xml;
      EXPECT_EQ(thrown.code, c.code) << c.xml;
   }
   // Only the missing graph name goes through the alerting lookup.
   EXPECT_EQ(handler.alerts, Texts{"Error: graph/name not found!"});
}

TEST_F(Builder, AnUnknownEdgeEndIsReportedThroughEveryLevel)
{
   TestGraph graph;
   const Thrown thrown = Build("<graph name=\"G\"><vertex name=\"a\"/><edge_list>"
                               "<edge src_vertex=\"a\" dst_vertex=\"b\"/></edge_list></graph>",
                               graph);
   // Outermost call first. GetVertexIndex stands twice because two nested records carry that same
   // name.
   EXPECT_EQ(thrown.callStack, "KVG::GraphBuilder::BuildGraph->KVG::GraphBuilder::BuildEdgeList->"
                               "KVG::GraphBuilder::BuildEdge->KVG::XMLGraph::GetVertexIndex->"
                               "KVG::XMLGraph::GetVertexIndex");
   EXPECT_EQ(thrown.message, "Invalid vertex name: b");
}

TEST_F(Builder, NullArgumentsThrowCodeTwo)
{
   // A valid graph node, so that in each call below the null argument is the one thing wrong.
   document = hwtest::ParseXML("<graph name=\"G\"/>", &handler);
   TestGraph graph;
   const Thrown noNode = Catch([&] { builder.BuildGraph<TestGraph>(nullptr, &graph); });
   // The graph type is spelled out because a null literal gives the compiler nothing to deduce it
   // from.
   const Thrown noGraph = Catch([&] { builder.BuildGraph<TestGraph>(document.get(), nullptr); });
   EXPECT_EQ(noNode.message, "Received NULL XML pointer as argument");
   EXPECT_EQ(noGraph.message, "Received NULL graph pointer as argument");
   EXPECT_EQ(noNode.code, 2);
   EXPECT_EQ(noGraph.code, 2);
}

TEST(XMLGraph, MapsNamesToTheirFirstIndex)
{
   RecordingHandler handler;
   const auto a = hwtest::ParseXML("<vertex name=\"a\"/>", &handler);
   const auto b = hwtest::ParseXML("<vertex><name>b</name></vertex>", &handler);
   KVG::XMLGraph names;
   EXPECT_FALSE(names.VertexVisited(a.get()));
   // The caller supplies the index; the table does not count by itself. Storing "a" again with 9
   // is ignored and 4 stays, which is how a repeated vertex in XML keeps its first index.
   names.StoreVertex(a.get(), 4);
   names.StoreVertex(a.get(), 9);
   names.StoreVertex(b.get(), 1);
   EXPECT_TRUE(names.VertexVisited(a.get()));
   EXPECT_EQ(names.GetVertexIndex("a"), 4);
   EXPECT_EQ(names.GetVertexIndex("b"), 1);
   // Lookup is case-sensitive, as is the element check below.
   EXPECT_EQ(Catch([&] { names.GetVertexIndex("A"); }).message, "Invalid vertex name: A");
   EXPECT_TRUE(names.IsElement(a.get(), "vertex"));
   EXPECT_FALSE(names.IsElement(a.get(), "Vertex"));
   names.ClearVertices();
   EXPECT_FALSE(names.VertexVisited(a.get()));

   const Thrown nullElement = Catch([&] { names.IsElement(nullptr, "graph"); });
   EXPECT_EQ(nullElement.message, "NULL XML pointer passed as parameter");
   EXPECT_EQ(nullElement.function, "KVG::XMLGraph::IsElement");
   const Thrown nullVertex = Catch([&] { names.StoreVertex(nullptr, 0); });
   EXPECT_EQ(nullVertex.message, "NULL pointer passed as argument");
   EXPECT_EQ(nullVertex.code, 2);
   // An empty child name does not stand for the node itself.
   EXPECT_EQ(Catch([&] { names.GetVertexIndexFromAttribute(a.get(), ""); }).message,
             "Failed to find  in vertex");
}

} // namespace
