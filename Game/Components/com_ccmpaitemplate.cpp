// AI component definitions: reading one from the AI settings into a template, and copying a
// template into a live component.

#include <memory>

#include "Game/AI/Pathing/AI_Pathing.h"
#include "Game/AI/Pathing/AI_PathingGrids.h"
#include "Game/AI/Reactionary/AI_Reaction.h"
#include "Game/AI/State/AI_IVocabulary.h"
#include "Game/Components/com_ccmpai.h"
#include "Game/Utilities/exception.h"
#include "Game/Utilities/guard.h"
#include "src/xmlNode.h"

namespace KVG {

namespace {

const char* const kFile = __FILE__;

// An empty result stands for no state or no machine name, and the copying code below skips or
// keeps entries on that basis.
String MachineNameOf(const AIState* state)
{
   String name;
   if (state)
      state->GetMachineName(name);
   return name;
}

} // namespace

// Fills a template from its settings node; a null node changes nothing. Behaviours and available
// actions are added to those already there, while protest, reactions and pathing are replaced even
// when their block is absent.
void CCmpAI::LoadFromXML(const XMLNode* node)
{
   WithContext("KVG::CCmpAI::LoadFromXML", kFile, [&] {
      if (!node)
         return;
      definitionName = node->GetName();
      definitionEntry = StringTable->insert(definitionName.CStr(), true);

      if (const XMLNode* const block = node->FindChild("behavior")) {
         XMLNodeIterator it(block);
         while (it.HasNext()) {
            const XMLNode* const child = it.Next();
            // A behaviour without a weight is left out.
            if (const XMLNode* const weight = child->FindChild("weight"))
               AddBehaviour(child->GetName(), weight->GetInt());
         }
      }

      delete protest;
      protest = nullptr;
      if (const XMLNode* const block = node->FindChild("protest"))
         SetProtest(block->GetValueString());

      // The unique_ptr owns the set while it loads, so an exception frees it; release then hands
      // it over.
      auto reactionSet = std::make_unique<ReactionDesc>();
      reactionSet->LoadFromXML(node->FindChild("reactions"), this);
      SetReactionSet(reactionSet.release());

      if (const XMLNode* const block = node->FindChild("actions")) {
         XMLNodeIterator it(block);
         while (it.HasNext()) {
            const XMLNode* const child = it.Next();
            // The block also holds the "initial" child, which is not added as an action unless the
            // vocabulary has one by that name. It is read separately below.
            if (IAIVocabulary::Get().GetAction(child->GetName()))
               AddAvailableAction(child->GetName(), child->GetValueString());
         }
         if (const XMLNode* const initial = block->FindChild("initial"))
            initialAction = initial->GetValueString();
      }

      // A grid the manager lacks gives no pathing, and its speed is not read.
      pathing.reset();
      if (const XMLNode* const block = node->FindChild("pathing")) {
         const String grid = block->GetValueString();
         if (AIPathingGrids::Shared().Find(grid.CStr()))
            pathing = std::make_unique<AIPathing>(grid);
         if (pathing)
            if (const XMLNode* const speed = block->FindChild("speed"))
               pathing->SetSpeed(speed->GetFloat());
      }

      // The monitors are cleared only when the block exists; without it the present ones stay.
      if (const XMLNode* const block = node->FindChild("monitorlist")) {
         monitors.clear();
         XMLNodeIterator it(block);
         while (it.HasNext())
            AddMonitor(it.Next()->GetValueString());
      }
   });
}

// Turns a live component into a copy of a template. States are built anew for this component from
// their machine names, so the two share no behaviour or action states. A source with the same
// definition name is taken as already applied, and nothing is reset then.
void CCmpAI::CopyFrom(const CCmpAI& source)
{
   if (&source == this || source.definitionName == definitionName.CStr())
      return;
   WithContext("KVG::CCmpAI::operator =", kFile, [&] {
      definitionEntry = StringTable->insert(source.definitionName.CStr(), true);
      definitionName = source.definitionName;

      DeleteBehaviours();
      for (S32 i = 0; i < source.behaviours.Count(); ++i) {
         const AIState* const state = static_cast<const AIState*>(source.behaviours.GetValue(i));
         if (state && state->GetMachine())
            AddBehaviour(MachineNameOf(state), source.behaviours.GetWeight(i));
      }

      if (source.protest) {
         if (!protest)
            protest = new AIState(this);
         *protest = *source.protest;
      }

      // Queued actions refer to their states by machine name, so the queue is emptied before those
      // states are deleted. The behaviour pointer is cleared because the list it pointed into has
      // just been rebuilt.
      while (!queue.empty())
         PopFrontAction();
      currentBehaviour = nullptr;

      DeleteActionStates();
      for (S32 i = 0; i < source.actionStates.GetCount(); ++i) {
         const AIState* const state = static_cast<const AIState*>(source.actionStates.GetAt(i));
         const String machine = MachineNameOf(state);
         // One state per machine: a name already present is not inserted again.
         if (!machine.IsEmpty() && !actionStates.FindByString(machine))
            actionStates.InsertByString(machine, NewState(machine));
      }
      availableActions = source.availableActions;
      initialAction = source.initialAction;

      pathing.reset(source.pathing ? source.pathing->Clone() : nullptr);
      PlacePathing();

      // Monitors both definitions share keep running; the others go, the new ones start.
      for (auto it = monitors.begin(); it != monitors.end();) {
         const String machine = MachineNameOf(&*it);
         bool shared = machine.IsEmpty();
         for (const AIState& other : source.monitors)
            shared = shared || MachineNameOf(&other) == machine.CStr();
         it = shared ? std::next(it) : monitors.erase(it);
      }
      for (const AIState& other : source.monitors) {
         const String machine = MachineNameOf(&other);
         if (machine.IsEmpty())
            continue;
         bool present = false;
         for (const AIState& mine : monitors)
            present = present || MachineNameOf(&mine) == machine.CStr();
         if (!present)
            AddMonitor(machine);
      }

      // Cleared before the old set is replaced. The clone is made for this component and then told
      // the owner's id.
      currentReaction = nullptr;
      reactions.reset(source.reactions ? source.reactions->Clone(this) : nullptr);
      if (reactions)
         reactions->SetOwnerId(GetOwner());
      halted = reactionStarted = inMonitorPass = false;

      // Comes last because PerformAction searches the available actions copied above. It passes
      // the usual checks, so a component that ignores commands does not start it.
      if (!source.initialAction.IsEmpty())
         PerformAction(source.initialAction, nullptr);
   });
}

// CopyFrom empties the queue and may then queue the template's initial action, so the queue is
// copied first and put back over the result. With A and B queued and C as the initial action, C is
// gone afterwards and A and B remain. The test is repeated here to avoid a needless copy.
void CCmpAI::CopyKeepingQueue(const CCmpAI& source)
{
   if (&source == this || source.definitionName == definitionName.CStr())
      return;
   ActionList kept = queue;
   CopyFrom(source);
   queue = std::move(kept);
}

} // namespace KVG
