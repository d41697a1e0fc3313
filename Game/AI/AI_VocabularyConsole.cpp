// Script access to the AI's vocabulary: kvgBuildAISystem reads the "ai_manager" settings once.

#include "Game/AI/AI_Vocabulary.h"
#include "Game/Utilities/guard.h"
#include "engine/console/consoleFunctions.h"
#include "src/xmlSettings.h"

ConsoleFunction(kvgBuildAISystem, void, 1, 1,
                "kvgBuildAISystem() reads the AI's states, state machines and actions from the "
                "\"ai_manager\" settings, once.")
{
   KVG::AIVocabulary& vocabulary = KVG::AIVocabulary::Shared();
   const KVG::XMLSettings* const settings = KVG::XMLSettings::GetInstance();
   const KVG::XMLNode* const block = settings ? settings->FindNode("ai_manager") : nullptr;
   // An "ai_manager" block that is absent, or a settings instance that does not exist, leaves the
   // vocabulary unloaded, so a later call can still fill it. Once IsLoaded() holds, further calls
   // return here and add nothing twice.
   if (!block || vocabulary.IsLoaded())
      return;
   // The block is read inside the guard, under the script function's name.
   KVG::RunGuarded("kvgBuildAISystem", __FILE__, [&] { vocabulary.LoadFromXML(block); });
}
