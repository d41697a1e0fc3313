// Placement on the grids: the inn takes its place, a road is laid and painted in front of it,
// a bridge is built and sized to the river it stands by, and settler Ada walks to the inn's
// door. Where the grids are not laid over the terrain yet, the placement lines say so.

exec("scripts/bridges.cs");

function PlacementDemo::found(%this, %where, %radius)
{
   %list = new KVGameObjList();
   GetObjects(%where, %radius, %list);
   %count = %list.getSize();
   %list.delete();
   return %count;
}

function PlacementDemo::start(%this)
{
   PlaceObject(HarnwickInn, false);
   %near = %this.found(HarnwickInn.position, 4);
   if (%near > 0)
      echo("Placement: the inn stands on the grids; objects near it:" SPC %near);
   else
      echo("Placement: the grids are not laid over this terrain yet; the inn waits for them");
   echo("Placement: the inn's place may be taken:" SPC CanPlaceObject(HarnwickInn));

   %road = new KVGameObj(InnRoad) {
      dataBlock = DirtRoadData;
      position = "0 12 4";
   };
   MissionGroup.add(%road);
   PlaceObject(InnRoad, false);
   InnRoad.placeTexture($Texture::Road);
   echo("Placement: a road is laid before the inn and painted with texture" SPC $Texture::Road);

   %bridge = new KVLinkObj(MillBridge) {
      dataBlock = WoodBridgeData;
      position = "-40 40 4";
   };
   MissionGroup.add(%bridge);
   echo("Placement:" SPC WoodBridgeData.getName() SPC "is link data:" SPC WoodBridgeData.isLinkObjData()
        @ "; the bridge starts with" SPC MillBridge.getLinkCount() SPC "pieces");
   updateServerLength(MillBridge, 5);
   echo("Placement: grown to" SPC MillBridge.getLinkCount() SPC "pieces, its middle lies"
        SPC MillBridge.getCenterOffset() SPC "from the start; the last piece is last:"
        SPC MillBridge.getLastLinkObj().isLastLinkObj());
   MillBridge.adjustLengthToWaterway();
   if (MillBridge.getLinkCount() > 2)
      echo("Placement: sized to the river it stands by, the bridge has" SPC MillBridge.getLinkCount() SPC "pieces");
   else
      echo("Placement: no river runs under it, so the bridge falls back to its shortest length:"
           SPC MillBridge.getLinkCount() SPC "pieces");

   // The inn's door lies between its two hot spots, 3.5 m before its centre.
   Ada.moveToDestination(0, 16.5, 40);
   %this.schedule(150, arrive);
}

function PlacementDemo::arrive(%this)
{
   echo("Placement: Ada reached the inn's door at" SPC Ada.position);
}

// After the world's own report, so that its lists show the sample objects alone.
%placementDemo = new ScriptObject(PlacementDemo);
%placementDemo.schedule(170, start);
