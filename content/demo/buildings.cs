// Buildings: a house, a woodcutter's hut and a well, each a game object whose datablock adds a
// building component. The scripts move a building through its states (construction, then
// production); each state's enter, update and exit reach "BuildingServer". The well needs no
// workers and pays water into the player's resources every production tick; the hut pays
// wood by the number of its employees. A fire breaks out at the house and is put out, and the
// client's copy of the resources shows what was produced.

datablock CCmpBuildingData(HouseBuildingData)
{
   tenantMax = 4;
   hiderMax = 6;
   door = "0 -2 0";
   damageData = "50 -2 house_damaged";
   damageData = "100 0 house";
   buildHappiness = "5 3 1";
};

datablock CCmpTargetBuildingData(WoodcutterBuildingData)
{
   employeeMax = 2;
   produceWood = "1 3 5";
   produceTime = 4;
   workerAI = "worker";
   workItem = "axe 1";
   workAnimation = "chop";
};

datablock CCmpBuildingData(WellBuildingData)
{
   employeeMax = 0;
   produceWater = "3";
   produceTime = 2;
   flammable = false;
};

datablock KVGameObjData(BuildingHouseData)
{
   shapeFile = "assets/data/shapes/buildings/house.dts";
   boundingBox = "4 4 3";
   healthMax = 200;
   footprintXSize = 4;
   footprintYSize = 4;
   addCmpData = "HouseBuildingData";
};

datablock KVGameObjData(BuildingWoodcutterData)
{
   shapeFile = "assets/data/shapes/buildings/house.dts";
   boundingBox = "4 4 3";
   healthMax = 250;
   footprintXSize = 4;
   footprintYSize = 4;
   addCmpData = "WoodcutterBuildingData";
};

datablock KVGameObjData(BuildingWellData)
{
   shapeFile = "assets/data/shapes/buildings/house.dts";
   boundingBox = "2 2 2";
   healthMax = 100;
   footprintXSize = 2;
   footprintYSize = 2;
   addCmpData = "WellBuildingData";
};

function BuildingServer::onConstructionEnter(%this, %ids)
{
   echo("Buildings:" SPC getWord(%ids, 0).name SPC "is being built");
}
function BuildingServer::onConstructionExit(%this, %ids)
{
   echo("Buildings:" SPC getWord(%ids, 0).name SPC "is finished");
}
function BuildingServer::onProductionEnter(%this, %ids)
{
   echo("Buildings:" SPC getWord(%ids, 0).name SPC "starts producing every" SPC %this.getProductionTime()
        SPC "seconds");
}
function BuildingServer::onCatchFire(%this)
{
   echo("Buildings:" SPC %this.getObject().name SPC "is on fire");
}
function BuildingServer::onExtinguishFire(%this)
{
   echo("Buildings: the fire at" SPC %this.getObject().name SPC "is out");
}
function BuildingServer::onStatusChange(%this, %status, %set)
{
   echo("Buildings:" SPC %this.getObject().name SPC "status" SPC %status SPC (%set ? "set" : "cleared"));
}
function BuildingServer::SendProduction(%this, %amounts, %satisfied)
{
   echo("Buildings:" SPC %this.getObject().name SPC "produced gold/wood/water/food" SPC %amounts);
}

new KVGameObj(SettlerHouse)
{
   dataBlock = BuildingHouseData;
   position = "20 20 4";
   name = "the house";
   teamNumber = $OST_PLAYER;
};
new KVGameObj(DemoWoodcutter)
{
   dataBlock = BuildingWoodcutterData;
   position = "-210 -250 4";
   name = "the woodcutter's hut";
   teamNumber = $OST_PLAYER;
};
new KVGameObj(DemoWell)
{
   dataBlock = BuildingWellData;
   position = "24 28 4";
   name = "the well";
   teamNumber = $OST_PLAYER;
};
MissionGroup.add(SettlerHouse);
MissionGroup.add(DemoWoodcutter);
MissionGroup.add(DemoWell);

function BuildingDemo::component(%this, %object)
{
   return kvgQueryInterface(%object, $CID_BUILDING);
}

function BuildingDemo::setStates(%this, %state)
{
   %list = "SettlerHouse DemoWoodcutter DemoWell";
   for (%i = 0; %i < getWordCount(%list); %i++)
      %this.component(getWord(%list, %i)).setState(%state);
}

function BuildingDemo::build(%this)
{
   echo("Buildings: the house's component is a" SPC %this.component(SettlerHouse).getClassName()
        SPC "named" SPC %this.component(SettlerHouse).getName() @ "; it houses up to"
        SPC %this.component(SettlerHouse).getTenantMax() SPC "settlers");
   %this.setStates($BuildingState::Construction);
   %this.schedule(32, finish);
}

function BuildingDemo::finish(%this)
{
   %this.setStates($BuildingState::Production);
   %hut = %this.component(DemoWoodcutter);
   echo("Buildings: employing at the hut:" SPC %hut.addEmployee(Bram) SPC "(Bram has no character component);"
        SPC %hut.getEmployeeCount() SPC "of" SPC %hut.getEmployeeMax() SPC "employed, wood at this level"
        SPC %hut.getProduction($Resource::Wood));
   %this.schedule(32, produce);
}

function BuildingDemo::produce(%this)
{
   %this.ticks++;
   %this.component(DemoWoodcutter).produceResources();
   %this.component(DemoWell).produceResources();
   if (%this.ticks == 2)
   {
      %house = %this.component(SettlerHouse);
      %house.catchFire(4);
      %house.setStatus($BuildingStatus::Fire);
      echo("Buildings: fire strength" SPC %house.getFireStrength() @ ", the well can burn:"
           SPC %this.component(DemoWell).isFlammable());
      %house.extinguishFire(4);
      %house.clearStatus($BuildingStatus::Fire);
   }
   if (%this.ticks < 4)
      %this.schedule(32, produce);
   else
      %this.schedule(64, show);
}

function BuildingDemo::show(%this)
{
   if (!isObject(ServerConnection))
   {
      new GameConnection(ServerConnection);
      ServerConnection.connectLocal();
      LocalClientConnection.activateGhosting();
      %this.schedule(64, show);
      return;
   }
   %res = PlayerResources.getResource();
   %line = "Buildings: after" SPC %this.ticks SPC "ticks the server has water" SPC %res.getWater().getCount();
   if (isObject(ServerConnection))
   {
      %ghost = ServerConnection.resolveGhostID(LocalClientConnection.getGhostID(PlayerResources));
      if (isObject(%ghost))
         %line = %line @ "; the client sees water" SPC %ghost.getResource().getWater().getCount();
   }
   echo(%line);
}

new ScriptObject(BuildingDemo);
BuildingDemo.schedule(100, build);
