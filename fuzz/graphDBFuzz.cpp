// The graph store's section of a saved game on any bytes. The first byte picks the load mode
// and the store choice; the rest is the file. The store holds graph 7 (vertexes 2 and 9,
// objects that save an integer), graph 4 (a record without an object) and graph 0 (empty);
// in mode 1 activating graph 5 files its vertexes 1 and 3. A load must never drop or swap
// the live records, whatever it reads.

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "Game/Task/tk_itaskmanager.h"
#include "Game/Utilities/graphDB.h"
#include "engine/sim/simObject.h"
#include "fuzz/fuzzSupport.h"
#include "src/kvFileStream.h"

namespace {

class IntState : public SimObject, public KVG::GraphVertexState
{
public:
   bool Save(KVG::FileStream& stream) override { return stream.WriteInt(value) == 4; }
   bool Load(KVG::FileStream& stream, S32 mode) override
   {
      if (stream.BytesLeft() < 4)
         return false;
      const S32 read = stream.ReadInt();
      if (mode == 1)
         value = read;
      return true;
   }
   S32 value = 0;
};

struct World
{
   IntState* states[4] = {};
};

World& StartWorld()
{
   static World world = [] {
      fuzz::StartQuietConsole();
      World made;
      for (IntState*& state : made.states) {
         state = new IntState;
         if (!state->registerObject())
            std::abort();
      }
      return made;
   }();
   return world;
}

class Activation : public KVG::ITaskManager
{
public:
   void Update(F32) override {}
   void Shutdown() override {}
   void ActivateKVTask(U32 taskId, bool) override
   {
      if (taskId == 5 && store) {
         store->AddVertex(5, 1, states[2]);
         store->AddVertex(5, 3, states[3]);
      }
   }
   KVG::GraphDB* store = nullptr;
   IntState** states = nullptr;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
   if (size == 0)
      return 0;
   World& world = StartWorld();
   const std::string& path = fuzz::ScratchFile("store.sav");
   if (!fuzz::WriteScratch(path, data + 1, size - 1))
      return 0;

   KVG::GraphDB store;
   store.AddVertex(7, 2, world.states[0]);
   store.AddVertex(7, 9, world.states[1]);
   store.SetVertexFlag(7, 2);
   store.AddVertex(4, 1, nullptr);
   store.AddVertex(0, 1, nullptr);
   store.ClearGraph(0);

   Activation activation;
   activation.store = &store;
   activation.states = world.states;
   KVG::ITaskManager::Install(&activation);
   {
      KVG::FileStream stream(path.c_str(), true);
      const S32 mode = data[0] & 3;
      store.LoadFromFile(stream, (data[0] & 4) != 0, mode);
   }
   KVG::ITaskManager::Install(nullptr);

   SimObject* object = nullptr;
   if (!store.GetVertexData(7, 2, object) || object != world.states[0] ||
       !store.GetVertexData(7, 9, object) || object != world.states[1] || store.GetRecordCount(7) != 2 ||
       store.GetRecordCount(4) != 1 || store.GetRecordCount(0) != 0)
      std::abort();
   store.GetVertexData(5, 1, object);
   return 0;
}
