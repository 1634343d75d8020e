// SPDX-License-Identifier: GPL-3.0-or-later
#include "numbers_commands.h"

#include "clean_exit.h"
#include "counts_digest.h"
#include "files/file_system.h"
#include "numbers/counts.h"
#include "numbers/enumeration.h"
#include "numbers/par_sheet.h"
#include "numbers/plot.h"
#include "progress_bar.h"
#include "safe_text.h"
#include "sim_commands.h"
#include "strict_json.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <future>
#include <sstream>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ruftaslot::sim {

namespace {

// Why a file of this mode is not written or read, or nullptr for a regular file.
const char* refusal(mode_t mode) {
    // Links are tested first because a link's own mode also fails S_ISREG; in any other order a
    // link would be reported as a device or socket. The modes passed in come from lstat or fstat,
    // or are S_IFLNK itself.
    if (S_ISLNK(mode)) {
        return "it is a symbolic link, which is never written through";
    }
    if (S_ISDIR(mode)) {
        return "it is a directory";
    }
    if (S_ISFIFO(mode)) {
        return "it is a FIFO, not a regular file";
    }
    if (!S_ISREG(mode)) {
        return "it is a device or socket, not a regular file";
    }
    return nullptr;
}

// Gives the folder that will hold the file: 'out/a.svg' gives 'out', and a bare 'a.svg' gives '.',
// so the checks and the temporary file use the current folder.
std::string folderOf(const std::string& file) {
    const std::filesystem::path path(file);
    return path.has_parent_path() ? path.parent_path().string() : ".";
}

std::string failure(const std::string& file, const std::string& what, const std::string& why) {
    return "cannot write " + what + " '" + shownSafely(file) + "': " + why;
}

// Puts bytes in file in one step, as the game saves (files::replaceFile): a full disk
// or a crash leaves the old file whole, and a stop signal waits until the file is in
// place or the temporary file is gone. Throws WriteFailed "cannot write <what> '<file>':
// <reason>".
void replaceFile(const std::string& file, std::string_view bytes, const std::string& what) {
    std::string temporary; // outlives `whole`, which hands it to the signal handler
    WholeWrite whole;
    files::FileStep failed = files::FileStep::None;
    // files::replaceFile reports each temporary name it makes through madeTemporary, and
    // WholeWrite is then told of it so a stop signal can remove it. The failed step is filled in
    // but only the error code is used below.
    const std::error_code error = files::replaceFile(
        file, {reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()},
        {.keepTail = false,
         .refuseUnwritable = false,
         .madeTemporary =
             [&](const std::string& name) {
                 temporary = name;
                 whole.temporaryFile(temporary.c_str());
             }},
        failed);
    if (!error) {
        return;
    }
    struct stat info {};
    // Only two errors get a specific reason. A link error maps straight to the link message.
    // NotRegular reads the mode again with lstat to tell a directory from a FIFO or device. If
    // that lstat fails, or the error is of any other kind, the error_code's own message is used.
    const char* why = error == files::FileError::Link ? refusal(S_IFLNK)
                      : error == files::FileError::NotRegular && ::lstat(file.c_str(), &info) == 0
                          ? refusal(info.st_mode)
                          : nullptr;
    throw WriteFailed(failure(file, what, why != nullptr ? why : error.message()));
}

std::string dump(const numbers::Json& json) {
    // Compact one-line JSON. Invalid UTF-8 in strings is replaced instead of throwing, so dumping
    // odd text never fails.
    return json.dump(-1, ' ', false, numbers::Json::error_handler_t::replace);
}

} // namespace

