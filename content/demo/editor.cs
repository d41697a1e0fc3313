// The map editor's terrain tools on the sample map, as a script drives them: a cliff level
// raised with the brush, a zone painted, and both undone so the settlement goes on over the
// map as it was. Then the world editor selects mission objects and the editor's tree lists
// the mission and deletes a note from a scratch group.

function EditorDemo::run(%this)
{
   %ed = new TerrainEditor(DemoTerrainEditor);
   %ed.attachTerrain(Terrain);
   echo("Editor:" SPC %ed.getNumActions() SPC "terrain tools, from" SPC %ed.getActionName(0) SPC "to" SPC %ed.getActionName(%ed.getNumActions() - 1));

   // A clearing near the map's south-east corner.
   %x = Terrain.mapSizeX - 12;
   %y = 12;
   %pieces = CliffGroup.getCount();
   %ed.setAction("raiseCliff");
   %ed.setBrushSize(3, 3);
   %ed.setBrushPos(%x SPC %y);
   %ed.beginAction();
   %ed.endAction();
   echo("Editor: raising a cliff level at" SPC %ed.getBrushPos() SPC "turns" SPC %pieces SPC "cliff pieces into" SPC CliffGroup.getCount() SPC "(mission changed:" SPC %ed.isMissionDirty @ ")");

   %ed.setAction("paintZone");
   %ed.processAction();
   %zone = %ed.newZone("Quarry");
   %ed.setActiveZone("Quarry");
   %ed.setBrushSize(2, 2);
   %ed.processAction();
   %zones = getZonesAtObjectCell(%x * 2, %y * 2);
   echo("Editor: zone" SPC %ed.getZoneName(%ed.getZoneNum() - 1) SPC "(id" SPC %zone @ ") painted; object cell" SPC %x * 2 SPC %y * 2 SPC "lies in" SPC (%zones $= "" ? "no zone" : %zones));

   %ed.undo();
   %ed.undo();
   %ed.deleteActiveZone();
   echo("Editor: undone, the map has" SPC CliffGroup.getCount() SPC "cliff pieces and" SPC %ed.getZoneNum() SPC "zones again");
   %ed.delete();

   %world = new WorldEditor(DemoWorldEditor);
   %world.selectObject(cliff080050);
   %world.selectObject(water071061);
   echo("World editor:" SPC %world.getSelectionSize() SPC "objects selected, the first" SPC %world.getSelectedObject(0).getName());
   %world.clearSelection();
   %world.delete();

   %tree = new GuiTreeViewCtrl(DemoTree);
   %tree.open(MissionGroup);
   echo("Editor tree:" SPC %tree.getItemCount() SPC "items under" SPC %tree.getItemText(1));
   %scratch = new SimGroup(DemoScratch) { new ScriptObject(DemoNote); };
   %tree.open(%scratch);
   %tree.selectItem(%tree.findItemByObjectId(DemoNote));
   %tree.deleteSelection();
   echo("Editor tree: deleting the selected note leaves" SPC %tree.getItemCount() SPC "item; the note" SPC (isObject(DemoNote) ? "stays" : "is gone"));
   %tree.delete();
   %scratch.delete();
   %this.delete();
}

function DemoTree::onDeleteSelection(%this)
{
   echo("Editor tree: deleting" SPC getWordCount(%this.getSelectedItemList()) SPC "selected item");
}

new ScriptObject(EditorDemo).run();
