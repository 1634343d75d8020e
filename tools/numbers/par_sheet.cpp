// SPDX-License-Identifier: GPL-3.0-or-later
#include "numbers/par_sheet.h"

#include "engine/forced_wins.h"
#include "engine/outcome.h"

#include <algorithm>
#include <cstdio>
#include <numeric>
#include <sstream>

namespace ruftaslot::numbers {

namespace {

// Renders one double through a printf pattern into a 64-byte buffer; snprintf cuts anything longer
// at 63 characters plus the terminator, so an oversized number cannot overrun the buffer.
std::string format(const char* pattern, double value) {
    char text[64];
    std::snprintf(text, sizeof text, pattern, value);
    return text;
}
// The pattern is built at run time from the digit count: digits 2 gives "%.2f%%", so a share of
// 0.9634 prints as "96.34%", and digits 1 prints it as "96.3%".
std::string percent(double share, int digits = 2) {
    return format(("%." + std::to_string(digits) + "f%%").c_str(), share * 100.0);
}
std::string fixed(double value, int digits) {
    return format(("%." + std::to_string(digits) + "f").c_str(), value);
}
// Reports pulls per event with one decimal: 3 events in 1000 pulls give "1 in 333.3". Zero events
// give "never" instead of a division by zero.
std::string oneIn(std::uint64_t events, std::uint64_t pulls) {
    if (events == 0) {
        return "never";
    }
    return "1 in " + fixed(static_cast<double>(pulls) / static_cast<double>(events), 1);
}
// An empty whole yields 0, so a run with no pulls, a bin with no coins or a cycle tally with no
// completed cycle prints 0 instead of NaN or infinity.
double share(std::uint64_t part, std::uint64_t whole) {
    return whole == 0 ? 0.0 : static_cast<double>(part) / static_cast<double>(whole);
}

// Left-aligned first column, the others right-aligned, two blanks apart.
class Table {
public:
    void row(std::vector<std::string> cells) { m_rows.push_back(std::move(cells)); }
    // Works in two passes. The first finds each column's widest cell over every row, growing the
    // width list to the longest row seen. The second pads each cell to its column's width. A row
    // shorter than others simply ends early.
    std::string text() const {
        std::vector<std::size_t> width;
        for (const auto& row : m_rows) {
            width.resize(std::max(width.size(), row.size()));
            for (std::size_t i = 0; i < row.size(); ++i) {
                width[i] = std::max(width[i], row[i].size());
            }
        }
        std::string out;
        for (const auto& row : m_rows) {
            std::string line;
            for (std::size_t i = 0; i < row.size(); ++i) {
                const std::string pad(width[i] - row[i].size(), ' ');
                // The first cell is padded after its text (left-aligned); every later cell gets
                // two blanks and then its padding before the text (right-aligned). With widths 5
                // and 4, the cells "Bet" and "12" become "Bet  " followed by "    12".
                line += i == 0 ? row[i] + pad : "  " + pad + row[i];
            }
            out += line + "\n";
        }
        return out;
    }

private:
    std::vector<std::vector<std::string>> m_rows;
};

// Every policy other than Never is printed as "random".
const char* holdsName(HoldPolicy holds) { return holds == HoldPolicy::Never ? "never" : "random"; }

// Indexes the per-origin array by the enum's underlying value, so the array must be laid out in
// the order of the Origin enumerators.
const OriginTally& originOf(const Tally& run, Origin origin) {
    return run.origins[static_cast<std::size_t>(origin)];
}

// RTP points an origin brings: its coins won per coin bet over the whole run.
double contribution(const Tally& run, Origin origin) {
    // Divides by the coins bet over the whole run, not by the origin's own pulls, so each origin
    // is measured on the run's scale. At bet 2 over 1000 pulls, 300 coins won by forced pulls give
    // 0.15, printed elsewhere as 15.00 points.
    return share(originOf(run, origin).won, run.coinsBet());
}

// Sets the origin's own return and 95% interval, centred on rtpOf with the half width from
// rtpHalfWidthOf, beside its contribution to the whole run's return and its share of the pulls.
Json originJson(const Tally& run, Origin origin) {
    const OriginTally& o = originOf(run, origin);
    const double rtp = run.rtpOf(origin);
    const double half = run.rtpHalfWidthOf(origin);
    return Json{{"pulls", o.pulls},
                {"share_of_pulls", share(o.pulls, run.pulls)},
                {"coins_won", o.won},
                {"rtp_contribution", contribution(run, origin)},
                {"rtp", rtp},
                {"rtp_ci95", Json::array({rtp - half, rtp + half})},
                {"hit_frequency", run.hitFrequencyOf(origin)}};
}

// Since Json is an ordered object, the keys come out in the order written here. Per-class and
// per-bin shares of return all divide by the same total coins won.
Json runJson(const Tally& run) {
    // total() is taken once, by value, and reused as the denominator of every share of return
    // below.
    const OriginTally total = run.total();
    Json kinds = Json::array();
    for (int c = 0; c < kWinClasses; ++c) {
        const CountAndCoins& k = run.classes[static_cast<std::size_t>(c)];
        kinds.push_back(
            Json{{"name", winClassName(c)},
                 {"quota_index", kWinClassTable[static_cast<std::size_t>(c)].quotaIndex},
                 {"lines", k.count},
                 {"frequency", share(k.count, run.pulls)},
                 {"share_of_return", share(k.coins, total.won)}});
    }
    Json histogram = Json::array();
    for (int b = 0; b < kBins; ++b) {
        const CountAndCoins& bin = run.bins[static_cast<std::size_t>(b)];
        histogram.push_back(Json{{"wins", binName(b)},
                                 {"pulls", bin.count},
                                 {"share_of_pulls", share(bin.count, run.pulls)},
                                 {"share_of_return", share(bin.coins, total.won)}});
    }
    // Each trace point becomes a pair of pulls and return so far: the coins won up to that pull
    // over pulls times the bet. For example, 5000 coins won by pull 1000 at bet 5 give 1.0.
    Json trace = Json::array();
    for (const TracePoint& point : run.trace) {
        trace.push_back(Json::array(
            {point.pulls, share(point.won, point.pulls * static_cast<std::uint64_t>(run.bet))}));
    }
    const double half = run.rtpHalfWidth();
    // Cycle averages divide by the completed cycle count and by the cycle's own coins bet, so a
    // run without a completed restart reports 0 through share.
    const CycleTally& cycles = run.cycles;
    return Json{
        {"bet", run.bet},
        {"pulls", run.pulls},
        {"coins_bet", run.coinsBet()},
        {"coins_won", total.won},
        {"rtp", run.rtp()},
        {"rtp_ci95", Json::array({run.rtp() - half, run.rtp() + half})},
        {"hit_frequency", run.hitFrequency()},
        {"win_sd", run.winStandardDeviation()},
        {"largest_win", run.largestWin},
        {"forced_share", share(originOf(run, Origin::Forced).pulls, run.pulls)},
        {"natural", originJson(run, Origin::Natural)},
        {"forced", originJson(run, Origin::Forced)},
        {"held", originJson(run, Origin::Held)},
        {"holds_offered", run.holdsOffered},
        {"kinds", kinds},
        {"cycles", Json{{"completed", cycles.cycles},
                        {"pulls_per_cycle", share(cycles.pulls, cycles.cycles)},
                        {"fewest_pulls", cycles.fewestPulls},
                        {"most_pulls", cycles.mostPulls},
                        {"paid_per_bet", share(cycles.paid, cycles.bet)}}},
        {"histogram", histogram},
        {"trace", trace},
    };
}

// The classes that bring the most coins, largest first.
std::vector<int> biggestClasses(const Tally& run, std::size_t count) {
    // Starts from the indices 0 to kWinClasses-1. stable_sort keeps classes with equal coins in
    // index order, so ties always come out in the same order.
    std::vector<int> order(kWinClasses);
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        return run.classes[static_cast<std::size_t>(a)].coins >
               run.classes[static_cast<std::size_t>(b)].coins;
    });
    // Keeps the first count indices of the sorted order.
    order.resize(count);
    return order;
}

