// Characters: settlers whose datablock adds a character component. Edda can work, so she is
// employed at the woodcutter's hut once it produces; the component keeps the link and the
// hut counts her. A tree near the hut is a prop holding wood; Edda collects from it until it is
// empty. Her state bits reach "CharacterServer"'s "onStateChange". Cole works at an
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

datablock CCmpPropData(TreePropData)
{
   collectTime = 9;
   collectCount = 3;
   workAnimation = "chop";
};

datablock KVGameObjData(TreeData)
{
   shapeFile = "assets/data/shapes/buildings/house.dts";
   boundingBox = "1 1 4";
   healthMax = 20;
   addCmpData = "TreePropData";
};

function SendProductionToClient(%owner, %text)
{
   echo("Characters:" SPC %owner.name SPC "gave" SPC %text);
}

new KVGameObj(HutOak)
{
   dataBlock = TreeData;
   position = "30 23 4";
   name = "the hut oak";
};
MissionGroup.add(HutOak);

new KVGameObj(Edda)
{
   dataBlock = SettlerData;
   position = "26 22 4";
   name = "Edda";
   teamNumber = $OST_PLAYER;
};
new KVGameObj(Cole)
{
   dataBlock = SettlerData;
   position = "27 22 4";
   name = "Cole";
   teamNumber = $OST_PLAYER;
};
MissionGroup.add(Edda);
MissionGroup.add(Cole);

function CharacterDemo::employ(%this)
{
   %ada = kvgQueryInterface(Edda, $CID_CHARACTER);
   %hut = kvgQueryInterface(DemoWoodcutter, $CID_BUILDING);
   echo("Characters: Edda's component is a" SPC %ada.getClassName() SPC "named" SPC %ada.getName()
        @ "; employable:" SPC %ada.isEmployable());
   kvgEmployObject(Edda, DemoWoodcutter);
   echo("Characters: the hut employs" SPC %hut.getEmployeeCount() SPC "of" SPC %hut.getEmployeeMax()
        @ "; Edda works at object" SPC (%ada.getWork() == DemoWoodcutter.getId() ? "DemoWoodcutter" : %ada.getWork()));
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
   %tree = kvgQueryInterface(HutOak, $CID_PROP);
   %tree.setWoodPool(10);
   %ada.startCollecting(HutOak);
   echo("Characters: Edda collects from the oak (a job prop:" SPC %tree.isJobProp() @ ", animation"
        SPC %tree.getWorkAnimation() @ "); collection prop is the oak:" SPC (%ada.getCollectionProp() == HutOak.getId()));
   while (!%tree.isEmpty())
      %tree.takeWood();
   echo("Characters: the oak is empty:" SPC %tree.isEmpty());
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
