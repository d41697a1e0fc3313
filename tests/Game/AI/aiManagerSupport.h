#pragma once
// Settlers whose AI comes from the AI manager's own settings: a "land" and a "water" grid, a
// "settler" and a "drunk" definition walking on land, and one action with its own machine for
// every order the manager and the commands give. Each settler stands where the test puts it,
// with a pathing on the land grid.

#include <string>
#include <vector>

#include "Game/AI/AI_Manager.h"
#include "Game/AI/Pathing/AI_Pathing.h"
#include "Game/AI/Pathing/AI_PathingGrid.h"
#include "Game/AI/Pathing/AI_PathingGrids.h"
#include "tests/Game/Components/aiComponentTestSupport.h"
#include "tests/Game/Utilities/settingsText.h"

namespace aiManTest {

inline const std::vector<std::string>& Orders()
{
   static const std::vector<std::string> names = {
      "move",   "scatter",  "attack",    "build",       "employ",     "quitjob",  "pickup",
      "repair", "dynamite", "fightfire", "reformdrunk", "reformself", "cmd_move", "bandit_attack",
   };
   return names;
}

inline std::string ManagerSettings(const std::string& extra = "")
{
   std::string text = "<ai_manager><states><Go/><Idle/><Step/><Look/></states><state_machines>"
                      "<idle_sm><state node=\"Idle\"><exit>STATE COMPLETE</exit></state></idle_sm>"
                      "<walk_sm><state node=\"Go\"><exit>STATE COMPLETE</exit></state></walk_sm>";
   for (const std::string& order : Orders())
      text += "<m_" + order + "><state node=\"Step\"><exit>STATE COMPLETE</exit></state></m_" + order + ">";
   text += "</state_machines><pathing_grids><a>land</a><b>water</b></pathing_grids><actions><walk "
           "priority=\"4\"/>";
   for (const std::string& order : Orders())
      text += "<" + order + " priority=\"5\"/>";
   text += "</actions><components><settler><behavior><idle_sm weight=\"1\"/></behavior>"
           "<pathing speed=\"2\">land</pathing><actions><walk>walk_sm</walk>";
   for (const std::string& order : Orders())
      text += "<" + order + ">m_" + order + "</" + order + ">";
   text += "</actions></settler>"
           "<drunk><pathing>land</pathing><actions><walk>walk_sm</walk></actions></drunk>"
           "<swimmer><pathing speed=\"7\">sea</pathing></swimmer>"
           "<sim><pathing>land</pathing><actions><cmd_move>m_cmd_move</cmd_move></actions></sim>"
           "</components>" +
           extra + "</ai_manager>";
   return text;
}

class ManagerTest : public aiCmpTest::AIComponentTest
{
protected:
   void SetUp() override
   {
      AIComponentTest::SetUp();
      KVG::AIMan::Shared().Destroy();
      managerSettings = hwtest::ParseSettings(ManagerSettings());
      KVG::AIMan::Shared().LoadFromXML(managerSettings.get());
      land = KVG::AIPathingGrids::Shared().Find("land");
      land->Resize(60, 60);
   }
   void TearDown() override
   {
      KVG::AIMan::Shared().Destroy();
      AIComponentTest::TearDown();
   }

   // A settler at (x, y) of the team.
   KVG::CCmpAI* Settler(const char* name, F32 x, F32 y, S32 team = 1)
   {
      KVG::CCmpAI* const ai = MakeSettler(name, team);
      Owner(ai)->setPosition(Point3F(x, y, 0.0f));
      ai->PlacePathing();
      return ai;
   }
   static KVG::AIPathing* PathingOf(KVG::CCmpAI* ai)
   {
      return dynamic_cast<KVG::AIPathing*>(ai->GetPathing());
   }
   // The queued action of that name, or null.
   static const KVG::CCmpAI_Action* Queued(const KVG::CCmpAI* ai, const char* name)
   {
      for (const KVG::CCmpAI_Action& action : ai->GetQueue())
         if (action.actionName == name)
            return &action;
      return nullptr;
   }

   std::unique_ptr<KVG::XMLNode> managerSettings;
   KVG::AIPathingGrid* land = nullptr;
};

} // namespace aiManTest