// Writes one paragraph per bet: the overall return with its interval, then natural, forced and, if
// any, held pulls, and finally the three classes that brought the most coins.
std::string explanation(const Tally& run) {
    const OriginTally total = run.total();
    const OriginTally& natural = originOf(run, Origin::Natural);
    const OriginTally& forced = originOf(run, Origin::Forced);
    const OriginTally& held = originOf(run, Origin::Held);
    // The forced-win row is looked up at bet - 1, so the bet must be at least 1 and within the
    // engine's table.
    const engine::ForcedRow& row = engine::kForcedRows[static_cast<std::size_t>(run.bet - 1)];
    std::ostringstream out;
    out << "Bet " << run.bet << ": the machine paid back " << percent(run.rtp())
        << " of the coins bet (" << percent(run.rtp() - run.rtpHalfWidth()) << " to "
        << percent(run.rtp() + run.rtpHalfWidth()) << " with 95% confidence); "
        << percent(run.hitFrequency(), 1) << " of pulls won something.\n";
    out << "  Natural draws (random stops, drawn again while they would pay over "
        << engine::acceptanceLimit(run.bet) << " coins) were "
        << percent(share(natural.pulls, run.pulls), 1) << " of pulls and brought "
        << fixed(contribution(run, Origin::Natural) * 100, 2)
        << " points of the return; on their own they return " << percent(run.rtpOf(Origin::Natural))
        << ".\n";
    // The stated chance depends on the row's test: with EqualsOne it shows drawBelow itself,
    // otherwise half of it. A drawBelow of 10 reads "1 in 10" or "1 in 5".
    out << "  Forced wins (CycleBets mod " << row.modulus << " below " << run.bet << ", a 1 in "
        << (row.test == engine::ChanceTest::EqualsOne ? row.drawBelow : row.drawBelow / 2)
        << " chance, and a quota left) were " << percent(share(forced.pulls, run.pulls), 1)
        << " of pulls and brought " << fixed(contribution(run, Origin::Forced) * 100, 2)
        << " points: " << fixed(share(forced.won, forced.pulls), 1)
        << " coins each on average, and " << percent(1.0 - share(forced.hits, forced.pulls), 1)
        << " of them paid nothing (a line the bet did not buy, or a Cross kind, which puts a Bar "
           "beside "
        << "a Cross: no pattern pays for that).\n";
    // This sentence is left out when no payout cycle completed, as pulls per cycle would then be
    // 0.
    if (run.cycles.cycles > 0) {
        // Estimates forced wins per cycle as the forced share of pulls times the mean pulls per
        // cycle. Forced wins on 2% of pulls with 500 pulls a cycle give about 10.0.
        const double perCycle =
            share(forced.pulls, run.pulls) * share(run.cycles.pulls, run.cycles.cycles);
        // The quota figure is the sum of every entry of the engine's quota table, accumulated as
        // an int.
        const int quota =
            std::accumulate(engine::kQuotaTable.begin(), engine::kQuotaTable.end(), 0);
        out << "  That is about " << fixed(perCycle, 1) << " forced wins a payout cycle of "
            << fixed(share(run.cycles.pulls, run.cycles.cycles), 0)
            << " pulls against a quota table of " << quota
            << " kinds: a forced win is counted against the kind it shows, four of a kind "
            << "when three were drawn and three when four were, and not at all on a line the bet "
               "did "
            << "not buy.\n";
    }
    // The held sentence appears only when at least one pull had a held reel.
    if (held.pulls > 0) {
        out << "  Pulls with a held reel, which the payout control leaves alone, were "
            << percent(share(held.pulls, run.pulls), 1) << " of pulls and brought "
            << fixed(contribution(run, Origin::Held) * 100, 2) << " points.\n";
    }
    out << "  The kinds that pay the most:";
    // The separator starts as one blank and becomes ", " after the first class, giving "kinds: A
    // x%, B y%, C z%".
    const char* separator = " ";
    for (int c : biggestClasses(run, 3)) {
        out << separator << winClassName(c) << " "
            << percent(share(run.classes[static_cast<std::size_t>(c)].coins, total.won), 1);
        separator = ", ";
    }
    out << " of the coins won.\n";
    return out.str();
}

} // namespace

