// The recording stand-in for the stimulus list and the installation point.

#include "Game/AI/Reactionary/AI_IStimulusList.h"

#include <algorithm>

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
   static RecordingAIStimulusList standIn;
   return standIn;
}

} // namespace KVG
