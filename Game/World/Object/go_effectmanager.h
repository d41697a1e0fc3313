#pragma once
// KVEffectManager: starts and stops the effectrons on game objects, either from an effectron
// datablock or by the name of a game effect that the object's datablock declares. The object
// keeps the records of its running effects; the manager only starts, finds and deletes.

#include "Game/Utilities/singleton.h"

class afxEffectronData;

namespace KVG {

class KVGameObj;

class KVEffectManager : public Singleton<KVEffectManager>
{
public:
   // Effects that follow the terrain take their height from the game's terrain.
   KVEffectManager();

   // The object's declared game effect of that name; false when it declares none.
   bool StartEffect(KVGameObj* object, const char* effectName);
   // A new effectron of the datablock bound to the object and recorded on it (no offset, no
   // name, shown from detail level 2); false when it cannot be made.
   bool StartEffectFromDatablock(KVGameObj* object, afxEffectronData* data);
   // Every running effect of that name leaves the object and is deleted; true for any object.
   bool StopEffect(KVGameObj* object, const char* effectName);
   // The same for the effects of the datablock (all of them with null).
   bool StopEffectByDatablock(KVGameObj* object, const afxEffectronData* data);
   // The effectron datablock of that name or id.
   bool FindEffectronDatablock(const char* name, afxEffectronData*& out) const;
};

} // namespace KVG
