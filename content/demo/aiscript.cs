// The AI's script interface: what a state's script can ask of a settler's AI and how it
// steers it. Bram's AI (demo/ai.cs) is asked about its action queue, told to walk to a spot
// and asked where it stands and where it goes; once the buildings produce he is sent to the
// nearest house or well that the land connects to him: the village's granary (a well kind)
// rather than the house and well of demo/buildings.cs, which stand off the map. A name that
// is no AI gets the fixed answers.

new KVGameObj(VillageGranary)
{
   dataBlock = BuildingWellData;
   position = "-246 -252 4";
   name = "the granary";
   teamNumber = $OST_PLAYER;
};
MissionGroup.add(VillageGranary);

function AIScriptDemo::say(%this, %text)
{
   echo("AI script:" SPC %text);
}

function AIScriptDemo::start(%this)
{
   %ai = kvgQueryInterface(Bram, $CID_AI);
   %this.ai = %ai;
   kvgQueryInterface(VillageGranary, $CID_BUILDING).setState($BuildingState::Production);
   %this.say(GetThisObject(%ai).name SPC "has" SPC %ai.getActionCount() SPC "actions queued: now \""
             @ %ai.getCurrAction() @ "\", next \"" @ %ai.getNextAction() @ "\"; eating queued:"
             SPC %ai.hasAction("EAT") @ ", dancing queued:" SPC %ai.hasAction("dance"));
   %this.say("his needs are met:" SPC NeedsAreMet(%ai) SPC "(an AI without a character); he sees an enemy:"
             SPC %ai.canSeeEnemy() @ ", is crowded:" SPC %ai.isCrowded());
   %this.say("a path to (-240, -236) asked for:" SPC SetPathToSpot(%ai, -240, -236)
             @ "; following a path:" SPC IsFollowingPath(%ai) @ "; he stands at ("
             @ PathingPosX(%ai) @ "," SPC PathingPosY(%ai) @ ") heading for (" @ PathDestX(%ai) @ ","
             SPC PathDestY(%ai) @ ")");
   %this.say("a random whole number from 7 up to 3:" SPC RandomNumber(7, 3)
             @ "; the exit that ends a machine:" SPC EndStateMachine());
   %this.say("a name that is no AI: position" SPC PathingPosX(NoSuchAI) @ ", workplace" SPC GetWorkplace(NoSuchAI)
             @ ", state variable" SPC GetStateVariable(NoSuchAI, 0) @ ", path asked for"
             SPC SetPathToSpot(NoSuchAI, 1, 1) @ ", needs met" SPC NeedsAreMet(NoSuchAI)
             @ ", ghost" SPC kvgResolveGhost(-1));
   %this.schedule(400, buildings);
}

function AIScriptDemo::buildings(%this)
{
   %ai = %this.ai;
   %this.say("a producing woodcutter's hut exists:" SPC TeamBuildingExists(%ai, "BuildingWoodcutterData")
             @ "; a producing inn:" SPC TeamBuildingExists(%ai, "HarnwickInnData"));
   %this.say("the granary's door is at (" @ GetBuildingDoorX(VillageGranary) @ ","
             SPC GetBuildingDoorY(VillageGranary) @ "); the land connects it to Bram:"
             SPC IsSameRegion(Bram, GetBuildingDoorX(VillageGranary), GetBuildingDoorY(VillageGranary))
             @ ", the house off the map:" SPC IsSameRegion(Bram, GetBuildingDoorX(SettlerHouse), GetBuildingDoorY(SettlerHouse)));
   %this.say("a path to the nearest house or well asked for:"
             SPC SetPathForNearestTeamBuilding(%ai, "BuildingHouseData BuildingWellData", $OST_PLAYER)
             @ ", heading for (" @ PathDestX(%ai) @ "," SPC PathDestY(%ai) @ "); the nearest within 3 of its footprint:"
             SPC SetPathForNearestTeamBuilding(%ai, "BuildingWellData", $OST_PLAYER, 3));
   %this.delete();
}

new ScriptObject(AIScriptDemo);
AIScriptDemo.start();
