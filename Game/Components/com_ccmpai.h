#pragma once
// CCmpAI: the component that gives a settler, bandit or animal its own will. It owns idle
// behaviours chosen by weight, a protest behaviour, one state per action it can perform and
// a queue of actions to perform, monitors that run every tick, a reaction set with the
// reaction running, and a pathing companion. Each tick it runs the monitors and then exactly
// one state: the reaction, else the front action, else an idle behaviour.
//
// Everything lives on the server; the client ghost learns the owner link and whether tool
// actions are disabled.

#include <list>
#include <memory>
#include <vector>

#include "Game/AI/State/AI_Structures.h"
#include "Game/AI/State/AI_WeightedList.h"
#include "Game/Components/com_aicompanions.h"
#include "Game/Components/com_ccmpaiaction.h"
#include "Game/Components/com_icmpai.h"
#include "engine/core/stringTable.h"
#include "src/hashtable.h"

namespace KVG {

class ObjectMan;
class XMLNode;

class CCmpAI : public ICmpAI
{
public:
   typedef ICmpAI Parent;
   typedef std::list<CCmpAI_Action> ActionList;

   enum AIMasks : U32
   {
      ToolActionsMask = 0x40,
   };

   CCmpAI();
   ~CCmpAI() override;
   DECLARE_CONOBJECT(CCmpAI);
   static void initPersistFields();

   //--- engine side
   bool onAdd() override;
   void onRemove() override;
   U32 packUpdate(NetConnection* conn, U32 mask, BitStream* stream) override;
   void unpackUpdate(NetConnection* conn, BitStream* stream) override;

   //--- component side
   void Update(F32 dt, const Move* move) override;
   S32 GetComponentID() const override { return CID_AI; }
   void Attach(SimObjectId ownerId) override;
   void OnAttach() override;
   // False for a component without pathing (after what comes before it in the record).
   bool SaveToFile(FileStream& stream) override;
   // False for a definition the AI manager lacks, a component without pathing, or a record
   // that is damaged or claims more entries than the file holds.
   bool LoadFromFile(FileStream& stream) override;

   //--- ICmpAI
   void StartSimulation() override {}
   void ReleaseData() override;
   void PlacePathing() override;
   IAIPathing* GetPathing() override { return pathing.get(); }
   bool PerformAction(const String& actionName, const AIParams* params) override;
   void SetReturnValue(S32 value) override;
   Point2F GetPathingPosition() override;
   F32 PathingDistanceTo(F32 x, F32 y) override;
   bool RequestPath(F32 x, F32 y) override;
   bool GoStraightTo(F32 x, F32 y) override;
   bool IsFollowingPath() override;
   bool IsAtNextPoint() override;
   AIState* GetCurrentState() override;
   StateTracker* GetCurrentTracker() override;
   AIParams* GetParams() override;
   void SetParamsTarget(S32 objectId) override;
   bool PathExists(F32 x, F32 y) override;
   String GetStimulusName() override;
   void GetStimulusPosition(Point2F& position) override;
   S32 GetStimulusSource() override;
   bool StartReaction(const String& reaction, F32 level) override;
   String GetCurrentActionName() override;
   void OnSelected() override;
   void SetHalted(bool flag) override { halted = flag; }
   bool IsHalted() override { return halted; }
   bool IsReacting() override { return currentReaction != nullptr; }

   //--- movement, from the object's move step
   void SetPathingPosition(const Point2F& position);
   void AdvancePath();

   //--- the action queue
   // Inserts a copy by priority (see the source); may end the running state.
   void QueueAction(const CCmpAI_Action& action);
   // Ends and resets the running state; the idle behaviour is chosen anew.
   void EndCurrent();
   void PopFrontAction();
   // Every queued action's state restarts and the queue empties; no exit runs.
   void PopAllActions();
   const CCmpAI_Action* FindAvailableAction(const String& actionName) const;
   bool IsDuplicateAction(const CCmpAI_Action& action) const;
   S32 GetQueueLength() const { return S32(queue.size()); }
   // The second action's name; empty when there is none.
   String GetSecondActionName() const;
   // Whether a queued action has the name, letter case aside.
   bool HasQueuedAction(const char* actionName) const;
   const ActionList& GetQueue() const { return queue; }
   const ActionList& GetAvailableActions() const { return availableActions; }
   // The state of the action's machine, or null.
   AIState* GetActionState(const String& machineName) const;

   //--- reactions
   bool StopReaction();
   // The idle behaviour to run: protest while the character protests, the running one, or
   // a weighted pick.
   AIState* ChooseBehaviour();
   // 0 reaction, 1 action, 2 behaviour, -1 nothing.
   S32 GetRunMode() const;

