// Characters: settlers whose datablock adds a character component. Ada can work, so she is
// employed at the woodcutter's hut once it produces; the component keeps the link and the
// hut counts her. Her state bits reach "CharacterServer"'s "onStateChange". Cole works at an
// old hut that is then pulled down: his work link goes with it.

datablock CCmpCharacterData(SettlerCharacterData)
{
   gender = 0;
   joblessHappiness = -2;
   homelessHappiness = -3;
   canWork = true;
   canDrink = true;
};

datablock KVGameObjData(SettlerData)
{
   shapeFile = "assets/data/shapes/buildings/house.dts";
   boundingBox = "1 1 2";
   healthMax = 50;
   addCmpData = "SettlerCharacterData";
};

function CharacterServer::onSetWork(%this, %owner, %work)
{
   echo("Characters:" SPC %owner.name SPC "now works at" SPC %work.name);
}
function CharacterServer::onLeaveWork(%this, %owner, %work)
{
   echo("Characters:" SPC %owner.name SPC "leaves work at" SPC %work.name);
}
function CharacterServer::onStateChange(%this, %bits, %set)
{
   echo("Characters:" SPC %this.getObject().name SPC "state" SPC %bits SPC (%set ? "set" : "cleared"));
}

new KVGameObj(Ada)
{
   dataBlock = SettlerData;
   position = "26 22 4";
   name = "Ada";
   teamNumber = $OST_PLAYER;
};
new KVGameObj(Cole)
{
   dataBlock = SettlerData;
   position = "27 22 4";
   name = "Cole";
   teamNumber = $OST_PLAYER;
};
MissionGroup.add(Ada);
MissionGroup.add(Cole);

function CharacterDemo::employ(%this)
{
   %ada = kvgQueryInterface(Ada, $CID_CHARACTER);
   %hut = kvgQueryInterface(DemoWoodcutter, $CID_BUILDING);
   echo("Characters: Ada's component is a" SPC %ada.getClassName() SPC "named" SPC %ada.getName()
        @ "; employable:" SPC %ada.isEmployable());
   kvgEmployObject(Ada, DemoWoodcutter);
   echo("Characters: the hut employs" SPC %hut.getEmployeeCount() SPC "of" SPC %hut.getEmployeeMax()
        @ "; Ada works at object" SPC (%ada.getWork() == DemoWoodcutter.getId() ? "DemoWoodcutter" : %ada.getWork()));
   %ada.setState($CharacterState::Drunk);
   %ada.setState($CharacterState::Drunk);
   %ada.clearState($CharacterState::Drunk);

   %old = new KVGameObj(OldHut)
   {
      dataBlock = BuildingWoodcutterData;
      position = "36 20 4";
      name = "the old hut";
      teamNumber = $OST_PLAYER;
   };
   MissionGroup.add(%old);
   kvgQueryInterface(OldHut, $CID_BUILDING).setState($BuildingState::Production);
   %this.schedule(32, pullDown);
}

function CharacterDemo::pullDown(%this)
{
   kvgEmployObject(Cole, OldHut);
   OldHut.delete();
   %cole = kvgQueryInterface(Cole, $CID_CHARACTER);
   echo("Characters: the old hut is gone; Cole has work:" SPC %cole.hasWork() SPC "(work" SPC %cole.getWork() @ ")");
}

new ScriptObject(CharacterDemo);
CharacterDemo.schedule(400, employ);
