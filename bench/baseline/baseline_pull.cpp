// SPDX-License-Identifier: GPL-3.0-or-later
#include "baseline_pull.h"

#include <string>
#include <vector>

namespace ruftaslot::baseline {

namespace {

// One payout of a symbol: `pattern` has one character per reel, '1' where that reel shows the
// symbol on the line. `quota` indexes Machine::Quota, and that entry is lowered by one each time
// the row pays.
struct PayRow {
    std::string pattern;
    int base;
    int quota; // -1: none
};

// Stops at which a symbol counts: `reels123` for reels 1 to 3 and `reel4` for reel 4. Every reel-4
// list holds stop 25. Negative stops match only after evaluator has lowered the drawn stops, such
// as 0 lowered once to -1.
struct SymbolRule {
    std::vector<int> reels123;
    std::vector<int> reel4;
    std::vector<PayRow> pays;
};

// Alphabetical: Ace, Bar, Cherry, Cross, Dollar, Grape, Jackpot, King, Light, Queen.
const std::vector<SymbolRule> kRules = {
    {{0, 17, 20, 37}, {0, 17, 20, 25, 37}, {{"1110", 75, 0}, {"1111", 100, 1}}},
    {{-2, 5, 15, 25, 35},
     {-2, 5, 15, 25, 35},
     {{"1100", 2, -1}, {"1101", 2, -1}, {"1110", 20, 2}, {"1111", 50, 3}}},
    {{7, 12, 22, 27, 31},
     {7, 12, 22, 25, 27, 31},
     {{"1000", 2, -1},
      {"1010", 2, -1},
      {"1001", 2, -1},
      {"1100", 6, -1},
      {"1101", 6, -1},
      {"1110", 10, 4},
      {"1111", 25, 5}}},
    {{32}, {25, 32}, {{"1100", 6, -1}, {"1101", 6, -1}, {"1110", 10, 6}, {"1111", 25, 7}}},
    {{4, 6, 10, 24}, {6, 10, 24, 25}, {{"1110", 75, 8}, {"1111", 100, 9}}},
    {{1, 11, 21, 30, 33}, {1, 11, 21, 25, 30, 33}, {{"1110", 30, 10}, {"1111", 80, 11}}},
    {{-1, 28, 36}, {-1, 25, 28, 36}, {{"1110", 200, 12}, {"1111", 500, 13}}},
    {{9, 14, 18, 19, 34}, {9, 14, 18, 19, 25, 34}, {{"1110", 75, 14}, {"1111", 100, 15}}},
    {{2, 13, 26}, {2, 13, 25, 26}, {{"1110", 200, 16}, {"1111", 300, 17}}},
    {{3, 8, 16, 23, 29}, {3, 8, 16, 23, 25, 29}, {{"1110", 75, 18}, {"1111", 100, 19}}},
};

// Cross, Ace, Light, Cherry, Grape, Bar, Queen, King, Dollar, Jackpot.
const std::vector<int> kOrder = {3, 0, 8, 2, 5, 1, 9, 7, 4, 6};

bool inList(const std::vector<int>& list, int value) {
    for (int v : list) {
        if (v == value) {
            return true;
        }
    }
    return false;
}

void light(Machine& m, int line) {
    if (line == 0) {
        m.LampTop = true;
    } else if (line == 1) {
        m.LampCentre = true;
    } else {
        m.LampBottom = true;
    }
}

// Builds a four-character pattern from the current stops, such as "1101" when reels 1, 2 and 4
// show the symbol. The pattern is compared exactly against each row, so at most one row can match.
void testLine(Machine& m, const SymbolRule& rule, int line, int doubling) {
    std::string pattern;
    pattern += inList(rule.reels123, m.ReelStop1) ? "1" : "0";
    pattern += inList(rule.reels123, m.ReelStop2) ? "1" : "0";
    pattern += inList(rule.reels123, m.ReelStop3) ? "1" : "0";
    pattern += inList(rule.reel4, m.ReelStop4) ? "1" : "0";
    // Per line, the bet must exceed the first value for a ×2 multiplier and the second for ×3. For
    // example, on the centre line bet 4 gives ×2 and bet 7 gives ×3.
    const int thresholds[3][2] = {{4, 7}, {3, 6}, {5, 8}};
    m.LineMultiplier = 1;
    if (m.Bet > thresholds[line][0]) {
        m.LineMultiplier = 2;
    }
    if (m.Bet > thresholds[line][1]) {
        m.LineMultiplier = 3;
    }
    for (const PayRow& row : rule.pays) {
        if (pattern == row.pattern) {
            // `doubling` applies to every pattern except a full "1111".
            m.WinAmount += m.LineMultiplier * row.base * (row.pattern == "1111" ? 1 : doubling);
            light(m, line);
            if (row.quota >= 0) {
                m.Quota[static_cast<std::size_t>(row.quota)] -= 1;
            }
        }
    }
}

// Shifts all four stops together; a negative `by` raises them.
void lowerStops(Machine& m, int by) {
    m.ReelStop1 -= by;
    m.ReelStop2 -= by;
    m.ReelStop3 -= by;
    m.ReelStop4 -= by;
}

// Tests the top line at the stops as they are, the centre line one stop lower and the bottom line
// two stops lower. It then adds 2 back, so the next rule sees the same stops. The doubling is
// taken again for each line, from reel 4's stop on that line.
void evaluator(Machine& m, const SymbolRule& rule) {
    int doubling = m.ReelStop4 == 4 ? 2 : 1;
    if (m.Bet >= 2) {
        testLine(m, rule, 0, doubling);
    }
    lowerStops(m, 1);
    doubling = m.ReelStop4 == 4 ? 2 : 1;
    if (m.Bet >= 1) {
        testLine(m, rule, 1, doubling);
    }
    lowerStops(m, 1);
    doubling = m.ReelStop4 == 4 ? 2 : 1;
    if (m.Bet >= 3) {
        testLine(m, rule, 2, doubling);
    }
    lowerStops(m, -2);
}

// Runs every rule in kOrder, adding each payout into WinAmount and lowering the quotas it uses.
void evaluators(Machine& m) {
    for (int symbol : kOrder) {
        evaluator(m, kRules[static_cast<std::size_t>(symbol)]);
    }
}

// One chance to force a win: it applies at bet `bet` when CycleBets % `m` falls in [0, bet) and a
// draw below `drawBelow` passes the test named by `kind`.
struct ForcedRow {
    int bet, m, drawBelow, kind; // kind 0: equals 1; 1: less than 2
};
const std::vector<ForcedRow> kRows = {{1, 10, 2, 0},  {2, 30, 2, 0},  {3, 45, 3, 0},
                                      {4, 60, 3, 0},  {5, 75, 3, 0},  {6, 90, 3, 0},
                                      {7, 105, 6, 1}, {8, 115, 6, 1}, {9, 117, 6, 1}};

// Per kind: entries, then what reels 1 to 4 take: an entry index >= 0, -n for a
// draw below n, 99 to keep the stop.
struct ForcedArrangement {
    std::vector<int> entries;
    std::array<int, 4> take;
};
const std::vector<ForcedArrangement> kForced = {
    {{2, 19, 22, 19, 2, 22, 2, 19}, {1, 0, -8, -8}},
    {{2, 19, 22, 19, 2, 22, 2, 19}, {-8, -8, -8, 99}},
    {{7, 17, 37, 27, 7, 17, 37, 27}, {0, 1, -8, -8}},
    {{7, 17, 37, 27, 7, 17, 37, 27}, {2, 0, -8, 99}},
    {{9, 14, 24, 29, 33, 14, 24, 29}, {1, 4, -8, -8}},
    {{9, 14, 24, 29, 33, 14, 24, 29}, {0, 3, -8, 99}},
    {{27, 34, 27, 34}, {0, 1, -2, -2}},
    {{27, 34, 27, 34}, {1, 0, -2, 99}},
    {{6, 8, 12, 26, 6, 8, 12, 26}, {2, 0, -8, -8}},
    {{6, 8, 12, 26, 6, 8, 12, 26}, {0, 1, -8, 99}},
    {{3, 13, 23, 35, 32, 13, 23, 35}, {3, 1, -8, -8}},
    {{3, 13, 23, 35, 35, 13, 23, 35}, {2, 0, -8, 99}},
    {{30, 1, 30, 1, 30, 1, 30, 1}, {0, 1, -8, -8}},
    {{30, 1, 30, 1, 30, 1, 30, 1}, {1, 0, -8, 99}},
    {{11, 16, 20, 36, 21, 16, 20, 36}, {3, 1, -8, -8}},
    {{11, 16, 20, 36, 21, 16, 20, 36}, {2, 0, -8, 99}},
    {{4, 15, 28, 4, 15, 28}, {1, 0, -6, -6}},
    {{4, 15, 28, 4, 15, 28}, {0, 2, -6, 99}},
    {{10, 18, 25, 31, 5, 18, 25, 31}, {3, 2, -8, -8}},
    {{10, 18, 25, 31, 10, 18, 25, 31}, {2, 1, -8, 99}},
};

// Reels 1 to 3 map to their own stops; any other value maps to reel 4.
int& stopOf(Machine& m, int reel) {
    return reel == 1   ? m.ReelStop1
           : reel == 2 ? m.ReelStop2
           : reel == 3 ? m.ReelStop3
                       : m.ReelStop4;
}

// Picks the stops for a pull. Random stops are redrawn until their win stays within the cap for
// the bet. Then one forced-win chance may replace the stops with an arrangement whose quota is
// still open.
void chooseOutcome(Machine& m, engine::Draws& draws) {
    if (m.CycleBets > 9000) {
        m.CycleBets = 0;
        m.CyclePaid = 0;
        Reelone(m);
    }
    for (;;) {
        m.ReelStop1 = draws.below(38);
        // Stops 12, 27, 7 and 25 never stay on reel 1.
        while (m.ReelStop1 == 12 || m.ReelStop1 == 27 || m.ReelStop1 == 7 || m.ReelStop1 == 25) {
            m.ReelStop1 = draws.below(38);
        }
        m.ReelStop2 = draws.below(38);
        m.ReelStop3 = draws.below(38);
        m.ReelStop4 = draws.below(38);
        // The trial evaluation lowers quotas, so they are clamped to zero, saved and restored
        // afterwards. A rejected draw thus spends nothing. This leaves every quota at zero or
        // above.
        for (int i = 0; i < 20; ++i) {
            if (m.Quota[static_cast<std::size_t>(i)] < 0) {
                m.Quota[static_cast<std::size_t>(i)] = 0;
            }
            m.QuotaCopy[static_cast<std::size_t>(i)] = m.Quota[static_cast<std::size_t>(i)];
        }
        evaluators(m);
        for (int i = 0; i < 20; ++i) {
            m.Quota[static_cast<std::size_t>(i)] = m.QuotaCopy[static_cast<std::size_t>(i)];
        }
        // The cap is a win above 90 when the bet is over 3, or above 30 when the bet is under 4.
        if ((m.WinAmount > 90 && m.Bet > 3) || (m.WinAmount > 30 && m.Bet < 4)) {
            m.WinAmount = 0;
            continue;
        }
        break;
    }
    m.WinAmount = 0;
    bool force = false;
    // One draw is made per row until a row matches, so the number of draws used depends on the
    // bet.
    for (const ForcedRow& row : kRows) {
        const int drawn = draws.below(row.drawBelow);
        const bool chance = row.kind == 0 ? drawn == 1 : drawn < 2;
        const int remainder = m.CycleBets % row.m;
        // For example, at bet 2 with CycleBets 61: 61 % 30 = 1, which is below 2. Drawing 1 from
        // below(2) then forces a win.
        if (m.Bet == row.bet && remainder >= 0 && remainder < row.bet && chance) {
            force = true;
            break;
        }
    }
    if (!force) {
        return;
    }
    int zeros = 0;
    for (int q : m.Quota) {
        zeros += q == 0 ? 1 : 0;
    }
    if (zeros == 20) {
        return;
    }
    // This always ends, because the count above proved that at least one quota is non-zero.
    int k = draws.below(20);
    while (m.Quota[static_cast<std::size_t>(k)] == 0) {
        k = draws.below(20);
    }
    m.ReelStop4 = draws.below(38);
    // `o` of 0 to 2 shifts each stop set below by the same amount.
    const int o = draws.below(3);
    const ForcedArrangement& row = kForced[static_cast<std::size_t>(k)];
    for (int reel = 1; reel <= 4; ++reel) {
        const int take = row.take[static_cast<std::size_t>(reel - 1)];
        if (take == 99) {
            continue;
        }
        // A negative take draws an entry index, so -8 picks one of entries 0 to 7. A take of 99
        // leaves reel 4's freshly drawn stop.
        const int index = take >= 0 ? take : draws.below(-take);
        int stop = row.entries[static_cast<std::size_t>(index)] - o;
        if (stop == -1) {
            stop = 36;
        }
        stopOf(m, reel) = stop;
    }
}

} // namespace

// Restores the quota of each of the 20 pay rows, whose indices are those named in kRules.
void Reelone(Machine& m) { m.Quota = {1, 1, 1, 2, 3, 4, 2, 1, 1, 1, 1, 2, 1, 1, 1, 1, 1, 1, 1, 1}; }

// WinAmount is zeroed by chooseOutcome, so evaluators here total only this pull's lines. Unlike
// the trial run, this pass really lowers the quotas.
int pull(Machine& m, engine::Draws& draws) {
    chooseOutcome(m, draws);
    m.LampTop = m.LampCentre = m.LampBottom = false;
    // These draws are discarded, only advancing the draw sequence. A losing pull also discards one
    // more draw below.
    draws.below(200);
    draws.below(200);
    draws.below(200);
    evaluators(m);
    const int win = m.WinAmount;
    if (win > 0) {
        m.CyclePaid += win;
    }
    m.Bet = 0;
    if (win == 0) {
        draws.below(12);
    }
    return win;
}

} // namespace ruftaslot::baseline
