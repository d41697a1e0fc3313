#pragma once
// The process environment as the game asks for it on Windows, mapped onto the user's
// XDG folders. Results are narrow text, the host's UTF-8 as it stands; "" means not available.

#include <string>

#include "engine/core/types.h"

namespace Platform {

// "USERPROFILE" (in any case) is the user data folder, created on demand with its
// "Saved Games" folder, as a Windows profile has it. Other names come from the process.
std::string getEnvironment(const char* name);

// $XDG_DATA_HOME/harnwick, else ~/.local/share/harnwick; created on demand.
std::string getUserDataDirectory();
// The user data folder + "/Saved Games"; created on demand.
std::string getSavedGamesDirectory();
// $XDG_CONFIG_HOME/harnwick, else ~/.config/harnwick; not created here.
std::string getUserConfigDirectory();

// Shell folder ids as Windows numbers them. Only the common application-data folder (0x23) is
// known: the user data folder + "/common"; with the create flag (0x8000) it is created.
constexpr S32 kShellFolderCommonAppData = 0x23;
constexpr S32 kShellFolderCreate = 0x8000;
std::string getShellFolder(S32 folderId);

// Always 10: the game takes its modern-Windows branches.
S32 getOSMajorVersion();

} // namespace Platform
