// The AI's records in a saved game on any bytes: an AI state, an action, and a whole AI
// component of the definition "settler" (a monitor, a behaviour and two actions). The first
// byte picks the record. A refused state or action keeps what it held; nothing reads past the
// file or allocates for a count the file cannot hold.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "Game/AI/AI_Vocabulary.h"
#include "Game/AI/State/AI_Structures.h"
#include "Game/Components/com_ccmpai.h"
#include "fuzz/fuzzSupport.h"
#include "src/kvFileStream.h"
#include "src/stuffFile.h"
#include "src/xmlDocument.h"
#include "src/xmlNode.h"

namespace {

// Feeds arbitrary bytes to three loaders of AI data. The input after its first byte goes to a
// scratch file, and a stream on that file is handed to an AIState, a CCmpAI_Action or a whole
// CCmpAI. Before that, this XML is loaded once into the shared vocabulary; the names used further
// down, such as "eat_sm" and "settler", must exist in it. A broken promise ends in abort(), which
// the fuzzer reports as a crash.
const char* const kSettings =
   "<ai_manager><states><Go/><Eat/></states><state_machines>"
   "<walk_sm><state node=\"Go\"><exit>STATE COMPLETE</exit></state></walk_sm>"
   "<eat_sm><state node=\"Go\"><exit>Eat</exit></state><state "
   "node=\"Eat\"><exit>STATE COMPLETE</exit></state></eat_sm>"
   "</state_machines><pathing_grids/><actions><walk/><eat priority=\"3\"/></actions><components>"
   "<settler><behavior><walk_sm weight=\"2\"/></behavior><protest>eat_sm</protest>"
   "<actions><walk>walk_sm</walk><eat>eat_sm</eat></"
   "actions><monitorlist><m>walk_sm</m></monitorlist></settler>"
   "</components></ai_manager>";

// Reads one int, as a pathing's record would.
class IntPathing : public KVG::IAIPathing
{
public:
   IAIPathing* Clone() const override { return new IntPathing; }
   void SetOwnerId(SimObjectId) override {}
   void SetPosition(const Point2F&) override {}
   Point2F GetPosition() const override { return Point2F(0.0f, 0.0f); }
   void SetSpeed(F32) override {}
   F32 PathLength(F32, F32) override { return 0.0f; }
   bool FindPath(F32, F32) override { return false; }
   bool GoStraightTo(F32, F32) override { return false; }
   bool IsFollowingPath() const override { return false; }
   bool IsAtNextPoint() const override { return false; }
   bool PathExists(F32, F32) override { return false; }
   void Stop(bool) override {}
   void UpdateZones(const Point2F&) override {}
   void UpdateOccupancy(const Point2F&) override {}
   void Advance() override {}
   bool Save(KVG::FileStream& stream) const override { return stream.WriteInt(0) == 4; }
   bool Load(KVG::FileStream& stream) override
   {
      // Checked before reading, so a record cut short is refused here and not read past its end.
      if (stream.BytesLeft() < 4)
         return false;
      stream.ReadInt();
      return true;
   }
};

// The work sits in the initialiser of a static, so it runs on the first input only and later
// inputs share the same vocabulary. The console is started before the document is loaded.
void StartVocabulary()
{
   static const bool started = [] {
      fuzz::StartQuietConsole();
      KVG::XMLDocument document;
      KVG::StuffFilePtr text = KVG::OpenMemory(kSettings, S32(std::char_traits<char>::length(kSettings)));
      document.Load("ai.xml", text.get(), nullptr);
      std::unique_ptr<KVG::XMLNode> top(document.TakeTopNode());
      KVG::AIVocabulary::Shared().LoadFromXML(top.get());
      return true;
   }();
   (void)started;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
   // Without a first byte there is nothing to choose by, and size - 1 would wrap around. A single
   // byte is accepted and gives an empty file.
   if (size == 0)
      return 0;
   StartVocabulary();
   const std::string& path = fuzz::ScratchFile("ai.sav");
   if (!fuzz::WriteScratch(path, data + 1, size - 1))
      return 0;
   KVG::FileStream stream(path.c_str(), true);

   switch (data[0] % 3) {
   case 0: {
      KVG::AIState state(nullptr);
      state.SetMachine("eat_sm");
      state.SetNumber(1, 5.0f);
      // Setting number 1 leaves two numbers, 0 and 1, so a refused load must still show a count of
      // 2 and the value 5. A successful load may change both.
      if (!state.Load(stream) && (state.GetNumberCount() != 2 || state.GetNumber(1) != 5.0f))
         std::abort();
      state.GetCurrentNode();
      break;
   }
   case 1: {
      KVG::CCmpAI_Action action(KVG::String("walk_sm"), KVG::String("walk"));
      if (!action.Load(stream) && action.actionName != "walk")
         std::abort();
      break;
   }
   default: {
      std::unique_ptr<KVG::CCmpAI> ai(new KVG::CCmpAI);
      // The lookup result is dereferenced unchecked, so the settler definition in kSettings must
      // stay. The copy and the pathing are in place before the load starts.
      ai->CopyFrom(*KVG::AIVocabulary::Shared().GetComponent("settler"));
      ai->SetPathing(new IntPathing);
      // The result is ignored: a refused component is not compared with its earlier content, and
      // reading its current state afterwards must work either way.
      ai->LoadFromFile(stream);
      ai->GetCurrentState();
      break;
   }
   }
   return 0;
}
