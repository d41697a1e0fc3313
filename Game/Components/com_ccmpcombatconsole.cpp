// The combat component's console interface: the two replicated scalars and the attackable flag.

#include "Game/Components/com_ccmpcombat.h"
#include "Game/World/ObjectSystem/os_componentids.h"
#include "Game/World/ObjectSystem/os_objectman.h"
#include "engine/console/consoleFunctions.h"
#include "engine/core/stringFunctions.h"
#include "engine/sim/simBase.h"

using KVG::ICmpCombat;

ConsoleMethod(ICmpCombat, setWeaponStrengthMod, void, 3, 3,
              "cmp.setWeaponStrengthMod(value) sets the weapon strength scalar.")
{
   object->SetWeaponStrengthMod(F32(dAtof(argv[2])));
}

ConsoleMethod(ICmpCombat, setWeaponAccuracyMod, void, 3, 3,
              "cmp.setWeaponAccuracyMod(value) sets the weapon accuracy scalar.")
{
   object->SetWeaponAccuracyMod(F32(dAtof(argv[2])));
}

ConsoleFunction(IsAttackable, bool, 2, 3,
                "IsAttackable(object[, value]) gives whether the object's combat component may be "
                "attacked, after setting it when a value is given; false without one.")
{
   KVG::ObjectMan* manager = KVG::ObjectMan::GetInstance();
   const SimObject* owner = Sim::findObject(argv[1]);
   ICmpCombat* combat =
      manager && owner ? dynamic_cast<ICmpCombat*>(manager->QueryInterface(owner->getId(), KVG::CID_COMBAT))
                       : nullptr;
   if (!combat)
      return false;
   if (argc == 3)
      combat->SetAttackable(dAtob(argv[2]));
   return combat->IsAttackable();
}
