// The stand-in vocabulary, which knows no name, and the installation point.

#include "Game/AI/State/AI_IVocabulary.h"

namespace KVG {

namespace {

class EmptyVocabulary final : public IAIVocabulary
{
public:
   AIStateMachineNode* GetState(const String&) override { return nullptr; }
   AIStateMachine* GetStateMachine(const String&) override { return nullptr; }
   const AIActionDef* GetAction(const String&) override { return nullptr; }
   CCmpAI* GetComponent(const String&) override { return nullptr; }
};

} // namespace

template <> IAIVocabulary& Service<IAIVocabulary>::StandIn()
{
   static EmptyVocabulary standIn;
   return standIn;
}

} // namespace KVG
