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

bool usable(const std::string& path) { return !path.empty() && fs::path(path).is_absolute(); }

std::string variable(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

std::string homeFromUserDatabase() {
    long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 ||
        found == nullptr || found->pw_dir == nullptr) {
        return "";
    }
    return found->pw_dir;
}

} // namespace

ProgramFolders locateFolders(const fs::path& programDir, const FolderEnvironment& env,
                             const std::string& installedAssets) {
    // One of the generated assets marks a build tree; players' files beside an
    // installed program do not.
    std::error_code error;
    if (fs::is_regular_file(programDir / kHelpFile, error)) {
        return {.assets = programDir, .saves = programDir, .installed = false};
    }
    fs::path data;
    if (usable(env.xdgDataHome)) {
        data = env.xdgDataHome;
    } else if (usable(env.home)) {
        data = fs::path(env.home) / ".local" / "share";
    } else if (usable(env.userHome)) {
        data = fs::path(env.userHome) / ".local" / "share";
    } else {
        data = env.currentDir;
    }
    return {.assets = (programDir / installedAssets).lexically_normal(),
            .saves = (data / kSaveFolderName).lexically_normal(),
            .installed = true};
}

FolderEnvironment processEnvironment() {
    FolderEnvironment env{.xdgDataHome = variable("XDG_DATA_HOME"), .home = variable("HOME")};
    if (!usable(env.home)) {
        env.userHome = homeFromUserDatabase();
    }
    std::error_code error;
    env.currentDir = fs::current_path(error).string();
    return env;
}

std::error_code makeSaveFolder(const fs::path& folder) {
    fs::path made;
    for (const fs::path& part : folder.lexically_normal()) {
        made /= part;
        if (part.empty() || made == made.root_path()) {
            continue;
        }
        if (::mkdir(made.c_str(), 0700) != 0 && errno != EEXIST) {
            return {errno, std::generic_category()};
        }
    }
    std::error_code error;
    if (!fs::is_directory(folder, error)) {
        return error ? error : std::make_error_code(std::errc::not_a_directory);
    }
    return {};
}

} // namespace ruftaslot::files
