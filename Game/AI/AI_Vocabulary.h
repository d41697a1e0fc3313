#pragma once
// The AI's shared vocabulary read from the "ai_manager" settings block: the script nodes
// ("states"), the state machines built from them ("state_machines"), the pathing grids
// ("pathing_grids"), the action definitions ("actions") and the AI component templates
// ("components"). Machines and states of AI components point into it by name and never own
// what they point to. Everything is keyed by its name; a name met twice keeps the first entry.
// The AI manager is the process's vocabulary.

#include "Game/AI/State/AI_IVocabulary.h"
#include "Game/Utilities/singleton.h"
#include "engine/core/types.h"
#include "src/hashtable.h"
#include "src/kvString.h"

namespace KVG {

class XMLNode;

// The vocabulary answers the AI's lookups while it lives; the latest one made answers.
class AIVocabulary : public Singleton<AIVocabulary, IAIVocabulary>
{
public:
   AIVocabulary() = default;
   ~AIVocabulary() override; // Clear
   AIVocabulary(const AIVocabulary&) = delete;
   AIVocabulary& operator=(const AIVocabulary&) = delete;

   // The "ai_manager" element: its machines, nodes and templates are replaced by those of
   // "states", "state_machines" and "components"; "pathing_grids" and "actions" add theirs.
   // Throws on a missing block, a wrongly named element or a machine that does not validate;
   // what was read before the failure stays.
   virtual void LoadFromXML(const XMLNode* node);
   void LoadStateNodes(const XMLNode* node);
   void LoadStateMachines(const XMLNode* node);
   // Each child's text names a grid of 500 x 500 cells of side 1.0.
   void LoadPathingGrids(const XMLNode* node);
   void LoadActions(const XMLNode* node);
   void LoadComponents(const XMLNode* node);

   // Machines first: they hold the nodes. A machine still in use is reported and goes.
   // Templates go before the actions they name.
   void Clear();
   void ClearStateMachines();
   void ClearNodes();
   void ClearPathingGrids();
   void ClearActions();
   void ClearComponents();
   bool IsLoaded() const { return loaded; }

   // An empty name throws "Supplied AIStateMachineNode name is NULL.".
   AIStateMachineNode* GetState(const String& name) override;
   AIStateMachine* GetStateMachine(const String& name) override;
   const AIActionDef* GetAction(const String& name) override;
   // An empty name throws "Supplied AIStateMachine name is NULL.".
   CCmpAI* GetComponent(const String& name) override;

   S32 GetNodeCount() const { return nodes.GetCount(); }
   S32 GetMachineCount() const { return machines.GetCount(); }
   S32 GetActionCount() const { return actions.GetCount(); }
   S32 GetComponentCount() const { return templates.GetCount(); }

   // The process's vocabulary: the AI manager, which kvgBuildAISystem fills.
   static AIVocabulary& Shared();

private:
   Hashtable nodes;     // AIStateMachineNode*, owned
   Hashtable machines;  // AIStateMachine*, owned
   Hashtable actions;   // AIActionDef*, owned
   Hashtable templates; // CCmpAI*, owned, never registered
   bool loaded = false;
};

} // namespace KVG
