// SPDX-License-Identifier: GPL-3.0-or-later
#include "numbers/counts.h"

#include "numbers/tally_check.h"

#include <algorithm>
#include <stdexcept>

namespace ruftaslot::numbers {

namespace {

using Json = nlohmann::ordered_json;

// Format 2 files carry a digest; format 1 had none.
constexpr const char* kFormat = "ruftaslot-sim counts 2";
// Known only so that checkCountsFormat can refuse such files with their own message rather than
// the general one.
constexpr const char* kUndigestedFormat = "ruftaslot-sim counts 1";

// Any policy other than Never is written as "random"; countsFromJson reads the two names back.
const char* holdsName(HoldPolicy holds) { return holds == HoldPolicy::Never ? "never" : "random"; }

// Each entry becomes [count, coins], the order that readPairs reads back.
Json pairs(const CountAndCoins* begin, const CountAndCoins* end) {
    Json list = Json::array();
    for (const CountAndCoins* c = begin; c != end; ++c) {
        list.push_back(Json::array({c->count, c->coins}));
    }
    return list;
}

// The positions inside each inner array (origins as pulls, hits, won, wonSquared; cycles as six
// values) must match those tallyFromJson reads. The keys themselves are looked up by name, so
// their order does not matter on reading.
Json tallyJson(const Tally& tally) {
    Json origins = Json::array();
    for (const OriginTally& o : tally.origins) {
        origins.push_back(Json::array({o.pulls, o.hits, o.won, o.wonSquared}));
    }
    Json trace = Json::array();
    for (const TracePoint& point : tally.trace) {
        trace.push_back(Json::array({point.pulls, point.won}));
    }
    const CycleTally& c = tally.cycles;
    return Json{
        {"bet", tally.bet},
        {"pulls", tally.pulls},
        {"origins", origins},
        {"holds_offered", tally.holdsOffered},
        {"largest_win", tally.largestWin},
        {"classes", pairs(tally.classes.data(), tally.classes.data() + kWinClasses)},
        {"bins", pairs(tally.bins.data(), tally.bins.data() + kBins)},
        {"cycles", Json::array({c.cycles, c.pulls, c.bet, c.paid, c.fewestPulls, c.mostPulls})},
        {"trace", trace}};
}

[[noreturn]] void refuse(const std::string& what) { throw std::invalid_argument(what); }

// A value that is not an object is refused here too, so callers may pass any node and get a
// message naming where it was.
const Json& field(const Json& object, const char* key, const std::string& where) {
    if (!object.is_object() || !object.contains(key)) {
        refuse(where + " has no \"" + key + "\"");
    }
    return object[key];
}

// Floating-point values such as 3.0 and negative values such as -1 are both refused, so only exact
// whole counts enter a tally.
std::uint64_t count(const Json& value, const std::string& name) {
    // Parsed text holds such a number unsigned, a value built in memory maybe signed.
    if (!value.is_number_integer() ||
        (!value.is_number_unsigned() && value.get<std::int64_t>() < 0)) {
        refuse(name + " is not a whole number of 0 or more");
    }
    return value.get<std::uint64_t>();
}

// Returns the value itself, so callers may index it up to size - 1 once this has passed.
const Json& list(const Json& value, std::size_t size, const std::string& name) {
    if (!value.is_array() || value.size() != size) {
        refuse(name + " is not a list of " + std::to_string(size));
    }
    return value;
}

// N comes from the array being filled, so the JSON list must have exactly that many pairs;
// messages name the entry, as in "bets[0] classes[2]".
template <std::size_t N>
void readPairs(const Json& value, std::array<CountAndCoins, N>& into, const std::string& name) {
    list(value, N, name);
    for (std::size_t i = 0; i < N; ++i) {
        const std::string at = name + "[" + std::to_string(i) + "]";
        const Json& pair = list(value[i], 2, at);
        into[i] = {count(pair[0], at), count(pair[1], at)};
    }
}

Tally tallyFromJson(const Json& json, const std::string& where) {
    Tally tally;
    const std::uint64_t bet = count(field(json, "bet", where), where + " bet");
    if (bet < 1 || bet > 9) {
        refuse(where + " bet is not 1 to 9");
    }
    tally.bet = static_cast<int>(bet);
    tally.pulls = count(field(json, "pulls", where), where + " pulls");
    const Json& origins = list(field(json, "origins", where), kOrigins, where + " origins");
    for (std::size_t i = 0; i < tally.origins.size(); ++i) {
        const std::string at = where + " origins[" + std::to_string(i) + "]";
        const Json& o = list(origins[i], 4, at);
        tally.origins[i] = {count(o[0], at), count(o[1], at), count(o[2], at), count(o[3], at)};
    }
    tally.holdsOffered = count(field(json, "holds_offered", where), where + " holds_offered");
    const std::uint64_t largest = count(field(json, "largest_win", where), where + " largest_win");
    // largestWin is 32 bits, so a larger count is refused rather than cut short by the cast.
    if (largest > static_cast<std::uint64_t>(INT32_MAX)) {
        refuse(where + " largest_win is too large");
    }
    tally.largestWin = static_cast<std::int32_t>(largest);
    readPairs(field(json, "classes", where), tally.classes, where + " classes");
    readPairs(field(json, "bins", where), tally.bins, where + " bins");
    const Json& cycles = list(field(json, "cycles", where), 6, where + " cycles");
    const std::string at = where + " cycles";
    tally.cycles = {count(cycles[0], at), count(cycles[1], at), count(cycles[2], at),
                    count(cycles[3], at), count(cycles[4], at), count(cycles[5], at)};
    // The trace may have any length here; checkTally later compares it with the checkpoints
    // expected in these chunks.
    const Json& trace = field(json, "trace", where);
    if (!trace.is_array()) {
        refuse(where + " trace is not a list");
    }
    for (std::size_t i = 0; i < trace.size(); ++i) {
        const std::string point = where + " trace[" + std::to_string(i) + "]";
        const Json& p = list(trace[i], 2, point);
        tally.trace.push_back({count(p[0], point), count(p[1], point)});
    }
    return tally;
}

// The pulls that chunks first..last of a run hold.
std::uint64_t pullsOfChunks(const RunCounts& c) {
    // The last chunk of a run may be short: with 2500 pulls, chunks of 1000 and chunks 1 to 2, end
    // is min(2500, 3000) = 2500, giving 1500 pulls.
    const std::uint64_t end = std::min(c.pulls, (c.lastChunk + 1) * c.chunkPulls);
    return end - c.firstChunk * c.chunkPulls;
}

// Where the run traces its win within chunks first..last, counted from their first pull.
std::vector<std::uint64_t> tracePullsOfChunks(const RunCounts& c) {
    const std::uint64_t start = c.firstChunk * c.chunkPulls;
    const std::uint64_t end = start + pullsOfChunks(c);
    std::vector<std::uint64_t> points;
    for (std::uint64_t at : traceCheckpoints(c.pulls)) {
        // A checkpoint counts if it falls after the first chunk's start and no later than the last
        // chunk's end: starting at 1000, one at 2000 becomes 1000, while one at 1000 belongs to
        // the chunk before.
        if (at > start && at <= end) {
            points.push_back(at - start);
        }
    }
    return points;
}

} // namespace

Json countsJson(const RunCounts& counts) {
    Json runs = Json::array();
    for (const Tally& run : counts.runs) {
        runs.push_back(tallyJson(run));
    }
    // The chunk range is written as [first, last], which countsFromJson reads back as a list of
    // two.
    return Json{{"format", kFormat},
                {"seed", counts.seed},
                {"pulls", counts.pulls},
                {"holds", holdsName(counts.holds)},
                {"chunk_pulls", counts.chunkPulls},
                {"chunks", Json::array({counts.firstChunk, counts.lastChunk})},
                {"bets", runs}};
}

void checkCountsFormat(const Json& json) {
    // The format-1 check comes first so that such files get the message telling how to remake
    // them, not the general refusal.
    if (json.is_object() && json.contains("format") && json["format"] == kUndigestedFormat) {
        refuse("these counts were written before counts carried a digest; play their chunks "
               "again");
    }
    if (!json.is_object() || !json.contains("format") || json["format"] != kFormat) {
        refuse("these are not counts that run --counts writes");
    }
}

RunCounts countsFromJson(const Json& json) {
    const std::string where = "the counts";
    checkCountsFormat(json);
    RunCounts counts;
    counts.seed = count(field(json, "seed", where), "seed");
    counts.pulls = count(field(json, "pulls", where), "pulls");
    const Json& holds = field(json, "holds", where);
    if (holds != "never" && holds != "random") {
        refuse("holds is not never or random");
    }
    counts.holds = holds == "never" ? HoldPolicy::Never : HoldPolicy::Random;
    counts.chunkPulls = count(field(json, "chunk_pulls", where), "chunk_pulls");
    const Json& chunks = list(field(json, "chunks", where), 2, "chunks");
    counts.firstChunk = count(chunks[0], "chunks");
    counts.lastChunk = count(chunks[1], "chunks");
    // As run allows them; it keeps the sums below from overflowing.
    constexpr std::uint64_t kMost = 1'000'000'000'000;
    // Zero is refused for both values; a chunk size of 0 would leave the chunk total and
    // pullsOfChunks meaningless.
    if (counts.chunkPulls == 0 || counts.pulls == 0 || counts.pulls > kMost ||
        counts.chunkPulls > kMost) {
        refuse("pulls and chunk_pulls must lie from 1 to " + std::to_string(kMost));
    }
    const std::uint64_t chunkTotal =
        chunkCount({1, counts.pulls, 0, counts.holds, counts.chunkPulls});
    // A range must hold at least one chunk and end inside the run.
    if (counts.firstChunk > counts.lastChunk || counts.lastChunk >= chunkTotal) {
        refuse("chunks " + std::to_string(counts.firstChunk) + "-" +
               std::to_string(counts.lastChunk) + " are not a range of the run's chunks 0-" +
               std::to_string(chunkTotal - 1));
    }
    const Json& runs = field(json, "bets", where);
    // At most 9 tallies, one for each bet allowed by the 1-to-9 check in tallyFromJson.
    if (!runs.is_array() || runs.empty() || runs.size() > 9) {
        refuse("bets is not a list of 1 to 9 tallies");
    }
    // Computed once, because every bet's tally covers the same chunks and so expects the same
    // trace positions.
    const std::vector<std::uint64_t> tracePulls = tracePullsOfChunks(counts);
    for (std::size_t i = 0; i < runs.size(); ++i) {
        const std::string at = "bets[" + std::to_string(i) + "]";
        counts.runs.push_back(tallyFromJson(runs[i], at));
        // Each tally must hold exactly the pulls of the chunks it claims, or the merge would count
        // pulls twice or leave some out.
        if (counts.runs.back().pulls != pullsOfChunks(counts)) {
            refuse(at + " has " + std::to_string(counts.runs.back().pulls) + " pulls, not the " +
                   std::to_string(pullsOfChunks(counts)) + " of its chunks");
        }
        checkTally(counts.runs.back(), counts.holds, tracePulls, at);
    }
    return counts;
}

// Takes the parts by value because it sorts them.
std::vector<Tally> mergeCounts(std::vector<NamedCounts> parts) {
    if (parts.empty()) {
        refuse("merge needs counts to add");
    }
    const NamedCounts& first = parts.front();
    auto betsOf = [](const RunCounts& c) {
        std::string bets;
        for (const Tally& run : c.runs) {
            bets += (bets.empty() ? "" : ",") + std::to_string(run.bet);
        }
        return bets;
    };
    // Each part is compared with the first one. Bets are compared as a comma-joined string in file
    // order, so "1,2,5" and "2,1,5" count as different.
    for (const NamedCounts& part : parts) {
        const RunCounts& a = first.counts;
        const RunCounts& b = part.counts;
        auto differ = [&](const std::string& what, const std::string& mine,
                          const std::string& theirs) {
            refuse("'" + part.name + "' holds counts of " + what + " " + theirs + ", '" +
                   first.name + "' of " + what + " " + mine);
        };
        if (betsOf(a) != betsOf(b)) {
            differ("bet", betsOf(a), betsOf(b));
        }
        if (a.seed != b.seed) {
            differ("seed", std::to_string(a.seed), std::to_string(b.seed));
        }
        if (a.pulls != b.pulls) {
            differ("pulls", std::to_string(a.pulls), std::to_string(b.pulls));
        }
        if (a.holds != b.holds) {
            differ("holds", holdsName(a.holds), holdsName(b.holds));
        }
        if (a.chunkPulls != b.chunkPulls) {
            differ("chunk_pulls", std::to_string(a.chunkPulls), std::to_string(b.chunkPulls));
        }
    }
    // Stable, so two parts starting at the same chunk keep their given order, and the second is
    // the one reported as given twice.
    std::stable_sort(parts.begin(), parts.end(), [](const NamedCounts& a, const NamedCounts& b) {
        return a.counts.firstChunk < b.counts.firstChunk;
    });
    // Any part would do as the shape, since all have been checked to agree.
    const RunCounts& shape = parts.front().counts;
    const std::uint64_t chunks = chunkCount({1, shape.pulls, 0, shape.holds, shape.chunkPulls});
    // The sums start empty with only the bet set; the bet order matches every part's, because the
    // bet strings were equal.
    std::vector<Tally> runs(shape.runs.size());
    for (std::size_t r = 0; r < runs.size(); ++r) {
        runs[r].bet = shape.runs[r].bet;
    }
    // next is the first chunk not yet covered. With parts 0-3 and 5-9, next is 4 when the second
    // arrives, so chunk 4 is reported missing; with 0-3 and 3-9, chunk 3 is reported as given
    // twice.
    std::uint64_t next = 0;
    // This is still null only for the first part, where next is 0 and firstChunk cannot be below
    // it, so it is never read while null. It points into parts, which does not change during the
    // loop.
    const std::string* previous = nullptr;
    for (const NamedCounts& part : parts) {
        if (part.counts.firstChunk > next) {
            refuse("chunk " + std::to_string(next) + " is in none of the counts");
        }
        if (part.counts.firstChunk < next) {
            refuse("chunk " + std::to_string(part.counts.firstChunk) + " is in both '" + *previous +
                   "' and '" + part.name + "'");
        }
        for (std::size_t r = 0; r < runs.size(); ++r) {
            try {
                runs[r].append(part.counts.runs[r]);
            } catch (const std::overflow_error& figure) {
                refuse("adding the counts '" + part.name + "' to those before them overflows bet " +
                       std::to_string(runs[r].bet) + "'s " + figure.what());
            }
        }
        next = part.counts.lastChunk + 1;
        previous = &part.name;
    }
    // This catches chunks missing at the end: with 10 chunks and parts ending at chunk 7, chunk 8
    // is reported.
    if (next < chunks) {
        refuse("chunk " + std::to_string(next) + " is in none of the counts");
    }
    return runs;
}

} // namespace ruftaslot::numbers