// Each comma-separated part is a single bet or a low-high range, expanded in order: '1,3,7-9'
// gives 1, 3, 7, 8, 9. The dash is searched from index 1, so a leading '-' stays in the number and
// parseWhole refuses it as below 1.
std::vector<int> parseBets(const std::string& text) {
    std::vector<int> bets;
    std::stringstream in(text);
    std::string part;
    while (std::getline(in, part, ',')) {
        const auto dash = part.find('-', 1);
        const int low = static_cast<int>(parseWhole(part.substr(0, dash), 1, 9, "a bet"));
        const int high = dash == std::string::npos
                             ? low
                             : static_cast<int>(parseWhole(part.substr(dash + 1), 1, 9, "a bet"));
        if (high < low) {
            throw BadRequest("a range of bets runs upwards, not '" + part + "'");
        }
        for (int bet = low; bet <= high; ++bet) {
            // Duplicates are caught across parts as well as within ranges: '1-3,2' fails at bet 2.
            if (std::find(bets.begin(), bets.end(), bet) != bets.end()) {
                throw BadRequest("bet " + std::to_string(bet) + " is named twice");
            }
            bets.push_back(bet);
        }
    }
    // getline yields no empty final part, so a trailing comma as in '1,' is caught here. An empty
    // text leaves bets empty, and that test comes first, so text.back() is never read on an empty
    // string.
    if (bets.empty() || text.back() == ',') {
        throw BadRequest("--bet takes bets 1 to 9, as 9, 1-9 or 1,3,9");
    }
    return bets;
}

namespace {

// Plays chunks first..last of every bet's run, with a progress bar.
std::vector<numbers::Tally> playRuns(const RunRequest& request, std::uint64_t first,
                                     std::uint64_t last) {
    // Each bet plays a copy of this spec, with its own bet set below.
    const numbers::RunSpec shape{1, request.pulls, request.seed, request.holds};
    // This is the number of pulls in chunks first to last. The run's last chunk may be short, so
    // min is taken. With a chunkPulls of 1000 and a 2500-pull run, chunks 1 to 2 give min(2500,
    // 3000) - 1000 = 1500.
    const std::uint64_t pulls =
        std::min(request.pulls, (last + 1) * shape.chunkPulls) - first * shape.chunkPulls;
    // Every bet's runChunks call shares this counter, which is why the bar's total is pulls times
    // the number of bets.
    std::atomic<std::uint64_t> done{0};
    ProgressBar bar(pulls * request.bets.size());
    // The runs go on another thread so that this one can redraw the bar. Bets are played one after
    // another, and each run is handed request.threads threads.
    auto work = std::async(std::launch::async, [&] {
        std::vector<numbers::Tally> runs;
        for (int bet : request.bets) {
            numbers::RunSpec spec = shape;
            spec.bet = bet;
            runs.push_back(numbers::runChunks(spec, first, last, request.threads, &done));
        }
        return runs;
    });
    // Polls every 100 ms. ProgressBar itself stays silent for the first second and when it is not
    // writing to a terminal.
    while (work.wait_for(std::chrono::milliseconds(100)) != std::future_status::ready) {
        bar.show(done.load());
    }
    // The bar is cleared before get(), which rethrows any exception from the runs, so an error
    // message never lands on a half-drawn bar line.
    bar.clear();
    return work.get();
}

void printParSheet(const numbers::RunHeading& heading, const std::vector<numbers::Tally>& runs,
                   bool json, const std::string& plot, const Print& print) {
    // The sheet is printed before the picture is written, so a picture that fails still leaves the
    // sheet on output and then throws. The picture format follows from the file name.
    print(json ? dump(numbers::parSheetJson(heading, runs)) + "\n"
               : numbers::parSheetText(heading, runs));
    if (!plot.empty()) {
        replaceFile(plot, numbers::drawPicture(runs, numbers::plotFormatOf(plot)), "the picture");
    }
}

// A counts file, read whole up to a size no counts reach. Only a regular file is
// read: a FIFO is never waited on, a device never read, a link never followed.
std::string readCounts(const std::string& file) {
    // 16 << 20 is 16 MiB. Reading stops with an error once a block would carry the total past it.
    constexpr std::size_t kMostBytes = 16 << 20;
    const std::string name = "'" + shownSafely(file) + "'";
    // O_NOFOLLOW makes a link fail with ELOOP, and O_NONBLOCK keeps open from waiting on a FIFO
    // that has no writer. The mode is then checked on the open descriptor, so the file checked is
    // the file read.
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0) {
        const int error = errno;
        throw BadRequest("cannot read the counts " + name + ": " +
                         (error == ELOOP ? "it is a symbolic link, which merge does not follow"
                                         : std::strerror(error)));
    }
    struct stat info {};
    // A failing fstat and a non-regular mode both become the reason given. The descriptor is
    // closed before throwing.
    const char* why = ::fstat(fd, &info) != 0 ? std::strerror(errno) : refusal(info.st_mode);
    if (why != nullptr) {
        ::close(fd);
        throw BadRequest("cannot read the counts " + name + ": " + why);
    }
    std::string bytes;
    char block[65536];
    for (;;) {
        const ssize_t n = ::read(fd, block, sizeof block);
        // A read interrupted by a signal is retried.
        if (n < 0 && errno == EINTR) {
            continue;
        }
        // One test ends the loop three ways. n < 0 is a read error, n > 0 means this block would
        // pass the limit, and n == 0 is end of file, which returns the bytes. errno is saved
        // before close can change it.
        if (n <= 0 || bytes.size() + static_cast<std::size_t>(n) > kMostBytes) {
            const int error = errno;
            ::close(fd);
            if (n < 0) {
                throw BadRequest("cannot read the counts " + name + ": " + std::strerror(error));
            }
            if (n > 0) {
                throw BadRequest("the counts " + name + " are larger than any counts run writes");
            }
            return bytes;
        }
        bytes.append(block, static_cast<std::size_t>(n));
    }
}

} // namespace

