// Foundation, first part: string-table ids and the script worker thread.

echo("-- String table ids --");
// Ids are compared by a hash that ignores case, so any spelling reaches the same entry.
%granary = kvgHashString("Granary");
echo("\"Granary\" and \"GRANARY\" share a key:" SPC (kvgHashString("GRANARY") == %granary ? "yes" : "no"));
echo("\"Granary\" and \"Sawmill\" share a key:" SPC (kvgHashString("Sawmill") == %granary ? "yes" : "no"));

// Scripts can precompute keys and file their own texts under them.
$BuildingLabel[kvgHashString("granary")] = "Granary, holds 200 grain";
$BuildingLabel[kvgHashString("sawmill")] = "Sawmill, cuts 4 planks a day";
%asked = "GrAnArY SAWMILL";
for (%i = 0; %i < getWordCount(%asked); %i++)
{
   %id = getWord(%asked, %i);
   echo(%id @ ":" SPC $BuildingLabel[kvgHashString(%id)]);
}

echo("-- Worker thread --");
// A ThreadObject calls global functions on a thread of its own: an entry function once, then
// a run function over and over, pausing between calls. Settings are fixed once it starts.
function harvestTick()
{
   $harvestCalls++;
}

%worker = new ThreadObject(Harvester);
echo("pause of 0 ms accepted:" SPC %worker.setSleep(0));
echo("pause of 250 ms accepted:" SPC %worker.setSleep(250));
echo("run function set:" SPC %worker.setRunMethod(harvestTick));
%worker.start();
echo("alive after start:" SPC %worker.isAlive());
echo("run function changed while alive:" SPC %worker.setRunMethod(otherTick));

// The worker takes the script lock for each call; the main loop lets go of it once a frame,
// so the calls come while the game runs. Removing the object ends the worker.
function stopHarvest(%worker)
{
   %worker.delete();
   echo("harvest calls made while the game ran:" SPC ($harvestCalls > 0 ? "yes" : "no"));
}
schedule(300, 0, stopHarvest, %worker);
