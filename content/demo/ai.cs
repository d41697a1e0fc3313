// The AI: the states, machines, actions and settler definition of assets/xml/ai_manager.xml.
// A settler whose datablock names the "settler" definition gets an AI component cloned from
// it; it is told to work at the woodcutter's hut and then to eat at the inn. Each frame its
// AI runs the front action's state machine, and each state it enters is printed; with
// nothing left to do it idles.

kvgBuildAISystem();
exec("scripts/ai/states.cs");

datablock CCmpAIData(SettlerAIData)
{
   aicmp = "settler";
   speed = 4;
};

datablock KVGameObjData(AISettlerData)
{
   shapeFile = "assets/data/shapes/characters/settler.dts";
   boundingBox = "0.6 0.6 1.8";
   healthMax = 100;
   footprintXSize = 1;
   footprintYSize = 1;
   addCmpData = "SettlerAIData";
};

datablock KVGameObjData(WoodcutterHutData)
{
   shapeFile = "assets/data/shapes/buildings/house.dts";
   boundingBox = "4 4 3";
   healthMax = 250;
   footprintXSize = 4;
   footprintYSize = 4;
   footprintCenter = "2 2";
};

new KVGameObj(WoodcutterHut)
{
   dataBlock = WoodcutterHutData;
   position = "-244 -238 4";
   name = "Woodcutter's Hut";
   teamNumber = $OST_PLAYER;
};
new KVGameObj(Bram)
{
   dataBlock = AISettlerData;
   position = "-252 -242 4";
   name = "Settler Bram";
   teamNumber = $OST_PLAYER;
};
MissionGroup.add(WoodcutterHut);
MissionGroup.add(Bram);

%ai = kvgQueryInterface(Bram, $CID_AI);
echo("AI: Settler Bram's AI is a" SPC %ai.getClassName() SPC "cloned from the definition" SPC %ai.getDataBlock().aicmp);
echo("AI: work queued:" SPC %ai.performAction("work", WoodcutterHut.getId())
     @ ", eat queued:" SPC %ai.performAction("eat", HarnwickInn.getId())
     @ ", dance queued:" SPC %ai.performAction("dance"));
