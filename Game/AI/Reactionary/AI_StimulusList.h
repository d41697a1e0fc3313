#pragma once
// AIStimulusList: the stimuli of the world, in the order they were added. Each gets the next
// id, never reused while the process runs. Once per frame a stimulus that is not static takes
// its source's place, and goes when the source is no longer a game object.

#include <vector>

#include "Game/AI/Reactionary/AI_IStimulusList.h"
#include "Game/AI/Reactionary/AI_Stimulus.h"
#include "Game/Utilities/singleton.h"

namespace KVG {

class FileStream;

class AIStimulusList : public Singleton<AIStimulusList, IAIStimulusList>
{
public:
   AIStimulusList() = default;
   virtual ~AIStimulusList() = default;

   // The process's list: the current singleton instance, else the static one.
   static AIStimulusList& Shared();

   // The elapsed time is not used: sources are followed on every frame.
   void Update(F32 seconds) override;
   // Appends a copy under the next id.
   void Add(const AIStimulus& stimulus) override;
   // Keeps the order of the rest.
   void RemoveBySource(SimObjectId source) override;
   S32 GetCount() const override { return S32(stimuli.size()); }

   const std::vector<AIStimulus>& GetStimuli() const { return stimuli; }
   // The stimulus of that id, or null.
   const AIStimulus* Find(S32 id) const;
   S32 GetNextId() const { return nextId; }

   // The stimuli, then the next id.
   virtual bool Save(FileStream& stream) const;
   // Replaces every stimulus; false, with the list unchanged, for a damaged section.
   virtual bool Load(FileStream& stream);

private:
   std::vector<AIStimulus> stimuli;
   S32 nextId = 0;
};

} // namespace KVG
