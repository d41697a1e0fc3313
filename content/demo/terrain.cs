// The terrain: the sample map's version 8 file with its map size and zones, the border ring
// around the playable circle, the cliff shelf and the pool, and the fog of war that the inn
// lifts around itself.

function TerrainDemo::objectCell(%this, %object)
{
   // Object cells are half a square wide, counted from the map's corner at -128 squares.
   %corner = -128 * Terrain.squareSize;
   %size = Terrain.squareSize / 2;
   %x = mFloor((getWord(%object.position, 0) - %corner) / %size);
   %y = mFloor((getWord(%object.position, 1) - %corner) / %size);
   return %x SPC %y;
}

function TerrainDemo::zonesAt(%this, %object)
{
   %cell = %this.objectCell(%object);
   %zones = getZonesAtObjectCell(getWord(%cell, 0), getWord(%cell, 1));
   %names = "";
   for (%i = 0; %i < getFieldCount(%zones); %i++)
      %names = %names @ (%i ? ", " : "") @ getField(%zones, %i);
   return %names $= "" ? "no zone" : %names;
}

function TerrainDemo::run(%this)
{
   echo("Terrain: the map is" SPC Terrain.mapSizeX SPC "x" SPC Terrain.mapSizeY SPC "squares of" SPC Terrain.squareSize SPC "m from" SPC getWorldCenter() SPC "outwards");
   echo("Terrain: the border ring has" SPC Terrain.getBorderPieceCount() SPC "pieces of" SPC Terrain.borderDatablock SPC "on a radius of" SPC Terrain.borderRadius);
   echo("Terrain: the shelf stands on" SPC CliffGroup.getCount() SPC "cliff pieces; the pool has" SPC WaterGroup.getCount() SPC "water squares");
   initWaterTextures();
   Terrain.showAllZones(true);
   echo("Terrain: settler Ada at cell" SPC %this.objectCell(Ada) SPC "stands in" SPC %this.zonesAt(Ada));
   %zones = getZonesAtObjectCell(128, 90);
   echo("Terrain: south of the village, cell 128 90 lies in" SPC (%zones $= "" ? "no zone" : %zones));

   // The inn sees around itself by its sight pattern once the fog lies over the map.
   HarnwickInnData.addSightGrid = "sight/inn";
   fogCreate();
   echo("Fog: the layer has" SPC fogGetVertexCount() SPC "vertices, one per object cell");
   echo("Fog: the inn reveals" SPC fogRevealAround(HarnwickInn) SPC "cells fully around itself");
   echo("Fog: seen again, the same" SPC fogRevealAround(HarnwickInn) SPC "cells stay revealed");
   fogDestroy();
   uninitWaterTextures();
   %this.delete();
}

new ScriptObject(TerrainDemo).run();
