#pragma once
// ICmpCharacter (interface 3): what other code asks of a character component: the settler's
// links to the buildings it works, lives and shelters in (the back references of the buildings'
// lists), and its state bits. Links are object ids; 0 is none.

#include "Game/World/ObjectSystem/os_datacomponent.h"
#include "engine/core/types.h"

namespace KVG {

class KVGameObj;

class ICmpCharacter : public IDataComponent
{
public:
   typedef IDataComponent Parent;

   ICmpCharacter() = default;
   DECLARE_CONOBJECT(ICmpCharacter);

   // Character state bits ($CharacterState::).
   enum CharacterState : U32
   {
      Repair = 1,
      Drunk = 2,
      HomeProtest = 4,
      WorkProtest = 8,
      NoHomeStageOne = 16,
      NoHomeStageTwo = 32,
      NoWorkStageOne = 64,
      NoWorkStageTwo = 128,
      NoWorkStageThree = 256,
      Reform = 512,
      Build = 1024,
   };

   // Whether the state bit is set.
   virtual bool InState(U32 bit) const = 0;

   // Stores the link and marks it for transmission; SetWork also runs the script "onSetWork".
   virtual void SetWork(SimObjectId building) = 0;
   virtual void SetHome(SimObjectId building) = 0;
   virtual void SetCover(SimObjectId building) = 0;
   // Server only: the script "onLeaveWork" / "onLeaveHome", then the link is cleared.
   virtual void LeaveWork() = 0;
   virtual void LeaveHome() = 0;
   virtual void LeaveCover() = 0;
   // The linked game object; null when the id names none.
   virtual KVGameObj* GetWork() const = 0;
   virtual KVGameObj* GetHome() const = 0;
   virtual KVGameObj* GetCover() const = 0;
   // The same as ids; 0 when the link names no game object.
   virtual SimObjectId GetWorkId() const = 0;
   virtual SimObjectId GetHomeId() const = 0;
   virtual SimObjectId GetCoverId() const = 0;
};

} // namespace KVG
