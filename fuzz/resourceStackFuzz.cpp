// The resource stack's section of a saved game on any bytes: the resources' record, the pushed
// states and the housing settings. The first byte says whether the load applies. A load that
// fails must leave the pushed states and housing settings as they were; the resources must
// keep their caps and slider whatever is read.

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "Game/UI/HUD/ui_resources.h"
#include "Game/UI/HUD/ui_resourcesStack.h"
#include "fuzz/fuzzSupport.h"
#include "src/kvFileStream.h"

namespace {

KVG::KVResourceStack& StartStack()
{
   static KVG::KVResourceStack* stack = [] {
      fuzz::StartQuietConsole();
      KVG::KVResourceData* data = new KVG::KVResourceData;
      KVG::KVResourceStack* made = new KVG::KVResourceStack;
      made->setDataBlock(data);
      if (!data->registerObject() || !made->registerObject())
         std::abort();
      made->Initialize();
      return made;
   }();
   return *stack;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
   if (size == 0)
      return 0;
   KVG::KVResourceStack& stack = StartStack();
   const std::string& path = fuzz::ScratchFile("resources.sav");
   if (!fuzz::WriteScratch(path, data + 1, size - 1))
      return 0;

   KVG::KVResourceStack::ClearProcessState();
   KVG::KVResourceStack::AddHousingNode(0.0f, 60.0f);
   bool loaded = false;
   {
      KVG::FileStream stream(path.c_str(), true);
      loaded = stack.LoadFromFile(stream, (data[0] & 1) != 0);
   }
   KVG::KVResource* resource = stack.GetResource();
   if (!resource || !resource->HasAllObjects())
      std::abort();
   if (!loaded && (KVG::KVResourceStack::GetHousingNodes().size() != 1 ||
                   KVG::KVResourceStack::GetSavedStateCount() != 0))
      std::abort();
   // The pushed states read back must pop without harm.
   while (KVG::KVResourceStack::GetSavedStateCount() > 0)
      stack.Pop();
   return 0;
}
