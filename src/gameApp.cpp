/*
 * Sets up the game's file access and loads its settings in small steps. The constructor mounts the
 * archives before it builds the index, because the index also lists archive entries. Each
 * LoadNextXML call then takes one index entry, and the call after the last one ends the loading.
 * Files are looked for loose first and in the archives second, so a loose file hides an archived
 * one. GetXML keeps its documents in a table by path, and the destructor deletes those not freed
 * before.
 */
#include "src/gameApp.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/core/memory.h"
#include "engine/core/random.h"
#include "engine/core/stringFunctions.h"
#include "engine/platform/platformDialogs.h"
#include "engine/platform/platformEnv.h"
#include "engine/platform/platformFiles.h"
#include "engine/platform/platformTime.h"
#include "src/xmlDocument.h"
#include "src/xmlSettings.h"

namespace KVG {

namespace {

GameApp* gGameApp = nullptr;

String WithTrailingSlash(const String& folder)
{
   // An empty folder stays empty, since adding "/" would turn "no folder" into the root.
   if (folder.IsEmpty() || folder.EndsWith("/") || folder.EndsWith("\\"))
      return folder;
   return folder + "/";
}

} // namespace

GameApp::GameApp(const String& dataRoot, const String& key, const String& gameFolder)
   : dataRoot(WithTrailingSlash(dataRoot.IsEmpty() ? String("/") : dataRoot)), key(key),
     exeDir(WithTrailingSlash(gameFolder.IsEmpty() ? String(Platform::getExecutableDirectory().c_str())
                                                   : gameFolder)),
     archives(), documents(32, false), index(nullptr), settings(nullptr)
{
   // Set before the archives are mounted, so GetInstance already works while the rest of the
   // constructor runs.
   gGameApp = this;
   dSrand(Platform::getTime());
   MountArchives();
   settings = hwNew XMLSettings(this, this);
   BuildIndex();
}

GameApp::~GameApp()
{
   // Removal shrinks the table, so the loop takes the first document each time instead of counting
   // an index up.
   while (documents.GetCount() > 0) {
      XMLDocument* const document = static_cast<XMLDocument*>(documents.First());
      documents.RemoveKey(documents.GetKeyAt(0));
      delete document;
   }
   delete index;
   index = nullptr;
   delete settings;
   settings = nullptr;
   // A later instance may have taken the pointer over; it is then left alone.
   if (gGameApp == this)
      gGameApp = nullptr;
}

GameApp* GameApp::GetInstance()
{
   return gGameApp;
}

void GameApp::error(const char* message)
{
   std::printf("%s\n", message ? message : "");
   std::fflush(stdout);
   Platform::messageBox("Error", message ? message : "", Platform::MBOk, Platform::MIconWarning);
   quit();
}

void GameApp::alert(const char* message)
{
   std::printf("%s\n", message ? message : "");
   std::fflush(stdout);
   Platform::messageBox("Alert", message ? message : "", Platform::MBOk, Platform::MIconWarning);
}

void GameApp::MountArchives()
{
   std::vector<std::string> names = Platform::findFiles(exeDir.CStr(), "*.data", true, false, false);
   // The last archive mounted wins a shared name, so the order must not depend on how the folder
   // is listed. Of a.data and b.data, b.data wins.
   std::sort(names.begin(), names.end(),
             [](const std::string& a, const std::string& b) { return dStrcmp(a.c_str(), b.c_str()) < 0; });
   for (const std::string& name : names)
      if (archives.Mount(name.c_str(), exeDir) != ArchiveDirectory::kMounted)
         error((String("cannot open stuff file ") + name.c_str()).CStr());
}

void GameApp::BuildIndex()
{
   index = hwNew DataIndex();
   const String folder = exeDir + dataRoot;
   bool listed = false;
   // Add refuses a name it already holds, so the order here sets the precedence: loose folders,
   // loose files, then archive entries.
   for (const std::string& name : Platform::findFiles(folder.CStr(), "*", false, true, true, &listed))
      index->Add(name.c_str(), true, DataIndexEntry::kLoose);
   for (const std::string& name : Platform::findFiles(folder.CStr(), "*", true, false, true))
      index->Add(name.c_str(), false, DataIndexEntry::kLoose);

   // Archive names are lower-cased, so the root is compared lower-cased.
   const String root = dataRoot.ToLower();
   for (S32 i = 0; i < archives.GetCount(); ++i) {
      const String& name = archives.GetEntryAt(i)->entryName;
      if (!name.StartsWith(root))
         continue;
      // With root "data/" the entry "data/units/hut.xml" leaves "units/hut.xml"; the slash is at
      // 5, so the folder "units" is added. Further entries below it are refused as duplicates.
      String rest = name.Substring(root.GetLength());
      const S32 slash = rest.Find('/');
      const bool isDirectory = slash >= 0;
      if (isDirectory)
         rest = rest.Substring(0, slash);
      if (!rest.IsEmpty())
         index->Add(rest, isDirectory, DataIndexEntry::kArchive);
   }
   // Without its data the game would start with no settings at all and not say why.
   if (!listed && index->GetCount() == 0)
      alert((String("cannot open the data folder [") + folder + "]").CStr());
   // The cursor was made on an empty table, so it is set to the first entry once all are in.
   index->Rewind();
}

StuffFilePtr GameApp::OpenFile(const String& path)
{
   // Loose paths use backslashes and entry names forward slashes, so each lookup converts the path
   // its own way: "Xml\A.xml" is sought in the archives as "xml/a.xml".
   const String candidate = exeDir + path.Replace('/', '\\').ToLower();
   if (StuffFilePtr loose = OpenLoose(candidate))
      return loose;
   return archives.OpenEntry(exeDir, path.ToLower().Replace('\\', '/'));
}

StuffFilePtr GameApp::OpenFileKeyed(const String& path, const String& fileKey)
{
   const String loose = path.Replace('/', '\\');
   if (StuffFilePtr stream = OpenLooseKeyed(exeDir + loose, fileKey))
      return stream;
   // Entry names are lower-cased when mounted, so only a lower-cased name can match.
   return archives.OpenEntryKeyed(exeDir, loose.Replace('\\', '/').ToLower(), fileKey);
}

XMLDocument* GameApp::GetXML(const String& path)
{
   return GetXML(path, String());
}

XMLDocument* GameApp::GetXML(const String& path, const String& fileKey)
{
   // The path alone decides: a second call with another fileKey returns the document already
   // loaded.
   if (XMLDocument* const known = static_cast<XMLDocument*>(documents.FindByString(path)))
      return known;
   StuffFilePtr stream = fileKey.IsEmpty() ? OpenFile(path) : OpenFileKeyed(path, fileKey);
   if (!stream) {
      alert((String("file [") + path + "] not found!").CStr());
      return nullptr;
   }
   XMLDocument* const document = hwNew XMLDocument();
   document->Load(path, stream.get(), this);
   stream.reset();
   documents.InsertByString(path, document);
   return document;
}

void GameApp::FreeXML(XMLDocument* document)
{
   if (!document)
      return;
   // Out of the table before the delete, or the next GetXML for this path would return a dead
   // pointer.
   documents.RemoveValue(document);
   delete document;
}

void GameApp::LoadNextXML()
{
   if (!index)
      return;
   // Three entries take four calls: one for each entry, a folder using up its call without
   // loading, and a last one that resolves "_extends" when all files have been handed to the
   // settings.
   if (const DataIndexEntry* const entry = index->Next()) {
      if (!entry->isDirectory)
         settings->LoadFile(dataRoot + entry->name,
                            entry->source == DataIndexEntry::kArchive ? key : String());
      return;
   }
   delete index;
   index = nullptr;
   settings->ResolveExtends(settings->GetRoot());
}

S32 GameApp::GetLoadCount() const
{
   return index ? index->GetCount() : 0;
}

S32 GameApp::GetLoadCurrent() const
{
   return index ? index->GetHandedOut() : 0;
}

S32 GetWindowsMajorVersion()
{
   return Platform::getOSMajorVersion();
}

bool SaveBackupFile(const String& path)
{
   return Platform::copyFile(path.CStr(), (path + ".backup").CStr(), true);
}

} // namespace KVG
