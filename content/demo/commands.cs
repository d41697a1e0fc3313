// Commands: the buttons a selected settler offers are command datablocks. The player picks
// one and a target on the client; the command state tracker sends the request to the
// server's dispatcher, whose script handler carries it out, and the answer comes back to the
// client, where the waiting state notices it on its next update.

kvgBuildCommandSystem(true);
kvgBuildCommandSystem(false);
kvgStartCommandSystem();

datablock CommandData(BuildCommandData)
{
   btnText = "Build";
   btnSelect = "CommandDemo::pressed";
   btnIconEnabled = "assets/data/gui/icons/build.png";
   btnRequire = "hasGold(20)";
   goldCost = 20;
   chance = 0.5;
};

datablock CommandData(EmployCommandData)
{
   btnText = "Employ";
   btnSelect = "CommandDemo::pressed";
   btnIconEnabled = "assets/data/gui/icons/employ.png";
   btnIconOffset = "0 4";
   chance = 0.3;
};

datablock CommandData(RepairCommandData)
{
   btnText = "Repair";
   btnSelect = "CommandDemo::pressed";
   btnIconEnabled = "assets/data/gui/icons/repair.png";
   btnRequire = "hasWood(5)";
   btnRequire = "isDamaged()";
   chance = 0.2;
};

// The sample settlers' buttons: build in button 0, then employ or repair drawn by chance.
datablock CCmpCommandData(SettlerCommandData)
{
   addCommand = "BuildCommandData 0";
   addCommand = "EmployCommandData 1";
   pushCommand = "RepairCommandData";
};

datablock KVGameObjData(CommandSettlerData)
{
   shapeFile = "assets/data/shapes/characters/settler.dts";
   boundingBox = "0.6 0.6 1.8";
   healthMax = 100;
   footprintXSize = 1;
   footprintYSize = 1;
   addCmpData = "SettlerCommandData";
};

new KVGameObj(Wynn)
{
   dataBlock = CommandSettlerData;
   position = "6 14 4";
   name = "Settler Wynn";
   teamNumber = $OST_PLAYER;
};
MissionGroup.add(Wynn);
%buttons = kvgQueryInterface(Wynn, $CID_COMMAND);
echo("Commands: Settler Wynn offers" SPC %buttons.getCommandCount() SPC "buttons; the first is"
     SPC %buttons.getCommandData(0).btnText SPC "on button" SPC %buttons.getCommandBtnIndex(0)
     @ ", the second a list of" SPC %buttons.getCommandListCount(1) SPC "drawing"
     SPC %buttons.getCommandDataInList(1, %buttons.getRandomCommand(1)).btnText);

echo("Commands: the repair button has the requirements" SPC RepairCommandData.getReq(0) SPC "and"
     SPC RepairCommandData.getReq(1));
echo("Commands: employ is a valid command:" SPC CmdInterpreter.isValidCommand($CSC_EMPLOY)
     @ ", $CSC_INVALID is:" SPC CmdInterpreter.isValidCommand($CSC_INVALID));

// Server side: employ the selected settlers at the target.
function serverEmploy(%target, %list, %connection)
{
   echo("Commands: the server was asked to employ" SPC %list.getSize() SPC "settler at object" SPC %target
        SPC "(" @ %target.getName() @ ", from connection" SPC %connection @ ")");
   return true;
}
CmdDispatcher.notifyOnCmdRequest($CSC_EMPLOY, "serverEmploy");

// Client side: the waiting state polls for the answer.
function CmdStateWait::onUpdate(%this)
{
   if (CmdStateTracker.cmdResponseReceived()) {
      echo("Commands: the client got the answer, success" SPC CmdStateTracker.cmdRequestSuccess());
      CmdStateTracker.clearCmdResponse();
   }
   return $CSWI_WAIT;
}

// The player, on the client, selects Bram's ghost and presses the employ button with the
// woodcutter's hut as target, once the ghosts have arrived.
function clientGhostOf(%object)
{
   return ServerConnection.resolveGhostID(LocalClientConnection.getGhostID(%object));
}

function commandDemoSend()
{
   %selection = new KVGameObjList();
   %selection.addObject(clientGhostOf(Bram));
   CmdStateTracker.setSelection(%selection);
   %selection.delete();
   CmdStateTracker.setCommand($CSC_EMPLOY);
   CmdStateTracker.setObjTarget(clientGhostOf(WoodcutterHut));
   echo("Commands: the client sends" SPC EmployCommandData.btnText SPC "for"
        SPC CmdStateTracker.getSelection().getSize() SPC "settler at a ghost of the hut:"
        SPC CmdStateTracker.getObjTarget().isClientObject());
   CmdStateTracker.sendCmdRequest();
}
schedule(40, 0, commandDemoSend);
