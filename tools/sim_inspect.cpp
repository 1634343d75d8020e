#include "sim_inspect.h"

#include "files/records.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <filesystem>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ruftaslot::sim {

namespace {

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

void requireRegular(const std::string& path, const struct stat& info) {
    if (!S_ISREG(info.st_mode)) {
        throw BadRequest("'" + path + "' is " + kindOf(info.st_mode) + ", not a record file");
    }
}

BadRequest cannotRead(const std::string& path, int error) {
    return BadRequest("cannot read '" + path + "': " + std::strerror(error));
}

struct FileDescriptor {
    explicit FileDescriptor(int descriptor) : fd(descriptor) {}
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor() {
        if (fd >= 0) {
            ::close(fd);
        }
    }
    int fd;
};

Json machineJson(const engine::GameState& s) {
    return Json{{"ReelStop1", s.ReelStop1}, {"ReelStop2", s.ReelStop2}, {"ReelStop3", s.ReelStop3},
                {"ReelStop4", s.ReelStop4}, {"CycleBets", s.CycleBets}, {"CyclePaid", s.CyclePaid},
                {"BestName", s.BestName},   {"BestScore", s.BestScore}, {"Quota", s.Quota}};
}

} // namespace

Json inspectCommand(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        if (errno == ENOENT || errno == ENOTDIR) {
            throw BadRequest("no such file '" + path + "'");
        }
        throw cannotRead(path, errno);
    }
    requireRegular(path, info);
    const std::string extension = lowerExtension(path);
    const bool player = extension == files::kPlayerExtension;
    if (!player && extension != ".rfm") {
        throw BadRequest("inspect reads a .rft or .rfm file");
    }
    // Not blocking: the path may have become a FIFO since it was looked at.
    const FileDescriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (file.fd < 0 || ::fstat(file.fd, &info) != 0) {
        throw cannotRead(path, errno);
    }
    requireRegular(path, info);
    files::Bytes bytes(player ? files::kPlayerRecordSize : files::kMachineRecordSize);
    std::size_t got = 0;
    while (got < bytes.size()) {
        const ssize_t n = ::read(file.fd, bytes.data() + got, bytes.size() - got);
        if (n == 0) {
            break;
        }
        if (n < 0 && errno != EINTR) {
            throw cannotRead(path, errno);
        }
        got += n > 0 ? static_cast<std::size_t>(n) : 0;
    }
    bytes.resize(got);
    engine::GameState state;
    Json json;
    if (player) {
        files::decodePlayer(bytes, state);
        json = playerJson(state);
    } else {
        files::decodeMachine(bytes, state);
        json = machineJson(state);
    }
    json["length"] = static_cast<std::uint64_t>(info.st_size);
    return json;
}

} // namespace ruftaslot::sim