   //--- definitions
   // Reads a definition element of the AI settings' "components" block into this fresh
   // component (a template).
   void LoadFromXML(const XMLNode* node);
   // Takes the definition of a template, keeping the monitors both share running; the queue
   // empties and the template's initial action is performed. Nothing for the same
   // definition.
   void CopyFrom(const CCmpAI& source);
   // CopyFrom with the queued actions kept: the switch to another definition.
   void CopyKeepingQueue(const CCmpAI& source);
   // The object manager's create callback: a clone of the template the datablock names,
   // registered with the engine. Null, with the error reported, when none can be made.
   static IComponent* CreateMe(IDataComponentData* data);
   static S32 DestroyMe(IComponent* component);
   // Component type 0 ("AI") and interface 0.
   static void RegisterComponent(ObjectMan& manager);

   //--- content, as a definition fills it
   void SetDefinitionName(const String& name) { definitionName = name; }
   // The state of a behaviour of that machine; null when the weight adds nothing.
   AIState* AddBehaviour(const String& machineName, S32 weight);
   void SetProtest(const String& machineName);
   // An action the component can perform, run by its own state of the machine; false when
   // a state of that machine exists already.
   bool AddAvailableAction(const String& actionName, const String& machineName);
   void AddMonitor(const String& machineName);
   void SetInitialAction(const String& actionName) { initialAction = actionName; }
   const String& GetInitialAction() const { return initialAction; }
   // Takes ownership; null removes.
   void SetPathing(IAIPathing* companion);
   void SetReactionSet(IAIReactionSet* set);
   IAIReactionSet* GetReactionSet() const { return reactions.get(); }

   //--- switches
   bool GetIgnoreCommands() const { return ignoreCommands; }
   void SetIgnoreCommands(bool flag) { ignoreCommands = flag; }
   bool GetIgnoreHigherPriorityActions() const { return ignoreHigherPriorityActions; }
   void SetIgnoreHigherPriorityActions(bool flag) { ignoreHigherPriorityActions = flag; }
   bool GetToolActionsDisabled() const { return toolActionsDisabled; }
   void SetToolActionsDisabled(bool flag);
   bool GetMonitorsEnabled() const { return monitorsEnabled; }
   void SetMonitorsEnabled(bool flag) { monitorsEnabled = flag; }
   bool IsEndingState() const { return endingState; }
   bool IsInMonitorPass() const { return inMonitorPass; }
   bool IsStateActive() const { return stateActive; }
   bool IsReactionStarted() const { return reactionStarted; }

   AIState* GetCurrentBehaviour() const { return currentBehaviour; }
   AIState* GetProtest() const { return protest; }
   const AIWeightedList& GetBehaviours() const { return behaviours; }
   std::vector<AIState>& GetMonitors() { return monitors; }
   S32 GetMonitorIndex() const { return monitorIndex; }
   StringTableEntry GetDefinitionEntry() const { return definitionEntry; }

private:
   // The update's steps 2 to 9.
   void UpdateOwned(F32 dt);
   void RunMonitors(F32 dt, bool neutral);
   void RestartAll();
   // Runs the front action; true when the update stops there.
   void RunFrontAction(F32 dt, bool neutral);
   void RunBehaviour(F32 dt, bool selected);
   bool OwnerIsSelected() const;
   // Ends the current state with endingState raised and the monitor pass lowered.
   void EndCurrentState();
   // The state's node exits with endingState raised; nothing for null.
   void EndStateOf(AIState* state);
   void InsertFront(const CCmpAI_Action& action);
   void RemoveNonRetained();
   const AIActionDef* DefinitionOf(const CCmpAI_Action& action) const;
   AIState* NewState(const String& machineName);
   void DeleteActionStates();
   void DeleteBehaviours();

   bool SaveStates(FileStream& stream) const;
   bool LoadQueue(FileStream& stream);
   bool LoadBehaviours(FileStream& stream);
   bool LoadMonitors(FileStream& stream);

   AIWeightedList behaviours; // AIState*, owned
   Hashtable actionStates;    // machine name -> AIState*, owned
   ActionList queue;
   ActionList availableActions;
   String initialAction;
   AIState* currentBehaviour = nullptr; // not owned
   AIState* protest = nullptr;          // owned
   std::vector<AIState> monitors;
   S32 monitorIndex = 0;
   std::unique_ptr<IAIPathing> pathing;
   std::unique_ptr<IAIReactionSet> reactions;
   AIState* currentReaction = nullptr; // owned by the reaction set
   bool reactionStarted = false;
   bool monitorsEnabled = true;
   bool inMonitorPass = false;
   bool halted = false;
   bool ignoreCommands = false;
   bool ignoreHigherPriorityActions = false;
   bool endingState = false;
   bool toolActionsDisabled = false;
   bool stateActive = true;
   StringTableEntry definitionEntry;
};

} // namespace KVG
