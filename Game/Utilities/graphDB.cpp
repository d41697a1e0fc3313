/*
 * Keeps vertex records in nested ordered maps, graph key first and vertex key second, and saves
 * them to or restores them from a stream. Flag and object queries go through FindRecord, where a
 * miss gives a plain negative answer. Loading creates no records itself: it walks the live maps
 * and expects the file to list the same vertex keys in the same order. A graph's records must
 * therefore be in the store by the time its block is read, and a failure at any depth returns
 * false up to LoadFromFile.
 */
#include "Game/Utilities/graphDB.h"

#include "Game/Task/tk_itaskmanager.h"
#include "engine/console/console.h"

namespace KVG {

namespace {

// The smallest a saved graph block and a saved record can be: a count read from the file is
// refused when that many of them cannot fit in what is left.
constexpr S32 kMinGraphBytes = 4 + 4;
// Vertex key, active flag and present flag. With 20 bytes left, 3 records need at least 18 and can
// fit, while 4 need 24 and cannot.
constexpr S32 kMinRecordBytes = 4 + 1 + 1;

bool IsSavable(const SimObject* object)
{
   return object && object->isProperlyAdded() && !object->isRemoved();
}

// A value cut off by the end of the file would read as its bytes padded with zeros, and could
// pass for a real one.
bool ReadWholeInt(FileStream& stream, S32& value)
{
   if (stream.BytesLeft() < 4)
      return false;
   value = stream.ReadInt();
   return true;
}

bool LoadFailed(const char* why)
{
   Con::errorf("Graph store load failed: %s", why);
   return false;
}

bool LoadFailed(const char* why, U32 graphKey)
{
   Con::errorf("Graph store load failed: %s (graph %u)", why, graphKey);
   return false;
}

} // namespace

bool VertexData::SaveToFile(FileStream& stream) const
{
   if (stream.WriteBool(active) != 1)
      return false;
   SimObject* const owner = GetObject();
   // An owner that is gone, unregistered or does not implement GraphVertexState gives null here,
   // so its record is saved as two flags with no state behind them.
   GraphVertexState* const state = IsSavable(owner) ? dynamic_cast<GraphVertexState*>(owner) : nullptr;
   if (stream.WriteBool(state != nullptr) != 1)
      return false;
   return !state || state->Save(stream);
}

bool VertexData::LoadFromFile(FileStream& stream, S32 mode)
{
   // Past the end every read gives 0: a flag must not be taken from there.
   if (stream.BytesLeft() < 1)
      return false;
   // Read in every mode, because the stream has to move past this flag to reach the present flag.
   const bool savedActive = stream.ReadBool();
   if (mode == 1)
      active = savedActive;
   SimObject* const owner = GetObject();
   if (!owner || stream.BytesLeft() < 1)
      return false;
   if (!stream.ReadBool())
      return true;
   // A set present flag means state bytes follow whose length is not stored. Only the object can
   // read past them, so one without GraphVertexState fails the load.
   GraphVertexState* const state = dynamic_cast<GraphVertexState*>(owner);
   return state && state->Load(stream, mode);
}

VertexData* GraphDB::FindRecord(U32 graphKey, U32 vertexKey)
{
   const auto graph = graphs.find(graphKey);
   if (graph == graphs.end())
      return nullptr;
   const auto record = graph->second.find(vertexKey);
   return record == graph->second.end() ? nullptr : &record->second;
}

const VertexData* GraphDB::FindRecord(U32 graphKey, U32 vertexKey) const
{
   return const_cast<GraphDB*>(this)->FindRecord(graphKey, vertexKey);
}

bool GraphDB::AddVertex(U32 graphKey, U32 vertexKey, SimObject* object)
{
   // The index operator creates the graph's entry on first use, while emplace leaves an existing
   // record alone: adding vertex 5 twice keeps the first object and gives false.
   return graphs[graphKey].emplace(vertexKey, VertexData(object)).second;
}

bool GraphDB::GetVertexData(U32 graphKey, U32 vertexKey, SimObject*& object) const
{
   const VertexData* const record = FindRecord(graphKey, vertexKey);
   object = record ? record->GetObject() : nullptr;
   return object != nullptr;
}

void GraphDB::SetVertexFlag(U32 graphKey, U32 vertexKey)
{
   if (VertexData* const record = FindRecord(graphKey, vertexKey))
      record->active = true;
}

void GraphDB::ClearVertexFlag(U32 graphKey, U32 vertexKey)
{
   if (VertexData* const record = FindRecord(graphKey, vertexKey))
      record->active = false;
}

bool GraphDB::IsVertexFlagSet(U32 graphKey, U32 vertexKey) const
{
   const VertexData* const record = FindRecord(graphKey, vertexKey);
   return record && record->active;
}

void GraphDB::ClearGraph(U32 graphKey)
{
   const auto graph = graphs.find(graphKey);
   // The entry itself is kept, so HasGraph stays true and GetRecordCount gives 0 instead of -1.
   if (graph != graphs.end())
      graph->second.clear();
}

void GraphDB::Clear()
{
   graphs.clear();
}

S32 GraphDB::GetRecordCount(U32 graphKey) const
{
   const auto graph = graphs.find(graphKey);
   return graph == graphs.end() ? -1 : S32(graph->second.size());
}

void GraphDB::AppendObjects(const Records& records, GDBVertexes& result, bool onlyActive)
{
   for (const auto& [key, record] : records) {
      SimObject* const object = record.GetObject();
      if (object && (record.active || !onlyActive))
         result.Append(object);
   }
}

void GraphDB::GetGraphVertexes(U32 graphKey, GDBVertexes& result, bool onlyActive) const
{
   result.Clear();
   const auto graph = graphs.find(graphKey);
   if (graph != graphs.end())
      AppendObjects(graph->second, result, onlyActive);
   result.Rewind();
}

void GraphDB::GetAllVertexes(GDBVertexes& result, bool onlyActive) const
{
   result.Clear();
   for (const auto& [key, records] : graphs)
      AppendObjects(records, result, onlyActive);
   result.Rewind();
}

bool GraphDB::SaveToFile(FileStream& stream) const
{
   stream.WriteInt(S32(graphs.size()));
   for (const auto& [graphKey, records] : graphs) {
      // Keys are written as signed and cast back on load, so key 4294967295 travels as -1 and
      // returns unchanged.
      stream.WriteInt(S32(graphKey));
      stream.WriteInt(S32(records.size()));
      for (const auto& [vertexKey, record] : records) {
         stream.WriteInt(S32(vertexKey));
         if (!record.SaveToFile(stream))
            return false;
      }
   }
   stream.WriteMarker();
   // The integer writes above are not checked one by one; the stream's failure state answers for
   // them here.
   return !stream.HasFailed();
}

bool GraphDB::LoadGraph(FileStream& stream, bool retained, S32 mode)
{
   S32 savedKey = 0;
   if (!ReadWholeInt(stream, savedKey))
      return LoadFailed("the file ends inside a graph block");
   const U32 graphKey = U32(savedKey);
   // Activation comes before the lookup, so that a graph it puts into the store is found below.
   if (mode == 1)
      ITaskManager::Get().ActivateKVTask(graphKey, retained);
   const auto graph = graphs.find(graphKey);
   if (graph == graphs.end())
      return LoadFailed("the saved graph is not in the store", graphKey);

   S32 count = 0;
   if (!ReadWholeInt(stream, count) || !stream.CountFits(count, kMinRecordBytes))
      return LoadFailed("the record count does not fit the file", graphKey);
   if (count == 0)
      return true;
   Records& records = graph->second;
   // The loop below runs over the live records, so the counts must agree first: with 3 saved and 4
   // live it would read on into the next block.
   if (std::size_t(count) != records.size())
      return LoadFailed("the saved record count differs from the live one", graphKey);
   for (auto& [vertexKey, record] : records) {
      S32 savedVertex = 0;
      // Both sides ascend by unsigned key, so each saved key has to equal the live key at the same
      // position.
      if (!ReadWholeInt(stream, savedVertex) || U32(savedVertex) != vertexKey)
         return LoadFailed("a saved vertex key differs from the live one", graphKey);
      if (!record.LoadFromFile(stream, mode))
         return LoadFailed("a vertex record did not load", graphKey);
   }
   return true;
}

bool GraphDB::LoadFromFile(FileStream& stream, bool retained, S32 mode)
{
   S32 count = 0;
   if (!ReadWholeInt(stream, count) || !stream.CountFits(count, kMinGraphBytes))
      return LoadFailed("the graph count does not fit the file");
   for (S32 i = 0; i < count; ++i)
      if (!LoadGraph(stream, retained, mode))
         return false;
   // An object that reads more or fewer bytes than it saved shifts everything after it, which can
   // show up here even when each record reported success.
   if (stream.BytesLeft() < 4 || !stream.CheckMarker())
      return LoadFailed("the section marker does not match");
   return true;
}

} // namespace KVG
