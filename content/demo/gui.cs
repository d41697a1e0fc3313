// The screen: a canvas showing the sample's GUI, a text line with the settlement's resources
// as the client sees them, a button and a bitmap. Headless (the default) the canvas draws
// nothing; `harnwick main.cs -window` opens a window (Escape or the close button quits, the
// tilde key shows the console) and `harnwick main.cs -screenshot FILE -frames N` draws
// offscreen and writes the last frame.

exec("gui/profiles.cs");
exec("gui/consoleDlg.cs");

// The player's resources as the client sees them: the ghost of the resource stack. Once the
// client has gone, the line keeps what it saw last.
function GuiDemo::resourceText(%this)
{
   %res = 0;
   if (isObject(PlayerResources) && isObject(ServerConnection) && isObject(LocalClientConnection)) {
      %ghost = ServerConnection.resolveGhostID(LocalClientConnection.getGhostID(PlayerResources));
      %res = isObject(%ghost) ? %ghost.getResource() : 0;
   }
   if (!isObject(%res))
      return %this.lastSeen !$= "" ? %this.lastSeen SPC "(last seen)" : "Resources: not seen by the client yet";
   %this.lastSeen = "Gold" SPC %res.getGold().getCount() @ "   Wood" SPC %res.getWood().getCount()
      @ "   Water" SPC %res.getWater().getCount() @ "   Food" SPC %res.getFood().getCount()
      @ "   People" SPC %res.getPeople().getCount() @ "   Happiness" SPC %res.getHappiness().getCount();
   return %this.lastSeen;
}

// Waits (a little) for the client to see the resources, then says what the line reads.
function GuiDemo::report(%this)
{
   ResourceLine.setText(%this.resourceText());
   if (%this.lastSeen $= "" && %this.waits++ < 40) {
      %this.schedule(25, report);
      return;
   }
   echo("GUI: the text line now reads \"" @ ResourceLine.getText() @ "\"");
}

function GuiDemo::clicked(%this)
{
   %this.clicks++;
   echo("GUI: the button was pressed" SPC %this.clicks SPC "time(s)");
}

function GuiDemo::refresh(%this)
{
   ResourceLine.setText(%this.resourceText());
   // While something is drawn it keeps the line current; headless, one update is enough.
   if ($Canvas::mode !$= "headless")
      %this.schedule(250, refresh);
}

new ScriptObject(GuiDemo);

new GuiControl(SampleGui) {
   profile = SampleScreenProfile;
   horizSizing = "width";
   vertSizing = "height";
   position = "0 0";
   extent = "800 600";

   new GuiTextCtrl(ResourceLine) {
      profile = SampleTextProfile;
      position = "24 24";
      extent = "752 28";
      text = "Resources:";
   };
   new GuiButtonCtrl(SampleButton) {
      profile = SampleButtonProfile;
      position = "24 72";
      extent = "180 36";
      text = "Press me";
      command = "GuiDemo.clicked();";
   };
   new GuiBitmapCtrl(SampleCrest) {
      position = "24 128";
      extent = "96 96";
      bitmap = "assets/data/gui/crest";
   };
};

createCanvas("Harnwick");
Canvas.setContent(SampleGui);
GlobalActionMap.bindCmd(keyboard, "escape", "quit();", "");
GlobalActionMap.bindCmd(keyboard, "tilde", "toggleConsole();", "");
echo("GUI: the canvas shows" SPC Canvas.getContent().getName() SPC "with" SPC SampleGui.getCount() SPC "controls on" SPC getDisplayDeviceName() @ "; drawing:" SPC $Canvas::mode);
echo("GUI: Escape quits and the tilde key opens the console, through GlobalActionMap");
GuiDemo.refresh();
echo("GUI: the text line reads \"" @ ResourceLine.getText() @ "\"");
// Once the client has its copy of the resources (the resources demo connects it).
GuiDemo.schedule(25, report);
SampleButton.performClick();
echo("GUI: the crest icon is resource icon" SPC addResourceInfoIcon("assets/data/gui/crest", 1, 0.8, 0.3));
