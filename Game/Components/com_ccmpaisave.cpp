// The AI component's record in a saved game. The states' machines are not saved: a loaded
// component takes its states from its definition and then reads each state's record in the
// same order, so counts come from the definition, not from the file. Counts that the file
// cannot hold fail the load at once.

#include "Game/AI/State/AI_IVocabulary.h"
#include "Game/Components/com_ccmpai.h"
#include "src/kvFileStream.h"

namespace KVG {

namespace {

// The smallest action record on file: two NULs and the parameters.
constexpr S32 kMinActionRecord = 2 + 13;

} // namespace

// Each write stands to the left of its && so that it still runs after an earlier one failed. The
// result is false if any write came up short. LoadFromFile must read the parts in exactly this
// order.
bool CCmpAI::SaveToFile(FileStream& stream)
{
   // A string counts its terminating NUL: a name of five letters must report 6 bytes.
   bool ok = stream.WriteString(definitionName) == definitionName.GetLength() + 1;
   ok = stream.WriteBool(active) == 1 && ok;
   ok = stream.WriteInt(aiType) == 4 && ok;

   ok = stream.WriteInt(S32(queue.size())) == 4 && ok;
   for (const CCmpAI_Action& action : queue) {
      ok = action.Save(stream) && ok;
      // Nothing on file marks whether a state follows its action. LoadQueue decides by the same
      // lookup on the machine name.
      if (const AIState* const state = GetActionState(action.machineName))
         ok = state->Save(stream) && ok;
   }
   ok = stream.WriteInt(S32(availableActions.size())) == 4 && ok;
   for (const CCmpAI_Action& action : availableActions)
      ok = action.Save(stream) && ok;

   // The current behaviour is stored as its index in the list, with -1 for none, because a pointer
   // would mean nothing after a load.
   ok = stream.WriteInt(currentBehaviour ? behaviours.IndexOf(currentBehaviour) : -1) == 4 && ok;
   ok = stream.WriteInt(behaviours.Count()) == 4 && ok;
   for (S32 i = 0; i < behaviours.Count(); ++i)
      ok = static_cast<const AIState*>(behaviours.GetValue(i))->Save(stream) && ok;

   ok = stream.WriteBool(protest != nullptr) == 1 && ok;
   if (protest)
      ok = protest->Save(stream) && ok;

   ok = stream.WriteInt(monitorIndex) == 4 && ok;
   ok = stream.WriteInt(S32(monitors.size())) == 4 && ok;
   for (const AIState& monitor : monitors)
      ok = monitor.Save(stream) && ok;

   // Pathing is required on both sides: without it the save fails here, with the earlier parts
   // already written, and LoadFromFile fails as well.
   if (!pathing)
      return false;
   ok = pathing->Save(stream) && ok;
   // No flag precedes the reactions; the loader reads them if the definition it copied has a set.
   if (reactions)
      ok = reactions->Save(stream) && ok;

   // The order must match the six reads at the end of LoadFromFile.
   const bool flags[] = {reactionStarted, monitorsEnabled, inMonitorPass,
                         halted,          ignoreCommands,  ignoreHigherPriorityActions};
   for (const bool flag : flags)
      ok = stream.WriteBool(flag) == 1 && ok;
   return ok;
}

bool CCmpAI::LoadQueue(FileStream& stream)
{
   const S32 count = stream.ReadInt();
   // Tested before anything is allocated or cleared. At 15 bytes for the smallest record, a count
   // of 4 needs at least 60 more bytes.
   if (!stream.CountFits(count, kMinActionRecord))
      return false;
   queue.clear();
   for (S32 i = 0; i < count; ++i) {
      // The action is loaded in place first, since its machine name selects the state whose record
      // comes next.
      queue.emplace_back();
      if (!queue.back().Load(stream))
         return false;
      if (AIState* const state = GetActionState(queue.back().machineName))
         if (!state->Load(stream))
            return false;
   }
   const S32 available = stream.ReadInt();
   if (!stream.CountFits(available, kMinActionRecord))
      return false;
   availableActions.resize(std::size_t(available));
   for (CCmpAI_Action& action : availableActions)
      if (!action.Load(stream))
         return false;
   return true;
}

bool CCmpAI::LoadBehaviours(FileStream& stream)
{
   const S32 index = stream.ReadInt();
   currentBehaviour = static_cast<AIState*>(behaviours.GetValue(index));
   stream.ReadInt(); // the stored count; the definition's is used
   for (S32 i = 0; i < behaviours.Count(); ++i)
      if (!static_cast<AIState*>(behaviours.GetValue(i))->Load(stream))
         return false;
   if (stream.ReadBool() && protest)
      return protest->Load(stream);
   return true;
}

bool CCmpAI::LoadMonitors(FileStream& stream)
{
   monitorIndex = stream.ReadInt();
   const S32 stored = stream.ReadInt();
   // Taking the smaller count keeps the index inside the list. With 2 stored and 3 present, the
   // third monitor keeps the state it got from the definition; a negative count reads none.
   const S32 count = stored < S32(monitors.size()) ? stored : S32(monitors.size());
   for (S32 i = 0; i < count; ++i)
      if (!monitors[std::size_t(i)].Load(stream))
         return false;
   return true;
}

// An empty or unknown definition name fails before the component is touched; any later failure
// leaves it partly loaded. The definition is copied first because the behaviours, monitors,
// pathing and reactions read below must already exist. The copy is skipped when the component
// already carries that name.
bool CCmpAI::LoadFromFile(FileStream& stream)
{
   const String name = stream.ReadString();
   CCmpAI* const definition = name.IsEmpty() ? nullptr : IAIVocabulary::Get().GetComponent(name);
   if (!definition)
      return false;
   CopyKeepingQueue(*definition);
   active = stream.ReadBool();
   aiType = stream.ReadInt();
   definitionName = name;

   if (!LoadQueue(stream) || !LoadBehaviours(stream) || !LoadMonitors(stream))
      return false;
   if (!pathing || !pathing->Load(stream))
      return false;
   if (reactions && !reactions->Load(stream))
      return false;
   // One byte for each of the six flags, checked up front so that either all of them are replaced
   // or none.
   if (stream.BytesLeft() < 6)
      return false;
   reactionStarted = stream.ReadBool();
   monitorsEnabled = stream.ReadBool();
   inMonitorPass = stream.ReadBool();
   halted = stream.ReadBool();
   ignoreCommands = stream.ReadBool();
   ignoreHigherPriorityActions = stream.ReadBool();
   return true;
}

} // namespace KVG
