#pragma once
// The AI component tests' settler with a reaction set in its definition: "fear" runs react1 at
// level 1, nothing at level 3 ("NULL") and react2 at level 5; "joy" has no states. The fear
// element also holds an action without a level and an element that is no action.

#include <memory>

#include "Game/AI/Reactionary/AI_Reaction.h"
#include "tests/Game/Components/aiComponentTestSupport.h"

namespace reactionTest {

class ReactionTest : public aiCmpTest::AIComponentTest
{
protected:
   void SetUp() override;

   // The settler template's set.
   const KVG::ReactionDesc& TemplateReactions() const;
   static KVG::ReactionDesc* Reactions(KVG::CCmpAI* ai);

   // The settings tree keeps the handler it was read with, so it lives as long as the tree.
   hwtest::RecordingHandler xmlHandler;
};

} // namespace reactionTest
