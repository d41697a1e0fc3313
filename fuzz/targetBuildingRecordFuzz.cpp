// A target building's record in a saved game on any bytes. A refused record keeps the
// workforce and the targets it held; no more targets are loaded than there are employee
// slots, and nothing reads past the file or allocates for a count the file cannot hold.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "Game/Components/com_ccmptargetbuilding.h"
#include "Game/World/Object/go_gameobjlist.h"
#include "Game/World/ObjectSystem/os_objectman.h"
#include "engine/sim/simBase.h"
#include "fuzz/fuzzSupport.h"
#include "src/kvFileStream.h"

namespace {

KVG::CCmpTargetBuilding* Hut()
{
   static KVG::CCmpTargetBuilding* hut = [] {
      fuzz::StartQuietConsole();
      Con::evaluate("datablock CCmpTargetBuildingData(FuzzHut) { employeeMax = 2; tenantMax = 1; "
                    "targetRadius = 4; produceWood = \"1 2 3\"; };");
      // Kept for the whole run, as the console is.
      static KVG::ObjectMan* manager = new KVG::ObjectMan;
      KVG::CCmpTargetBuilding::RegisterComponent(*manager);
      KVG::IComponent* made = manager->CreateComponent(Sim::findObject<KVG::IDataComponentData>("FuzzHut"));
      KVG::CCmpTargetBuilding* component = dynamic_cast<KVG::CCmpTargetBuilding*>(made);
      if (!component || !component->GetCandidates())
         std::abort();
      return component;
   }();
   return hut;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
   KVG::CCmpTargetBuilding* hut = Hut();
   const std::string& path = fuzz::ScratchFile("targetbuilding.sav");
   if (!fuzz::WriteScratch(path, data, size))
      return 0;
   KVG::FileStream stream(path.c_str(), true);
   const S32 employees = hut->GetEmployeeCount();
   const S32 state = hut->GetState();
   if (!hut->LoadFromFile(stream) && (hut->GetEmployeeCount() != employees || hut->GetState() != state))
      std::abort();
   if (hut->GetEmployeeCount() > hut->GetEmployeeMax() || hut->GetCandidates()->GetSize() > size / 4)
      std::abort();
   return 0;
}
