// A building's records in a saved game on any bytes: the component's record (first byte even)
// and the shared production settings (odd). A refused component record keeps the workforce it
// held; nothing reads past the file or allocates for a count the file cannot hold.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "Game/Components/com_buildingproduction.h"
#include "Game/Components/com_ccmpbuilding.h"
#include "Game/World/ObjectSystem/os_objectman.h"
#include "engine/sim/simBase.h"
#include "fuzz/fuzzSupport.h"
#include "src/kvFileStream.h"

namespace {

KVG::ICmpBuilding* Building()
{
   static KVG::ICmpBuilding* building = [] {
      fuzz::StartQuietConsole();
      Con::evaluate("datablock CCmpBuildingData(FuzzHouse) { employeeMax = 2; tenantMax = 3; hiderMax = 1; "
                    "produceGold = \"1 2 3\"; };");
      // Kept for the whole run, as the console is.
      static KVG::ObjectMan* manager = new KVG::ObjectMan;
      KVG::CCmpBuilding::RegisterComponent(*manager);
      KVG::IComponent* made = manager->CreateComponent(Sim::findObject<KVG::IDataComponentData>("FuzzHouse"));
      KVG::ICmpBuilding* component = dynamic_cast<KVG::ICmpBuilding*>(made);
      if (!component)
         std::abort();
      return component;
   }();
   return building;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
   if (size == 0)
      return 0;
   KVG::ICmpBuilding* building = Building();
   const std::string& path = fuzz::ScratchFile("building.sav");
   if (!fuzz::WriteScratch(path, data + 1, size - 1))
      return 0;
   KVG::FileStream stream(path.c_str(), true);
   if (data[0] % 2 == 0) {
      const S32 employees = building->GetEmployeeCount();
      if (!building->LoadFromFile(stream) && building->GetEmployeeCount() != employees)
         std::abort();
      if (building->GetEmployeeCount() > building->GetEmployeeMax() ||
          building->GetTenantCount() > building->GetTenantMax() ||
          building->GetHiderCount() > building->GetHiderMax())
         std::abort();
   } else {
      KVG::LoadBuildingProductionRates(stream);
   }
   return 0;
}
