#pragma once
// What AI states and components ask of the AI's shared vocabulary: script nodes, state
// machines, action definitions and component templates, each by name. The vocabulary read from
// the "ai_manager" settings installs itself; until then a stand-in knows nothing.

#include "Game/Utilities/service.h"
#include "src/kvString.h"

namespace KVG {

class AIStateMachine;
class AIStateMachineNode;
class CCmpAI;
struct AIActionDef;

class IAIVocabulary : public Service<IAIVocabulary>
{
public:
   virtual ~IAIVocabulary() = default;
   // The node factory of every AI machine; an empty name throws.
   virtual AIStateMachineNode* GetState(const String& name) = 0;
   // Null for an empty or unknown name.
   virtual AIStateMachine* GetStateMachine(const String& name) = 0;
   virtual const AIActionDef* GetAction(const String& name) = 0;
   // The template of that definition name, or null; an empty name throws.
   virtual CCmpAI* GetComponent(const String& name) = 0;
};

template <> IAIVocabulary& Service<IAIVocabulary>::StandIn();

} // namespace KVG
