#pragma once
// Files and folders. Every path the game gives is looked up ignoring ASCII case, with '\' and
// '/' both separators. Narrow paths are UTF-8 (bytes that are not UTF-8 read as Latin-1), wide
// paths UTF-16; host paths are UTF-8.
// Relative paths start at the current directory. Every file open goes through fopen here.
//
// Narrow results (names, folders) are the host's names as they stand, so that they can be
// handed back in whatever their characters.

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/types.h"

namespace Platform {

// The host path for a game path:
// - each component is matched exactly, else ignoring case; among several case-insensitive
//   matches the first in sorted order wins, with a warning (platformWarning.h);
// - "." and ".." are applied as written (".." at the root stays at the root);
// - components from the first missing one on are kept as spelled. For a read (forWrite false)
//   a path that does not exist gives "".
std::string resolvePath(const char* path, bool forWrite);
std::string resolvePath(const UTF16* path, bool forWrite);

// stdio's fopen after resolvePath (for writing when mode has 'w' or 'a'). Folders do not open.
std::FILE* fopen(const char* path, const char* mode);
std::FILE* fopen(const UTF16* path, const char* mode);

struct FileCloser
{
   void operator()(std::FILE* file) const
   {
      if (file)
         std::fclose(file);
   }
};
typedef std::unique_ptr<std::FILE, FileCloser> FileHandle;

// Writes the whole file through a temporary one beside it, flushed to the disk, which replaces
// the file only once complete: a failed write, a kill or a power loss leaves the old file whole.
bool replaceFile(const char* path, const void* data, std::size_t size);

bool isFile(const char* path);
bool isFile(const UTF16* path);
bool isDirectory(const char* path);
bool isDirectory(const UTF16* path);
// A file or a folder.
bool fileExists(const char* path);
bool fileExists(const UTF16* path);
// -1 when it is missing or not a file.
S64 getFileSize(const char* path);
S64 getFileSize(const UTF16* path);

// Names in dir matching pattern ('*' and '?', ignoring case; "" means "*"), as spelled on disk,
// in sorted order. "." and ".." never appear; skipDotNames also drops every name starting
// with '.'. listed (when given) tells whether the folder could be read at all.
std::vector<std::string> findFiles(const char* dir, const char* pattern, bool wantFiles, bool wantDirs,
                                   bool skipDotNames, bool* listed = nullptr);
std::vector<std::u16string> findFiles(const UTF16* dir, const UTF16* pattern, bool wantFiles, bool wantDirs,
                                      bool skipDotNames, bool* listed = nullptr);

// False when it exists already or its parent is missing.
bool createDirectory(const char* path);
bool createDirectory(const UTF16* path);
// Empty folders only.
bool removeDirectory(const char* path);
bool removeDirectory(const UTF16* path);
// Files only.
bool deleteFile(const char* path);
bool deleteFile(const UTF16* path);
// Without overwrite an existing target gives false. With it the copy is made beside the
// target and renamed over it, so a failed copy leaves the old target intact.
bool copyFile(const char* from, const char* to, bool overwrite);
bool copyFile(const UTF16* from, const UTF16* to, bool overwrite);
// rename(2): replaces an existing target atomically.
bool renameFile(const char* from, const char* to);
bool renameFile(const UTF16* from, const UTF16* to);

std::string getCurrentDirectory();
std::u16string getCurrentDirectoryW();
bool setCurrentDirectory(const char* path);
bool setCurrentDirectory(const UTF16* path);

// The running program's full path and its folder, whatever their length.
std::string getExecutablePath();
std::u16string getExecutablePathW();
std::string getExecutableDirectory();
std::u16string getExecutableDirectoryW();

// Whether path is root or lies under it, once both are resolved and canonical (symbolic links
// and ".." followed; parts that do not exist yet are allowed).
bool isPathWithin(const char* root, const char* path);
bool isPathWithin(const UTF16* root, const UTF16* path);

} // namespace Platform
