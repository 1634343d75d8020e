// SPDX-License-Identifier: GPL-3.0-or-later
// ruftaslot-sim: the machine's engine from the command line, one JSON object per
// line, and its numbers: a par sheet from runs of pulls, and the exact distribution
// of a natural draw. Exit status 2 for bad arguments, 3 when replayed draws run
// out, 1 when a picture, counts or standard output cannot be written, 4 when
// memory runs out, 128 + the signal when SIGINT, SIGTERM or SIGHUP stops it.

#include "clean_exit.h"
#include "files/standard_descriptors.h"
#include "line_reader.h"
#include "numbers/plot.h"
#include "numbers_commands.h"
#include "safe_text.h"
#include "sim_commands.h"
#include "sim_help.h"
#include "sim_inspect.h"
#include "stream_draws.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <iostream>
#include <map>
#include <new>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using namespace ruftaslot;
using sim::BadRequest;
using sim::parseWhole;

constexpr int kWriteFailed = 1;
constexpr int kBadArguments = 2;
constexpr int kDrawsRanOut = 3;
constexpr int kOutOfMemory = 4;

// Command-line options as name -> value, flags that take no value, and
// positional words kept in order; and whether standard input was closed when the
// program started.
struct Arguments {
    // Each option appears at most once, because parse refuses a second.
    std::map<std::string, std::string> options;
    std::set<std::string> flags;
    std::vector<std::string> words;
    // Set in main from the first of ensureStandardDescriptors' results; it is consulted by --draws
    // -.
    bool inputClosed = false;
};

// The only option that takes no value. Every other known option takes the next argument as its
// value.
const std::set<std::string> kFlags = {"json"};

using OptionNames = std::vector<std::string_view>;

// Words from argv[first] on. An option the command does not take is refused as it
// is met, so that one given last is not taken for an option missing its value.
Arguments parse(int argc, char** argv, int first, const OptionNames& names) {
    auto known = [&](const std::string& name) {
        return std::find(names.begin(), names.end(), name) != names.end();
    };
    Arguments args;
    for (int i = first; i < argc; ++i) {
        std::string word = argv[i];
        // Only words starting with '--' other than '--' alone are options. Anything else, such as
        // '-5' or '--', is kept as a positional word.
        if (word.rfind("--", 0) != 0 || word.size() == 2) {
            args.words.push_back(std::move(word));
            continue;
        }
        const std::string name = word.substr(2);
        if (!known(name)) {
            throw BadRequest("unknown option --" + sim::shownSafely(name));
        }
        if (kFlags.count(name) != 0) {
            if (!args.flags.insert(name).second) {
                throw BadRequest(word + " is given twice");
            }
            continue;
        }
        if (i + 1 >= argc) {
            throw BadRequest(word + " needs a value");
        }
        // The value is taken verbatim even when it looks like an option: '--seed --json' sets seed
        // to '--json', which parseWhole later refuses.
        if (!args.options.emplace(name, argv[++i]).second) {
            throw BadRequest(word + " is given twice");
        }
    }
    return args;
}

// getline gives no empty last field, so a trailing comma adds one back. '1,2,' gives three parts,
// the last one empty, for the count check or parseWhole to catch. An empty text gives no parts.
std::vector<std::string> splitCommas(const std::string& text) {
    std::vector<std::string> parts;
    std::stringstream in(text);
    std::string part;
    while (std::getline(in, part, ',')) {
        parts.push_back(part);
    }
    if (!text.empty() && text.back() == ',') {
        parts.emplace_back();
    }
    return parts;
}

