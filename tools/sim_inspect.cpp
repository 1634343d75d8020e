// SPDX-License-Identifier: GPL-3.0-or-later
#include "sim_inspect.h"

#include "files/file_system.h"
#include "files/records.h"
#include "safe_text.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <filesystem>

#include <sys/stat.h>

namespace ruftaslot::sim {

namespace {

// extension() keeps the dot and only the last suffix, so "Save.RFT" gives ".rft" and "a.rft.bak"
// gives ".bak". A name without a dot gives an empty string, which neither kind matches.
std::string lowerExtension(const std::string& path) {
    std::string extension = std::filesystem::path(path).extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension;
}

Json playerJson(const engine::GameState& s) {
    return Json{{"SavedBank", s.SavedBank},   {"TotalBets", s.TotalBets},
                {"TotalWins", s.TotalWins},   {"SavedLoan", s.SavedLoan},
                {"LoanActive", s.LoanActive}, {"TaxPending", s.TaxPending}};
}

// What a path that is not a regular file is, for a message.
std::string kindOf(mode_t mode) {
    // The macros are tried in order, and the first match names the kind.
    if (S_ISDIR(mode)) {
        return "a directory";
    }
    if (S_ISFIFO(mode)) {
        return "a FIFO";
    }
    if (S_ISCHR(mode)) {
        return "a character device";
    }
    if (S_ISBLK(mode)) {
        return "a block device";
    }
    if (S_ISSOCK(mode)) {
        return "a socket";
    }
    return "a special file";
}

BadRequest cannotRead(const std::string& path, const std::string& why) {
    return BadRequest("cannot read '" + shownSafely(path) + "': " + why);
}

Json machineJson(const engine::GameState& s) {
    return Json{{"ReelStop1", s.ReelStop1}, {"ReelStop2", s.ReelStop2}, {"ReelStop3", s.ReelStop3},
                {"ReelStop4", s.ReelStop4}, {"CycleBets", s.CycleBets}, {"CyclePaid", s.CyclePaid},
                {"BestName", s.BestName},   {"BestScore", s.BestScore}, {"Quota", s.Quota}};
}

} // namespace

Json inspectCommand(const std::string& path) {
    struct stat info {};
    // lstat: a link, dangling or not, is named as such, never followed.
    if (::lstat(path.c_str(), &info) != 0) {
        // ENOTDIR means that a component of the path is not a directory, as with "a.rft/x". It is
        // reported as a missing file, like ENOENT.
        if (errno == ENOENT || errno == ENOTDIR) {
            throw BadRequest("no such file '" + shownSafely(path) + "'");
        }
        throw cannotRead(path, std::strerror(errno));
    }
    if (S_ISLNK(info.st_mode)) {
        throw cannotRead(path, "it is a symbolic link, which the game does not follow");
    }
    if (!S_ISREG(info.st_mode)) {
        throw BadRequest("'" + shownSafely(path) + "' is " + kindOf(info.st_mode) +
                         ", not a record file");
    }
    const std::string extension = lowerExtension(path);
    // The player extension comes from files::kPlayerExtension, while the machine extension is
    // compared as the literal ".rfm".
    const bool player = extension == files::kPlayerExtension;
    if (!player && extension != ".rfm") {
        throw BadRequest("inspect reads a .rft or .rfm file");
    }
    // Read as the game reads it: never through a link, never waiting on a FIFO.
    files::Bytes bytes;
    // Each kind is read with its own record size, so the size passed depends on the extension test
    // above.
    if (const std::error_code error = files::DiskFileSystem().read(
            path, player ? files::kPlayerRecordSize : files::kMachineRecordSize, bytes)) {
        throw cannotRead(path, error.message());
    }
    engine::GameState state;
    Json json;
    if (player) {
        files::decodePlayer(bytes, state);
        json = playerJson(state);
    } else {
        files::decodeMachine(bytes, state);
        json = machineJson(state);
    }
    // length is the size lstat saw on disk, which may differ from the record size read.
    json["length"] = static_cast<std::uint64_t>(info.st_size);
    return json;
}

} // namespace ruftaslot::sim
