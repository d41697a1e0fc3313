#pragma once
// ICmpBuilding (interface 2): what other code asks of a building component. A building holds
// three bounded lists of settlers (employees, tenants and hiders), a building state, and the
// production it recomputes when its workforce or the player's rates change. Its datablock is
// shared by every building of the kind and carries the kind's production boost.

#include "Game/World/ObjectSystem/os_datacomponent.h"

namespace KVG {

class ICmpBuilding : public IDataComponent
{
public:
   typedef IDataComponent Parent;

   ICmpBuilding() = default;
   DECLARE_CONOBJECT(ICmpBuilding);

   //--- workforce; each add refuses (false) a full list or an id that names no character
   virtual bool AddEmployee(SimObjectId character) = 0;
   virtual void RemoveEmployee(SimObjectId character) = 0;
   virtual bool AddTenant(SimObjectId character) = 0;
   // The freed index, -1 when the character was not listed.
   virtual S32 RemoveTenant(SimObjectId character) = 0;
   virtual bool AddHider(SimObjectId character) = 0;
   virtual S32 RemoveHider(SimObjectId character) = 0;
   virtual S32 GetEmployeeCount() const = 0;
   // 0 without datablock.
   virtual S32 GetEmployeeMax() const = 0;

   //--- state and production
   // $BuildingState::*.
   virtual S32 GetState() const = 0;
   // Recomputes the production and consumption values from the workforce and the rates.
   virtual void UpdateProductionValues() = 0;
   // The boost of the building's kind, kept by its datablock; nothing without one.
   virtual void SetProductionBoost(F32 boost) = 0;
   virtual F32 GetProductionBoost() const = 0;
};

} // namespace KVG