sim::MachineSetup setupFrom(const Arguments& args) {
    sim::MachineSetup setup;
    // Only these two are required. The other options keep MachineSetup's defaults when absent.
    if (!args.options.count("bet") || !args.options.count("cycle-bets")) {
        throw BadRequest("--bet and --cycle-bets are required");
    }
    // Bet 0 is accepted here, unlike parseBets, which starts at 1.
    setup.bet = static_cast<int>(parseWhole(args.options.at("bet"), 0, 9, "--bet"));
    setup.cycleBets = static_cast<std::int32_t>(
        parseWhole(args.options.at("cycle-bets"), INT32_MIN, INT32_MAX, "--cycle-bets"));
    if (auto it = args.options.find("cycle-paid"); it != args.options.end()) {
        setup.cyclePaid =
            static_cast<std::int32_t>(parseWhole(it->second, INT32_MIN, INT32_MAX, "--cycle-paid"));
    }
    if (auto it = args.options.find("quota"); it != args.options.end()) {
        const auto parts = splitCommas(it->second);
        // The quota needs exactly engine::kWinKinds entries, each within int16_t.
        if (parts.size() != engine::kWinKinds) {
            throw BadRequest("--quota takes 20 whole numbers");
        }
        std::array<std::int16_t, engine::kWinKinds> quota{};
        for (std::size_t i = 0; i < quota.size(); ++i) {
            quota[i] =
                static_cast<std::int16_t>(parseWhole(parts[i], INT16_MIN, INT16_MAX, "--quota"));
        }
        setup.quota = quota;
    }
    if (auto it = args.options.find("stops"); it != args.options.end()) {
        const auto parts = splitCommas(it->second);
        if (parts.size() != 4) {
            throw BadRequest("--stops takes four whole numbers");
        }
        // Each of the four stops must be from -1000 to 1000.
        for (std::size_t i = 0; i < 4; ++i) {
            setup.stops[i] =
                static_cast<std::int16_t>(parseWhole(parts[i], -1000, 1000, "--stops"));
        }
    }
    if (auto it = args.options.find("held"); it != args.options.end()) {
        for (const auto& part : splitCommas(it->second)) {
            // Reels are named 1 to 4 and stored at indices 0 to 3, so '1,3' holds the first and
            // third. Naming a reel twice just sets it again.
            setup.held[static_cast<std::size_t>(parseWhole(part, 1, 4, "--held") - 1)] = true;
        }
    }
    return setup;
}

std::unique_ptr<engine::Draws> drawsFrom(const Arguments& args) {
    // Draws are replayed from a file or standard input, or made by a Mersenne generator seeded
    // from --seed, or from clockSeed when no seed is given.
    const bool replay = args.options.count("draws") != 0;
    const bool seeded = args.options.count("seed") != 0;
    if (replay && seeded) {
        throw BadRequest("--draws and --seed exclude each other");
    }
    if (replay) {
        const std::string& file = args.options.at("draws");
        if (file == "-") {
            if (args.inputClosed) {
                throw BadRequest("--draws - reads standard input, which is closed");
            }
            return std::make_unique<sim::StreamDraws>(STDIN_FILENO, "the draws on standard input");
        }
        const std::string name = "'" + sim::shownSafely(file) + "'";
        const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) {
            throw BadRequest("cannot read the draws file " + name + ": " + std::strerror(errno));
        }
        // A directory reads as an error only once the first draw is taken; say it now.
        struct stat info {};
        // If the descriptor is a directory it is closed here before throwing; otherwise it is
        // passed to StreamDraws.
        if (::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode)) {
            ::close(fd);
            throw BadRequest("the draws file " + name + " is a directory");
        }
        return std::make_unique<sim::StreamDraws>(fd, "the draws file " + name);
    }
    const auto seed = seeded ? static_cast<std::uint64_t>(
                                   parseWhole(args.options.at("seed"), 0, INT64_MAX, "--seed"))
                             : engine::MersenneDraws::clockSeed();
    return std::make_unique<engine::MersenneDraws>(seed);
}

void print(const sim::Json& json) {
    // Prints one JSON object per line, compact, with invalid UTF-8 replaced so dumping cannot
    // throw on it.
    sim::printWhole(json.dump(-1, ' ', false, sim::Json::error_handler_t::replace) + "\n");
}

