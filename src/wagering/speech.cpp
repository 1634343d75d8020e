// SPDX-License-Identifier: GPL-3.0-or-later
#include "wagering/speech.h"

#include "engine/reels.h"
#include "wagering/machine.h"
#include "wagering/money.h"

#include <cmath>

namespace ruftaslot::wagering {

namespace {

// Gives the lowercase word for a line as it stands in a sentence ("of the centre line"). A value
// outside the three cases returns an empty string.
std::string lineName(engine::PayLine line) {
    switch (line) {
    case engine::PayLine::Upper:
        return "upper";
    case engine::PayLine::Centre:
        return "centre";
    case engine::PayLine::Lower:
        return "lower";
    }
    return "";
}

// The reels a pattern matches, as a player counts them: "1, 2 and 4".
std::string reelList(std::uint8_t pattern) {
    std::string list;
    int left = 0;
    // Counts the set bits among the low four, reel 1 being bit 3 (0b1000). For 0b1101 the count is
    // 3: reels 1, 2 and 4.
    for (int reel = 0; reel < 4; ++reel) {
        left += (pattern >> (3 - reel)) & 1U;
    }
    for (int reel = 1; reel <= 4; ++reel) {
        if (((pattern >> (4 - reel)) & 1U) == 0) {
            continue;
        }
        // left is lowered before the separator is chosen, so it counts the reels still to come.
        // For 0b1101, left is 2 after reel 1, giving ", "; it is 1 after reel 2, giving " and ";
        // it is 0 after reel 4, giving nothing. The result is "1, 2 and 4".
        --left;
        list += std::to_string(reel);
        list += left > 1 ? ", " : left == 1 ? " and " : "";
    }
    return list;
}

} // namespace

// Only runs that start at reel 1 and leave no gap get a name. Any other pattern is listed, so
// 0b1001 becomes "reels 1 and 4".
std::string matchSaid(std::uint8_t pattern) {
    switch (pattern) {
    case 0b1111:
        return "four of a kind";
    case 0b1110:
        return "three of a kind";
    case 0b1100:
        return "two of a kind";
    case 0b1000:
        return "reel 1";
    default:
        return "reels " + reelList(pattern);
    }
}

std::string reelSaid(const ReelFace& face) {
    // Unknown, and any value outside the switch, falls through to an empty string.
    switch (face.shows) {
    case ReelFace::Shows::Symbols:
        return engine::symbolsDescription(face.symbols);
    case ReelFace::Shows::Spinning:
        return engine::kSpinningDescription;
    case ReelFace::Shows::Unknown:
        break;
    }
    return {};
}

std::string coinsSaid(double coins) {
    std::string text = numberForm(coins);
    // Leading blanks that numberForm gives are dropped. An all-blank text becomes empty, because
    // find_first_not_of returns npos and erase(0, npos) removes everything.
    text.erase(0, text.find_first_not_of(' '));
    return text;
}

std::string bankSaid(const engine::GameState& state, bool whole) {
    // With whole set, the bank is floored: 97.5 reads "Bank 97", and -3.5 reads "Bank -4".
    return "Bank " + coinsSaid(whole ? std::floor(state.Bank) : state.Bank);
}

std::string owedSaid(const engine::GameState& state) {
    // Only a positive LoanOwed is spoken as a debt. Zero or a negative amount says "No loan".
    return state.LoanOwed > 0 ? "You owe " + coinsSaid(state.LoanOwed) : std::string("No loan");
}

std::string lineWinSaid(const engine::LineWin& line) {
    const std::string symbol(engine::symbolName(line.symbol));
    std::string kind;
    // These are the same patterns as in matchSaid, with the symbol added. For example, Cherry with
    // 0b1001 on the upper line paying 4 gives "Cherry on reels 1 and 4 of the upper line pays 4".
    switch (line.pattern) {
    case 0b1111:
        kind = "Four " + symbol + " on the ";
        break;
    case 0b1110:
        kind = "Three " + symbol + " on the ";
        break;
    case 0b1100:
        kind = "Two " + symbol + " on the ";
        break;
    default:
        kind = symbol + (line.pattern == 0b1000 ? " on reel " : " on reels ") +
               reelList(line.pattern) + " of the ";
        break;
    }
    return kind + lineName(line.line) + " line pays " + std::to_string(line.amount);
}

std::string pullSaid(const engine::GameState& state, std::int32_t win,
                     const engine::LineWins& lines, bool holdsOffered, int bet) {
    // A win of zero or less is spoken as "No win. ".
    std::string text = win > 0 ? "Win " + std::to_string(win) + ". " : std::string("No win. ");
    text += bankSaid(state, true) + ".";
    if (holdsOffered) {
        text += " Hold offered.";
    }
    // Lines are spoken in the order they are stored, one sentence each.
    for (int i = 0; i < lines.count; ++i) {
        text += " " + lineWinSaid(lines.lines[static_cast<std::size_t>(i)]) + ".";
    }
    // The bet is passed on to engine::linesDescription, whose text ends the announcement.
    return text + " " + engine::linesDescription(state, bet);
}

std::string statusSaid(const engine::GameState& state, const Session& session) {
    // Here the bank is not floored, so a half coin is heard.
    std::string text =
        bankSaid(state) + ". Bet " + std::to_string(state.Bet) + ". " + owedSaid(state) + ".";
    if (session.countingUp) {
        text += " Counting a win, " + std::to_string(state.WinAmount) + " to go.";
    }
    // Passes 9 to linesDescription, where pullSaid passes the current bet.
    text += " " + engine::linesDescription(state, 9);
    if (session.view.holdsShown) {
        std::string held;
        // Held reels are numbered from 1 and joined with commas. For example, held {true, false,
        // true, false} gives " Hold offered, held: 1, 3.".
        for (std::size_t i = 0; i < session.view.held.size(); ++i) {
            if (session.view.held[i]) {
                held += (held.empty() ? "" : ", ") + std::to_string(i + 1);
            }
        }
        text +=
            held.empty() ? " Hold offered, no reel held." : " Hold offered, held: " + held + ".";
    }
    return text;
}

} // namespace ruftaslot::wagering
