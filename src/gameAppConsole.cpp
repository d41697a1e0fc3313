// Script access to the application object: loading the settings one file per call, so that
// scripts can show progress, and the backup copy of a file. Without an application object
// the calls do nothing and the counters read 0.

#include "engine/console/consoleFunctions.h"
#include "src/gameApp.h"

ConsoleFunction(kvgLoadXML, void, 1, 1,
                "kvgLoadXML() loads the next settings file; the call after the last one "
                "finishes loading.")
{
   if (KVG::GameApp* const app = KVG::GameApp::GetInstance())
      app->LoadNextXML();
}

ConsoleFunction(kvgXMLLoadCount, S32, 1, 1,
                "kvgXMLLoadCount() is the number of entries of the data root still to load "
                "from; 0 once loading is over.")
{
   const KVG::GameApp* const app = KVG::GameApp::GetInstance();
   return app ? app->GetLoadCount() : 0;
}

ConsoleFunction(kvgXMLLoadCurrent, S32, 1, 1,
                "kvgXMLLoadCurrent() is the number of entries loaded so far; 0 once loading "
                "is over.")
{
   const KVG::GameApp* const app = KVG::GameApp::GetInstance();
   return app ? app->GetLoadCurrent() : 0;
}

// A failed copy is ignored: the backup is a convenience.
ConsoleFunction(SaveBackupFile, void, 2, 2,
                "SaveBackupFile(path) copies the file to path.backup, replacing an older copy.")
{
   KVG::SaveBackupFile(argv[1]);
}