void printText(const std::string& text) { sim::printWhole(text); }

int runEvaluate(const Arguments& args) {
    // Exactly four positional stops must follow the bet.
    if (!args.options.count("bet") || args.words.size() != 4) {
        throw BadRequest("usage: evaluate --bet B S1 S2 S3 S4");
    }
    const int bet = static_cast<int>(parseWhole(args.options.at("bet"), 0, 9, "--bet"));
    std::array<std::int16_t, 4> stops{};
    for (std::size_t i = 0; i < 4; ++i) {
        stops[i] = static_cast<std::int16_t>(parseWhole(args.words[i], -1000, 1000, "a stop"));
    }
    print(sim::evaluateCommand(bet, stops));
    return 0;
}

int runChoose(const Arguments& args) {
    if (!args.words.empty()) {
        throw BadRequest("choose takes options only");
    }
    const sim::MachineSetup setup = setupFrom(args);
    auto draws = drawsFrom(args);
    print(sim::chooseCommand(setup, *draws));
    return 0;
}

int runPull(const Arguments& args) {
    if (!args.words.empty()) {
        throw BadRequest("pull takes options only");
    }
    const sim::MachineSetup setup = setupFrom(args);
    auto draws = drawsFrom(args);
    print(sim::pullCommand(setup, *draws));
    return 0;
}

int runBatch(const Arguments& args) {
    if (!args.options.empty() || !args.words.empty()) {
        throw BadRequest("batch takes no arguments");
    }
    std::string line;
    // number counts every line read, blank ones included, so an error names the line by its place
    // in the input.
    for (std::uint64_t number = 1;; ++number) {
        const sim::LineRead read = sim::readLine(std::cin, line, sim::kBatchLineLimit);
        if (read == sim::LineRead::End) {
            return 0;
        }
        if (read == sim::LineRead::TooLong) {
            // The next request begins after the rest of this line, which may never end.
            const std::string error = "line " + std::to_string(number) + " is longer than " +
                                      std::to_string(sim::kBatchLineLimit) +
                                      " bytes; the batch stops here";
            // The error is written as a JSON line for whoever reads the answers, and is also
            // thrown so the program ends with an error status.
            print(sim::Json{{"error", error}});
            throw BadRequest(error);
        }
        // Lines holding only spaces, tabs or carriage returns get no answer. Every other line is
        // answered.
        if (line.find_first_not_of(" \t\r") != std::string::npos) {
            sim::printWhole(sim::batchAnswer(line) + "\n");
        }
    }
}

int runInspect(const Arguments& args) {
    if (!args.options.empty() || args.words.size() != 1) {
        throw BadRequest("usage: inspect FILE.rft|FILE.rfm");
    }
    print(sim::inspectCommand(args.words[0]));
    return 0;
}

// --threads, or every hardware thread; never more than those, which would only
// slow the run.
int threadsFrom(const Arguments& args) {
    // hardware_concurrency may return 0, which is counted as 1. Asking for 16 threads on 8
    // hardware threads warns and uses 8.
    const int hardware = static_cast<int>(std::max(1U, std::thread::hardware_concurrency()));
    if (auto it = args.options.find("threads"); it != args.options.end()) {
        const int asked = static_cast<int>(parseWhole(it->second, 1, 256, "--threads"));
        if (asked > hardware) {
            std::cerr << "ruftaslot-sim: --threads " << asked << " is more than the " << hardware
                      << " hardware threads here; using " << hardware << "\n";
        }
        return std::min(asked, hardware);
    }
    return hardware;
}

// --plot: a picture file, checked before any pull is played.
std::string plotFrom(const Arguments& args) {
    auto it = args.options.find("plot");
    if (it == args.options.end()) {
        return {};
    }
    const std::string& plot = it->second;
    // At least one character must come before the extension, so '.svg' alone is refused. The test
    // is case-sensitive, so '.SVG' is refused too.
    if (plot.size() < 5 ||
        (plot.substr(plot.size() - 4) != ".svg" && plot.substr(plot.size() - 4) != ".png")) {
        throw BadRequest("--plot takes a file name ending in .svg or .png");
    }
    // Checked here so that a bad picture path fails before any pull, not after the whole run.
    sim::refuseUnwritable(plot, "the picture");
    return plot;
}

