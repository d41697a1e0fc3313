// Woodcutting: the woodcutter's hut is a target building. Its employees do not work inside it
// but at the trees within its radius: each gets a tree, and every production tick the hut's
// wood comes out of their trees' wood pools. A tree that runs dry is felled and its worker
// moves on to another; once no tree with wood is left, the hut reports NoWood.

datablock CCmpPropData(WoodlandTreeProp)
{
   collectTime = 9;
   collectCount = 3;
   workAnimation = "chop";
};

// One walkable cell, so the hut's search passes over the trees.
datablock KVGameObjData(WoodlandTreeData)
{
   shapeFile = "assets/data/shapes/buildings/house.dts";
   boundingBox = "1 1 4";
   healthMax = 20;
   footprintXSize = 1;
   footprintYSize = 1;
   footprintSetRow = "0 3";
   addCmpData = "WoodlandTreeProp";
};

WoodcutterBuildingData.targetRadius = 10;
WoodcutterBuildingData.addTargetDatablock = "WoodlandTreeData";

// A dry tree is told to go by every search that meets it until it is gone.
function WoodlandTree::onDestroy(%this)
{
   if (%this.felled)
      return;
   %this.felled = true;
   echo("Woodcutting:" SPC %this.name SPC "is felled");
   %this.schedule(0, delete);
}

function WoodcuttingDemo::plant(%this, %object, %name, %x, %y, %wood)
{
   %tree = new KVGameObj(%object)
   {
      dataBlock = WoodlandTreeData;
      class = "WoodlandTree";
      position = %x SPC %y SPC "4";
      name = %name;
   };
   MissionGroup.add(%tree);
   PlaceObject(%tree, false);
   kvgQueryInterface(%tree, $CID_PROP).setWoodPool(%wood);
}

%demo = new ScriptObject(WoodcuttingDemo);
%demo.hut = kvgQueryInterface(DemoWoodcutter, $CID_BUILDING);
%demo.plant(HutBirch, "the birch", -207, -250, 5);
%demo.plant(HutAsh, "the ash", -214, -247, 4);
%demo.plant(HutElm, "the elm", -210, -256, 3);

function WoodcuttingDemo::describe(%this, %settler)
{
   %tree = %this.hut.getEmployeeTarget(%settler);
   return %settler.name SPC "works at" SPC (isObject(%tree) ? %tree.name : "no tree");
}

function WoodcuttingDemo::woodLeft(%this)
{
   %text = "";
   %trees = "HutBirch HutAsh HutElm";
   for (%i = 0; %i < getWordCount(%trees); %i++)
   {
      %tree = getWord(%trees, %i);
      if (isObject(%tree))
         %text = %text @ (%text $= "" ? "" : ", ") @ %tree.name SPC kvgQueryInterface(%tree, $CID_PROP).poolWood;
   }
   return %text $= "" ? "no trees" : %text;
}

function WoodcuttingDemo::start(%this)
{
   %hut = %this.hut;
   kvgEmployObject(Cole, DemoWoodcutter);
   echo("Woodcutting: the hut's component is a" SPC %hut.getClassName() @ "; its employees work outside:"
        SPC %hut.employeesWorkExternally() @ "; it employs" SPC %hut.getEmployeeCount());
   echo("Woodcutting:" SPC %this.describe(Edda) @ "," SPC %this.describe(Cole) @ "; wood left:" SPC %this.woodLeft());
   %this.wood = PlayerResources.getResource().getWood().getCount();
   %this.schedule(32, tick);
}

function WoodcuttingDemo::tick(%this)
{
   %this.ticks++;
   %this.hut.produceResources();
   %wood = PlayerResources.getResource().getWood().getCount();
   echo("Woodcutting: tick" SPC %this.ticks @ ": the player's wood rose by" SPC (%wood - %this.wood) @ ";"
        SPC %this.describe(Edda) @ "," SPC %this.describe(Cole) @ "; wood left:" SPC %this.woodLeft());
   %this.wood = %wood;
   if (%this.hut.hasStatus($BuildingStatus::NoWood))
      echo("Woodcutting: no tree with wood is left in reach; the hut's status is NoWood");
   else if (%this.ticks < 12)
      %this.schedule(32, tick);
}

%demo.schedule(440, start);
