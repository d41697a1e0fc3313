// The script methods of a settler's component.

#include "Game/Components/com_ccmpcharacter.h"
#include "Game/World/Object/go_gameobj.h"
#include "engine/console/console.h"
#include "engine/console/consoleFunctions.h"
#include "engine/core/stringFunctions.h"
#include "engine/sim/simBase.h"

namespace KVG {

namespace {

// Scripts receive 0 where there is no object.
S32 LinkId(const KVGameObj* object)
{
   return object ? S32(object->getId()) : 0;
}

} // namespace

// The two numbers are the least and most arguments allowed, counting the method name and the
// object, so a script's own first argument is argv[2].
ConsoleMethod(CCmpCharacter, getObject, S32, 2, 2, "character.getObject()")
{
   return S32(object->GetOwner());
}
// Gives the same owner id as getObject.
ConsoleMethod(CCmpCharacter, getObjectId, S32, 2, 2, "character.getObjectId()")
{
   return S32(object->GetOwner());
}
// Tests the building itself, so a link to one that no longer exists reads false.
ConsoleMethod(CCmpCharacter, hasHome, bool, 2, 2, "character.hasHome()")
{
   return object->HasHome();
}
ConsoleMethod(CCmpCharacter, hasWork, bool, 2, 2, "character.hasWork()")
{
   return object->HasWork();
}
ConsoleMethod(CCmpCharacter, hasCover, bool, 2, 2, "character.hasCover()")
{
   return object->HasCover();
}
ConsoleMethod(CCmpCharacter, getHome, S32, 2, 2, "character.getHome()")
{
   return LinkId(object->GetHome());
}
ConsoleMethod(CCmpCharacter, getWork, S32, 2, 2, "character.getWork()")
{
   return LinkId(object->GetWork());
}
ConsoleMethod(CCmpCharacter, startCollecting, void, 3, 3, "character.startCollecting(propId)")
{
   // The prop may be given by id or by name; one that is not found becomes 0, which ends the
   // collecting.
   const SimObject* prop = Sim::findObject(argv[2]);
   object->StartCollecting(prop ? prop->getId() : 0);
}
ConsoleMethod(CCmpCharacter, stopCollecting, void, 2, 2, "character.stopCollecting()")
{
   object->StopCollecting();
}
// Reports the result of the last check without running a new one, unlike getCollectionProp.
ConsoleMethod(CCmpCharacter, isCollecting, bool, 2, 2, "character.isCollecting()")
{
   return object->IsCollecting();
}
ConsoleMethod(CCmpCharacter, getCollectionProp, S32, 2, 2, "character.getCollectionProp()")
{
   return S32(object->GetCollectionProp());
}
// The bits are read as a decimal number, and several may be combined in one call.
ConsoleMethod(CCmpCharacter, setState, void, 3, 3, "character.setState(bits)")
{
   object->SetStateBits(U32(dAtoi(argv[2])));
}
ConsoleMethod(CCmpCharacter, clearState, void, 3, 3, "character.clearState(bits)")
{
   object->ClearStateBits(U32(dAtoi(argv[2])));
}
// One matching bit is enough: state 4 tested with 6 is true.
ConsoleMethod(CCmpCharacter, inState, bool, 3, 3, "character.inState(bits)")
{
   return object->InState(U32(dAtoi(argv[2])));
}
// Has no effect on a client, where SetHunger returns at once.
ConsoleMethod(CCmpCharacter, setHunger, void, 3, 3, "character.setHunger(value)")
{
   object->SetHunger(F32(dAtof(argv[2])));
}
ConsoleMethod(CCmpCharacter, getHunger, F32, 2, 2, "character.getHunger()")
{
   return object->GetHunger();
}
// True for any value other than zero, negative ones included.
ConsoleMethod(CCmpCharacter, isHungry, bool, 2, 2, "character.isHungry()")
{
   return object->IsHungry();
}
// This and the next two read datablock flags, so they describe the kind of settler, not its
// present state, and are false without a datablock.
ConsoleMethod(CCmpCharacter, isHero, bool, 2, 2, "character.isHero()")
{
   return object->HasDataFlag(CCmpCharacterData::FlagIsHero);
}
ConsoleMethod(CCmpCharacter, canQuickJob, bool, 2, 2, "character.canQuickJob()")
{
   return object->HasDataFlag(CCmpCharacterData::FlagCanQuickJob);
}
// Says whether this kind can work at all; hasWork tells whether it has a workplace.
ConsoleMethod(CCmpCharacter, isEmployable, bool, 2, 2, "character.isEmployable()")
{
   return object->HasDataFlag(CCmpCharacterData::FlagCanWork);
}
// Depends on the owner's components, not on a datablock flag.
ConsoleMethod(CCmpCharacter, isShelterable, bool, 2, 2, "character.isShelterable()")
{
   return object->IsShelterable();
}

} // namespace KVG
