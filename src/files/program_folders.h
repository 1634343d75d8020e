// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <string>
#include <system_error>

namespace ruftaslot::files {

// Where the program reads its own files (pictures, sounds, help) and where it keeps
// the players' files and Reel.rfm: the folder it makes its current directory.
struct ProgramFolders {
    std::filesystem::path assets;
    std::filesystem::path saves;
    bool installed = false;
    // The player's settings, in the user's configuration folder however the game runs.
    std::filesystem::path settings;
};

// What the save folder is chosen from. Empty strings stand for unset variables.
struct FolderEnvironment {
    std::string xdgDataHome;
    std::string xdgConfigHome;
    std::string home;
    // The home folder the user database gives, for when HOME is no absolute path.
    std::string userHome;
    // The last resort when none of the above is an absolute path.
    std::string currentDir;
};

// The help file, which the game opens from its asset folder.
inline constexpr const char* kHelpFile = "rfthelp.hlp";

// The name of the save folder inside the user's data folder, and of the settings'
// folder inside the user's configuration folder.
inline constexpr const char* kSaveFolderName = "RuftaSlot";
// The settings file in that folder.
inline constexpr const char* kSettingsFile = "RuftaSlot.conf";

// The asset folder of an install, relative to the folder of its program, as the
// build configured the install ("../share/ruftaslot").
extern const char* const kInstalledAssets;

// A program folder that holds the help file is a build tree's: the assets are
// there and the players stay beside them. Otherwise the program is
// installed: assets come from `programDir / installedAssets`, and players live in
// $XDG_DATA_HOME/RuftaSlot, else ~/.local/share/RuftaSlot with ~ from HOME, else from
// the user database; a relative path in either variable is ignored (the XDG rules ask
// it of the first), so that where the game was started matters only when none of the
// three is an absolute path. `programDir` is absolute. The settings live in
// $XDG_CONFIG_HOME/RuftaSlot, else ~/.config/RuftaSlot, by the same rules.
ProgramFolders locateFolders(const std::filesystem::path& programDir, const FolderEnvironment& env,
                             const std::string& installedAssets = kInstalledAssets);

// $XDG_DATA_HOME, $XDG_CONFIG_HOME, $HOME, the user database's home folder when HOME is not an
// absolute path, and the current directory of this process.
FolderEnvironment processEnvironment();

// Makes `folder` and any missing folder above it, each readable by its owner only.
// An existing folder, or a link to one, is left as it is; anything else in the way
// is an error.
std::error_code makeSaveFolder(const std::filesystem::path& folder);

} // namespace ruftaslot::files
