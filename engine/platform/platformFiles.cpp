// The public file calls: convert the game's text to host paths and back.

#include "engine/platform/platformFiles.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

#include "engine/platform/hostFiles.h"
#include "engine/platform/platformText.h"

namespace Platform {

namespace {

// The character type picks the overload, which lets the templates below serve narrow and wide
// paths with one body. The result is UTF-8 but has not been looked up on disk yet.
std::string toHost(const char* path)
{
   return narrowToUtf8(narrowView(path));
}

std::string toHost(const UTF16* path)
{
   return utf16ToUtf8(wideView(path));
}

// Empty when any component is missing. The callers below either test for that before a system call
// or pass it on to the host function.
template <typename Char> std::string forRead(const Char* path)
{
   return host::resolve(toHost(path), false);
}

// Missing components stay as spelled, but existing ones take their spelling from the disk. With
// only "/g/Save.dat" present, "/g/SAVE.DAT" becomes "/g/Save.dat", so a write reaches that file
// instead of making a second one that differs in case. The result is still empty when a relative
// path finds no current directory.
template <typename Char> std::string forWrite(const Char* path)
{
   return host::resolve(toHost(path), true);
}

template <typename Char> bool removeDirectoryAt(const Char* path)
{
   const std::string resolved = forRead(path);
   return !resolved.empty() && ::rmdir(resolved.c_str()) == 0;
}

template <typename Char> bool deleteFileAt(const Char* path)
{
   const std::string resolved = forRead(path);
   // The tests run left to right, so unlink is not reached with an empty path or a folder.
   return !resolved.empty() && !host::isDirectory(resolved) && ::unlink(resolved.c_str()) == 0;
}

// Only the last component is made. Because the lookup ignores case, asking for "maps" beside an
// existing "Maps" resolves to "Maps", and mkdir fails as it would for the exact name.
template <typename Char> bool createDirectoryAt(const Char* path)
{
   const std::string resolved = forWrite(path);
   // The process umask takes bits away from 0777; a umask of 022 leaves 0755.
   return !resolved.empty() && ::mkdir(resolved.c_str(), 0777) == 0;
}

template <typename Char> bool renameFileAt(const Char* from, const Char* to)
{
   const std::string source = forRead(from);
   // A missing source ends the call before the target is looked up.
   if (source.empty())
      return false;
   const std::string target = forWrite(to);
   return !target.empty() && std::rename(source.c_str(), target.c_str()) == 0;
}

// The current directory belongs to the whole process, so this moves the start of relative paths
// for all threads.
template <typename Char> bool setCurrentDirectoryAt(const Char* path)
{
   const std::string resolved = forRead(path);
   return !resolved.empty() && ::chdir(resolved.c_str()) == 0;
}

template <typename Char> bool isPathWithinAt(const Char* root, const Char* path)
{
   // Both sides are resolved as for writing, so parts that do not exist yet are kept, and then
   // made canonical so that symbolic links cannot hide where they lead. The comparison respects
   // component borders: for root "/a/b", "/a/b/c" is inside but "/a/bc" is not. A side that cannot
   // be resolved is empty and gives false.
   return host::isWithin(host::canonical(forWrite(root)), host::canonical(forWrite(path)));
}

} // namespace

std::string resolvePath(const char* path, bool write)
{
   return host::resolve(toHost(path), write);
}
std::string resolvePath(const UTF16* path, bool write)
{
   return host::resolve(toHost(path), write);
}

std::FILE* fopen(const char* path, const char* mode)
{
   // The path is only converted here, not resolved, because the kind of lookup depends on the
   // mode, which host::open receives with it.
   return host::open(toHost(path), mode);
}
std::FILE* fopen(const UTF16* path, const char* mode)
{
   return host::open(toHost(path), mode);
}

bool isFile(const char* path)
{
   return host::isFile(forRead(path));
}
bool isFile(const UTF16* path)
{
   return host::isFile(forRead(path));
}
bool isDirectory(const char* path)
{
   return host::isDirectory(forRead(path));
}
bool isDirectory(const UTF16* path)
{
   return host::isDirectory(forRead(path));
}
bool fileExists(const char* path)
{
   return host::exists(forRead(path));
}
bool fileExists(const UTF16* path)
{
   return host::exists(forRead(path));
}
S64 getFileSize(const char* path)
{
   return host::fileSize(forRead(path));
}
S64 getFileSize(const UTF16* path)
{
   return host::fileSize(forRead(path));
}

std::vector<std::string> findFiles(const char* dir, const char* pattern, bool wantFiles, bool wantDirs,
                                   bool skipDotNames, bool* listed)
{
   // The folder is looked up on disk, while the pattern is only converted: it is matched against
   // names and is not a path.
   return host::list(forRead(dir), toHost(pattern), wantFiles, wantDirs, skipDotNames, listed);
}

std::vector<std::u16string> findFiles(const UTF16* dir, const UTF16* pattern, bool wantFiles, bool wantDirs,
                                      bool skipDotNames, bool* listed)
{
   const std::vector<std::string> names =
      host::list(forRead(dir), toHost(pattern), wantFiles, wantDirs, skipDotNames, listed);
   std::vector<std::u16string> wide;
   wide.reserve(names.size());
   // Converted one by one in the order of the host list, so the wide result keeps its sorting.
   for (const std::string& name : names)
      wide.push_back(narrowToUtf16(name));
   return wide;
}

bool createDirectory(const char* path)
{
   return createDirectoryAt(path);
}
bool createDirectory(const UTF16* path)
{
   return createDirectoryAt(path);
}
bool removeDirectory(const char* path)
{
   return removeDirectoryAt(path);
}
bool removeDirectory(const UTF16* path)
{
   return removeDirectoryAt(path);
}
bool deleteFile(const char* path)
{
   return deleteFileAt(path);
}
bool deleteFile(const UTF16* path)
{
   return deleteFileAt(path);
}

bool copyFile(const char* from, const char* to, bool overwrite)
{
   // The source must exist to resolve, whereas the target may be new. If it exists in another
   // case, its name on disk is used.
   return host::copyFile(forRead(from), forWrite(to), overwrite);
}

bool copyFile(const UTF16* from, const UTF16* to, bool overwrite)
{
   return host::copyFile(forRead(from), forWrite(to), overwrite);
}

bool replaceFile(const char* path, const void* data, std::size_t size)
{
   // The view carries an explicit size, so zero bytes in data are written like any others and no
   // terminator is needed. Mode 0644 is owner read and write, read for the rest.
   return host::writeFileAtomically(forWrite(path), std::string_view(static_cast<const char*>(data), size),
                                    0644);
}

bool renameFile(const char* from, const char* to)
{
   return renameFileAt(from, to);
}
bool renameFile(const UTF16* from, const UTF16* to)
{
   return renameFileAt(from, to);
}

std::string getCurrentDirectory()
{
   return host::currentDirectory();
}
std::u16string getCurrentDirectoryW()
{
   return narrowToUtf16(host::currentDirectory());
}
bool setCurrentDirectory(const char* path)
{
   return setCurrentDirectoryAt(path);
}
bool setCurrentDirectory(const UTF16* path)
{
   return setCurrentDirectoryAt(path);
}

std::string getExecutablePath()
{
   return host::executablePath();
}
std::u16string getExecutablePathW()
{
   return narrowToUtf16(host::executablePath());
}
std::string getExecutableDirectory()
{
   // The folder is cut from the path as text: "/opt/g/run" gives "/opt/g", "/run" gives "/", and a
   // path without a slash gives an empty string.
   return host::parentOf(host::executablePath());
}
std::u16string getExecutableDirectoryW()
{
   return narrowToUtf16(host::parentOf(host::executablePath()));
}

bool isPathWithin(const char* root, const char* path)
{
   return isPathWithinAt(root, path);
}
bool isPathWithin(const UTF16* root, const UTF16* path)
{
   return isPathWithinAt(root, path);
}

} // namespace Platform