// --chunks A-B or A: chunks of the run from 0.
sim::ChunkRange chunksFrom(const std::string& text) {
    // One trillion, the same ceiling that --pulls has.
    constexpr std::int64_t kMost = 1'000'000'000'000;
    // '4-7' gives chunks 4 to 7, and '5' gives 5 to 5. A leading dash leaves an empty first number
    // for parseWhole.
    const auto dash = text.find('-');
    sim::ChunkRange range;
    range.first =
        static_cast<std::uint64_t>(parseWhole(text.substr(0, dash), 0, kMost, "--chunks"));
    range.last =
        dash == std::string::npos
            ? range.first
            : static_cast<std::uint64_t>(parseWhole(text.substr(dash + 1), 0, kMost, "--chunks"));
    if (range.last < range.first) {
        throw BadRequest("--chunks runs upwards, as 0-9, not '" + sim::shownSafely(text) + "'");
    }
    return range;
}

int runRun(const Arguments& args) {
    if (!args.options.count("bet") || !args.options.count("pulls") || !args.words.empty()) {
        // The usage message is the first line of the run help.
        throw BadRequest(sim::helpText("run").substr(0, sim::helpText("run").find('\n')));
    }
    sim::RunRequest request;
    request.bets = sim::parseBets(args.options.at("bet"));
    request.pulls = static_cast<std::uint64_t>(
        parseWhole(args.options.at("pulls"), 1, 1'000'000'000'000, "--pulls"));
    // The clock seed is shifted right by one, which keeps it no larger than INT64_MAX, the most
    // that --seed accepts.
    request.seed = args.options.count("seed") != 0
                       ? static_cast<std::uint64_t>(
                             parseWhole(args.options.at("seed"), 0, INT64_MAX, "--seed"))
                       : engine::MersenneDraws::clockSeed() >> 1;
    if (auto it = args.options.find("holds"); it != args.options.end()) {
        if (it->second != "never" && it->second != "random") {
            throw BadRequest("--holds is never or random");
        }
        request.holds =
            it->second == "never" ? numbers::HoldPolicy::Never : numbers::HoldPolicy::Random;
    }
    request.json = args.flags.count("json") != 0;
    request.plot = plotFrom(args);
    // Comparing the two counts means either both are given or neither is.
    if (args.options.count("chunks") != args.options.count("counts")) {
        throw BadRequest("--chunks and --counts go together");
    }
    if (auto it = args.options.find("chunks"); it != args.options.end()) {
        if (request.json || !request.plot.empty()) {
            throw BadRequest("--chunks writes counts, not a par sheet: merge takes --json and "
                             "--plot");
        }
        // Every chunked part must use one seed to play its share of the same run, and a clock seed
        // would differ from part to part.
        if (!args.options.count("seed")) {
            throw BadRequest("--chunks needs --seed, the same for every part of the run");
        }
        request.chunks = chunksFrom(it->second);
        request.counts = args.options.at("counts");
        // Checked before any pull is played, so a bad counts path fails at once.
        sim::refuseUnwritable(request.counts, "the counts");
    }
    // Threads are resolved last, so the warning about too many threads only appears once the other
    // options have passed.
    request.threads = threadsFrom(args);
    sim::runCommand(request, printText);
    return 0;
}

int runMerge(const Arguments& args) {
    if (args.words.empty()) {
        // At least one counts file is required, which also guarantees mergeCommand a first file.
        throw BadRequest(sim::helpText("merge").substr(0, sim::helpText("merge").find('\n')));
    }
    sim::mergeCommand(args.words, args.flags.count("json") != 0, plotFrom(args), printText);
    return 0;
}

