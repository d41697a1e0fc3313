// hwarchive: packs files into a "*.data" archive scrambled with the build's archive key, so
// that content can ship its settings inside archives; also lists an archive's entries.
//
//    hwarchive pack OUTPUT.data ROOT [PATH...]
//       Every file under ROOT/PATH (folders recursively; all of ROOT without PATH), named by
//       its path below ROOT with "/" separators, lower-cased: ROOT is the game folder, so
//       PATH is usually "assets/xml".
//    hwarchive list ARCHIVE.data
//       The entries' names and sizes.
//
// The key is never printed.

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "engine/platform/platformFiles.h"
#include "hwArchiveKey.h"
#include "src/archiveDirectory.h"
#include "src/archiveWriter.h"

namespace {

int Usage()
{
   std::fprintf(stderr, "usage: hwarchive pack OUTPUT.data ROOT [PATH...]\n"
                        "       hwarchive list ARCHIVE.data\n");
   return 2;
}

bool ReadFile(const std::string& path, std::string& out)
{
   std::FILE* const file = Platform::fopen(path.c_str(), "rb");
   if (!file)
      return false;
   out.clear();
   char block[65536];
   std::size_t got;
   while ((got = std::fread(block, 1, sizeof(block), file)) > 0)
      out.append(block, got);
   const bool ok = !std::ferror(file);
   std::fclose(file);
   return ok;
}

std::string Lower(std::string text)
{
   for (char& c : text)
      if (c >= 'A' && c <= 'Z')
         c = char(c - 'A' + 'a');
   return text;
}

// Collects relative file paths below root/relative, in sorted order.
void Collect(const std::string& root, const std::string& relative, std::vector<std::string>& out)
{
   const std::string full = relative.empty() ? root : root + "/" + relative;
   if (Platform::isFile(full.c_str())) {
      out.push_back(relative);
      return;
   }
   for (const std::string& name : Platform::findFiles(full.c_str(), "*", true, true, true))
      Collect(root, relative.empty() ? name : relative + "/" + name, out);
}

int Pack(int argc, char** argv)
{
   if (argc < 4)
      return Usage();
   const std::string output = argv[2];
   std::string root = argv[3];
   while (root.size() > 1 && root.back() == '/')
      root.pop_back();
   if (!Platform::isDirectory(root.c_str())) {
      std::fprintf(stderr, "hwarchive: %s is not a folder\n", root.c_str());
      return 1;
   }
   std::vector<std::string> files;
   if (argc == 4)
      Collect(root, "", files);
   for (int i = 4; i < argc; ++i) {
      std::string path = argv[i];
      while (!path.empty() && path.back() == '/')
         path.pop_back();
      if (!Platform::fileExists((root + "/" + path).c_str())) {
         std::fprintf(stderr, "hwarchive: %s/%s does not exist\n", root.c_str(), path.c_str());
         return 1;
      }
      Collect(root, path, files);
   }

   KVG::ArchiveWriter writer;
   for (const std::string& relative : files) {
      std::string bytes;
      if (!ReadFile(root + "/" + relative, bytes)) {
         std::fprintf(stderr, "hwarchive: cannot read %s/%s\n", root.c_str(), relative.c_str());
         return 1;
      }
      writer.Add(Lower(relative).c_str(), bytes.data(), S32(bytes.size()));
   }
   if (!writer.Write(output.c_str(), kHwArchiveKey)) {
      std::fprintf(stderr, "hwarchive: cannot write %s\n", output.c_str());
      return 1;
   }
   std::printf("%s: %d entries\n", output.c_str(), writer.GetCount());
   return 0;
}

int List(int argc, char** argv)
{
   if (argc != 3)
      return Usage();
   std::string path = argv[2];
   const std::size_t slash = path.find_last_of('/');
   const std::string folder = slash == std::string::npos ? "" : path.substr(0, slash + 1);
   const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
   KVG::ArchiveDirectory directory;
   const S32 result = directory.Mount(name.c_str(), folder.c_str());
   if (result != KVG::ArchiveDirectory::kMounted) {
      std::fprintf(stderr, "hwarchive: %s: %s\n", path.c_str(),
                   result == KVG::ArchiveDirectory::kCannotOpen ? "cannot open" : "not an archive");
      return 1;
   }
   for (S32 i = 0; i < directory.GetCount(); ++i) {
      const KVG::ArchiveEntry* const entry = directory.GetEntryAt(i);
      std::printf("%10d  %s\n", entry->size, entry->entryName.CStr());
   }
   return 0;
}

} // namespace

int main(int argc, char** argv)
{
   if (argc < 2)
      return Usage();
   if (std::strcmp(argv[1], "pack") == 0)
      return Pack(argc, argv);
   if (std::strcmp(argv[1], "list") == 0)
      return List(argc, argv);
   return Usage();
}
