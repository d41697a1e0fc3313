// The AI's script interface: what a state's script can ask of a settler's AI and how it
// steers it. Bram's AI (demo/ai.cs) is asked about its action queue, told to walk to a spot
// and asked where it stands and where it goes; once the buildings produce it looks for the
// nearest building of two kinds. The pathing answers are those of a settler whose AI has no
// pathing grid to walk on until the AI settings give one. A name that is no AI gets the
// fixed answers.

function AIScriptDemo::say(%this, %text)
{
   echo("AI script:" SPC %text);
}

function AIScriptDemo::start(%this)
{
   %ai = kvgQueryInterface(Bram, $CID_AI);
   %this.ai = %ai;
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
   %this.say("the house's door is at (" @ GetBuildingDoorX(SettlerHouse) @ "," SPC GetBuildingDoorY(SettlerHouse)
             @ "); a path to the nearest house or well asked for:"
             SPC SetPathForNearestTeamBuilding(%ai, "BuildingHouseData BuildingWellData", $OST_PLAYER));
   %this.delete();
}

new ScriptObject(AIScriptDemo);
AIScriptDemo.start();
