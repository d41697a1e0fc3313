// The settlement lives: three villagers whose AI comes from the "villager" definition are
// housed in a cottage and employed at the bakery. Each walks to work on a path that the AI
// manager searches on the land grid, one search per tick, then keeps to its day - work, a meal
// at the inn, rest at home - while the bakery bakes. Half-way the player orders the three to
// the green: they spread out in formation. A shed then goes up on the green, and whoever
// stands on its ground makes way for it. At the end a short log says what happened, with the resources.
// Under a frame limit (main.cs) 600 frames are a minute of game time.

exec("scripts/ai/village.cs");
kvgAIRegisterCommands();
// As at a map's start: the land grid takes the terrain's walkable tiles and labels its regions.
kvgAIInitMapBasedSystems(1000);
datablock CCmpAIData(VillagerAIData) { aicmp = "villager"; speed = 4; };
datablock KVGameObjData(VillagerData)
{
   shapeFile = "assets/data/shapes/characters/settler.dts";
   boundingBox = "0.6 0.6 1.8";
   healthMax = 100;
   footprintXSize = 1;
   footprintYSize = 1;
   addCmpData = "SettlerCharacterData";
   addCmpData = "VillagerAIData";
};

datablock CCmpBuildingData(BakeryBuildingData)
{
   employeeMax = 3;
   produceFood = "0 2 4 6";
   produceTime = 5;
   door = "0 -3 0";
};
datablock CCmpBuildingData(CottageBuildingData) { tenantMax = 4; door = "0 -3 0"; };
datablock CCmpBuildingData(InnBuildingData) { employeeMax = 0; door = "0 -3 0"; };
datablock CCmpBuildingData(ShedBuildingData) { employeeMax = 0; door = "0 -3 0"; };
datablock KVGameObjData(BakeryData)
{
   shapeFile = "assets/data/shapes/buildings/house.dts";
   boundingBox = "4 4 3";
   healthMax = 200;
   footprintXSize = 4;
   footprintYSize = 4;
   addCmpData = "BakeryBuildingData";
};
datablock KVGameObjData(CottageData)
{
   shapeFile = "assets/data/shapes/buildings/house.dts";
   boundingBox = "4 4 3";
   healthMax = 200;
   footprintXSize = 4;
   footprintYSize = 4;
   addCmpData = "CottageBuildingData";
};
datablock KVGameObjData(VillageInnData)
{
   shapeFile = "assets/data/shapes/buildings/house.dts";
   boundingBox = "4 4 3";
   healthMax = 200;
   footprintXSize = 4;
   footprintYSize = 4;
   addCmpData = "InnBuildingData";
};
datablock KVGameObjData(ShedData)
{
   shapeFile = "assets/data/shapes/buildings/house.dts";
   boundingBox = "4 4 3";
   healthMax = 200;
   footprintXSize = 4;
   footprintYSize = 4;
   // Solid ground under the whole shed: whoever stands there has to leave.
   footprintSetRow = "0 0 0 0 0";
   footprintSetRow = "1 0 0 0 0";
   footprintSetRow = "2 0 0 0 0";
   footprintSetRow = "3 0 0 0 0";
   addCmpData = "ShedBuildingData";
};

function SettlementDemo::build(%this, %object, %data, %name, %x, %y)
{
   %building = new KVGameObj(%object)
   {
      dataBlock = %data;
      position = %x SPC %y SPC "4";
      name = %name;
      teamNumber = $OST_PLAYER;
   };
   MissionGroup.add(%building);
   PlaceObject(%building, false);
   kvgQueryInterface(%building, $CID_BUILDING).setState($BuildingState::Production);
   return %building;
}

function SettlementDemo::settle(%this, %object, %name, %x, %y)
{
   %villager = new KVGameObj(%object)
   {
      dataBlock = VillagerData;
      position = %x SPC %y SPC "4";
      name = %name;
      teamNumber = $OST_PLAYER;
   };
   MissionGroup.add(%villager);
   // Each has a place of its own at a door, so that three arriving together do not crowd it.
   $Village::slot[%villager.getId()] = getWordCount(%this.villagers) * 2 - 2;
   %this.villagers = trim(%this.villagers SPC %object);
   return %villager;
}

function SettlementDemo::start(%this)
{
   %this.build(VillageCottage, CottageData, "the cottage", -130, -120);
   %this.build(VillageBakery, BakeryData, "the bakery", -90, -118);
   %this.build(VillageInn, VillageInnData, "the inn", -110, -88);
   %this.settle(VillagerIda, "Ida", -136, -130);
   %this.settle(VillagerHal, "Hal", -134, -129);
   %this.settle(VillagerMae, "Mae", -132, -130);
   %this.standing = "";
   %this.schedule(1000, employ);
   %this.schedule(30000, order);
   %this.schedule(58000, report);
}

