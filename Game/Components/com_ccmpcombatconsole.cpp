// The combat component's console interface: the two replicated scalars.

#include "Game/Components/com_ccmpcombat.h"
#include "engine/console/consoleFunctions.h"
#include "engine/core/stringFunctions.h"

using KVG::ICmpCombat;

// The count 3 covers the method name, the object and one value, so the value is argv[2].
ConsoleMethod(ICmpCombat, setWeaponStrengthMod, void, 3, 3,
              "cmp.setWeaponStrengthMod(value) sets the weapon strength scalar.")
{
   object->SetWeaponStrengthMod(F32(dAtof(argv[2])));
}

// As above, text that is not a number is converted to 0 and set as such.
ConsoleMethod(ICmpCombat, setWeaponAccuracyMod, void, 3, 3,
              "cmp.setWeaponAccuracyMod(value) sets the weapon accuracy scalar.")
{
   object->SetWeaponAccuracyMod(F32(dAtof(argv[2])));
}
