// The AI manager's stand-in and the installation point. Until the manager is built, the
// vocabulary read by kvgBuildAISystem answers the lookups.

#include "Game/AI/AI_IManager.h"

#include "Game/AI/AI_Vocabulary.h"

namespace KVG {

namespace {

class VocabularyAIMan final : public IAIMan
{
public:
   void Update(F32) override {}
   void ClearAll() override { AIVocabulary::Shared().Clear(); }
   void Destroy() override {}

   AIStateMachineNode* GetState(const String& name) override { return AIVocabulary::Shared().GetState(name); }
   AIStateMachine* GetStateMachine(const String& name) override
   {
      return AIVocabulary::Shared().GetStateMachine(name);
   }
   const AIActionDef* GetAction(const String& name) override
   {
      return AIVocabulary::Shared().GetAction(name);
   }
   CCmpAI* GetComponent(const String& name) override { return AIVocabulary::Shared().GetComponent(name); }
};

} // namespace

template <> IAIMan& Service<IAIMan>::StandIn()
{
   static VocabularyAIMan standIn;
   return standIn;
}

} // namespace KVG
