// The villagers' AI state nodes. Each receives the AI component. Walk asks the land grid for
// a path to the action's target building's door (or to the action's point) and ends on
// arrival; the others pass the time of an errand. Daily is the villager's own behaviour: once
// employed, it sends the villager through the day - work, a meal at the inn, rest at home.

function Village::say(%ai, %text)
{
   echo("Village:" SPC GetThisObject(%ai).name SPC %text);
}

function Village::placeName(%target)
{
   return isObject(%target) && %target.name !$= "" ? %target.name : "the spot";
}

function AISMN_Walk::OnEnter(%this, %ai)
{
   %target = GetParameterTarget(%ai);
   %x = GetBuildingDoorX(%target);
   %y = GetBuildingDoorY(%target);
   %me = GetThisObject(%ai);
   if (%target <= 0 || (%x == 0 && %y == 0))
   {
      %x = GetParameterX(%ai);
      %y = GetParameterY(%ai);
   }
   else
      %x += $Village::slot[%me];
   $Village::walks[%me]++;
   if (%ai.getCurrAction() $= "move")
      SettlementDemo.ordered(%me, %x, %y);
   else if (%ai.getCurrAction() $= "scatter")
      Village::say(%ai, "makes way for the new shed and goes to its door");
   if (!SetPathToSpot(%ai, %x, %y))
      ReturnValue(%ai, 0);
}

function AISMN_Walk::Update(%this, %ai)
{
   if (!IsFollowingPath(%ai) && %ai.getCurrAction() $= "move")
      SettlementDemo.arrived(GetThisObject(%ai));
   if (!IsFollowingPath(%ai))
      ReturnValue(%ai, 0);
}

function AISMN_Report::OnEnter(%this, %ai)
{
   Village::say(%ai, "reports for work at" SPC Village::placeName(GetParameterTarget(%ai)));
   ReturnValue(%ai, EndStateMachine());
}

// An errand lasts its time of game time, then the machine ends.
function Village::begin(%ai)
{
   $Village::since[GetThisObject(%ai)] = getSimTime();
}
function Village::errand(%ai, %seconds)
{
   if (getSimTime() - $Village::since[GetThisObject(%ai)] >= %seconds * 1000)
      ReturnValue(%ai, EndStateMachine());
}

function AISMN_Labour::OnEnter(%this, %ai)
{
   Village::begin(%ai);
   $Village::shifts[GetThisObject(%ai)]++;
   Village::say(%ai, "works at" SPC Village::placeName(GetParameterTarget(%ai)));
}
function AISMN_Labour::Update(%this, %ai) { Village::errand(%ai, 10); }
// Each finished shift is a production round of the workplace.
function AISMN_Labour::OnExit(%this, %ai)
{
   %work = kvgQueryInterface(GetWorkplace(%ai), $CID_BUILDING);
   if (isObject(%work) && getSimTime() - $Village::since[GetThisObject(%ai)] >= 10000)
   {
      $Village::bakes++;
      %work.produceResources();
   }
}

function AISMN_Dine::OnEnter(%this, %ai)
{
   Village::begin(%ai);
   $Village::meals[GetThisObject(%ai)]++;
   Village::say(%ai, "eats at" SPC Village::placeName(GetParameterTarget(%ai)));
}
function AISMN_Dine::Update(%this, %ai) { Village::errand(%ai, 3); }

function AISMN_Rest::OnEnter(%this, %ai)
{
   Village::begin(%ai);
   Village::say(%ai, "is home at" SPC Village::placeName(GetParameterTarget(%ai)));
}
function AISMN_Rest::Update(%this, %ai) { Village::errand(%ai, 4); }

// With nothing queued: the next errand of the day, once the villager has work.
function AISMN_Daily::Update(%this, %ai)
{
   %work = GetWorkplace(%ai);
   if (!$Village::open || %work == 0)
      return;
   %me = GetThisObject(%ai);
   %step = $Village::step[%me] + 0;
   $Village::step[%me] = (%step + 1) % 3;
   if (%step == 0)
      %ai.performAction("labour", %work);
   else if (%step == 1)
      %ai.performAction("dine", VillageInn.getId());
   else
      %ai.performAction("gohome", GetHome(%ai));
}