// One entry in "bets" per tally, in the order the runs were given, under the heading fields.
Json parSheetJson(const RunHeading& heading, const std::vector<Tally>& runs) {
    Json bets = Json::array();
    for (const Tally& run : runs) {
        bets.push_back(runJson(run));
    }
    return Json{{"seed", heading.seed},
                {"pulls", heading.pulls},
                {"holds", holdsName(heading.holds)},
                {"chunk_pulls", heading.chunkPulls},
                {"bets", bets}};
}

// Writes the heading, then a summary table with one row per run, the win-kind table, the win-size
// table, and one explanation paragraph per run, in that order.
std::string parSheetText(const RunHeading& heading, const std::vector<Tally>& runs) {
    std::ostringstream out;
    out << "Par sheet: " << heading.pulls << " pulls a bet, seed " << heading.seed << ", holds "
        << holdsName(heading.holds) << ".\n"
        << "Each run is cut into chunks of " << heading.chunkPulls
        << " pulls, each a fresh machine (Reelone, CycleBets 0) with draws seeded from\n"
        << "(seed, bet, chunk), so the figures are the same however many threads play them.\n\n";

    // The header row counts as a row, so it also sets the column widths.
    Table summary;
    summary.row({"Bet", "Return", "95% interval", "Hit freq", "SD of win", "Largest", "Natural",
                 "Forced", "Held", "Forced pulls", "Pulls/cycle", "Cycle paid/bet"});
    for (const Tally& run : runs) {
        const double half = run.rtpHalfWidth();
        summary.row({std::to_string(run.bet), percent(run.rtp()),
                     percent(run.rtp() - half) + " - " + percent(run.rtp() + half),
                     percent(run.hitFrequency()), fixed(run.winStandardDeviation(), 2),
                     std::to_string(run.largestWin),
                     fixed(contribution(run, Origin::Natural) * 100, 2),
                     fixed(contribution(run, Origin::Forced) * 100, 2),
                     fixed(contribution(run, Origin::Held) * 100, 2),
                     percent(share(originOf(run, Origin::Forced).pulls, run.pulls)),
                     fixed(share(run.cycles.pulls, run.cycles.cycles), 1),
                     fixed(share(run.cycles.paid, run.cycles.bet), 4)});
    }
    out << summary.text()
        << "(Natural, Forced and Held: points of the return each origin brings; cycles: those a\n"
        << "restart completed, with the engine's CycleBets and CyclePaid at the restart.)\n\n";

    // With one run, the kind table spreads into three columns per run (lines, pulls per line,
    // share of return). With several runs, each bet gets a single column joining pulls per line
    // and share of return.
    Table kinds;
    std::vector<std::string> head = {"Win kind"};
    for (const Tally& run : runs) {
        if (runs.size() == 1) {
            head.insert(head.end(), {"Lines", "Frequency", "Share of return"});
        } else {
            head.push_back("Bet " + std::to_string(run.bet));
        }
    }
    kinds.row(head);
    for (int c = 0; c < kWinClasses; ++c) {
        std::vector<std::string> row = {winClassName(c)};
        for (const Tally& run : runs) {
            const CountAndCoins& k = run.classes[static_cast<std::size_t>(c)];
            // The share of return divides by this run's total coins won, so each column sums over
            // its own run only.
            const std::string part = percent(share(k.coins, run.total().won), 1);
            if (runs.size() == 1) {
                row.insert(row.end(), {std::to_string(k.count), oneIn(k.count, run.pulls), part});
            } else {
                row.push_back(oneIn(k.count, run.pulls) + " " + part);
            }
        }
        kinds.row(row);
    }
    out << (runs.size() == 1 ? "Paying lines by win kind:\n"
                             : "Paying lines by win kind (pulls per line, share of return):\n")
        << kinds.text() << "\n";

    Table bins;
    head = {"Win"};
    for (const Tally& run : runs) {
        // With one run the header is "Pulls" plus two share columns; with several runs it is one
        // "Bet n" column per run.
        head.push_back(runs.size() == 1 ? "Pulls" : "Bet " + std::to_string(run.bet));
        if (runs.size() == 1) {
            head.insert(head.end(), {"Share of pulls", "Share of return"});
        }
    }
    bins.row(head);
    for (int b = 0; b < kBins; ++b) {
        std::vector<std::string> row = {binName(b)};
        for (const Tally& run : runs) {
            const CountAndCoins& bin = run.bins[static_cast<std::size_t>(b)];
            if (runs.size() == 1) {
                row.insert(row.end(),
                           {std::to_string(bin.count), percent(share(bin.count, run.pulls), 3),
                            percent(share(bin.coins, run.total().won), 1)});
            } else {
                // Shares of pulls get three decimals because the larger wins are rare.
                row.push_back(percent(share(bin.count, run.pulls), 3));
            }
        }
        bins.row(row);
    }
    out << (runs.size() == 1 ? "Wins by size:\n" : "Wins by size (share of pulls):\n")
        << bins.text() << "\nWhere the return comes from:\n";
    for (const Tally& run : runs) {
        out << explanation(run);
    }
    return out.str();
}

