/*
 * Chooses what an AI component runs at each update: the monitors first, then one of the current
 * reaction, the front action of the queue or a behaviour picked by weight. Each of these is an
 * AIState stepping a script machine, and the script's exit comes back through SetReturnValue,
 * which must find the tracker of the state being stepped. GetCurrentState and the monitor fields
 * answer that, so they have to agree with what the update is running. Starting or stopping a
 * reaction and selecting the owner also change this choice, between updates or from within a
 * script.
 */
#include "Game/Components/com_ccmpai.h"

#include "Game/AI/State/AI_StateMachineNode.h"
#include "Game/Components/com_icmpcharacter.h"
#include "Game/Utilities/exception.h"
#include "Game/Utilities/guard.h"
#include "Game/World/Object/go_gameobj.h"
#include "Game/World/Object/go_gameobjlist.h"
#include "Game/World/Object/go_objectdatabase.h"
#include "Game/World/ObjectSystem/os_objectman.h"
#include "engine/console/consoleTypes.h"
#include "engine/core/bitStream.h"
#include "engine/net/gameConnection.h"
#include "engine/sim/simBase.h"

namespace KVG {

namespace {

const char* const kFile = __FILE__;

// Raises a flag for the guard's lifetime and puts its old value back.
class FlagGuard
{
public:
   // The old value is taken in the initialiser list, before the body overwrites the flag. The
   // destructor puts it back on every way out, exceptions included, and nested guards on one flag
   // unwind in reverse order.
   FlagGuard(bool& flag, bool value) : flag(flag), old(flag) { flag = value; }
   ~FlagGuard() { flag = old; }
   FlagGuard(const FlagGuard&) = delete;
   FlagGuard& operator=(const FlagGuard&) = delete;

private:
   bool& flag;
   bool old;
};

} // namespace

IMPLEMENT_CO_NETOBJECT(CCmpAI);

CCmpAI::CCmpAI() : definitionEntry(StringTable->insert("")) {}

CCmpAI::~CCmpAI()
{
   ReleaseData();
}

void CCmpAI::initPersistFields()
{
   Parent::initPersistFields();
   addField("hotspotIndex", TypeS32, Offset(hotspotIndex, CCmpAI));
}

//------------------------------------------------------------------------------------------
// Engine side

void CCmpAI::onRemove()
{
   ReleaseData();
   Parent::onRemove();
}

U32 CCmpAI::packUpdate(NetConnection* conn, U32 mask, BitStream* stream)
{
   const U32 retained = Parent::packUpdate(conn, mask, stream);
   // The first flag tells the reader whether a second one follows; unpackUpdate must read them in
   // this order, or the rest of the stream is misread.
   if (stream->writeFlag((mask & ToolActionsMask) != 0))
      stream->writeFlag(toolActionsDisabled);
   return retained;
}

void CCmpAI::unpackUpdate(NetConnection* conn, BitStream* stream)
{
   Parent::unpackUpdate(conn, stream);
   if (stream->readFlag())
      toolActionsDisabled = stream->readFlag();
}

void CCmpAI::SetToolActionsDisabled(bool flag)
{
   toolActionsDisabled = flag;
   // Without the mask bit the new value would stay on this side, since packUpdate sends it only
   // when the bit is set.
   setMaskBits(ToolActionsMask);
}

//------------------------------------------------------------------------------------------
// Component side

void CCmpAI::Attach(SimObjectId ownerId)
{
   // The parent attaches first because PlacePathing works from GetOwner.
   Parent::Attach(ownerId);
   if (pathing)
      PlacePathing();
}

void CCmpAI::OnAttach()
{
   if (reactions)
      reactions->SetOwnerId(GetOwner());
}

// Runs from onRemove and again from the destructor. Each step leaves a null pointer or an empty
// list behind, so the second run deletes nothing.
void CCmpAI::ReleaseData()
{
   delete protest;
   protest = nullptr;
   DeleteBehaviours();
   DeleteActionStates();
   pathing.reset();
}

void CCmpAI::DeleteBehaviours()
{
   // The weighted list does not own its values, so the states are deleted here before Clear
   // forgets them. currentBehaviour may point at one of them, or at the protest state that
   // ReleaseData has just deleted, and has to be dropped too.
   for (S32 i = 0; i < behaviours.Count(); ++i)
      delete static_cast<AIState*>(behaviours.GetValue(i));
   behaviours.Clear();
   currentBehaviour = nullptr;
}

void CCmpAI::DeleteActionStates()
{
   while (actionStates.GetCount() > 0) {
      const S32 last = actionStates.GetCount() - 1;
      AIState* const state = static_cast<AIState*>(actionStates.GetAt(last));
      // The key goes before the state is deleted, so the table never holds a pointer to a deleted
      // state.
      actionStates.RemoveKey(actionStates.GetKeyAt(last));
      delete state;
   }
}

AIState* CCmpAI::NewState(const String& machineName)
{
   // The component is the tracker's owner, so the id the node scripts receive is the one they hand
   // to ReturnValue to reach this component again.
   AIState* const state = new AIState(this);
   state->SetMachine(machineName);
   return state;
}

//------------------------------------------------------------------------------------------
// Content

AIState* CCmpAI::AddBehaviour(const String& machineName, S32 weight)
{
   // The list refuses such a weight, and a state made for it would then have nobody to delete it.
   if (weight <= 0)
      return nullptr;
   AIState* const state = NewState(machineName);
   behaviours.Add(state, weight);
   return state;
}

void CCmpAI::SetProtest(const String& machineName)
{
   delete protest;
   protest = NewState(machineName);
}

bool CCmpAI::AddAvailableAction(const String& actionName, const String& machineName)
{
   // The key is the machine, not the action: a second action on the same machine is refused even
   // under another name. Queued actions that name one machine share its single state.
   if (actionStates.FindByString(machineName))
      return false;
   actionStates.InsertByString(machineName, NewState(machineName));
   availableActions.emplace_back(machineName, actionName);
   return true;
}

void CCmpAI::AddMonitor(const String& machineName)
{
   monitors.emplace_back(this);
   monitors.back().SetMachine(machineName);
}

void CCmpAI::SetPathing(IAIPathing* companion)
{
   pathing.reset(companion);
}

void CCmpAI::SetReactionSet(IAIReactionSet* set)
{
   // The current reaction came from the old set, so the pointer is dropped before that set is
   // destroyed.
   currentReaction = nullptr;
   reactions.reset(set);
   if (reactions)
      reactions->SetOwnerId(GetOwner());
}

//------------------------------------------------------------------------------------------
// Pathing

void CCmpAI::PlacePathing()
{
   const KVGameObj* const owner = GameObjectFromId(GetOwner());
   if (!pathing || !owner)
      return;
   pathing->SetOwnerId(GetOwner());
   const Point3F position = owner->getPosition();
   pathing->SetPosition(Point2F(position.x, position.y));
}

Point2F CCmpAI::GetPathingPosition()
{
   return pathing ? pathing->GetPosition() : Point2F(-1.0f, -1.0f);
}

F32 CCmpAI::PathingDistanceTo(F32 x, F32 y)
{
   return pathing ? pathing->PathLength(x, y) : -1.0f;
}

bool CCmpAI::RequestPath(F32 x, F32 y)
{
   return pathing && pathing->FindPath(x, y);
}

bool CCmpAI::GoStraightTo(F32 x, F32 y)
{
   return pathing && pathing->GoStraightTo(x, y);
}

bool CCmpAI::IsFollowingPath()
{
   return pathing && pathing->IsFollowingPath();
}

bool CCmpAI::IsAtNextPoint()
{
   return pathing && pathing->IsAtNextPoint();
}

bool CCmpAI::PathExists(F32 x, F32 y)
{
   return pathing && pathing->PathExists(x, y);
}

void CCmpAI::SetPathingPosition(const Point2F& position)
{
   if (!pathing)
      return;
   // Only the zones and the occupancy follow the point; the pathing's own position is set in
   // PlacePathing.
   pathing->UpdateZones(position);
   pathing->UpdateOccupancy(position);
}

void CCmpAI::AdvancePath()
{
   if (pathing)
      pathing->Advance();
}

//------------------------------------------------------------------------------------------
// What runs

AIState* CCmpAI::GetActionState(const String& machineName) const
{
   return static_cast<AIState*>(actionStates.FindByString(machineName));
}

AIState* CCmpAI::GetCurrentState()
{
   if (currentReaction)
      return currentReaction;
   // A queued action hides the behaviour even when its machine has no state here; the answer is
   // then null.
   if (!queue.empty())
      return GetActionState(queue.front().machineName);
   return currentBehaviour;
}

StateTracker* CCmpAI::GetCurrentTracker()
{
   // During a monitor pass an exit belongs to the monitor being stepped. StopReaction can leave
   // the flag up after a pass; the index then stands past the end, at 3 after three monitors, and
   // the exit is dropped.
   if (inMonitorPass) {
      if (monitorIndex < 0 || monitorIndex >= S32(monitors.size()))
         return nullptr;
      return &monitors[std::size_t(monitorIndex)].GetTracker();
   }
   AIState* const state = GetCurrentState();
   return state ? &state->GetTracker() : nullptr;
}

void CCmpAI::SetReturnValue(S32 value)
{
   if (StateTracker* const tracker = GetCurrentTracker())
      tracker->SetPendingExit(value);
}

AIParams* CCmpAI::GetParams()
{
   return queue.empty() ? nullptr : &queue.front().params;
}

void CCmpAI::SetParamsTarget(S32 objectId)
{
   if (!queue.empty())
      queue.front().params.target = objectId;
}

String CCmpAI::GetCurrentActionName()
{
   return queue.empty() ? String() : queue.front().actionName;
}

// No operation of the reaction set sets a current stimulus, so there is none to report.
String CCmpAI::GetStimulusName()
{
   return String();
}

void CCmpAI::GetStimulusPosition(Point2F&) {}

S32 CCmpAI::GetStimulusSource()
{
   return 0;
}

// Answers 0 for a reaction, 1 for a queued action, 2 for a behaviour and -1 for nothing, in the
// order of GetCurrentState. A 1 implies that the queue is not empty, which OnSelected relies on.
S32 CCmpAI::GetRunMode() const
{
   if (currentReaction)
      return 0;
   if (!queue.empty())
      return 1;
   return currentBehaviour ? 2 : -1;
}

//------------------------------------------------------------------------------------------
// The update

void CCmpAI::Update(F32 dt, const Move*)
{
   if (isRemoved() || !active || dt <= 0.0f)
      return;
   WithContext("KVG::CCmpAI::Update", kFile, [&] { UpdateOwned(dt); });
}

void CCmpAI::UpdateOwned(F32 dt)
{
   // Selection and team are read once, before any script of this update runs, and the owner
   // pointer is not used after that.
   const bool selected = OwnerIsSelected();
   const KVGameObj* const owner = GameObjectFromId(GetOwner());
   if (!owner)
      return;
   const bool neutral = owner->GetTeam() == KVGameObj::OST_NEUTRAL;

   RunMonitors(dt, neutral);

   // Monitors still run while halted. Everything else is sent back to its first node at each
   // update, so it starts over when the halt ends.
   if (halted) {
      RestartAll();
      return;
   }
   if (currentReaction && !neutral) {
      stateActive = true;
      // A reaction takes the whole update, even the one in which it finishes; the queue gets its
      // turn at the next.
      if (currentReaction->Run(dt)) {
         currentReaction = nullptr;
         reactionStarted = false;
      }
      return;
   }
   if (!queue.empty()) {
      RunFrontAction(dt, neutral);
      return;
   }
   RunBehaviour(dt, selected);
}

void CCmpAI::RunMonitors(F32 dt, bool neutral)
{
   if (monitors.empty() || !monitorsEnabled || neutral) {
      // A pass raised by StopReaction ends here too, so the next exit reaches the action.
      inMonitorPass = false;
      return;
   }
   inMonitorPass = true;
   // The index is a member because GetCurrentTracker reads it while the monitor's script runs. The
   // result of Run is ignored: a finished monitor has reset itself and starts again at the next
   // pass.
   for (monitorIndex = 0; monitorIndex < S32(monitors.size()); ++monitorIndex)
      monitors[std::size_t(monitorIndex)].Run(dt);
   inMonitorPass = false;
}

void CCmpAI::RestartAll()
{
   if (currentReaction)
      currentReaction->Restart();
   if (currentBehaviour)
      currentBehaviour->Restart();
   for (const CCmpAI_Action& action : queue)
      if (AIState* const state = GetActionState(action.machineName))
         state->Restart();
}

void CCmpAI::RunFrontAction(F32 dt, bool neutral)
{
   stateActive = true;
   const CCmpAI_Action& front = queue.front();
   const AIActionDef* const definition = DefinitionOf(front);
   // An action without definition or state, or one that a neutral owner may not perform, falls
   // through and is dropped. One that is still running returns early and stays in front.
   if (definition && (!neutral || definition->neutral)) {
      if (AIState* const state = GetActionState(front.machineName))
         if (!state->Run(dt))
            return;
   }
   // Finished, or it cannot run: the next tick takes the next action.
   if (!queue.empty())
      queue.pop_front();
   // Forgetting the behaviour makes ChooseBehaviour pick afresh once the queue is empty.
   currentBehaviour = nullptr;
}

void CCmpAI::RunBehaviour(F32 dt, bool selected)
{
   // The choice is made at each update, but a running behaviour is normally kept; only a finished
   // or forgotten one, or a change to or from protest, brings another.
   currentBehaviour = ChooseBehaviour();
   if (!currentBehaviour)
      return;
   if (!selected) {
      stateActive = true;
      if (currentBehaviour->Run(dt))
         currentBehaviour = nullptr;
   } else if (stateActive) {
      // A selected settler stands still: its idle behaviour ends and starts over later.
      stateActive = false;
      // EndState needs the tracker's current node, which Reset loses, so the exit script runs
      // first. With stateActive now false, further updates while selected do nothing here.
      currentBehaviour->EndState();
      currentBehaviour->Reset();
   }
}

AIState* CCmpAI::ChooseBehaviour()
{
   const ObjectMan* const manager = ObjectMan::GetInstance();
   const ICmpCharacter* const character =
      manager ? dynamic_cast<const ICmpCharacter*>(manager->FindInterface(GetOwner(), IID_CHARACTER))
              : nullptr;
   // Protest replaces a behaviour even in the middle of its run. When no protest machine was set
   // this gives null and nothing runs.
   if (character &&
       (character->InState(ICmpCharacter::WorkProtest) || character->InState(ICmpCharacter::HomeProtest)))
      return protest;
   // Once the character stops protesting, the protest state is not kept and the weights decide
   // again.
   if (currentBehaviour && currentBehaviour != protest)
      return currentBehaviour;
   return static_cast<AIState*>(behaviours.Pick());
}

bool CCmpAI::OwnerIsSelected() const
{
   const KVObjectDatabase* const database = KVObjectDatabase::GetInstance();
   const KVGameObjList* const selection = database ? database->GetSelectedGroup() : nullptr;
   if (!selection)
      return false;
   if (selection->ContainsId(S32(GetOwner())))
      return true;
   // The player selects client ghosts: map the owner to its ghost.
   GameConnection* const server = GameConnection::getLocalGhostingConnection();
   NetObject* const owner = Sim::findObject<NetObject>(GetOwner());
   // The index comes from the server's end of the local connection and is resolved at the client's
   // end. Where a link is missing the ghost is null and the owner counts as not selected.
   const S32 index = server && owner ? server->getGhostIndex(owner) : -1;
   const NetConnection* const client = server ? server->getRemoteConnection() : nullptr;
   const NetObject* const ghost = index >= 0 && client ? client->resolveObjectFromGhostIndex(index) : nullptr;
   return ghost && selection->ContainsId(S32(ghost->getId()));
}

//------------------------------------------------------------------------------------------
// Reactions and selection

void CCmpAI::EndStateOf(AIState* state)
{
   const FlagGuard ending(endingState, true);
   if (state)
      state->EndState();
}

void CCmpAI::EndCurrentState()
{
   // A monitor's script may start a reaction in the middle of a pass. With the flag lowered, an
   // exit given by the ending state's script reaches that state's tracker rather than the
   // monitor's; the guard then lets the pass go on.
   const FlagGuard monitorPass(inMonitorPass, false);
   EndStateOf(GetCurrentState());
}

bool CCmpAI::StartReaction(const String& reaction, F32 level)
{
   if (reaction.IsEmpty())
      return false;
   AIState* const found = reactions ? reactions->FindState(reaction, level) : nullptr;
   // The same reaction asked for again goes on where it is instead of starting over.
   if (found && found == currentReaction)
      return true;
   // The exit must run before currentReaction changes, or GetCurrentState would name the new
   // reaction. It also runs when no state answers, and the old reaction is then dropped all the
   // same.
   EndCurrentState();
   currentReaction = found;
   reactionStarted = true;
   if (!found)
      return false;
   found->Prime(true);
   if (!queue.empty()) {
      const AIActionDef* const definition = DefinitionOf(queue.front());
      // Only the interrupted front action is affected: it is dropped unless its definition retains
      // it, and the actions behind it keep their places.
      if (definition && !definition->retained)
         queue.pop_front();
   }
   return true;
}

bool CCmpAI::StopReaction()
{
   // While this is up, an exit that the stopped reaction's script still gives does not land in the
   // action that has become current. The next RunMonitors lowers it.
   inMonitorPass = true;
   stateActive = true;
   currentReaction = nullptr;
   reactionStarted = false;
   // The interrupted action begins again from its first node with its variables emptied.
   if (!queue.empty())
      if (AIState* const state = GetActionState(queue.front().machineName))
         state->Reset();
   return true;
}

void CCmpAI::OnSelected()
{
   // Movement stops for every selected component with pathing, before the node's own select
   // settings are looked at.
   if (pathing)
      pathing->Stop(true);
   KVGameObj* const owner = GameObjectFromId(GetOwner());
   AIState* const state = owner ? GetCurrentState() : nullptr;
   const AIStateMachineNode* const node = state ? state->GetCurrentNode() : nullptr;
   if (!node)
      return;
   if (node->GetSelectStopsAnimation())
      owner->playThread(0, "root");
   if (!node->GetSelectEndsMachine())
      return;
   // A queued action is removed without its exit script. A reaction or behaviour stays current
   // instead: its exit script runs and its machine goes back to the first node, with its variables
   // kept.
   if (GetRunMode() == 1) {
      queue.pop_front();
      return;
   }
   EndStateOf(state);
   state->Restart();
}

} // namespace KVG
