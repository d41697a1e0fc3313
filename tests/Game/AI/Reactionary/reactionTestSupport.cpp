// The AI component tests' settlers, with reactions in the settler's definition.
#include "tests/Game/Components/aiComponentTestSupport.cpp"

#include "tests/Game/AI/Reactionary/reactionTestSupport.h"

#include "src/stuffFile.h"
#include "src/xmlDocument.h"

namespace reactionTest {

namespace {

// Spliced as it stands into the settler's settings text, so it has to remain one complete element.
const char* const kReactions = "<reactions><fear>"
                               "<action level=\"1\">react1</action>"
                               "<action level=\"3\">NULL</action>"
                               "<action>react2</action>"
                               "<note level=\"2\">react1</note>"
                               "<action level=\"5\">react2</action>"
                               "</fear><joy/></reactions>";

} // namespace

// The base fixture runs first, then the shared vocabulary is emptied and read again from the
// settings text with the reactions spliced in.
void ReactionTest::SetUp()
{
   AIComponentTest::SetUp();
   std::string text = aiCmpTest::Settings();
   const std::string end = "</monitorlist></settler>";
   // The splice depends on the exact closing text. If the settings ended differently, find would
   // give npos and replace would throw std::out_of_range.
   text.replace(text.find(end), end.size(), std::string("</monitorlist>") + kReactions + "</settler>");
   KVG::AIVocabulary::Shared().Clear();
   KVG::XMLDocument document;
   KVG::StuffFilePtr stream = KVG::OpenMemory(text.data(), S32(text.size()));
   document.Load("reactions.xml", stream.get(), &xmlHandler);
   settings.reset(document.TakeTopNode());
   ASSERT_NE(settings, nullptr);
   KVG::AIVocabulary::Shared().LoadFromXML(settings.get());
   // Alerts recorded while the settings were read are dropped, so a test starts with an empty
   // list.
   xmlHandler.alerts.clear();
}

const KVG::ReactionDesc& ReactionTest::TemplateReactions() const
{
   // Static because a reference is returned. A missing settler or set thus gives an empty set, and
   // the size checks fail instead of crashing.
   static const KVG::ReactionDesc none;
   KVG::CCmpAI* const settler = KVG::IAIVocabulary::Get().GetComponent("settler");
   const KVG::ReactionDesc* const set = settler ? Reactions(settler) : nullptr;
   return set ? *set : none;
}

KVG::ReactionDesc* ReactionTest::Reactions(KVG::CCmpAI* ai)
{
   // Null for a null component, for one without a set, and for a set of another type.
   return ai ? dynamic_cast<KVG::ReactionDesc*>(ai->GetReactionSet()) : nullptr;
}

} // namespace reactionTest
