// The AI component's action queue: which actions it accepts, where a new one goes, and how
// actions leave. The queue stays ordered by priority number, most urgent first; among equal
// priorities a new action goes behind the older ones, or in front of them with pushfront.
// Queuing any action throws away every queued action that is not retained.

#include "Game/AI/State/AI_IVocabulary.h"
#include "Game/Components/com_ccmpai.h"
#include "Game/Utilities/exception.h"
#include "engine/core/stringFunctions.h"

namespace KVG {

// Looks the action up by name on each call. The result is null when the vocabulary has no such
// action, and callers must handle that: RemoveNonRetained drops such an entry, QueueAction refuses
// it once other actions are queued.
const AIActionDef* CCmpAI::DefinitionOf(const CCmpAI_Action& action) const
{
   return IAIVocabulary::Get().GetAction(action.actionName);
}

const CCmpAI_Action* CCmpAI::FindAvailableAction(const String& actionName) const
{
   for (const CCmpAI_Action& action : availableActions)
      if (action.actionName == actionName.CStr())
         return &action;
   return nullptr;
}

// Only a targeted action can be a duplicate: same machine, same name, same target. The x and y
// parameters are not compared, and actions with target 0 may repeat.
bool CCmpAI::IsDuplicateAction(const CCmpAI_Action& action) const
{
   if (action.params.target == 0)
      return false;
   for (const CCmpAI_Action& queued : queue)
      if (queued.machineName == action.machineName.CStr() && queued.actionName == action.actionName.CStr() &&
          queued.params.target == action.params.target)
         return true;
   return false;
}

// True means the action passed the checks here, not that it was queued: QueueAction may still drop
// it as a duplicate. The available action serves as a prototype and is copied, so the caller's
// parameters never change it.
bool CCmpAI::PerformAction(const String& actionName, const AIParams* params)
{
   if (actionName.IsEmpty())
      throw Exception::Create("KVG::CCmpAI::PerformAction", __FILE__, __LINE__,
                              "Invalid action name was given. The string's length is zero.",
                              kInvalidArgument);
   if (ignoreCommands)
      return false;
   const CCmpAI_Action* const prototype = FindAvailableAction(actionName);
   if (!prototype)
      return false;
   const AIActionDef* const definition = DefinitionOf(*prototype);
   if (!queue.empty()) {
      // Lower numbers are more urgent. With a front action of priority 2, a new one of priority 1
      // is refused here, while 2 or 3 passes.
      if (ignoreHigherPriorityActions) {
         if (!definition)
            return false;
         const AIActionDef* const running = DefinitionOf(queue.front());
         if (running && definition->priority < running->priority)
            return false;
      }
      if (toolActionsDisabled && definition && definition->toolDisabled)
         return false;
   }
   CCmpAI_Action action(*prototype);
   if (params) {
      action.params.x = params->x;
      action.params.y = params->y;
      action.params.target = params->target;
      action.params.hasParams = true;
   }
   QueueAction(action);
   return true;
}

// Ends the current state before the push. This matters for an empty queue too, where a behaviour
// may still be current.
void CCmpAI::InsertFront(const CCmpAI_Action& action)
{
   EndCurrent();
   queue.push_front(action);
}

void CCmpAI::RemoveNonRetained()
{
   // Keeps EndCurrent to one call. With A and B not retained and C retained, A is ended and
   // erased, B then becomes the front but is erased without a second end, and C stays.
   bool frontEnded = false;
   for (auto it = queue.begin(); it != queue.end();) {
      const AIActionDef* const definition = DefinitionOf(*it);
      if (definition && definition->retained) {
         ++it;
         continue;
      }
      if (it == queue.begin() && !frontEnded) {
         EndCurrent();
         frontEnded = true;
      }
      it = queue.erase(it);
   }
}

void CCmpAI::QueueAction(const CCmpAI_Action& action)
{
   // An empty queue takes the action without looking at its definition; the checks below apply
   // only when something is already queued.
   if (queue.empty()) {
      InsertFront(action);
      return;
   }
   if (IsDuplicateAction(action))
      return;
   const AIActionDef* const definition = DefinitionOf(action);
   if (!definition)
      return;
   RemoveNonRetained();
   // The old front was among the removed actions, so RemoveNonRetained has already ended the
   // current state and a plain push is enough.
   if (queue.empty()) {
      queue.push_front(action);
      return;
   }

   const AIActionDef* const front = DefinitionOf(queue.front());
   const S32 priority = definition->priority;
   if (front && (priority < front->priority || (priority == front->priority && definition->pushfront))) {
      InsertFront(action);
      return;
   }

   // The front was dealt with above, so the search starts at the second entry. With priorities 2,
   // 4, 4, 6, a new 4 lands before the 6, or before the first 4 with pushfront; a new 5 also lands
   // before the 6. If equal priorities run to the end, nothing is inserted here and push_back
   // places the action.
   for (auto it = std::next(queue.begin()); it != queue.end(); ++it) {
      const AIActionDef* const other = DefinitionOf(*it);
      if (!other || priority > other->priority)
         continue;
      if (priority < other->priority || definition->pushfront) {
         queue.insert(it, action);
         return;
      }
      // Equal without pushfront: behind every action of the same priority.
      for (auto later = it; later != queue.end(); ++later) {
         const AIActionDef* const laterDefinition = DefinitionOf(*later);
         if (laterDefinition && laterDefinition->priority != priority) {
            queue.insert(later, action);
            return;
         }
      }
   }
   queue.push_back(action);
}

// Leaves the queue alone; callers push or erase afterwards. The state is fetched again after
// EndStateOf, so Reset reaches only what is current at that point.
void CCmpAI::EndCurrent()
{
   EndStateOf(GetCurrentState());
   if (AIState* const state = GetCurrentState())
      state->Reset();
   currentBehaviour = nullptr;
}

void CCmpAI::PopFrontAction()
{
   if (!queue.empty())
      queue.pop_front();
}

// Unlike PopFrontAction, this also restarts the state behind each action it drops.
void CCmpAI::PopAllActions()
{
   while (!queue.empty()) {
      if (AIState* const state = GetActionState(queue.front().machineName))
         state->Restart();
      queue.pop_front();
   }
}

String CCmpAI::GetSecondActionName() const
{
   return queue.size() < 2 ? String() : std::next(queue.begin())->actionName;
}

// The comparison ignores case.
bool CCmpAI::HasQueuedAction(const char* actionName) const
{
   if (!actionName)
      return false;
   for (const CCmpAI_Action& action : queue)
      if (!dStricmp(action.actionName.CStr(), actionName))
         return true;
   return false;
}

} // namespace KVG
