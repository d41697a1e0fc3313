// The player's resources: a resource datablock gives the start values and bounds, the mission's
// stack object makes the server's resources, and the client side reads its own copy through the
// stack's ghost. Gold is produced at one and a half times the amount asked, with the fraction carried
// to the next increase; a scenario pushes new amounts and pops back, keeping what was earned.

datablock KVResourceData(DemoResourceData)
{
   goldCount = 100;   goldMin = 0;   goldMax = 1000;
   woodCount = 40;    woodMin = 0;   woodMax = 500;
   waterCount = 20;   waterMin = 0;  waterMax = 50;
   foodCount = 30;    foodMin = 0;   foodMax = 60;
   peopleCount = 4;   peopleMin = 0; peopleMax = 20; peopleLimit = 8;
   happinessCount = 50;
   addPopulationHappiness = "5 10";
   addPopulationHappiness = "10 25";
};

new KVResourceStack(PlayerResources)
{
   dataBlock = DemoResourceData;
   addHousingNode = "0 60";
   addHousingNode = "100 30";
   addHousingNode = "200 10";
   minHousingHappiness = 10;
};
PlayerResources.initialize();
%res = PlayerResources.getResource();
echo("Resources: gold" SPC %res.getGold().getCount() @ "/" @ %res.getGold().getMax()
     @ ", people" SPC %res.getPeople().getCount() SPC "of at most" SPC %res.getPeople().getLimit()
     @ ", happiness" SPC %res.getHappiness().getCount());
%res.getGold().setProductionRate(1.5);
%res.getWater().setCap("CAP_POOL");
echo("Resources: people are housed:" SPC PlayerResources.canHouse() SPC "every"
     SPC PlayerResources.getHouseTime() SPC "seconds; 5 to 12 settlers add"
     SPC DemoResourceData.getPopulationHappiness(5, 12) SPC "happiness");

kvgLoadBoosters();
kvgLoadObjectStrings();
echo("Resources:" SPC kvgFormatObjectString(kvgGetObjectString("employed"), "Ada")
     @ "; a stray placeholder stays:" SPC kvgFormatObjectString("%d%% of %s", "the wood"));

function ResourceDemo::produce(%this)
{
   %res = PlayerResources.getResource();
   %res.getGold().increaseCount(5);
   %res.getWood().increaseCount(3);
   %res.getFood().decreaseCount(4);
   %this.ticks++;
   // One step per 32 ms tick; the client hears of the counts a frame later.
   if (%this.ticks < 5)
      %this.schedule(32, produce);
   else
      %this.schedule(40, show);
}

function ResourceDemo::show(%this)
{
   // The client side's copy, through the ghost of the stack object.
   if (!isObject(ServerConnection))
   {
      new GameConnection(ServerConnection);
      ServerConnection.connectLocal();
      LocalClientConnection.activateGhosting();
      %this.schedule(100, show);
      return;
   }
   %ghost = ServerConnection.resolveGhostID(LocalClientConnection.getGhostID(PlayerResources));
   %client = %ghost.getResource();
   echo("Resources: after" SPC %this.ticks SPC "production steps the client sees gold"
        SPC %client.getGold().getCount() @ ", wood" SPC %client.getWood().getCount()
        @ ", food" SPC %client.getFood().getCount() @ ", water" SPC %client.getWater().getCount()
        @ ", people" SPC %client.getPeople().getCount() @ ", happiness" SPC %client.getHappiness().getCount());
   echo("Resources: the client's copy refuses changes:" SPC %client.getGold().increaseCount(1));

   // A scenario sets gold to 500 and keeps what is earned meanwhile; wood goes back as it was.
   PlayerResources.push("-1", "500 1", "0 0", "-1", -1, "-1", -1, -1, "-1");
   %res = PlayerResources.getResource();
   %res.getGold().increaseCount(20);
   echo("Resources: pushed" SPC PlayerResources.getStackCount() SPC "state: gold" SPC %res.getGold().getCount()
        SPC "wood" SPC %res.getWood().getCount());
   PlayerResources.pop();
   echo("Resources: popped: gold" SPC %res.getGold().getCount() SPC "wood" SPC %res.getWood().getCount());
   echo("Resources: a second pop has nothing left to restore:");
   PlayerResources.pop();
   %this.delete();
}

%resourceDemo = new ScriptObject(ResourceDemo);
%resourceDemo.schedule(32, produce);
