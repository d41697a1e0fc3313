/*
 * Holds the stimuli by value in one vector, stamps each with an id on entry, and moves or drops
 * those that follow a source. Adding, removing or loading can shift or replace the elements, so a
 * pointer from Find is good only until the next change; code that must remember a stimulus should
 * keep its id.
 */
#include "Game/AI/Reactionary/AI_StimulusList.h"

#include <algorithm>

#include "Game/World/Object/go_gameobj.h"
#include "src/kvFileStream.h"

namespace KVG {

namespace {

// The smallest stimulus record: no affected ids, an empty name.
constexpr S32 kMinimumRecord = 4 + 4 + 1 + 12 + 1 + 4 + 3;

} // namespace

// The choice is made anew on each call, so a reference kept by a caller would miss a change of the
// singleton instance.
AIStimulusList& AIStimulusList::Shared()
{
   static AIStimulusList processList;
   AIStimulusList* const current = GetInstance();
   return current ? *current : processList;
}

void AIStimulusList::Update(F32)
{
   // Sources are collected first because RemoveBySource erases from the vector being walked. A
   // source listed twice does no harm: the second pass finds nothing.
   std::vector<SimObjectId> gone;
   for (AIStimulus& stimulus : stimuli) {
      if (stimulus.isStatic || stimulus.source == 0)
         continue;
      const KVGameObj* const source = GameObjectFromId(stimulus.source);
      if (!source) {
         gone.push_back(stimulus.source);
         continue;
      }
      const Point3F position = source->getPosition();
      if (position.x != stimulus.x || position.y != stimulus.y) {
         stimulus.x = position.x;
         stimulus.y = position.y;
      }
   }
   for (const SimObjectId source : gone)
      RemoveBySource(source);
}

void AIStimulusList::Add(const AIStimulus& stimulus)
{
   stimuli.push_back(stimulus);
   // Overwrites whatever id the caller's stimulus carried; the first one added to a new list gets
   // 0.
   stimuli.back().id = nextId++;
}

void AIStimulusList::RemoveBySource(SimObjectId source)
{
   stimuli.erase(std::remove_if(stimuli.begin(), stimuli.end(),
                                [source](const AIStimulus& s) { return s.source == source; }),
                 stimuli.end());
}

const AIStimulus* AIStimulusList::Find(S32 id) const
{
   for (const AIStimulus& stimulus : stimuli)
      if (stimulus.id == id)
         return &stimulus;
   return nullptr;
}

bool AIStimulusList::Save(FileStream& stream) const
{
   bool ok = stream.WriteInt(S32(stimuli.size())) == 4;
   for (const AIStimulus& stimulus : stimuli)
      ok = stimulus.Save(stream) && ok;
   return stream.WriteInt(nextId) == 4 && ok;
}

bool AIStimulusList::Load(FileStream& stream)
{
   const S32 count = stream.ReadInt();
   // Checked before the vector is sized, so a damaged count cannot cause a huge allocation.
   if (!stream.CountFits(count, kMinimumRecord))
      return false;
   std::vector<AIStimulus> read(static_cast<std::size_t>(count));
   for (AIStimulus& stimulus : read)
      if (!stimulus.Load(stream))
         return false;
   if (stream.BytesLeft() < 4)
      return false;
   const S32 readNextId = stream.ReadInt();
   // Swapped in only after the next id has been read too, so a failure anywhere above leaves both
   // members alone.
   stimuli.swap(read);
   nextId = readNextId;
   return true;
}

} // namespace KVG
