#pragma once
// What the world tick, the shutdown and the components ask of the stimulus list. The process's
// list (AIStimulusList) answers unless another has been installed.

#include <vector>

#include "Game/AI/Reactionary/AI_Stimulus.h"
#include "Game/Utilities/service.h"
#include "engine/core/types.h"

namespace KVG {

class IAIStimulusList : public Service<IAIStimulusList>
{
public:
   virtual ~IAIStimulusList() = default;
   // The per-frame step, after the combat manager.
   virtual void Update(F32 seconds) = 0;
   // Keeps a copy of the stimulus.
   virtual void Add(const AIStimulus&) {}
   // Drops every stimulus whose source is the object.
   virtual void RemoveBySource(SimObjectId) {}
   // How many stimuli the list holds.
   virtual S32 GetCount() const { return 0; }
};

// Keeps what it is given and nothing more: the stand-in, and a recorder for tests.
class RecordingAIStimulusList : public IAIStimulusList
{
public:
   void Update(F32) override {}
   void Add(const AIStimulus& stimulus) override;
   void RemoveBySource(SimObjectId source) override;
   S32 GetCount() const override { return S32(stimuli.size()); }

   std::vector<AIStimulus> stimuli;
   S32 removals = 0;
};

template <> IAIStimulusList& Service<IAIStimulusList>::StandIn();

} // namespace KVG
