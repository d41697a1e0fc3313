/*
 * Builds reactions from XML, copies them for other components, looks up the state for a name and
 * level, and saves and restores the states. The definition or a copy of another set fixes the
 * structure, meaning which reactions exist and how many states each has. A saved record holds only
 * counts and state data, without names or levels, so a set must be built before Load can fill it.
 * Errors thrown while reading XML are contained per action or per child, so one bad entry does not
 * cost the others.
 */
#include "Game/AI/Reactionary/AI_Reaction.h"

#include <vector>

#include "Game/AI/Reactionary/AI_StimulusList.h"
#include "Game/Utilities/exception.h"
#include "src/kvFileStream.h"
#include "src/xmlNode.h"

namespace KVG {

namespace {

const char* const kReactionsElement = "reactions";
const char* const kActionElement = "action";

// Runs fn; false, with the error dropped, when it throws.
template <typename Fn> bool Swallowed(Fn&& fn)
{
   try {
      fn();
      return true;
   } catch (Exception* record) {
      delete record;
   } catch (...) {
   }
   return false;
}

} // namespace

//------------------------------------------------------------------------------------------
void Reaction::LoadFromXML(const XMLNode* node, SimObject* component)
{
   if (!node)
      return;
   name = node->GetName();
   XMLNodeIterator it(node);
   while (it.HasNext()) {
      const XMLNode* const action = it.Next();
      if (action->GetName() != kActionElement)
         continue;
      // Caught per action: one without a level, or whose machine cannot be set, is dropped while
      // the actions already read stay.
      Swallowed([&] {
         if (const XMLNode* const level = action->RequireChild("level"))
            AddState(level->GetFloat(), action->GetValueString(), component);
      });
   }
}

// The state joins the list only after SetMachine returns, so a throw there leaves the reaction as
// it was. States keep the order of the calls; nothing sorts them by level.
AIState* Reaction::AddState(F32 level, const String& machineName, SimObject* component)
{
   auto state = std::make_unique<AIState>(component);
   state->SetMachine(machineName);
   states.push_back(Level{level, std::move(state)});
   return states.back().state.get();
}

// With states at 10, 20 and 30, level 25 passes 20, stops at 30 and gives the state at 20. Level
// 20 stops at 20 and gives the state at 10, level 5 also gives the one at 10, and level 35 runs
// off the end and gives the one at 30.
AIState* Reaction::FindState(F32 level) const
{
   if (level == 0.0f || states.empty())
      return nullptr;
   auto it = states.begin();
   AIState* candidate = it->state.get();
   for (++it; it != states.end(); ++it) {
      if (it->level >= level)
         return candidate;
      candidate = it->state.get();
   }
   return candidate;
}

//------------------------------------------------------------------------------------------
void ReactionDesc::LoadFromXML(const XMLNode* node, SimObject* component)
{
   if (!node || node->GetName() != kReactionsElement)
      return;
   reactions.clear();
   XMLNodeIterator it(node);
   while (it.HasNext()) {
      const XMLNode* const child = it.Next();
      Reaction& read = reactions.emplace_back();
      if (!Swallowed([&] { read.LoadFromXML(child, component); }))
         reactions.pop_back();
   }
}

void ReactionDesc::CopyFrom(const ReactionDesc& other, SimObject* component)
{
   // Without this test, copying a set onto itself would clear the reactions it is about to read.
   if (&other == this)
      return;
   currentStimulus = -1;
   reactions.clear();
   for (const Reaction& source : other.reactions) {
      Reaction& copy = reactions.emplace_back(source.GetName());
      for (const Reaction::Level& entry : source.GetStates()) {
         String machine;
         if (entry.state && entry.state->GetMachineName(machine))
            copy.AddState(entry.level, machine, component);
      }
   }
}

IAIReactionSet* ReactionDesc::Clone(SimObject* component) const
{
   ReactionDesc* const copy = new ReactionDesc;
   copy->CopyFrom(*this, component);
   // CopyFrom leaves the owner alone, so it is carried over here. The copy is a plain new object
   // that the caller must take over.
   copy->ownerId = ownerId;
   return copy;
}

AIState* ReactionDesc::FindState(const String& reaction, F32 level)
{
   if (reaction.IsEmpty())
      return nullptr;
   // The first reaction with the name decides, even if it has no state to give; a later one of the
   // same name is not tried.
   for (const Reaction& candidate : reactions)
      if (candidate.GetName() == reaction)
         return candidate.FindState(level);
   return nullptr;
}

const AIStimulus* ReactionDesc::GetCurrentStimulus() const
{
   // The set keeps an id rather than a pointer, so a stimulus that has left the list gives null
   // instead of a dangling pointer.
   return currentStimulus < 0 ? nullptr : AIStimulusList::Shared().Find(currentStimulus);
}

String ReactionDesc::GetCurrentStimulusName() const
{
   const AIStimulus* const stimulus = GetCurrentStimulus();
   return stimulus ? stimulus->name : String();
}

bool ReactionDesc::Save(FileStream& stream) const
{
   bool ok = stream.WriteInt(S32(reactions.size())) == 4;
   for (const Reaction& reaction : reactions) {
      // The write stands left of ok, so it still runs after an earlier failure.
      ok = stream.WriteInt(S32(reaction.GetStates().size())) == 4 && ok;
      for (const Reaction::Level& entry : reaction.GetStates())
         ok = entry.state->Save(stream) && ok;
   }
   return ok;
}

bool ReactionDesc::Load(FileStream& stream)
{
   if (stream.BytesLeft() < 4 || stream.ReadInt() != S32(reactions.size()))
      return false;
   // Everything is read into copies first, so a bad record returns before any live state is
   // touched.
   std::vector<AIState> read;
   for (const Reaction& reaction : reactions) {
      if (stream.BytesLeft() < 4 || stream.ReadInt() != S32(reaction.GetStates().size()))
         return false;
      for (const Reaction::Level& entry : reaction.GetStates()) {
         AIState copy(*entry.state);
         if (!copy.Load(stream))
            return false;
         read.push_back(copy);
      }
   }
   auto next = read.begin();
   // Same walk as the reading loop, so next stays in step. Assigning through the pointer keeps
   // each AIState at its address, so pointers handed out by FindState stay valid.
   for (const Reaction& reaction : reactions)
      for (const Reaction::Level& entry : reaction.GetStates())
         *entry.state = *next++;
   return true;
}

} // namespace KVG
