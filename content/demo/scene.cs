// Shapes and the scene: a house and a tree from the placeholder shapes, an animation thread,
// and rays cast through the server's container.

datablock StaticShapeData(DemoHouseData)
{
   shapeFile = "assets/data/shapes/buildings/house.dts";
};

datablock ShapeBaseImageData(DemoAxeImage)
{
   shapeFile = "assets/data/shapes/items/axe.dts";
   mountPoint = 0;
};

function DemoHouseData::onEndSequence(%data, %obj, %slot)
{
   echo("Scene: the house's door is open (thread" SPC %slot @ ")");
}

function describeHit(%hit)
{
   if (%hit $= "0")
      return "nothing";
   return getWord(%hit, 0).getName() SPC "at" SPC getWords(%hit, 1, 3) SPC "facing" SPC getWords(%hit, 4, 6);
}

function sceneDemoReport()
{
   echo("Scene: after the frames the door's thread is at" SPC DemoHouse.getThreadPosition(0));
   DemoHouse.delete();
   DemoTree.delete();
}

%house = new StaticShape(DemoHouse) {
   dataBlock = DemoHouseData;
   position = "20 30 0";
};
%tree = new TSStatic(DemoTree) {
   shapeName = "assets/data/shapes/props/tree.dts";
   position = "40 30 0";
};
echo("Scene: a house and a tree stand in the world:" SPC isObject(%house) SPC isObject(%tree));

// Thread 0 opens the door once; the datablock hears when it ends.
echo("Scene: the house plays \"open\":" SPC %house.playThread(0, "open"));
%house.setThreadTimeScale(0, 2);
echo("Scene: the thread runs at" SPC %house.getThreadTimeScale(0) SPC "speed");
%house.setSkinName("red");
%house.mountImage(DemoAxeImage, 0);
echo("Scene: skin" SPC %house.getSkinName() @ ", image in slot 0:" SPC %house.getMountedImage(0).getName());

// Static objects (type bit 1): straight down onto the roof, and along the ground through both.
echo("Scene: a ray down at the house hits" SPC describeHit(containerRayCast("20 30 50", "20 30 -50", 1)));
echo("Scene: a ray along the street hits" SPC describeHit(containerRayCast("0 30 1", "100 30 1", 1)));
echo("Scene: from the other side it hits" SPC describeHit(containerRayCast("100 30 1", "0 30 1", 1)));
echo("Scene: with the tree exempt it hits" SPC describeHit(containerRayCast("100 30 1", "0 30 1", 1, %tree)));
echo("Scene: a ray over the roofs hits" SPC describeHit(containerRayCast("0 30 10", "100 30 10", 1)));

schedule(900, 0, sceneDemoReport);
