#pragma once
// A store of per-vertex state records of graphs: for each graph (by key) and each of its
// vertices (by key) one record with an "active" flag and the engine object that holds the
// vertex's live state. Keys ascend as unsigned numbers. The store never deletes the objects;
// a record whose object was deleted reads as having none.
//
// Saved layout (little-endian):
//   int32 graph count
//   per graph, keys ascending: int32 graph key, int32 record count,
//     per record, keys ascending: int32 vertex key, bool active, bool present,
//     and when present the object's own state (GraphVertexState::Save)
//   int32 section marker (the stream's byte count before it)

#include <map>

#include "Game/Utilities/valueRange.h"
#include "engine/core/types.h"
#include "engine/sim/simObject.h"
#include "engine/sim/simObjectPtr.h"
#include "src/kvFileStream.h"

namespace KVG {

// Implemented by the engine objects kept in a store, which save and load their own state.
class GraphVertexState
{
public:
   virtual ~GraphVertexState() = default;
   virtual bool Save(FileStream& stream) = 0;
   // mode 1 assigns what is read; any other mode reads and drops it.
   virtual bool Load(FileStream& stream, S32 mode) = 0;
};

class GDBVertexes : public ValueRange<SimObject*>
{};

class VertexData
{
public:
   explicit VertexData(SimObject* object = nullptr) : active(false), object(object) {}
   virtual ~VertexData() = default;
   VertexData(const VertexData&) = default;
   VertexData& operator=(const VertexData&) = default;

   // bool active, then bool present and, when present, the object's state. The object is
   // present when it is registered (added, neither deleted nor removed) and saves itself.
   virtual bool SaveToFile(FileStream& stream) const;
   // bool active (assigned only in mode 1); false when the record has no object; bool
   // present and, when set, the object's own load. False when the stream runs out.
   virtual bool LoadFromFile(FileStream& stream, S32 mode);

   SimObject* GetObject() const { return object.getObject(); }

   bool active;
   SimObjectPtr<SimObject> object;
};

class GraphDB
{
public:
   GraphDB() = default;
   virtual ~GraphDB() = default;
   GraphDB(const GraphDB&) = delete;
   GraphDB& operator=(const GraphDB&) = delete;

   // Adds a record (not active) and the graph's entry when absent; false, and nothing
   // changed, when the graph already has the vertex key.
   bool AddVertex(U32 graphKey, U32 vertexKey, SimObject* object);
   // False (object null) when there is no record or its object is gone.
   bool GetVertexData(U32 graphKey, U32 vertexKey, SimObject*& object) const;
   // Nothing happens for a record that is absent.
   void SetVertexFlag(U32 graphKey, U32 vertexKey);
   void ClearVertexFlag(U32 graphKey, U32 vertexKey);
   bool IsVertexFlagSet(U32 graphKey, U32 vertexKey) const;

   // Removes the graph's records; its entry stays, empty.
   void ClearGraph(U32 graphKey);
   // Removes every record and every graph entry.
   void Clear();

   // Empties the result, appends the objects of the graph's records in vertex key order (only
   // the active ones when asked; records whose object is gone are left out) and rewinds it.
   void GetGraphVertexes(U32 graphKey, GDBVertexes& result, bool onlyActive) const;
   // The same over every graph, in graph key order.
   void GetAllVertexes(GDBVertexes& result, bool onlyActive) const;

   bool HasGraph(U32 graphKey) const { return graphs.count(graphKey) != 0; }
   // -1 when the graph has no entry.
   S32 GetRecordCount(U32 graphKey) const;
   S32 GetGraphCount() const { return S32(graphs.size()); }

   // False when a write or an object's own save failed.
   virtual bool SaveToFile(FileStream& stream) const;
   // Reads the layout above. In mode 1 each saved graph is first activated through the task
   // manager (ITaskManager, which takes retained as its store choice) and every
   // record's flag is assigned. The load stops with false at the first disagreement: a graph
   // not in the store, a record count or vertex key that differs from the live ones, a count
   // the rest of the file cannot hold, a record that cannot load, or a wrong marker. What was
   // loaded before it stays; nothing past it is read.
   virtual bool LoadFromFile(FileStream& stream, bool retained, S32 mode);

private:
   typedef std::map<U32, VertexData> Records;

   VertexData* FindRecord(U32 graphKey, U32 vertexKey);
   const VertexData* FindRecord(U32 graphKey, U32 vertexKey) const;
   static void AppendObjects(const Records& records, GDBVertexes& result, bool onlyActive);
   bool LoadGraph(FileStream& stream, bool retained, S32 mode);

   std::map<U32, Records> graphs;
};

} // namespace KVG
