// Terrain grids and game object lists from script: the world's centre, a reset of the
// footprint and object grids, and a list's id methods.

function gridsDemo()
{
   if (isObject(Terrain))
      echo("Grids: the terrain's world centre is" SPC getWorldCenter());
   else
      echo("Grids: no terrain yet; the centre reads" SPC getWorldCenter());
   ResetGrids();
   echo("Grids: the footprint and object grids are reset");

   %list = new KVGameObjList(DemoList);
   %other = new KVGameObjList();
   %plain = new ScriptObject();
   %list.addObject(%plain);
   echo("Grids: a plain object is not a game object; the list holds" SPC %list.getSize() SPC "ids");
   echo("Grids: two empty lists are equal:" SPC %list.equals(%other));
   echo("Grids: the first id of an empty list reads" SPC %list.getID(0));
   echo("Grids: an empty list has no centre: \"" @ %list.getCenter() @ "\"");
   %plain.delete();
   %other.delete();
   %list.delete();
}

gridsDemo();
