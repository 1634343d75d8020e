// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/program_folders.h"

#include <cerrno>
#include <cstdlib>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace ruftaslot::files {

namespace fs = std::filesystem;

const char* const kInstalledAssets = RUFTASLOT_INSTALLED_ASSETS;

namespace {

// Empty or relative values are rejected, so a variable such as "data" never ties the folder to
// where the game was started.
bool usable(const std::string& path) { return !path.empty() && fs::path(path).is_absolute(); }

std::string variable(const char* name) {
    const char* value = std::getenv(name);
    // An unset variable reads as the empty string, which usable rejects.
    return value != nullptr ? value : "";
}

std::string homeFromUserDatabase() {
    // sysconf gives -1 when it sets no limit; a 16384-byte buffer is used then.
    long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    // Either an error, or no entry for this user, or an entry without a home gives an empty
    // string.
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 ||
        found == nullptr || found->pw_dir == nullptr) {
        return "";
    }
    return found->pw_dir;
}

} // namespace

ProgramFolders locateFolders(const fs::path& programDir, const FolderEnvironment& env,
                             const std::string& installedAssets) {
    // The XDG folder when it is absolute, else the one under the home folder.
    const auto userFolder = [&env](const std::string& xdg, const fs::path& underHome) {
        if (usable(xdg)) {
            return fs::path(xdg);
        }
        if (usable(env.home)) {
            return fs::path(env.home) / underHome;
        }
        if (usable(env.userHome)) {
            return fs::path(env.userHome) / underHome;
        }
        // With no absolute XDG value, HOME or database home, the current directory itself is used,
        // so the settings become currentDir/RuftaSlot/RuftaSlot.conf.
        return fs::path(env.currentDir);
    };
    const fs::path settings =
        (userFolder(env.xdgConfigHome, ".config") / kSaveFolderName / kSettingsFile)
            .lexically_normal();
    // One of the generated assets marks a build tree; players' files beside an
    // installed program do not.
    std::error_code error;
    // The error_code overload keeps an unreadable program folder from throwing; such a folder
    // counts as installed.
    if (fs::is_regular_file(programDir / kHelpFile, error)) {
        return {
            .assets = programDir, .saves = programDir, .installed = false, .settings = settings};
    }
    const fs::path data = userFolder(env.xdgDataHome, fs::path(".local") / "share");
    // With programDir /opt/x/bin and "../share/ruftaslot", the assets normalize to
    // /opt/x/share/ruftaslot.
    return {.assets = (programDir / installedAssets).lexically_normal(),
            .saves = (data / kSaveFolderName).lexically_normal(),
            .installed = true,
            .settings = settings};
}

FolderEnvironment processEnvironment() {
    FolderEnvironment env{.xdgDataHome = variable("XDG_DATA_HOME"),
                          .xdgConfigHome = variable("XDG_CONFIG_HOME"),
                          .home = variable("HOME")};
    // The user database is asked only when HOME is unusable, the same order userFolder tries them
    // in.
    if (!usable(env.home)) {
        env.userHome = homeFromUserDatabase();
    }
    std::error_code error;
    // On failure current_path gives an empty path, so currentDir is empty.
    env.currentDir = fs::current_path(error).string();
    return env;
}

std::error_code makeSaveFolder(const fs::path& folder) {
    fs::path made;
    // Walks the normalized path one component at a time, creating each prefix in turn.
    for (const fs::path& part : folder.lexically_normal()) {
        made /= part;
        // Skips the root itself, and the empty last part that a trailing slash leaves after
        // normalizing.
        if (part.empty() || made == made.root_path()) {
            continue;
        }
        // EEXIST is accepted for anything of that name, so it is the check below that catches a
        // file in the way. A new folder gets mode 0700, less whatever the umask removes.
        if (::mkdir(made.c_str(), 0700) != 0 && errno != EEXIST) {
            return {errno, std::generic_category()};
        }
    }
    std::error_code error;
    // is_directory follows links, so a link to a folder passes; a regular file in the way gives
    // not_a_directory.
    if (!fs::is_directory(folder, error)) {
        return error ? error : std::make_error_code(std::errc::not_a_directory);
    }
    return {};
}

} // namespace ruftaslot::files