namespace {

// Each probability is given both as a double and as the exact fraction text, so "3/64" appears
// next to 0.046875.
Json distributionJson(const Distribution& d, int bet) {
    const Fraction rtp = d.rtp(bet);
    const Fraction hits = d.hitFrequency();
    Json kinds = Json::array();
    for (int c = 0; c < kWinClasses; ++c) {
        const Fraction p = d.classFrequency(c);
        kinds.push_back(
            Json{{"name", winClassName(c)},
                 {"probability", p.value()},
                 {"fraction", p.text()},
                 {"share_of_return", share(d.classCoins[static_cast<std::size_t>(c)], d.won)}});
    }
    Json wins = Json::array();
    // Only the win amounts that occur are listed, as pairs of coins won and count; the vector
    // index is the coin amount.
    for (std::size_t w = 0; w < d.wins.size(); ++w) {
        if (d.wins[w] > 0) {
            wins.push_back(Json::array({w, d.wins[w]}));
        }
    }
    return Json{{"rtp", rtp.value()},
                {"rtp_fraction", rtp.text()},
                {"hit_frequency", hits.value()},
                {"hit_fraction", hits.text()},
                {"arrangements", d.arrangements},
                {"win_sd", d.winStandardDeviation()},
                {"kinds", kinds},
                {"wins", wins}};
}

} // namespace

