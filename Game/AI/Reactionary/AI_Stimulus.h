#pragma once
// A stimulus: something in the world the AI reacts to (a threat, ...), named, with its source
// object, a value and a place.

#include "engine/core/stringTable.h"
#include "engine/core/types.h"
#include "engine/sim/simBase.h"

namespace KVG {

class AIStimulus
{
public:
   AIStimulus() = default;
   AIStimulus(const char* name, SimObjectId source, F32 value, F32 x, F32 y, bool isStatic)
      : name(StringTable->insert(name ? name : "")), source(source), value(value), x(x), y(y),
        isStatic(isStatic)
   {
   }

   void SetOption(S32 value) { option = value; }
   S32 GetOption() const { return option; }

   StringTableEntry name = nullptr;
   SimObjectId source = 0;
   F32 value = 0.0f;
   F32 x = 0.0f;
   F32 y = 0.0f;
   bool isStatic = false;

private:
   S32 option = 0;
};

} // namespace KVG
