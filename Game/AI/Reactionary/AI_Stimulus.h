#pragma once
// A stimulus: a named circle in the world that the AI may react to (a threat, ...). A stimulus
// that is not static follows its source object and goes when the source goes.

#include <vector>

#include "engine/core/types.h"
#include "engine/sim/simBase.h"
#include "src/kvString.h"

namespace KVG {

class FileStream;

class AIStimulus
{
public:
   AIStimulus() = default;
   // The id stays unset until the list takes the stimulus; the options stay clear.
   AIStimulus(const char* name, SimObjectId source, F32 radius, F32 x, F32 y, bool isStatic);
   AIStimulus(const AIStimulus&) = default;
   AIStimulus& operator=(const AIStimulus&) = default;
   virtual ~AIStimulus() = default;

   // Marks the option as set; a value of 0 counts as inverted.
   void SetOption(U8 value);
   // Inside the circle (the edge counts).
   bool ContainsPoint(F32 px, F32 py) const;

   // Object references are written as saved ids, 0 for objects that are gone.
   virtual bool Save(FileStream& stream) const;
   // False, with the stimulus unchanged, for a record cut short or a count the file cannot hold.
   virtual bool Load(FileStream& stream);

   std::vector<SimObjectId> affected; // only travels through saved games
   SimObjectId source = 0;            // 0 for none
   String name;
   F32 radius = 1.0f;
   F32 x = 0.0f;
   F32 y = 0.0f;
   bool isStatic = true;
   S32 id = 0;
   bool optionSet = false;
   U8 optionValue = 0;
   bool optionInverted = false;
};

} // namespace KVG
