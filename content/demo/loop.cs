// The main loop: events scheduled on the simulation clock fire in time order as the loop
// advances it, one frame at a time, until quit() ends the program.

function LoopDemo::mark(%this, %label)
{
   echo("Loop:" SPC %label SPC "at" SPC getSimTime() - %this.start SPC "ms");
}

function LoopDemo::finish(%this)
{
   %this.mark("last event");
   // Under a frame count the entry script decides when to stop, in a window the player.
   if ($Game::frameLimit $= "" && $Canvas::mode !$= "window")
      quit();
}

%demo = new ScriptObject(LoopDemo) {
   start = getSimTime();
};
%demo.schedule(0, mark, "first event");
%demo.schedule(32, mark, "one tick later");
%demo.schedule(100, mark, "a tenth of a second");
%cancelled = %demo.schedule(500, mark, "never: cancelled");
cancel(%cancelled);
%demo.schedule(1000, finish);
