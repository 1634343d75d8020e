// ruftaslot-sim: the machine's engine from the command line, one JSON object per
// line, and its numbers: a par sheet from runs of pulls, and the exact distribution
// of a natural draw. Exit status 2 for bad arguments, 3 when replayed draws run
// out, 1 when a picture cannot be drawn.

#include "line_reader.h"
#include "numbers/plot.h"
#include "numbers_commands.h"
#include "sim_commands.h"
#include "sim_inspect.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace ruftaslot;
using sim::BadRequest;
using sim::parseWhole;

constexpr int kBadArguments = 2;
constexpr int kDrawsRanOut = 3;
constexpr int kPlotFailed = 1;

// Command-line options as name -> value, flags that take no value, and
// positional words kept in order.
struct Arguments {
    std::map<std::string, std::string> options;
    std::set<std::string> flags;
    std::vector<std::string> words;
};

const std::set<std::string> kFlags = {"json"};

Arguments parse(int argc, char** argv, int first) {
    Arguments args;
    for (int i = first; i < argc; ++i) {
        std::string word = argv[i];
        if (word.rfind("--", 0) == 0 && kFlags.count(word.substr(2)) != 0) {
            if (!args.flags.insert(word.substr(2)).second) {
                throw BadRequest(word + " is given twice");
            }
        } else if (word.rfind("--", 0) == 0 && word.size() > 2) {
            if (i + 1 >= argc) {
                throw BadRequest(word + " needs a value");
            }
            if (!args.options.emplace(word.substr(2), argv[++i]).second) {
                throw BadRequest(word + " is given twice");
            }
        } else {
            args.words.push_back(std::move(word));
        }
    }
    return args;
}

void allowOnly(const Arguments& args, std::initializer_list<const char*> names) {
    auto known = [&](const std::string& name) {
        for (const char* allowed : names) {
            if (name == allowed) {
                return true;
            }
        }
        return false;
    };
    for (const auto& [name, value] : args.options) {
        if (!known(name)) {
            throw BadRequest("unknown option --" + name);
        }
    }
    for (const auto& name : args.flags) {
        if (!known(name)) {
            throw BadRequest("unknown option --" + name);
        }
    }
}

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
    if (!args.options.count("bet") || !args.options.count("cycle-bets")) {
        throw BadRequest("--bet and --cycle-bets are required");
    }
    setup.bet = static_cast<int>(parseWhole(args.options.at("bet"), 0, 9, "--bet"));
    setup.cycleBets = static_cast<std::int32_t>(
        parseWhole(args.options.at("cycle-bets"), INT32_MIN, INT32_MAX, "--cycle-bets"));
    if (auto it = args.options.find("cycle-paid"); it != args.options.end()) {
        setup.cyclePaid =
            static_cast<std::int32_t>(parseWhole(it->second, INT32_MIN, INT32_MAX, "--cycle-paid"));
    }
    if (auto it = args.options.find("quota"); it != args.options.end()) {
        const auto parts = splitCommas(it->second);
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
        for (std::size_t i = 0; i < 4; ++i) {
            setup.stops[i] =
                static_cast<std::int16_t>(parseWhole(parts[i], -1000, 1000, "--stops"));
        }
    }
    if (auto it = args.options.find("held"); it != args.options.end()) {
        for (const auto& part : splitCommas(it->second)) {
            setup.held[static_cast<std::size_t>(parseWhole(part, 1, 4, "--held") - 1)] = true;
        }
    }
    return setup;
}

std::unique_ptr<engine::Draws> drawsFrom(const Arguments& args) {
    const bool replay = args.options.count("draws") != 0;
    const bool seeded = args.options.count("seed") != 0;
    if (replay && seeded) {
        throw BadRequest("--draws and --seed exclude each other");
    }
    if (replay) {
        const std::string& file = args.options.at("draws");
        if (file == "-") {
            return std::make_unique<engine::ReplayDraws>(
                sim::readDraws(std::cin, "the draws on standard input"));
        }
        // A directory opens and then reads as empty, which would pass for too few draws.
        std::error_code error;
        if (std::filesystem::is_directory(file, error)) {
            throw BadRequest("the draws file '" + file + "' is a directory");
        }
        std::ifstream in(file);
        if (!in) {
            throw BadRequest("cannot read the draws file '" + file + "'");
        }
        return std::make_unique<engine::ReplayDraws>(
            sim::readDraws(in, "the draws file '" + file + "'"));
    }
    const auto seed = seeded ? static_cast<std::uint64_t>(
                                   parseWhole(args.options.at("seed"), 0, INT64_MAX, "--seed"))
                             : engine::MersenneDraws::clockSeed();
    return std::make_unique<engine::MersenneDraws>(seed);
}