function SettlementDemo::employ(%this)
{
   %list = new KVGameObjList();
   for (%i = 0; %i < 3; %i++)
   {
      %villager = getWord(%this.villagers, %i);
      kvgHouseObject(%villager, VillageCottage);
      kvgEmployObject(%villager, VillageBakery);
      %list.addObject(%villager);
   }
   $Village::open = true;
   echo("Settlement: the bakery employs" SPC kvgQueryInterface(VillageBakery, $CID_BUILDING).getEmployeeCount()
        SPC "villagers, who walk over to report:" SPC AICmd_Employ(VillageBakery, %list));
   %list.delete();
}

// The player selects the villagers on the client and sends them to the green.
function SettlementDemo::order(%this)
{
   %selection = new KVGameObjList();
   for (%i = 0; %i < 3; %i++)
      %selection.addObject(clientGhostOf(getWord(%this.villagers, %i)));
   CmdStateTracker.setSelection(%selection);
   %selection.delete();
   CmdStateTracker.setCommand($CSC_MOVE);
   CmdStateTracker.setLocTarget("-110 -106 4");
   echo("Settlement: the player sends Ida, Hal and Mae to the green at (-110, -106)");
   %this.orderGiven = true;
   CmdStateTracker.sendCmdRequest();
}

// Where the order sends each: its own spot of the formation. Other moves (a villager making
// room for another at a crowded door) are not the player's and are left out.
function SettlementDemo::ordered(%this, %villager, %x, %y)
{
   if (!%this.orderGiven || %this.spot[%villager] !$= "")
      return;
   %this.spot[%villager] = %x SPC %y;
   echo("Settlement:" SPC %villager.name SPC "is sent to (" @ mFloor(%x * 10 + 0.5) / 10 @ ","
        SPC mFloor(%y * 10 + 0.5) / 10 @ ")");
}

// The closest two spots of the words' points.
function SettlementDemo::closest(%this, %points)
{
   %best = -1;
   for (%i = 0; %i < 3; %i++)
      for (%j = %i + 1; %j < 3; %j++)
      {
         %d = VectorDist(getField(%points, %i), getField(%points, %j));
         if (%best < 0 || %d < %best)
            %best = %d;
      }
   return mFloor(%best * 100 + 0.5) / 100;
}

// Once all three stand on the green, a shed goes up where they stand.
function SettlementDemo::arrived(%this, %villager)
{
   if (%this.spot[%villager] $= "" || %this.onGreen[%villager] || %this.shedBuilt)
      return;
   %this.onGreen[%villager] = true;
   %this.standing = %this.standing $= "" ? getWords(%villager.position, 0, 1)
                                         : %this.standing TAB getWords(%villager.position, 0, 1);
   if (getFieldCount(%this.standing) < 3)
      return;
   %spots = "";
   for (%i = 0; %i < 3; %i++)
      %spots = %spots $= "" ? %this.spot[getWord(%this.villagers, %i).getId()]
                            : %spots TAB %this.spot[getWord(%this.villagers, %i).getId()];
   echo("Settlement: the three stand on the green in formation: their spots are at least"
        SPC %this.closest(%spots) SPC "apart");
   %this.shedBuilt = true;
   %shed = new KVGameObj(VillageShed)
   {
      dataBlock = ShedData;
      position = "-110 -107 4";
      name = "the shed";
      teamNumber = $OST_PLAYER;
   };
   MissionGroup.add(%shed);
   echo("Settlement: a shed goes up on the green");
   PlaceObject(%shed, true);
}

function SettlementDemo::report(%this)
{
   echo("Settlement: after a minute -");
   for (%i = 0; %i < 3; %i++)
   {
      %villager = getWord(%this.villagers, %i);
      echo("Settlement:" SPC %villager.name SPC "walked" SPC $Village::walks[%villager.getId()] + 0 SPC "paths, worked"
           SPC $Village::shifts[%villager.getId()] + 0 SPC "shifts and ate" SPC $Village::meals[%villager.getId()] + 0
           SPC "meals");
   }
   %res = PlayerResources.getResource();
   echo("Settlement: resources: gold" SPC %res.getGold().getCount() @ ", wood" SPC %res.getWood().getCount()
        @ ", water" SPC %res.getWater().getCount() @ ", food" SPC %res.getFood().getCount()
        SPC "after" SPC $Village::bakes + 0 SPC "bakes of the bakery");
}

new ScriptObject(SettlementDemo);
SettlementDemo.start();
