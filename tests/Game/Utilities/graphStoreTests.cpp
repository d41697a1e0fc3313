/*
 * Checks graph keys, the manager that maps keys to graphs, and the store that files objects under
 * a graph key and a vertex key and saves their state. The store tests write a section to a
 * temporary file, compare it byte by byte with one built by Int and Bool, and load whole, damaged
 * or shortened sections back. A load compares the file with the live records and does not create
 * objects; in mode 1 it first asks the task manager, if there is one, to activate each saved
 * graph. Loading in mode 0 only reads through the data.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Game/Task/tk_itaskmanager.h"
#include "Game/Utilities/graphDB.h"
#include "Game/Utilities/graphManager.h"
#include "engine/core/memory.h"
#include "engine/core/stringTable.h"
#include "tests/Game/Utilities/graphTestSupport.h"
#include "tests/src/scriptTestSupport.h"
#include "tests/src/srcTestSupport.h"
#include "tests/support/scopedService.h"

namespace {

using KVG::GDBVertexes;
using KVG::GraphDB;
using KVG::GraphKind;
using KVG::GraphManager;
using KVG::MakeGraphKey;

// --- Keys and the graph manager ---

TEST(GraphKey, IsTheStringTableHashIgnoringCase)
{
   // The three spellings must give the hash of the lower-case name, so keys agree with the string
   // table's own hashing.
   const char* const names[] = {"Harvest", "harvest", "HARVEST"};
   for (const char* name : names)
      EXPECT_EQ(MakeGraphKey(name), _StringTable::hashString("harvest")) << name;
   EXPECT_EQ(MakeGraphKey(KVG::String("Sow")), MakeGraphKey("sOW"));
   EXPECT_NE(MakeGraphKey("Sow"), MakeGraphKey("Reap"));
   // A null name counts as an empty one instead of being dereferenced.
   EXPECT_EQ(MakeGraphKey(static_cast<const char*>(nullptr)), MakeGraphKey(""));
}

TEST(GraphManager, OneInstanceLivesForTheProcess)
{
   EXPECT_NE(GraphManager::GetInstance(), nullptr);
}

TEST(GraphManager, RegistersEachKeyOnceAndNeverDeletes)
{
   // Constructing a manager makes it the current instance, so this test does not touch the graphs
   // of the process's own one.
   GraphManager manager;
   ASSERT_EQ(GraphManager::GetInstance(), &manager);
   // These are locals, so the manager may only keep pointers to them; deleting one would break the
   // test.
   hwtest::TestGraph harvest, again, tree;
   EXPECT_TRUE(manager.AddGraph("Harvest", &harvest, GraphKind::Task));
   EXPECT_FALSE(manager.AddGraph("HARVEST", &again, GraphKind::Task)) << "same key";
   EXPECT_FALSE(manager.AddGraph("Null", nullptr, GraphKind::Task));
   EXPECT_TRUE(manager.AddGraph("Houses", &tree, GraphKind::Tech));
   EXPECT_EQ(manager.GetGraphCount(), 2);

   const U32 key = MakeGraphKey("harvest");
   EXPECT_EQ(manager.FindGraph(key), &harvest);
   EXPECT_EQ(manager.FindGraph(key, GraphKind::Task), &harvest);
   // A lookup with a kind must match both key and kind, while the lookup without one above accepts
   // either.
   EXPECT_EQ(manager.FindGraph(key, GraphKind::Tech), nullptr) << "a task graph is not a tech graph";
   // Starts as the other kind, so the check proves that the call wrote its result.
   GraphKind kind = GraphKind::Task;
   EXPECT_TRUE(manager.GetGraphKind(MakeGraphKey("Houses"), kind));
   EXPECT_EQ(kind, GraphKind::Tech);
   EXPECT_EQ(manager.FindGraph(MakeGraphKey("Nothing")), nullptr);

   // Removal hands the pointer back and frees the key; a second removal finds nothing and returns
   // null.
   EXPECT_EQ(manager.RemoveGraph(key), &harvest);
   EXPECT_EQ(manager.RemoveGraph(key), nullptr);
   EXPECT_TRUE(manager.AddGraph("Harvest", &again, GraphKind::Task)) << "the key is free again";
   EXPECT_EQ(manager.FindGraph(key), &again);
}

// --- The graph store ---

// A vertex state that saves one integer.
class TestState : public SimObject, public KVG::GraphVertexState
{
public:
   explicit TestState(S32 value) : value(value) {}

   bool Save(KVG::FileStream& stream) override { return stream.WriteInt(value) == 4; }
   // Checks the remaining bytes before reading, so a short file fails without changing value. Both
   // modes read the integer, which keeps the stream in step for the next record, but only mode 1
   // assigns it.
   bool Load(KVG::FileStream& stream, S32 mode) override
   {
      if (stream.BytesLeft() < 4)
         return false;
      const S32 read = stream.ReadInt();
      if (mode == 1)
         value = read;
      return true;
   }

   S32 value;
};

// The four bytes of a saved integer, lowest first: 300 is 0x12C and becomes 2C 01 00 00.
std::string Int(U32 value)
{
   return hwtest::Bytes(
      {int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF), int(value >> 24)});
}

// A saved flag takes one byte, 1 or 0.
std::string Bool(bool value)
{
   return std::string(1, value ? '\1' : '\0');
}

// Records the activations a load asks for and files the graph's records in a store.
class RecordingActivation : public KVG::ITaskManager
{
public:
   void Update(F32) override {}
   void Shutdown() override {}
   // Stands in for a real activation: the records appear in the store during the call, so the load
   // finds them when it goes on to compare. An id without prepared vertexes is recorded but adds
   // nothing.
   void ActivateKVTask(U32 taskId, bool retained) override
   {
      calls.emplace_back(taskId, retained);
      for (const auto& [vertexKey, object] : vertexes[taskId])
         store->AddVertex(taskId, vertexKey, object);
   }

   // Must be set before a load activates a graph that has prepared vertexes, as the loop above
   // uses it unchecked.
   GraphDB* store = nullptr;
   std::map<U32, std::vector<std::pair<U32, SimObject*>>> vertexes;
   std::vector<std::pair<U32, bool>> calls;
};

class Store : public ::testing::Test
{
protected:
   // Unregistered states are kept in a vector that frees them with the fixture; registered ones
   // are not freed here. The store treats the two differently when it saves.
   TestState* MakeState(S32 value, bool registered = true)
   {
      TestState* const state = hwNew TestState(value);
      if (registered)
         EXPECT_TRUE(state->registerObject());
      else
         unregistered.emplace_back(state);
      return state;
   }

   std::string Save(const GraphDB& from)
   {
      KVG::FileStream stream(KVG::String(dir.at("store.sav").c_str()), false);
      EXPECT_TRUE(from.SaveToFile(stream));
      // The file is read back only after a successful Close, since a failed write can leave no
      // file behind.
      EXPECT_TRUE(stream.Close());
      return dir.readFile("store.sav");
   }

   // Loads the bytes; the stream's byte count afterwards goes to *read.
   bool Load(GraphDB& into, const std::string& bytes, S32 mode, S32* read = nullptr, bool retained = false)
   {
      dir.writeFile("load.sav", bytes);
      KVG::FileStream stream(KVG::String(dir.at("load.sav").c_str()), true);
      const bool loaded = into.LoadFromFile(stream, retained, mode);
      // Taken on failure too, because the damage tests check how far the load got.
      if (read)
         *read = stream.GetByteCount();
      return loaded;
   }

   std::vector<SimObject*> Vertexes(const GraphDB& from, U32 graphKey, bool onlyActive)
   {
      GDBVertexes range;
      from.GetGraphVertexes(graphKey, range, onlyActive);
      std::vector<SimObject*> out;
      SimObject* object = nullptr;
      while (range.GetNext(object))
         out.push_back(object);
      return out;
   }

   // Graph 7: vertex 2 (value 20, active) and vertex 9 (value 90).
   void FillHarvest()
   {
      // Vertex 9 goes in before vertex 2, so the saved order shows sorting by key and not order of
      // insertion.
      sow = MakeState(20);
      reap = MakeState(90);
      ASSERT_TRUE(store.AddVertex(7, 9, reap));
      ASSERT_TRUE(store.AddVertex(7, 2, sow));
      store.SetVertexFlag(7, 2);
   }

   // The saved form of FillHarvest's store.
   static std::string HarvestBytes()
   {
      // The section is a graph count, then for each graph its key and record count, then for each
      // record its vertex key, active flag, state flag and state. The closing marker equals the
      // number of bytes before it: 4 + 4 + 4 for the counts and key, and 10 for each of the two
      // records, gives 32.
      return Int(1) + Int(7) + Int(2) + Int(2) + Bool(true) + Bool(true) + Int(20) + Int(9) + Bool(false) +
             Bool(true) + Int(90) + Int(32);
   }

   hwtest::ScriptConsole console;
   hwtest::TempDir dir;
   GraphDB store;
   TestState* sow = nullptr;
   TestState* reap = nullptr;
   std::vector<std::unique_ptr<TestState>> unregistered;
};

TEST_F(Store, RecordsByGraphAndVertexKey)
{
   FillHarvest();
   TestState* const other = MakeState(1);
   // A refused duplicate leaves the first object in place, which the lookup below confirms.
   EXPECT_FALSE(store.AddVertex(7, 2, other)) << "the vertex key is taken";
   SimObject* found = nullptr;
   EXPECT_TRUE(store.GetVertexData(7, 2, found));
   EXPECT_EQ(found, sow);
   EXPECT_FALSE(store.GetVertexData(7, 3, found));
   // A failed lookup also sets the result to null; it still held sow from the call before.
   EXPECT_EQ(found, nullptr);
   EXPECT_FALSE(store.GetVertexData(8, 2, found));

   EXPECT_TRUE(store.IsVertexFlagSet(7, 2));
   EXPECT_FALSE(store.IsVertexFlagSet(7, 9));
   store.SetVertexFlag(8, 1); // absent: nothing happens
   EXPECT_FALSE(store.HasGraph(8));

   // ClearGraph empties a graph but keeps its key, giving a count of 0. Clear removes the key as
   // well, and the count for an unknown graph is -1.
   store.ClearGraph(7);
   EXPECT_TRUE(store.HasGraph(7));
   EXPECT_EQ(store.GetRecordCount(7), 0);
   store.Clear();
   EXPECT_FALSE(store.HasGraph(7));
   EXPECT_EQ(store.GetRecordCount(7), -1);
   EXPECT_TRUE(sow->isProperlyAdded()) << "the store never deletes its objects";
}

TEST_F(Store, ListsObjectsInUnsignedKeyOrder)
{
   TestState* const a = MakeState(1);
   TestState* const b = MakeState(2);
   TestState* const c = MakeState(3);
   TestState* const d = MakeState(4);
   // The keys with the top bit set would be negative as signed numbers and sort first. Compared as
   // unsigned they come last, so d ends the full list although it was added first.
   store.AddVertex(0x80000001u, 5, d);
   store.AddVertex(3, 0x90000000u, c);
   store.AddVertex(3, 0x7FFFFFFFu, b);
   store.AddVertex(3, 1, a);
   store.SetVertexFlag(3, 0x90000000u);

   EXPECT_EQ(Vertexes(store, 3, false), (std::vector<SimObject*>{a, b, c}));
   EXPECT_EQ(Vertexes(store, 3, true), (std::vector<SimObject*>{c}));
   EXPECT_EQ(Vertexes(store, 0x80000001u, true), std::vector<SimObject*>{});
   GDBVertexes all;
   all.Append(a); // emptied first
   store.GetAllVertexes(all, false);
   // Four and not five: the entry appended beforehand is gone.
   EXPECT_EQ(all.GetCount(), 4);
   SimObject* object = nullptr;
   std::vector<SimObject*> order;
   while (all.GetNext(object))
      order.push_back(object);
   EXPECT_EQ(order, (std::vector<SimObject*>{a, b, c, d}));
   EXPECT_FALSE(all.GetNext(object));
}

TEST_F(Store, ARecordWhoseObjectWasDeletedHasNone)
{
   FillHarvest();
   reap->deleteObject();
   // Starts as a valid pointer so that the null below can only come from the lookup.
   SimObject* found = sow;
   EXPECT_FALSE(store.GetVertexData(7, 9, found));
   EXPECT_EQ(found, nullptr);
   EXPECT_EQ(Vertexes(store, 7, false), std::vector<SimObject*>{sow});
   EXPECT_EQ(store.GetRecordCount(7), 2) << "the record itself stays";
}

TEST_F(Store, SavesTheExactLayout)
{
   FillHarvest();
   const std::string bytes = Save(store);
   // 4 bytes of graph count, 28 for the graph with its two 10-byte records, and 4 of marker make
   // 36.
   EXPECT_EQ(bytes.size(), 4u + (4 + 4 + 2 * (4 + 1 + 1 + 4)) + 4);
   EXPECT_EQ(bytes, HarvestBytes());
}

TEST_F(Store, ObjectsNotRegisteredSaveNoState)
{
   // Three ways to have no state to save: an unregistered object, a null one and one deleted
   // later. Each record is still written with its state flag off, taking 6 bytes. The emptied
   // graph 4 is saved too, with a count of 0 and ahead of graph 5. The marker is 4 + 8 + 8 + 18 =
   // 38.
   store.AddVertex(5, 1, MakeState(11, false));
   store.AddVertex(5, 2, nullptr);
   TestState* const gone = MakeState(12);
   store.AddVertex(5, 3, gone);
   gone->deleteObject();
   store.AddVertex(4, 1, nullptr);
   store.ClearGraph(4);
   EXPECT_EQ(Save(store), Int(2) + Int(4) + Int(0) + Int(5) + Int(3) + Int(1) + Bool(false) + Bool(false) +
                             Int(2) + Bool(false) + Bool(false) + Int(3) + Bool(false) + Bool(false) +
                             Int(38));
}

TEST_F(Store, LoadsBackWhatItSaved)
{
   FillHarvest();
   const std::string bytes = Save(store);
   // The flags are swapped and the values zeroed, so whatever a load restores becomes visible.
   store.ClearVertexFlag(7, 2);
   store.SetVertexFlag(7, 9);
   sow->value = reap->value = 0;

   ASSERT_TRUE(Load(store, bytes, 0));
   EXPECT_FALSE(store.IsVertexFlagSet(7, 2)) << "mode 0 reads without assigning";
   EXPECT_EQ(sow->value, 0);

   ASSERT_TRUE(Load(store, bytes, 1));
   EXPECT_TRUE(store.IsVertexFlagSet(7, 2));
   // A saved flag that is off clears a live one; loading does not only add flags.
   EXPECT_FALSE(store.IsVertexFlagSet(7, 9));
   EXPECT_EQ(sow->value, 20);
   EXPECT_EQ(reap->value, 90);
}

TEST_F(Store, ModeOneActivatesEachSavedTaskFirst)
{
   FillHarvest();
   const std::string bytes = Save(store);

   GraphDB fresh;
   RecordingActivation activation;
   // The fresh store has no graph 7 when the load begins, so success depends on activation filing
   // the records before they are looked up.
   activation.store = &fresh;
   TestState* const newSow = MakeState(0);
   TestState* const newReap = MakeState(0);
   activation.vertexes[7] = {{2, newSow}, {9, newReap}};
   bool loaded = false;
   {
      // The service is installed for this block only, so the load without a task manager further
      // down really has none.
      const hwtest::ScopedService<KVG::ITaskManager> installed(&activation);
      loaded = Load(fresh, bytes, 1, nullptr, true);
   }

   EXPECT_TRUE(loaded);
   // One call for the one saved graph, with the retained argument of the load passed through.
   EXPECT_EQ(activation.calls, (std::vector<std::pair<U32, bool>>{{7, true}}));
   EXPECT_TRUE(fresh.IsVertexFlagSet(7, 2));
   EXPECT_EQ(newSow->value, 20);
   EXPECT_EQ(newReap->value, 90);

   // Without a task manager nothing is activated, and the saved graph is missing.
   GraphDB empty;
   EXPECT_FALSE(Load(empty, bytes, 1));
}

TEST_F(Store, ASavedCountOfZeroSkipsTheGraph)
{
   FillHarvest();
   // A count of 0 is accepted although graph 7 has two live records, and those keep their state.
   // The marker is 12, for the three integers before it.
   const std::string bytes = Int(1) + Int(7) + Int(0) + Int(12);
   EXPECT_TRUE(Load(store, bytes, 1));
   EXPECT_TRUE(store.IsVertexFlagSet(7, 2));
}

// Every damaged section fails with a console error, keeps every record and object, and reads
// nothing past the point where it failed.
TEST_F(Store, DamagedSectionsFailAndLoseNothing)
{
   FillHarvest();
   const std::string good = HarvestBytes();
   const std::string head = Int(1) + Int(7);
   const std::string sowRecord = Int(2) + Bool(false) + Bool(true) + Int(21);
   const std::string fits = "the graph count does not fit the file";
   const std::string recordFits = "the record count does not fit the file (graph 7)";
   struct Case
   {
      const char* what;
      std::string bytes;
      // Shows at which check the load stops: 4 is after the graph count, 8 after the graph key, 12
      // after the record count and 16 after the first vertex key. The wrong marker is noticed only
      // once all 36 bytes are read.
      S32 readBeforeFailing;
      std::string why;
   } const cases[] = {
      {"wrong marker", good.substr(0, 32) + Int(31), 36, "the section marker does not match"},
      {"graph not in the store", Int(1) + Int(8) + Int(2), 8,
       "the saved graph is not in the store (graph 8)"},
      {"three records saved, two live",
       head + Int(3) + sowRecord + Int(9) + Bool(false) + Bool(true) + Int(91) + Int(10) + Bool(false) +
          Bool(false) + Int(40),
       12, "the saved record count differs from the live one (graph 7)"},
      {"vertex keys in another order",
       head + Int(2) + Int(9) + Bool(false) + Bool(true) + Int(1) + Int(2) + Bool(false) + Bool(true) +
          Int(1) + Int(36),
       16, "a saved vertex key differs from the live one (graph 7)"},
      {"graph count beyond the file", Int(0x7FFFFFFF) + good.substr(4), 4, fits},
      {"record count beyond the file", head + Int(0x7FFFFFFF) + good.substr(12), 12, recordFits},
      {"negative record count", head + Int(0xFFFFFFFFu) + good.substr(12), 12, recordFits},
      {"negative graph count", Int(0xFFFFFFFFu), 4, fits},
   };
   for (const Case& c : cases) {
      // Cleared for each case, so the comparison below demands exactly one error line.
      hwtest::ScriptLines().clear();
      S32 read = -1;
      EXPECT_FALSE(Load(store, c.bytes, 1, &read)) << c.what;
      EXPECT_EQ(read, c.readBeforeFailing) << c.what;
      EXPECT_EQ(hwtest::ScriptLines(), std::vector<std::string>{"Graph store load failed: " + c.why})
         << c.what;
      EXPECT_EQ(store.GetRecordCount(7), 2) << c.what;
      SimObject* found = nullptr;
      EXPECT_TRUE(store.GetVertexData(7, 2, found) && found == sow) << c.what;
      EXPECT_TRUE(store.GetVertexData(7, 9, found) && found == reap) << c.what;
   }
   // The case with three records carries 91 for this vertex; the value stays at 90 because the
   // count is compared before any record is read.
   EXPECT_EQ(reap->value, 90) << "no later record was read";
}

TEST_F(Store, ARecordWithoutItsObjectStopsTheLoadThere)
{
   FillHarvest();
   const std::string bytes = Save(store);
   // The file says this record has state, but the live record no longer has an object to take it.
   sow->deleteObject();
   sow = nullptr;
   store.ClearVertexFlag(7, 2);
   // Zeroed so that a load going on to the second record, whose bytes are intact, would show as
   // 90.
   reap->value = 0;
   S32 read = -1;
   EXPECT_FALSE(Load(store, bytes, 1, &read));
   EXPECT_EQ(read, 4 + 4 + 4 + 4 + 1) << "stops after the record's active flag";
   EXPECT_EQ(reap->value, 0);
}

TEST_F(Store, EveryTruncationFailsWithoutTakingValuesFromPastTheEnd)
{
   FillHarvest();
   // With both records active, a flag wrongly read as zero past the end would clear a live one and
   // be caught.
   store.SetVertexFlag(7, 9);
   const std::string full = Save(store);
   // Cuts the 36-byte section at each length from 0 to 35, so the end falls inside integers,
   // between fields and within the marker. The live values are put back each round and equal the
   // saved ones, so a difference after the load can only come from data that was not in the file.
   for (std::size_t size = 0; size < full.size(); ++size) {
      store.SetVertexFlag(7, 2);
      store.SetVertexFlag(7, 9);
      sow->value = 20;
      reap->value = 90;
      EXPECT_FALSE(Load(store, full.substr(0, size), 1)) << size;
      EXPECT_TRUE(store.IsVertexFlagSet(7, 2) && store.IsVertexFlagSet(7, 9)) << size;
      EXPECT_EQ(sow->value, 20) << size;
      EXPECT_EQ(reap->value, 90) << size;
   }
   // The uncut section still loads, so the failures above come from the cuts alone.
   EXPECT_TRUE(Load(store, full, 1));
}

TEST_F(Store, AFailedWriteIsReported)
{
   FillHarvest();
   // The fault belongs to the class and not to one stream, so it is set before the stream opens
   // and put back with -1 below; otherwise it could reach later tests.
   KVG::FileStream::InjectWriteFault(10);
   KVG::FileStream stream(KVG::String(dir.at("store.sav").c_str()), false);
   EXPECT_FALSE(store.SaveToFile(stream));
   // Both the save and Close report the failure, and no partly written file is left under the
   // name.
   EXPECT_FALSE(stream.Close());
   KVG::FileStream::InjectWriteFault(-1);
   EXPECT_FALSE(dir.exists("store.sav"));
}

} // namespace
