#pragma once
// Inside the OS layer only: file operations on host (UTF-8) paths. The public calls in
// platformFiles.h convert narrow or wide paths and come through here.

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/types.h"

namespace Platform::host {

// Resolves a UTF-8 path as Platform::resolvePath describes. A read whose path does not exist
// gives "".
std::string resolve(std::string_view path, bool forWrite);

std::string currentDirectory();
std::string executablePath();
// A symbolic link's target, whatever its length; "" on failure.
std::string readLink(const std::string& link);
std::string parentOf(const std::string& path);
// The user's data and configuration folders for this game (XDG), not created here.
// "" when the home folder is unknown.
std::string userDataDirectory();
std::string userConfigDirectory();

// Opens a path (resolved here), refusing folders as Windows does.
std::FILE* open(std::string_view path, const char* mode);

// These take resolved paths.
bool isFile(const std::string& resolved);
bool isDirectory(const std::string& resolved);
bool exists(const std::string& resolved);
S64 fileSize(const std::string& resolved);
std::vector<std::string> list(const std::string& resolvedDir, std::string_view pattern, bool wantFiles,
                              bool wantDirs, bool skipDotNames, bool* listed);
bool copyFile(const std::string& resolvedSrc, const std::string& resolvedDst, bool overwrite);
// Creates the folder and any missing parents; true when it is a folder at the end.
bool makeDirectories(const std::string& resolved, unsigned mode);
// Symlinks and ".." resolved; parts that do not exist yet kept as they are. "" on failure.
std::string canonical(const std::string& resolved);
bool isWithin(const std::string& canonicalRoot, const std::string& canonicalPath);

// Writes data to a temporary file beside path, flushes it to the disk, then renames it over
// path: a failure, a kill or a power loss leaves the old file whole. The file keeps the mode of
// the one it replaces; a new one gets newFileMode.
bool writeFileAtomically(const std::string& resolved, std::string_view data, unsigned newFileMode = 0600);
// Reads at most maxBytes; false when the file is missing, unreadable or larger.
bool readFile(const std::string& resolved, size_t maxBytes, std::string& out);

} // namespace Platform::host
