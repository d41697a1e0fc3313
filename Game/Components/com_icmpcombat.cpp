// The combat interface: its two replicated scalars.

#include "Game/Components/com_icmpcombat.h"

#include "engine/core/bitStream.h"

namespace KVG {

IMPLEMENT_CO_NETOBJECT(ICmpCombat);

void ICmpCombat::SetWeaponStrengthMod(F32 value)
{
   weaponStrengthMod = value;
   // Without this bit the new value stays on this side: packUpdate sends a scalar only when its
   // own bit is in the mask.
   setMaskBits(WeaponStrengthModMask);
}

void ICmpCombat::SetWeaponAccuracyMod(F32 value)
{
   weaponAccuracyMod = value;
   setMaskBits(WeaponAccuracyModMask);
}

U32 ICmpCombat::packUpdate(NetConnection* conn, U32 mask, BitStream* stream)
{
   const U32 retained = Parent::packUpdate(conn, mask, stream);
   // Each scalar has its own flag, so a mask of 128 writes a cleared flag, a set one, then the
   // accuracy.
   if (stream->writeFlag((mask & WeaponStrengthModMask) != 0))
      stream->write(weaponStrengthMod);
   if (stream->writeFlag((mask & WeaponAccuracyModMask) != 0))
      stream->write(weaponAccuracyMod);
   return retained;
}

void ICmpCombat::unpackUpdate(NetConnection* conn, BitStream* stream)
{
   // Reads in packUpdate's order, parent first; a cleared flag keeps the present value.
   Parent::unpackUpdate(conn, stream);
   if (stream->readFlag())
      stream->read(&weaponStrengthMod);
   if (stream->readFlag())
      stream->read(&weaponAccuracyMod);
}

} // namespace KVG
