// Pathing: the settlers' routes from the inn to the woodcutter's hut. The hut stands on an
// island in a mill pond, and a wooden bridge crosses the pond to the north, so a route leaves
// the inn's door, walks round the inn and the pond and crosses the bridge. The land grid is
// filled from the footprint tiles (the inn, the pond and the bridge) and searched at
// once; each route's waypoints are printed.

// The pond's four sides: closed cells, water the land grid cannot cross.
datablock KVGameObjData(MillPondSideData)
{
   boundingBox = "2 18 0.1";
   footprintXSize = 2;
   footprintYSize = 18;
   footprintCenter = "0 0";
   footprintSetRow = "0 2 2";
   footprintSetRow = "1 2 2";
   footprintSetRow = "2 2 2";
   footprintSetRow = "3 2 2";
   footprintSetRow = "4 2 2";
   footprintSetRow = "5 2 2";
   footprintSetRow = "6 2 2";
   footprintSetRow = "7 2 2";
   footprintSetRow = "8 2 2";
   footprintSetRow = "9 2 2";
   footprintSetRow = "10 2 2";
   footprintSetRow = "11 2 2";
   footprintSetRow = "12 2 2";
   footprintSetRow = "13 2 2";
   footprintSetRow = "14 2 2";
   footprintSetRow = "15 2 2";
   footprintSetRow = "16 2 2";
   footprintSetRow = "17 2 2";
};
datablock KVGameObjData(MillPondEndData)
{
   boundingBox = "12 2 0.1";
   footprintXSize = 12;
   footprintYSize = 2;
   footprintCenter = "0 0";
   footprintSetRow = "0 2 2 2 2 2 2 2 2 2 2 2 2";
   footprintSetRow = "1 2 2 2 2 2 2 2 2 2 2 2 2";
};

function PathingDemo::pond(%this, %name, %data, %position)
{
   %piece = new KVGameObj(%name) {
      dataBlock = %data;
      position = %position;
   };
   MissionGroup.add(%piece);
   PlaceObject(%piece, false);
}

// Whether a leg of the route crosses the pond's north side between x0 and x1.
function PathingDemo::crossesAt(%this, %ax, %ay, %bx, %by, %y, %x0, %x1)
{
   if ((%ay - %y) * (%by - %y) > 0 || %ay == %by)
      return false;
   %x = %ax + (%bx - %ax) * (%y - %ay) / (%by - %ay);
   return %x >= %x0 && %x <= %x1;
}

function PathingDemo::route(%this, %who, %fromX, %fromY, %toX, %toY)
{
   %route = kvgAIFindPath("land", %fromX, %fromY, %toX, %toY);
   %count = getWord(%route, 0);
   if (%count < 0) {
      echo("Pathing:" SPC %who SPC "finds no route to the woodcutter's hut");
      return;
   }
   %text = "";
   %bridge = false;
   %x = %fromX;
   %y = %fromY;
   for (%i = 0; %i < %count; %i++) {
      %nx = getWord(%route, 1 + 2 * %i);
      %ny = getWord(%route, 2 + 2 * %i);
      %text = %text @ " (" @ %nx @ ", " @ %ny @ ")";
      if (%this.crossesAt(%x, %y, %nx, %ny, -229.5, -245, -242))
         %bridge = true;
      %x = %nx;
      %y = %ny;
   }
   echo("Pathing:" SPC %who SPC "walks from the inn to the woodcutter's hut by" SPC %count SPC "waypoints:" @ %text);
   echo("Pathing:" SPC %who SPC "crosses the pond on the bridge:" SPC %bridge);
}

function PathingDemo::start(%this)
{
   // The AI manager makes the land grid from its settings; a sample run without it makes one.
   if (kvgAIAddPathingGrid("land"))
      echo("Pathing: the land grid is made for the sample");

   // The pond round the hut: west and east sides, south and north ends.
   %this.pond(MillPondWest, MillPondSideData, "-251 -246 4");
   %this.pond(MillPondEast, MillPondSideData, "-237 -246 4");
   %this.pond(MillPondSouth, MillPondEndData, "-249 -246 4");
   %this.pond(MillPondNorth, MillPondEndData, "-249 -230 4");
   %bridge = new KVLinkObj(PondBridge) {
      dataBlock = WoodBridgeData;
      position = "-243 -233 4";
   };
   MissionGroup.add(%bridge);
   for (%piece = %bridge; isObject(%piece); %piece = %piece.getNextLinkObj())
      PlaceObject(%piece, false);

   // The land grid takes the footprint tiles and labels its regions.
   kvgAIInitMapBasedSystems(0);

   // Before the inn's door, round the inn and the pond, over the bridge to the hut's door.
   %this.route("Settler Ada", -255.5, -240.5, -244.5, -235.5);
   %this.route("Settler Bram", -257.5, -241.5, -243.5, -235.5);
}

// Once the other demonstrations' settlers have walked their routes: the pond would turn them.
%pathingDemo = new ScriptObject(PathingDemo);
%pathingDemo.schedule(350, start);
