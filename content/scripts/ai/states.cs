// The sample's AI state nodes. Each node's script receives the AI component; it reads the
// settler and the action's target from it and picks an exit with ReturnValue: 0 is the
// state's first exit, EndStateMachine() ends the machine, nothing keeps the node running.
// The settlers have no paths yet, so a walk takes a fixed number of steps.

function AIStates::say(%ai, %text)
{
   echo("AI:" SPC GetThisObject(%ai).name SPC %text);
}

function AIStates::targetName(%ai)
{
   %target = GetParameterTarget(%ai);
   return isObject(%target) ? %target.name : "nowhere";
}

// Counts the steps spent in the current node; after the given number the node takes the exit.
function AIStates::exitAfter(%ai, %steps, %exit)
{
   $AIStates::steps[%ai]++;
   if ($AIStates::steps[%ai] >= %steps)
      ReturnValue(%ai, %exit);
}

function AIStates::enter(%ai, %text)
{
   $AIStates::steps[%ai] = 0;
   AIStates::say(%ai, %text);
}

// Idling comes back again and again; it is told the first time only.
function AISMN_Idle::OnEnter(%this, %ai)
{
   $AIStates::steps[%ai] = 0;
   if (!$AIStates::idled[%ai])
      AIStates::say(%ai, "enters Idle and looks around");
   $AIStates::idled[%ai] = true;
}

function AISMN_Idle::Update(%this, %ai)
{
   AIStates::exitAfter(%ai, 10, EndStateMachine());
}

function AISMN_WalkTo::OnEnter(%this, %ai)
{
   AIStates::enter(%ai, "enters WalkTo toward" SPC AIStates::targetName(%ai));
}

function AISMN_WalkTo::Update(%this, %ai)
{
   AIStates::exitAfter(%ai, 5, 0);
}

function AISMN_WalkTo::OnExit(%this, %ai)
{
   AIStates::say(%ai, "arrives at" SPC AIStates::targetName(%ai));
}

function AISMN_Work::OnEnter(%this, %ai)
{
   AIStates::enter(%ai, "enters Work at" SPC AIStates::targetName(%ai));
}

function AISMN_Work::Update(%this, %ai)
{
   AIStates::exitAfter(%ai, 8, EndStateMachine());
}

function AISMN_Work::OnExit(%this, %ai)
{
   AIStates::say(%ai, "finishes work");
}

function AISMN_Eat::OnEnter(%this, %ai)
{
   AIStates::enter(%ai, "enters Eat at" SPC AIStates::targetName(%ai));
}

function AISMN_Eat::Update(%this, %ai)
{
   AIStates::exitAfter(%ai, 4, EndStateMachine());
}

function AISMN_Eat::OnExit(%this, %ai)
{
   AIStates::say(%ai, "has eaten");
}