int runEnumerate(const Arguments& args) {
    if (!args.options.count("bet") || !args.words.empty()) {
        throw BadRequest("usage: enumerate --bet B [--json] [--threads T]");
    }
    sim::enumerateCommand(sim::parseBets(args.options.at("bet")), args.flags.count("json") != 0,
                          threadsFrom(args), printText);
    return 0;
}

// Each command and the options it takes.
struct Command {
    int (*run)(const Arguments&);
    OptionNames options;
};

// parse refuses, as it meets them, options not listed for a command. Flags such as json are listed
// here just like options.
const std::map<std::string, Command> kCommands = {
    {"evaluate", {runEvaluate, {"bet"}}},
    {"choose",
     {runChoose, {"bet", "cycle-bets", "cycle-paid", "quota", "stops", "held", "draws", "seed"}}},
    {"pull",
     {runPull, {"bet", "cycle-bets", "cycle-paid", "quota", "stops", "held", "draws", "seed"}}},
    {"batch", {runBatch, {}}},
    {"inspect", {runInspect, {}}},
    {"run",
     {runRun, {"bet", "pulls", "seed", "holds", "json", "plot", "threads", "chunks", "counts"}}},
    {"merge", {runMerge, {"json", "plot"}}},
    {"enumerate", {runEnumerate, {"bet", "json", "threads"}}},
};

// --help or -h anywhere, even where it stands as an option's value, asks for help.
bool asksForHelp(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            return true;
        }
    }
    return false;
}

} // namespace

int main(int argc, char** argv) {
    // Called before anything is read or printed. Its first result, whether standard input was
    // closed, reaches drawsFrom through inputClosed.
    const std::array<bool, 3> closed = files::ensureStandardDescriptors();
    sim::endCleanlyOnSignals();
    try {
        // Shows help for argv[1] when helpText knows that command (as in 'run --help'), and the
        // general help otherwise.
        if (argc >= 2 && asksForHelp(argc, argv)) {
            const std::string one = sim::helpText(argv[1]);
            sim::printWhole(one.empty() ? sim::helpText() : one);
            return 0;
        }
        if (argc < 2 || !kCommands.count(argv[1])) {
            throw BadRequest("usage: ruftaslot-sim "
                             "evaluate|choose|pull|batch|inspect|run|merge|enumerate [options]; "
                             "--help tells more");
        }
        const Command& command = kCommands.at(argv[1]);
        Arguments args = parse(argc, argv, 2, command.options);
        args.inputClosed = closed[0];
        return command.run(args);
    } catch (const engine::DrawsExhausted& error) {
        std::cerr << "ruftaslot-sim: " << error.what() << '\n';
        return kDrawsRanOut;
    } catch (const numbers::PlotFailed& error) {
        std::cerr << "ruftaslot-sim: " << error.what() << '\n';
        return kWriteFailed;
    } catch (const sim::WriteFailed& error) {
        std::cerr << "ruftaslot-sim: " << error.what() << '\n';
        return kWriteFailed;
    } catch (const sim::OutputFailed& error) {
        std::cerr << "ruftaslot-sim: " << error.what() << '\n';
        return kWriteFailed;
    } catch (const std::bad_alloc&) {
        std::cerr << "ruftaslot-sim: out of memory\n";
        return kOutOfMemory;
    } catch (const std::system_error& error) {
        // A thread that cannot start for want of memory.
        if (error.code() == std::errc::resource_unavailable_try_again ||
            error.code() == std::errc::not_enough_memory) {
            std::cerr << "ruftaslot-sim: out of memory: " << error.what() << '\n';
            return kOutOfMemory;
        }
        std::cerr << "ruftaslot-sim: " << error.what() << '\n';
        return kBadArguments;
    } catch (const std::exception& error) {
        std::cerr << "ruftaslot-sim: " << error.what() << '\n';
        return kBadArguments;
    }
}
