// The screen: a canvas showing the sample's GUI, a text line with the settlement's resources
// as the client sees them, a button and a bitmap. Headless (the default) the canvas draws
// nothing; `harnwick main.cs -window` opens a window (Escape or the close button quits, the
// tilde key shows the console) and `harnwick main.cs -screenshot FILE -frames N` draws
// offscreen and writes the last frame.

exec("gui/profiles.cs");
exec("gui/consoleDlg.cs");

function GuiDemo::resourceText(%this)
{
   // The client's view of the player's resources, once the HUD's resources report it.
   if (isFunction("getClientResourceText"))
      return "Resources:" SPC getClientResourceText();
   return "Resources: none reported yet";
}

function GuiDemo::clicked(%this)
{
   %this.clicks++;
   echo("GUI: the button was pressed" SPC %this.clicks SPC "time(s)");
}

function GuiDemo::refresh(%this)
{
   ResourceLine.setText(%this.resourceText() SPC "| frame" SPC $Game::frameCount);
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
echo("GUI:" SPC ResourceLine.getText());
SampleButton.performClick();
echo("GUI: the crest icon is resource icon" SPC addResourceInfoIcon("assets/data/gui/crest", 1, 0.8, 0.3));
