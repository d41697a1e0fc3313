#pragma once
// The application object: mounts the "*.data" archives, owns the settings database, indexes
// the data root, finds data files loose or in archives, hands out parsed documents and shows
// errors and alerts in message boxes. One instance, made at start-up with the data root and
// the archive key; the key is used for reading and never shown.
//
// The archives and the data root are looked up in the game folder (the executable's folder
// unless another is given), whatever the working directory.

#include "engine/core/types.h"
#include "src/archiveDirectory.h"
#include "src/dataIndex.h"
#include "src/errorHandler.h"
#include "src/hashtable.h"
#include "src/kvString.h"
#include "src/stuffFile.h"

namespace KVG {

class XMLDocument;
class XMLSettings;

class GameApp : public ErrorHandler
{
public:
   // gameFolder empty: the executable's folder.
   GameApp(const String& dataRoot, const String& key, const String& gameFolder = String());
   ~GameApp() override;
   GameApp(const GameApp&) = delete;
   GameApp& operator=(const GameApp&) = delete;

   static GameApp* GetInstance();

   // Standard output and a message box "Error", then quit.
   void error(const char* message) override;
   // Standard output and a message box "Alert".
   void alert(const char* message) override;
   // The program carries on after every error.
   void quit() override {}

   // A stream on a data file: the loose file under the game folder (any case), else the
   // archive entry of the lower-cased path; null when neither exists.
   StuffFilePtr OpenFile(const String& path);
   // The same, descrambling; the loose file is looked up as the path is spelled.
   StuffFilePtr OpenFileKeyed(const String& path, const String& key);

   // The parsed document of a file, or null (alerted) when it does not exist. Documents stay
   // handed out until FreeXML.
   XMLDocument* GetXML(const String& path);
   XMLDocument* GetXML(const String& path, const String& key);
   void FreeXML(XMLDocument* document);

   // Loads the next settings file of the index; after the last one, resolves "_extends" and
   // drops the index. Does nothing once loading is over.
   void LoadNextXML();
   // Index entries (files and folders), and those handed out; 0 once loading is over.
   S32 GetLoadCount() const;
   S32 GetLoadCurrent() const;

   XMLSettings* GetSettings() const { return settings; }
   const ArchiveDirectory& GetArchives() const { return archives; }
   const String& GetDataRoot() const { return dataRoot; }
   const String& GetGameFolder() const { return exeDir; }

private:
   void MountArchives();
   void BuildIndex();

   String dataRoot;
   String key;
   String exeDir; // ends with "/"
   ArchiveDirectory archives;
   Hashtable documents;
   DataIndex* index;
   XMLSettings* settings;
};

// The operating system's major version; -1 when it cannot be read.
S32 GetWindowsMajorVersion();

// Copies path to path + ".backup", replacing an older copy. False when the copy failed.
bool SaveBackupFile(const String& path);

} // namespace KVG
