// Drawing the world: a play view fills the screen behind the sample's GUI and looks at the
// village from a camera object standing above it (until a player camera exists). With
// `-screenshot FILE -frames N` the last frame, terrain and shapes included, goes to FILE.

datablock StaticShapeData(TownCameraData)
{
   category = "Cameras";
};

// Above the south edge of the village, looking north and down at it.
new StaticShape(TownCamera)
{
   dataBlock = TownCameraData;
   position = "-256 -272 34";
   rotation = "1 0 0 -42";
};
MissionGroup.add(TownCamera);
LocalClientConnection.setCameraObject(TownCamera);

// A bridge piece over the brook east of the inn.
datablock StaticShapeData(BridgePieceData)
{
   category = "Props";
   shapeFile = "assets/data/shapes/props/bridge.dts";
};
new StaticShape(BridgePiece)
{
   dataBlock = BridgePieceData;
   position = "-240 -240 4";
};
MissionGroup.add(BridgePiece);

new GameTSCtrl(PlayGui)
{
   profile = SampleScreenProfile;
   horizSizing = "width";
   vertSizing = "height";
   position = "0 0";
   extent = "800 600";
};
// The GUI's screen stays, drawn over the world without its own background.
SampleScreenProfile.opaque = false;
Canvas.setContent(PlayGui);
PlayGui.add(SampleGui);

// The client draws through the ghost of the camera once it has arrived.
function RenderDemo::watch(%this)
{
   %ghost = ServerConnection.resolveGhostID(LocalClientConnection.getGhostID(TownCamera));
   if (!isObject(%ghost)) {
      if (%this.waits++ < 40)
         %this.schedule(25, watch);
      else
         echo("Render: the camera's ghost has not arrived");
      return;
   }
   ServerConnection.setCameraObject(%ghost);
   echo("Render: the play view looks at the village from" SPC TownCamera.position SPC "through" SPC getDisplayDeviceName());
}

new ScriptObject(RenderDemo).watch();
