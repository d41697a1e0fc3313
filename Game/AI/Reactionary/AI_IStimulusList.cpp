// The recording stand-in for tests, and the installation point: the process's stimulus list
// answers unless another has been installed.

#include "Game/AI/Reactionary/AI_IStimulusList.h"

#include <algorithm>

#include "Game/AI/Reactionary/AI_StimulusList.h"

namespace KVG {

void RecordingAIStimulusList::Add(const AIStimulus& stimulus)
{
   stimuli.push_back(stimulus);
}

void RecordingAIStimulusList::RemoveBySource(SimObjectId source)
{
   removals++;
   stimuli.erase(std::remove_if(stimuli.begin(), stimuli.end(),
                                [source](const AIStimulus& s) { return s.source == source; }),
                 stimuli.end());
}

template <> IAIStimulusList& Service<IAIStimulusList>::StandIn()
{
   return AIStimulusList::Shared();
}

} // namespace KVG
