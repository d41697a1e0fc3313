// Harnwick's map editor: `harnwick editor.cs -window` opens the sample mission in the terrain
// editor with a palette of buttons, one per terrain tool. Scripts drive the same tools with
// setBrushPos and processAction. "Save" writes the mission and its terrain file.

echo("Harnwick map editor");

exec("gui/profiles.cs");
exec("gui/consoleDlg.cs");
exec("scripts/datablocks.cs");
exec("missions/harnwick.mis");

$Editor::missionFile = "missions/harnwick.mis";
$Editor::terrainFile = "missions/harnwick.ter";
new ScriptObject(MapEditor);

function MapEditor::pick(%this, %action)
{
   EditorTerrain.setAction(%action);
   EditorStatus.setText("Tool:" SPC %action SPC "at" SPC EditorTerrain.getBrushPos());
}

function MapEditor::apply(%this)
{
   EditorTerrain.processAction();
   EditorStatus.setText(EditorTerrain.getCurrentAction() SPC "applied at" SPC EditorTerrain.getBrushPos());
}

function MapEditor::watchCamera(%this)
{
   %ghost = ServerConnection.resolveGhostID(LocalClientConnection.getGhostID(EditorCamera));
   if (isObject(%ghost))
      ServerConnection.setCameraObject(%ghost);
   else if (%this.cameraWaits++ < 40)
      %this.schedule(25, watchCamera);
}

function MapEditor::save(%this)
{
   %ok = Terrain.save($Editor::terrainFile);
   if (%ok && isObject(MissionGroup))
      %ok = MissionGroup.save($Editor::missionFile);
   EditorStatus.setText(%ok ? "Saved" SPC $Editor::missionFile SPC "and" SPC $Editor::terrainFile : "Saving failed");
   if (%ok) {
      EditorTerrain.isDirty = false;
      EditorTerrain.isMissionDirty = false;
   }
}

new GuiControl(EditorGui) {
   profile = SampleScreenProfile;
   horizSizing = "width";
   vertSizing = "height";
   position = "0 0";
   extent = "800 600";

   new TerrainEditor(EditorTerrain) {
      position = "0 0";
      extent = "800 600";
   };
   new GuiTreeViewCtrl(EditorTree) {
      profile = SampleTextProfile;
      position = "600 40";
      extent = "196 552";
   };
   new GuiTextCtrl(EditorStatus) {
      profile = SampleTextProfile;
      position = "180 8";
      extent = "600 24";
      text = "Tool: select";
   };
};
EditorTerrain.attachTerrain(Terrain);
// The mission's objects, one row each.
EditorTree.open(MissionGroup);

// The palette: one button per tool of the terrain editor, then apply, undo, redo and save.
for (%i = 0; %i < EditorTerrain.getNumActions(); %i++) {
   %action = EditorTerrain.getActionName(%i);
   %button = new GuiButtonCtrl() {
      profile = SampleButtonProfile;
      position = "8" SPC 8 + %i * 22;
      extent = "160 20";
      text = %action;
      command = "MapEditor.pick(\"" @ %action @ "\");";
   };
   EditorGui.add(%button);
}
%row = 8 + EditorTerrain.getNumActions() * 22 + 8;
%commands = "Apply\tMapEditor.apply();\tUndo\tEditorTerrain.undo();\tRedo\tEditorTerrain.redo();\tSave\tMapEditor.save();";
for (%i = 0; %i < getFieldCount(%commands); %i += 2) {
   %button = new GuiButtonCtrl() {
      profile = SampleButtonProfile;
      position = "8" SPC %row + %i * 11;
      extent = "160 20";
      text = getField(%commands, %i);
      command = getField(%commands, %i + 1);
   };
   EditorGui.add(%button);
}

for (%i = 1; %i < $Game::argc; %i++)
   if ($Game::argv[%i] $= "-window")
      $Editor::window = true;
if ($Editor::window) {
   createCanvas("Harnwick map editor");
   // The view looks at the map through a camera over the village, its ghost reached over a
   // local connection. The camera is not part of the mission (it is not saved).
   new GameConnection(ServerConnection);
   ServerConnection.connectLocal();
   LocalClientConnection.activateGhosting();
   datablock StaticShapeData(EditorCameraData) { category = "Cameras"; };
   new StaticShape(EditorCamera) {
      dataBlock = EditorCameraData;
      position = "-256 -330 90";
      rotation = "1 0 0 -55";
   };
   LocalClientConnection.setCameraObject(EditorCamera);
   MapEditor.schedule(25, watchCamera);
   Canvas.setContent(EditorGui);
   GlobalActionMap.bindCmd(keyboard, "escape", "quit();", "");
   GlobalActionMap.bindCmd(keyboard, "tilde", "toggleConsole();", "");
} else {
   echo("Map editor:" SPC EditorTerrain.getNumActions() SPC "tools on" SPC Terrain.getName() @ "; run with -window to open it");
   quit();
}
