// Start-up: the game's version, a few of the shared numbers the start-up publishes, and the
// pause counter, which nests for stacked pauses and clears at once with kvgUnpause.

echo("Startup:" SPC getVersionString() SPC "(version" SPC getVersionNumber() @ "," SPC getBuildString() SPC "build)");

echo("Startup: a building is type" SPC $TypeMasks::BuildingObjectType
     SPC "and a character" SPC $TypeMasks::CharacterObjectType);
echo("Startup: picking buildings or characters uses the mask"
     SPC ($TypeMasks::BuildingObjectType | $TypeMasks::CharacterObjectType));
echo("Startup: wood is resource" SPC $Resource::Wood SPC "of" SPC $Resource::Count
     @ "; a building in production is in state" SPC $BuildingState::Production);
echo("Startup: no disaster is" SPC $Disaster::None @ ", a fire is" SPC $Disaster::Fire);

// Two callers each hold a pause; the game runs again only when both have let go.
kvgStackPause();
kvgStackPause();
echo("Startup: paused twice");
kvgStackUnpause();
echo("Startup: one pause let go, still paused");
kvgStackUnpause();
echo("Startup: both let go, running");

// kvgPause sets the counter to one, so a single unstack resumes after it.
kvgStackPause();
kvgPause();
kvgStackUnpause();
echo("Startup: after kvgPause one unstack resumes");

// Waiting holds game time and the timers until it stops.
kvgStartWaiting();
echo("Startup: waiting");
kvgStopWaiting();
echo("Startup: done waiting");
