// The AI manager's stand-in and the installation point. Until the manager is built, shutting
// down clears the vocabulary that kvgBuildAISystem read.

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
};

} // namespace

template <> IAIMan& Service<IAIMan>::StandIn()
{
   static VocabularyAIMan standIn;
   return standIn;
}

} // namespace KVG
