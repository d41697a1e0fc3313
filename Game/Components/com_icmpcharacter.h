#pragma once
// ICmpCharacter: what other components ask of a settler's character component.

#include "Game/World/ObjectSystem/os_datacomponent.h"
#include "engine/core/types.h"

namespace KVG {

class ICmpCharacter : public IDataComponent
{
public:
   typedef IDataComponent Parent;

   // Character state bits ($CharacterState::).
   enum CharacterState : U32
   {
      HomeProtest = 4,
      WorkProtest = 8,
   };

   // Whether the state bit is set.
   virtual bool InState(U32 bit) const = 0;
};

} // namespace KVG