void print(const sim::Json& json) {
    std::cout << json.dump(-1, ' ', false, sim::Json::error_handler_t::replace) << '\n';
}

int runEvaluate(const Arguments& args) {
    allowOnly(args, {"bet"});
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
    allowOnly(args, {"bet", "cycle-bets", "cycle-paid", "quota", "stops", "held", "draws", "seed"});
    if (!args.words.empty()) {
        throw BadRequest("choose takes options only");
    }
    const sim::MachineSetup setup = setupFrom(args);
    auto draws = drawsFrom(args);
    print(sim::chooseCommand(setup, *draws));
    return 0;
}

int runPull(const Arguments& args) {
    allowOnly(args, {"bet", "cycle-bets", "cycle-paid", "quota", "stops", "held", "draws", "seed"});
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
            print(sim::Json{{"error", error}});
            throw BadRequest(error);
        }
        if (line.find_first_not_of(" \t\r") != std::string::npos) {
            std::cout << sim::batchAnswer(line) << '\n';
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

// --threads, or every core.
int threadsFrom(const Arguments& args) {
    if (auto it = args.options.find("threads"); it != args.options.end()) {
        return static_cast<int>(parseWhole(it->second, 1, 256, "--threads"));
    }
    return static_cast<int>(std::max(1U, std::thread::hardware_concurrency()));
}

int runRun(const Arguments& args) {
    allowOnly(args, {"bet", "pulls", "seed", "holds", "json", "plot", "threads"});
    if (!args.options.count("bet") || !args.options.count("pulls") || !args.words.empty()) {
        throw BadRequest("usage: run --bet B --pulls N [--seed S] [--holds never|random] [--json] "
                         "[--plot FILE.svg|FILE.png] [--threads T]");
    }
    sim::RunRequest request;
    request.bets = sim::parseBets(args.options.at("bet"));
    request.pulls = static_cast<std::uint64_t>(
        parseWhole(args.options.at("pulls"), 1, 1'000'000'000'000, "--pulls"));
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
    if (auto it = args.options.find("plot"); it != args.options.end()) {
        request.plot = it->second;
        if (request.plot.size() < 5 || (request.plot.substr(request.plot.size() - 4) != ".svg" &&
                                        request.plot.substr(request.plot.size() - 4) != ".png")) {
            throw BadRequest("--plot takes a file name ending in .svg or .png");
        }
    }
    request.threads = threadsFrom(args);
    sim::runCommand(request, std::cout);
    return 0;
}

int runEnumerate(const Arguments& args) {
    allowOnly(args, {"bet", "json", "threads"});
    if (!args.options.count("bet") || !args.words.empty()) {
        throw BadRequest("usage: enumerate --bet B [--json] [--threads T]");
    }
    sim::enumerateCommand(sim::parseBets(args.options.at("bet")), args.flags.count("json") != 0,
                          threadsFrom(args), std::cout);
    return 0;
}

const std::map<std::string, int (*)(const Arguments&)> kCommands = {
    {"evaluate", runEvaluate},   {"choose", runChoose},   {"pull", runPull},
    {"batch", runBatch},         {"inspect", runInspect}, {"run", runRun},
    {"enumerate", runEnumerate},
};

} // namespace

int main(int argc, char** argv) {
    try {
        if (argc < 2 || !kCommands.count(argv[1])) {
            throw BadRequest(
                "usage: ruftaslot-sim evaluate|choose|pull|batch|inspect|run|enumerate [options]");
        }
        return kCommands.at(argv[1])(parse(argc, argv, 2));
    } catch (const engine::DrawsExhausted& error) {
        std::cerr << "ruftaslot-sim: " << error.what() << '\n';
        return kDrawsRanOut;
    } catch (const numbers::PlotFailed& error) {
        std::cerr << "ruftaslot-sim: " << error.what() << '\n';
        return kPlotFailed;
    } catch (const std::exception& error) {
        std::cerr << "ruftaslot-sim: " << error.what() << '\n';
        return kBadArguments;
    }
}
