/*
 * Keeps a settler's links, state bits, hunger and collecting flag, and tells scripts and clients
 * when they change. Setters store a value and mark a mask bit, which schedules it for the next
 * network update; several also call a script method. Links are stored as ids and resolved on each
 * read, so a building that has gone reads as none without anyone clearing the link. Update drives
 * the rest: one initialising script call, then the collecting check and the update script.
 */
#include "Game/Components/com_ccmpcharacter.h"

#include <memory>

#include "Game/World/Object/go_gameobj.h"
#include "Game/World/ObjectSystem/os_componentutil.h"
#include "Game/World/ObjectSystem/os_objectman.h"
#include "engine/core/stringFunctions.h"
#include "engine/sim/simBase.h"

namespace KVG {

namespace {

const ComponentFamilyRegistrar gCharacterFamily(CID_CHARACTER, &CCmpCharacter::RegisterComponent);

// Gives 0 for an id whose object no longer exists, even though the stored link still holds the
// number.
SimObjectId LiveGameObjectId(SimObjectId id)
{
   const KVGameObj* object = id ? GameObjectFromId(id) : nullptr;
   return object ? id : 0;
}

} // namespace

IMPLEMENT_CO_NETOBJECT(CCmpCharacter);

// Publishes each state bit as a script variable, such as $CharacterState::Drunk, so scripts can
// pass the same values to setState, clearState and inState.
void CCmpCharacter::consoleInit()
{
   static const struct
   {
      const char* name;
      U32 bit;
   } kStates[] = {
      {"Repair", Repair},
      {"Drunk", Drunk},
      {"HomeProtest", HomeProtest},
      {"WorkProtest", WorkProtest},
      {"NoHomeStageOne", NoHomeStageOne},
      {"NoHomeStageTwo", NoHomeStageTwo},
      {"NoWorkStageOne", NoWorkStageOne},
      {"NoWorkStageTwo", NoWorkStageTwo},
      {"NoWorkStageThree", NoWorkStageThree},
      {"Reform", Reform},
      {"Build", Build},
   };
   for (const auto& state : kStates)
      Con::setIntVariable((String("$CharacterState::") + state.name).CStr(), S32(state.bit));
}

// Null without a datablock or with one of another type.
CCmpCharacterData* CCmpCharacter::GetCharacterData() const
{
   return dynamic_cast<CCmpCharacterData*>(getDataBlock());
}

bool CCmpCharacter::HasDataFlag(U32 bit) const
{
   const CCmpCharacterData* data = GetCharacterData();
   return data && data->HasFlag(bit);
}

// Without a manager or an owner the answer is true, as no combat component can be found.
bool CCmpCharacter::IsShelterable() const
{
   const ObjectMan* manager = ObjectMan::GetInstance();
   return !(manager && GetOwner() && manager->HasInterface(GetOwner(), IID_COMBAT));
}

String CCmpCharacter::ScriptIds() const
{
   return OwnerAndIdArgs(GetOwner(), getId());
}

//------------------------------------------------------------------------------------------
// Life cycle

bool CCmpCharacter::onAdd()
{
   if (!Parent::onAdd())
      return false;
   // Every settler is one of these two names; methods fall back to the class.
   const char* const name = isServerObject() ? "CharacterServer" : "CharacterClient";
   // The name is set before scriptOnAdd, so the script's onAdd already runs under it.
   TakeSharedName(this, name);
   scriptOnAdd();
   return true;
}

void CCmpCharacter::onRemove()
{
   // The script runs first, while the parent's removal has not yet begun.
   CallScript("onRemove", S32(getId()));
   Parent::onRemove();
}

bool CCmpCharacter::onNewDataBlock(GameBaseData* dptr)
{
   // Refuses null and other datablock types before the parent takes the block.
   if (!dynamic_cast<CCmpCharacterData*>(dptr))
      return false;
   return Parent::onNewDataBlock(dptr);
}

void CCmpCharacter::Update(F32 dt, const Move* move)
{
   (void)move;
   // A detached component keeps its pending flag, so onInitialize waits until there is an owner to
   // pass.
   if (!IsAttached())
      return;
   if (initializePending) {
      // Cleared before the call so that an update triggered from the script cannot initialise
      // twice.
      initializePending = false;
      CallScript("onInitialize", ScriptIds().CStr());
      return;
   }
   if (dt > 0.0f) {
      // Done before the script so that onUpdate sees the current collecting flag.
      CheckCollecting();
      CallScript("onUpdate", ScriptIds().CStr());
   }
}

//------------------------------------------------------------------------------------------
// Links

void CCmpCharacter::SetLink(SimObjectId& link, SimObjectId id, U32 bit)
{
   // The id is stored unchecked; the getters decide whether it still leads to an object.
   link = id;
   setMaskBits(bit);
}

void CCmpCharacter::SetWork(SimObjectId building)
{
   SetLink(work, building, WorkMask);
   // Called after the link is stored, also when the building is 0. Home and cover have no such
   // call.
   CallScript("onSetWork", S32(GetOwner()), S32(building));
}

void CCmpCharacter::SetHome(SimObjectId building)
{
   SetLink(home, building, HomeMask);
}

void CCmpCharacter::SetCover(SimObjectId building)
{
   SetLink(cover, building, CoverMask);
}

void CCmpCharacter::LeaveWork()
{
   if (!isServerObject() || !work)
      return;
   // Called before the link is cleared, so the script can still ask for the old workplace.
   // Clearing goes through SetLink, so onSetWork does not run.
   CallScript("onLeaveWork", S32(GetOwner()), S32(work));
   SetLink(work, 0, WorkMask);
}

void CCmpCharacter::LeaveHome()
{
   if (!isServerObject() || !home)
      return;
   CallScript("onLeaveHome", S32(GetOwner()), S32(home));
   SetLink(home, 0, HomeMask);
}

void CCmpCharacter::LeaveCover()
{
   // Leaving cover works on clients too and calls no script.
   if (cover)
      SetLink(cover, 0, CoverMask);
}

KVGameObj* CCmpCharacter::GetWork() const
{
   return work ? GameObjectFromId(work) : nullptr;
}

KVGameObj* CCmpCharacter::GetHome() const
{
   return home ? GameObjectFromId(home) : nullptr;
}

KVGameObj* CCmpCharacter::GetCover() const
{
   return cover ? GameObjectFromId(cover) : nullptr;
}

SimObjectId CCmpCharacter::GetWorkId() const
{
   return LiveGameObjectId(work);
}

SimObjectId CCmpCharacter::GetHomeId() const
{
   return LiveGameObjectId(home);
}

SimObjectId CCmpCharacter::GetCoverId() const
{
   return LiveGameObjectId(cover);
}

//------------------------------------------------------------------------------------------
// State bits, hunger, collecting

void CCmpCharacter::SetStateBits(U32 bits)
{
   // The script is told only if none of the given bits was set before. From state 4, setting 3
   // gives 7 and calls it with 3 and "1"; from state 1, setting 3 gives 3 without a call. The
   // network bit is marked either way.
   const bool wasAny = (characterState & bits) != 0;
   characterState |= bits;
   setMaskBits(StateMask);
   if (!wasAny)
      CallScript("onStateChange", S32(bits), "1");
}

void CCmpCharacter::ClearStateBits(U32 bits)
{
   // The mirror case: from state 7, clearing 1 gives 6 and calls the script, while clearing 3 from
   // state 4 changes nothing and stays silent.
   const bool wasAny = (characterState & bits) != 0;
   characterState &= ~bits;
   setMaskBits(StateMask);
   if (wasAny)
      CallScript("onStateChange", S32(bits), "0");
}

void CCmpCharacter::SetHunger(F32 value)
{
   if (!isServerObject())
      return;
   hunger = value;
   setMaskBits(HungerMask);
}

void CCmpCharacter::StartCollecting(SimObjectId prop)
{
   const ObjectMan* manager = ObjectMan::GetInstance();
   // Anything that is not an existing prop becomes 0, which also drops the earlier target. The
   // collecting flag follows at the next check.
   collectionProp = prop && GameObjectFromId(prop) && manager && manager->IsProp(prop) ? prop : 0;
}

void CCmpCharacter::StopCollecting()
{
   collectionProp = 0;
}

void CCmpCharacter::CheckCollecting()
{
   if (!isServerObject())
      return;
   const ObjectMan* manager = ObjectMan::GetInstance();
   // A missing target means not collecting and a prop means collecting. An object that exists but
   // is not a prop leaves the flag as it was. Only a change is sent to clients.
   bool now = collecting;
   if (!collectionProp || !GameObjectFromId(collectionProp))
      now = false;
   else if (manager && manager->IsProp(collectionProp))
      now = true;
   if (now != collecting) {
      collecting = now;
      setMaskBits(CollectingMask);
   }
}

SimObjectId CCmpCharacter::GetCollectionProp()
{
   // The check may flip the collecting flag, but the stored id is returned even if its object is
   // gone.
   CheckCollecting();
   return collectionProp;
}

//------------------------------------------------------------------------------------------
// Registration

IComponent* CCmpCharacter::CreateMe(IDataComponentData* data)
{
   return CreateRegisteredComponent<CCmpCharacter>(data);
}

S32 CCmpCharacter::DestroyMe(IComponent* component)
{
   return DestroyComponentOfKind(component, CID_CHARACTER);
}

void CCmpCharacter::RegisterComponent(ObjectMan& manager)
{
   manager.RegisterInterfaceWithComponent(IID_CHARACTER, CID_CHARACTER);
   manager.RegisterComponentType(CID_CHARACTER, &CCmpCharacter::CreateMe, &CCmpCharacter::DestroyMe,
                                 "Character");
}

} // namespace KVG
