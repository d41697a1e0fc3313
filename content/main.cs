// Harnwick: the sample settlement's entry script, run headless by `harnwick main.cs`.
// `harnwick main.cs -frames N` runs N frames and stops; without it the sample stops once its
// last scheduled event has fired.

echo("Harnwick sample settlement");

function onExit()
{
   echo("Harnwick: the settlement closes");
}

for (%i = 1; %i < $Game::argc; %i++)
   if ($Game::argv[%i] $= "-frames")
      $Game::frameLimit = $Game::argv[%i + 1];

// Under a frame limit the game clock runs a fixed 100 ms a frame, so 600 frames are a minute
// of game time, and the frame count steps once a frame.
if ($Game::frameLimit !$= "")
   $timeAdvance = 100;
function countFrame()
{
   $Game::frameCount++;
   if ($Game::frameCount >= $Game::frameLimit)
      quit();
   else
      schedule($timeAdvance > 0 ? $timeAdvance : 1, 0, countFrame);
}
if ($Game::frameLimit !$= "")
   countFrame();

// Settings: every file of assets/xml, one per call, then the exception handler.
exec("demo/settings.cs");
exec("demo/console.cs");
exec("demo/foundation1.cs");
exec("demo/startup.cs");
exec("demo/net.cs");
exec("demo/scene.cs");
exec("demo/messages.cs");
exec("demo/objects.cs");
exec("demo/grids.cs");
exec("demo/world.cs");
exec("demo/loop.cs");
exec("demo/timers.cs");
exec("demo/effects.cs");
exec("demo/resources.cs");
exec("demo/ai.cs");
exec("demo/terrain.cs");
exec("demo/placement.cs");
exec("demo/limits.cs");
exec("demo/gui.cs");
exec("demo/gameobjects.cs");
exec("demo/buildings.cs");
exec("demo/numbers.cs");
exec("demo/editor.cs");
exec("demo/commands.cs");
exec("demo/render.cs");
exec("demo/characters.cs");
exec("demo/combat.cs");
exec("demo/woodcutting.cs");
exec("demo/battle.cs");
exec("demo/aiscript.cs");
exec("demo/pathing.cs");
exec("demo/settlement.cs");
exec("demo/drawing.cs");