// The before-limit and after-limit distributions are written by the same function, so their keys
// match; "arrangements" at the top is the before-limit count.
Json enumerationJson(const Enumeration& e) {
    return Json{{"bet", e.bet},
                {"arrangements", e.before.arrangements},
                {"limit", e.limit},
                {"before_limit", distributionJson(e.before, e.bet)},
                {"after_limit", distributionJson(e.after, e.bet)}};
}

// The share that stands is printed with three decimals: 900 of 1000 arrangements give "90.000%".
std::string enumerationText(const Enumeration& e) {
    std::ostringstream out;
    out << "Bet " << e.bet << ": " << e.before.arrangements
        << " arrangements (reel 1 on its 34 stops a natural draw can show, reels 2 to 4 on 38).\n"
        << "The limit lets " << e.after.arrangements << " stand (win at most " << e.limit
        << " coins), " << percent(share(e.after.arrangements, e.before.arrangements), 3) << ".\n";
    Table table;
    table.row({"", "Before the limit", "", "After the limit", ""});
    // Each row shows the exact fraction and its value to six decimals, first before the limit and
    // then after it.
    auto line = [&](const std::string& name, const Fraction& before, const Fraction& after) {
        table.row(
            {name, before.text(), fixed(before.value(), 6), after.text(), fixed(after.value(), 6)});
    };
    line("Return", e.before.rtp(e.bet), e.after.rtp(e.bet));
    line("Hit frequency", e.before.hitFrequency(), e.after.hitFrequency());
    for (int c = 0; c < kWinClasses; ++c) {
        line(winClassName(c), e.before.classFrequency(c), e.after.classFrequency(c));
    }
    out << table.text() << "(win kinds: paying lines of the kind per draw)\n";
    return out.str();
}

} // namespace ruftaslot::numbers
