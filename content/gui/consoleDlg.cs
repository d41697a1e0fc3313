// The console dialog: the recent console lines over a line to type script into. The tilde
// key shows and hides it.

new GuiControl(ConsoleDlg) {
   profile = GuiDefaultProfile;
   horizSizing = "width";
   position = "0 0";
   extent = "800 240";

   new GuiConsole(ConsoleLines) {
      profile = ConsoleProfile;
      horizSizing = "width";
      position = "0 0";
      extent = "800 218";
   };
   new GuiConsoleEditCtrl(ConsoleEntry) {
      profile = ConsoleProfile;
      horizSizing = "width";
      position = "0 218";
      extent = "800 22";
   };
};

function toggleConsole()
{
   if (ConsoleDlg.isAwake()) {
      Canvas.popDialog(ConsoleDlg);
      return;
   }
   Canvas.pushDialog(ConsoleDlg, 99);
   ConsoleEntry.makeFirstResponder(true);
}
