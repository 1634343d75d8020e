// SPDX-License-Identifier: GPL-3.0-or-later
#include "sim_help.h"

#include <array>
#include <string_view>

namespace ruftaslot::sim {

namespace {

// name is matched against the argument of COMMAND --help. usage follows "usage: ruftaslot-sim",
// summary is one line, and options is lines already laid out, each ending in a newline.
struct CommandHelp {
    std::string_view name;
    std::string_view usage;
    std::string_view summary;
    std::string_view options;
};

// choose and pull both build a machine from these same fields, so they share one options text. A
// value in parentheses is what the option takes when left out.
constexpr std::string_view kMachineOptions =
    "  --bet B             coins bet, 0 to 9\n"
    "  --cycle-bets C      coins bet since the payout cycle began\n"
    "  --cycle-paid P      coins paid in that cycle (0)\n"
    "  --quota Q0,...,Q19  the cycle's 20 win-kind counters (a fresh cycle's)\n"
    "  --stops S1,...,S4   where the reels stand (0,0,0,0)\n"
    "  --held R,...        reels 1 to 4 held for this pull\n"
    "  --draws FILE|-      replay draws, one number in [0, 1) a line, read as taken\n"
    "  --seed N            seed the draws (the clock's when neither is given)\n";

// The options of run. Several lines name a default in parentheses, as for the machine options.
constexpr std::string_view kRunOptions =
    "  --bet B             bets 1 to 9: 9, 1-9 or 1,3,9\n"
    "  --pulls N           pulls a bet, 1 to 1000000000000\n"
    "  --seed S            the run's seed (the clock's)\n"
    "  --holds never|random  whether the player holds offered reels (never)\n"
    "  --json              one JSON object instead of text\n"
    "  --plot FILE         also draw FILE.svg or FILE.png with gnuplot\n"
    "  --threads T         threads to play on (every hardware thread, and at most those)\n"
    "  --chunks A-B        play only chunks A to B (from 0, of 1048576 pulls) ...\n"
    "  --counts FILE       ... and write their counts and digest to FILE for merge\n";

// helpText lists the commands in this order. The 8 in the type must equal the entries: a ninth is
// a compile error, and with one fewer the last slot would be an empty entry that helpText prints
// as a blank usage line.
constexpr std::array<CommandHelp, 8> kCommands = {{
    {"evaluate", "evaluate --bet B S1 S2 S3 S4", "what four stops pay",
     "  --bet B             coins bet, 0 to 9\n"
     "  S1 S2 S3 S4         the stops, -1000 to 1000\n"},
    {"choose", "choose --bet B --cycle-bets C [options]", "one outcome choice", kMachineOptions},
    {"pull", "pull --bet B --cycle-bets C [options]", "one whole pull, spin included",
     kMachineOptions},
    {"inspect", "inspect FILE.rft|FILE.rfm", "a player or machine record as the game reads it",
     "  FILE                a player file (.rft) or the machine file (.rfm)\n"},
    {"batch", "batch", "one JSON request a line on standard input, one answer a line",
     "  (no options; requests: {\"cmd\":\"evaluate\"|\"choose\"|\"pull\", ...} with the\n"
     "  options' names as keys, cycle_bets for --cycle-bets, draws as a list)\n"},
    {"run", "run --bet B --pulls N [options]", "a par sheet from runs of pulls", kRunOptions},
    {"merge", "merge FILE... [--json] [--plot FILE]",
     "the par sheet of counts that run --chunks wrote, as the whole run prints it",
     "  FILE...             counts files that together hold every chunk once; a file\n"
     "                      whose digest does not match or whose counts no run can\n"
     "                      make is refused\n"
     "  --json              one JSON object instead of text\n"
     "  --plot FILE         also draw FILE.svg or FILE.png with gnuplot\n"},
    {"enumerate", "enumerate --bet B [--json] [--threads T]",
     "the exact distribution of a natural draw",
     "  --bet B             bets 1 to 9: 9, 1-9 or 1,3,9\n"
     "  --json              one JSON object a bet instead of text\n"
     "  --threads T         threads to use (every hardware thread, and at most those)\n"},
}};

// The usage line opens a single command's help. The full list prints usage without this prefix.
std::string usageLine(const CommandHelp& help) {
    return "usage: ruftaslot-sim " + std::string(help.usage) + "\n";
}

} // namespace

// Each command appears as its usage line, with its summary on the next line indented four spaces.
// The exit statuses follow once at the end.
std::string helpText() {
    std::string text = "usage: ruftaslot-sim COMMAND [options]; ruftaslot-sim COMMAND --help "
                       "shows one command\n\n";
    for (const CommandHelp& help : kCommands) {
        text += std::string(help.usage) + "\n    " + std::string(help.summary) + "\n";
    }
    text += "\nExit status: 0 done, 1 a file or standard output could not be written, 2 bad\n"
            "arguments, 3 replayed draws ran out, 4 out of memory, 130 and 143 stopped by\n"
            "SIGINT and SIGTERM. man ruftaslot-sim tells more.\n";
    return text;
}

std::string helpText(const std::string& command) {
    for (const CommandHelp& help : kCommands) {
        // The match is exact and case-sensitive, so "Pull" finds nothing.
        if (help.name == command) {
            return usageLine(help) + std::string(help.summary) + "\n\n" + std::string(help.options);
        }
    }
    // An empty result is how a caller learns that the command does not exist.
    return {};
}

} // namespace ruftaslot::sim
