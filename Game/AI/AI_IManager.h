#pragma once
// What the rest of the game asks of the AI manager: the per-frame step, the shutdown steps,
// and the AI's shared vocabulary (script nodes, state machines, action definitions and
// component templates, each by name). Until the full manager exists a stand-in answers: its
// frame and destroy steps do nothing, and its vocabulary is the one kvgBuildAISystem reads
// from the "ai_manager" settings; the manager installs itself when it is built.

#include "Game/Utilities/service.h"
#include "engine/core/types.h"
#include "src/kvString.h"

namespace KVG {

class AIStateMachine;
class AIStateMachineNode;
class CCmpAI;
struct AIActionDef;

class IAIMan : public Service<IAIMan>
{
public:
   virtual ~IAIMan() = default;
   // The per-frame step, after the command manager.
   virtual void Update(F32 seconds) = 0;
   // Drops the vocabulary; the first step of the shutdown.
   virtual void ClearAll() = 0;
   // Clears the lists and deletes the pathing grid.
   virtual void Destroy() = 0;

   // The vocabulary; a manager without one answers null. GetState is the node factory of
   // every AI machine (an empty name throws); the others give null for an empty or unknown
   // name. GetComponent gives the template of that definition name.
   virtual AIStateMachineNode* GetState(const String&) { return nullptr; }
   virtual AIStateMachine* GetStateMachine(const String&) { return nullptr; }
   virtual const AIActionDef* GetAction(const String&) { return nullptr; }
   virtual CCmpAI* GetComponent(const String&) { return nullptr; }
};

template <> IAIMan& Service<IAIMan>::StandIn();

} // namespace KVG