void refuseUnwritable(const std::string& file, const std::string& what) {
    struct stat info {};
    // lstat sees a link as a link. A missing file fails lstat and passes, since the write will
    // create it.
    if (::lstat(file.c_str(), &info) == 0) {
        if (const char* why = refusal(info.st_mode)) {
            throw BadRequest(failure(file, what, why));
        }
    }
    // The temporary file goes beside the file, so its folder must take a new file.
    const std::string folder = folderOf(file);
    const std::string shown = "its folder '" + shownSafely(folder) + "'";
    // stat follows links here, so a folder reached through a link is accepted.
    if (::stat(folder.c_str(), &info) != 0) {
        const int error = errno;
        throw BadRequest(failure(file, what,
                                 error == ENOENT    ? shown + " does not exist"
                                 : error == ENOTDIR ? shown + " is not a folder"
                                                    : shown + ": " + std::strerror(error)));
    }
    if (!S_ISDIR(info.st_mode)) {
        throw BadRequest(failure(file, what, shown + " is not a folder"));
    }
    // Making a new entry in the folder needs write and search permission. AT_EACCESS checks them
    // for the effective user and group.
    if (::faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) != 0) {
        const int error = errno;
        throw BadRequest(
            failure(file, what, shown + " cannot be written: " + std::strerror(error)));
    }
}

void runCommand(const RunRequest& request, const Print& print) {
    const numbers::RunHeading heading{request.pulls, request.seed, request.holds};
    // Without --chunks, the whole run (chunks 0 to chunkCount - 1) is played and its par sheet
    // printed.
    if (!request.chunks) {
        printParSheet(heading, playRuns(request, 0, numbers::chunkCount({1, request.pulls}) - 1),
                      request.json, request.plot, print);
        return;
    }
    const ChunkRange range = *request.chunks;
    const std::uint64_t chunks = numbers::chunkCount({1, request.pulls});
    // A run of N chunks allows last values from 0 to N - 1. first <= last is already guaranteed by
    // how the range is parsed.
    if (range.last >= chunks) {
        throw BadRequest("--chunks: a run of " + std::to_string(request.pulls) +
                         " pulls has chunks 0 to " + std::to_string(chunks - 1));
    }
    // The counts carry seed, pulls, holds, chunk size and chunk range next to the tallies, so
    // merge can rebuild the heading and check that the parts belong to one run.
    numbers::RunCounts counts{request.seed,
                              request.pulls,
                              request.holds,
                              heading.chunkPulls,
                              range.first,
                              range.last,
                              playRuns(request, range.first, range.last)};
    // Written only once every chosen chunk has been played, in a single replace, so a failed or
    // stopped run leaves any old counts file whole.
    replaceFile(request.counts, countsFileText(numbers::countsJson(counts)), "the counts");
}

