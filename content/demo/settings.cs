// Loads every settings file of the data root, one per call, the way a loading screen would
// show its progress, then sets up the exception handler from the loaded settings.

function loadAllSettings()
{
   %count = kvgXMLLoadCount();
   while (kvgXMLLoadCurrent() < %count)
      kvgLoadXML();
   // One call more finishes loading: the "_extends" links between blocks are resolved.
   kvgLoadXML();
   return %count;
}

%loaded = loadAllSettings();
echo("Settings: loaded" SPC %loaded SPC (%loaded == 1 ? "file" : "files"));
kvgBuildExceptionHandler();