void mergeCommand(const std::vector<std::string>& files, bool json, const std::string& plot,
                  const Print& print) {
    // Counts nest: the object, its bets, a bet, a list of figures, a figure's parts.
    constexpr std::size_t kCountsNesting = 5;
    std::vector<numbers::NamedCounts> parts;
    // Each file is read, checked and converted before anything is merged. The first bad file stops
    // the command, and its name appears in the message.
    for (const std::string& file : files) {
        const std::string name = shownSafely(file);
        const std::string text = readCounts(file);
        try {
            // Nesting depth is measured on the raw text before parsing, so deeply nested input is
            // refused before it is built.
            if (jsonNesting(text) > kCountsNesting) {
                throw std::invalid_argument("these are not counts that run --counts writes");
            }
            // The format is checked first, then the digest is dropped, then the counts are built.
            // Their invalid_argument, like the JSON library's own exceptions, becomes a BadRequest
            // naming the file.
            numbers::Json counts = parseStrictly(text);
            numbers::checkCountsFormat(counts);
            dropCheckedDigest(counts);
            parts.push_back({name, numbers::countsFromJson(counts)});
        } catch (const numbers::Json::exception& error) {
            throw BadRequest("the counts '" + name +
                             "' are not JSON: " + shownSafely(error.what()));
        } catch (const std::invalid_argument& error) {
            throw BadRequest("the counts '" + name + "': " + error.what());
        }
    }
    try {
        // runMerge never passes an empty list, so parts.at(0) exists. The heading is copied here,
        // before parts is moved into mergeCounts, because shape refers into parts.
        const numbers::RunCounts& shape = parts.at(0).counts;
        const numbers::RunHeading heading{shape.pulls, shape.seed, shape.holds, shape.chunkPulls};
        printParSheet(heading, numbers::mergeCounts(std::move(parts)), json, plot, print);
    } catch (const std::invalid_argument& error) {
        // mergeCounts reports parts that do not make up one run as invalid_argument, which becomes
        // a BadRequest here.
        throw BadRequest(error.what());
    }
}

void enumerateCommand(const std::vector<int>& bets, bool json, int threads, const Print& print) {
    // Bets are independent: enumerate them side by side, print them in order.
    std::vector<numbers::Enumeration> results(bets.size());
    // Each thread claims the next unclaimed index from next until the bets run out. Results are
    // stored by index, so output follows the order of bets whichever thread finishes first. With 3
    // bets and 2 threads, indices 0, 1 and 2 are shared between the new thread and this one.
    std::atomic<std::size_t> next{0};
    auto work = [&] {
        for (std::size_t i = next++; i < bets.size(); i = next++) {
            results[i] = numbers::enumerateBet(bets[i]);
        }
    };
    std::vector<std::thread> pool;
    // This starts threads - 1 extra threads, since the calling thread works too. A threads value
    // of 1 or less enumerates everything on the calling thread.
    for (int t = 1; t < threads; ++t) {
        pool.emplace_back(work);
    }
    work();
    // Every thread is joined before results is read.
    for (std::thread& thread : pool) {
        thread.join();
    }
    for (const numbers::Enumeration& enumeration : results) {
        print(json ? dump(numbers::enumerationJson(enumeration)) + "\n"
                   : numbers::enumerationText(enumeration) + "\n");
    }
}

} // namespace ruftaslot::sim
