// SPDX-License-Identifier: GPL-3.0-or-later
#include "numbers/pull_run.h"

#include "engine/outcome.h"

#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <cstring>
#include <exception>
#include <map>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>

namespace ruftaslot::numbers {

namespace {

// The SplitMix64 mixing step: every input bit affects every output bit, so nearby inputs give
// unrelated outputs.
std::uint64_t splitMix(std::uint64_t x) {
    x += 0x9E3779B97F4A7C15ULL;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ULL;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBULL;
    return x ^ (x >> 31);
}

// Progress is reported in steps of 65536 pulls, which keeps the shared atomic counter rarely
// touched.
constexpr std::uint64_t kProgressStep = 1 << 16;

} // namespace

// Feeds seed, bet, chunk and stream through the mixer in turn, so each combination yields its own
// seed no matter which thread plays the chunk. Stream 0 seeds the draws and stream 1 seeds the
// player.
std::uint64_t chunkSeed(std::uint64_t seed, int bet, std::uint64_t chunk, int stream) {
    std::uint64_t h = splitMix(seed);
    h = splitMix(h ^ static_cast<std::uint64_t>(bet));
    h = splitMix(h ^ chunk);
    return splitMix(h ^ static_cast<std::uint64_t>(stream));
}

// Places ten checkpoints per decade at 10^(step/10), starting at step 20: 100, 126, 158, 200 and
// so on. Only values below pulls are kept, then pulls itself is added. Zero pulls give no
// checkpoint; 100 pulls give only 100.
std::vector<std::uint64_t> traceCheckpoints(std::uint64_t pulls) {
    std::vector<std::uint64_t> points;
    for (int step = 20;; ++step) {
        const auto at = static_cast<std::uint64_t>(std::llround(std::pow(10.0, step / 10.0)));
        if (at >= pulls) {
            break;
        }
        points.push_back(at);
    }
    if (pulls > 0) {
        points.push_back(pulls);
    }
    return points;
}

// Draws and hold choices come from separate streams, so the hold policy does not shift the draws.
// Reelone sets up the machine state before the first pull.
RunMachine::RunMachine(const RunSpec& spec, std::uint64_t chunk)
    : m_bet(spec.bet), m_holds(spec.holds), m_draws(chunkSeed(spec.seed, spec.bet, chunk, 0)),
      m_player(chunkSeed(spec.seed, spec.bet, chunk, 1)) {
    engine::Reelone(m_state);
}

const engine::PullResult& RunMachine::play() {
    // Each pull sets the bet, adds it to CycleBets before the engine runs, and clears the previous
    // win.
    m_state.Bet = m_bet;
    m_state.CycleBets += m_bet;
    m_state.WinAmount = 0;
    // The pull uses the holds chosen after the previous pull, then clears them, so a hold choice
    // lasts exactly one pull.
    const engine::PullResult& result = *m_core.atOnce(m_held);
    m_held = {};
    if (result.holdsOffered && m_holds == HoldPolicy::Random) {
        // Holds use the top four bits of one player draw, with bit r holding reel r; a draw
        // starting with binary 0101 holds reels 0 and 2.
        const std::uint64_t choice = m_player() >> 60;
        for (std::size_t reel = 0; reel < m_held.size(); ++reel) {
            m_held[reel] = ((choice >> reel) & 1U) != 0;
        }
    }
    return result;
}

const engine::PullResult& RunMachine::pull() { return play(); }

namespace {

// A restart of the payout cycle by pull i of a chunk, the last cycle having
// started at pull cycleStart and ended with these coins bet and paid.
void countCycle(CycleTally& cycles, std::uint64_t i, std::uint64_t& cycleStart,
                std::int32_t cycleBet, std::int32_t cyclePaid) {
    // A cycle's length is counted from the previous restart in this chunk, or from pull 0 for the
    // chunk's first cycle.
    const std::uint64_t length = i - cycleStart;
    // fewestPulls is taken as-is from the first cycle, because its initial 0 would otherwise win
    // every min.
    cycles.fewestPulls = cycles.cycles == 0 ? length : std::min(cycles.fewestPulls, length);
    cycles.mostPulls = std::max(cycles.mostPulls, length);
    ++cycles.cycles;
    cycles.pulls += length;
    cycles.bet += static_cast<std::uint64_t>(cycleBet);
    cycles.paid += static_cast<std::uint64_t>(cyclePaid);
    cycleStart = i;
}

// Each line that paid, counted with its coins under its class.
void countLines(Tally& tally, const engine::LineWins& lines) {
    // Each winning line is placed in a class by winClassOf, which gets one more line and the
    // line's coins.
    for (int l = 0; l < lines.count; ++l) {
        const engine::LineWin& line = lines.lines[static_cast<std::size_t>(l)];
        CountAndCoins& c = tally.classes[static_cast<std::size_t>(winClassOf(line))];
        ++c.count;
        c.coins += static_cast<std::uint64_t>(line.amount);
    }
}

// The pulls of a chunk by origin and win, for the wins a bin table holds: one
// count a pull, recorded into the tally at the end of the chunk.
class WinCounts {
public:
    // A flat array of kOrigins times kWins counters, indexed by origin * kWins + win.
    explicit WinCounts(Tally& tally)
        : m_tally(tally), m_counts(static_cast<std::size_t>(kOrigins) * kWins) {}
    void count(Origin origin, std::int32_t win) {
        // Wins outside the local range go straight to the tally, one record call each.
        if (win < 0 || win >= kWins) {
            m_tally.record(origin, win);
            return;
        }
        ++m_counts[static_cast<std::size_t>(origin) * kWins + static_cast<std::size_t>(win)];
    }
    // Passes one record call per origin and win amount with its count, zero counts included.
    void recordAll() {
        for (int o = 0; o < kOrigins; ++o) {
            for (std::int32_t win = 0; win < kWins; ++win) {
                m_tally.record(
                    static_cast<Origin>(o), win,
                    m_counts[static_cast<std::size_t>(o) * kWins + static_cast<std::size_t>(win)]);
            }
        }
    }

private:
    // One more than the top bin's bound, so every win from 0 up to that bound gets a local
    // counter.
    static constexpr std::int32_t kWins = kBinTop.back() + 1;
    Tally& m_tally;
    std::vector<std::uint64_t> m_counts;
};

} // namespace

Tally playChunk(const RunSpec& spec, std::uint64_t chunk,
                const std::vector<std::uint64_t>& checkpoints,
                std::atomic<std::uint64_t>* progress) {
    // Gets the chunk's first pull, and clamps its count for the last chunk. With 10 pulls in
    // chunks of 4, chunk 2 starts at 8 and plays 2; a chunk beyond the end plays 0.
    const std::uint64_t first = chunk * spec.chunkPulls;
    const std::uint64_t count = std::min(spec.chunkPulls, spec.pulls - std::min(spec.pulls, first));
    Tally tally;
    tally.bet = spec.bet;

    RunMachine machine(spec, chunk);
    const engine::GameState& state = machine.state();
    // Finds the first checkpoint after the pulls of earlier chunks; checkpoints are pull numbers
    // counted over the whole run.
    auto checkpoint = std::upper_bound(checkpoints.begin(), checkpoints.end(), first);
    std::uint64_t won = 0;
    std::uint64_t cycleStart = 0;
    std::uint64_t reported = 0;
    WinCounts wins(tally);
    // The pull count after which the next trace point or progress report is due:
    // one test a pull for both.
    const auto nextEvent = [&] {
        // Without a progress counter only checkpoints fall due; with no checkpoint left either,
        // the next event is count, the chunk's end.
        std::uint64_t next = progress != nullptr ? reported + kProgressStep : count;
        if (checkpoint != checkpoints.end()) {
            next = std::min(next, *checkpoint - first);
        }
        return next;
    };
    std::uint64_t event = nextEvent();
    const std::int32_t bet = spec.bet;
    for (std::uint64_t i = 0; i < count; ++i) {
        // The cycle's bet including this pull, and the amount paid so far, are captured before the
        // pull because a restart resets them.
        const std::int32_t cycleBet = state.CycleBets + bet;
        const std::int32_t cyclePaid = state.CyclePaid;
        const engine::HeldReels& held = machine.held();
        std::uint32_t heldBits = 0;
        // The held flags are read as one 32-bit word; any non-zero byte means some reel was held.
        std::memcpy(&heldBits, held.data(), sizeof heldBits);
        const bool anyHeld = heldBits != 0;

        const engine::PullResult& pull = machine.play();

        // The only way CycleBets is 0 after a bet is a restart by this pull.
        if (state.CycleBets == 0) {
            countCycle(tally.cycles, i, cycleStart, cycleBet, cyclePaid);
        }
        // A pull with a held reel counts as Held even if the engine forced its outcome.
        const Origin origin = anyHeld               ? Origin::Held
                              : pull.outcome.forced ? Origin::Forced
                                                    : Origin::Natural;
        wins.count(origin, pull.win);
        // Most pulls win nothing.
        if (pull.win != 0) {
            won += static_cast<std::uint64_t>(pull.win);
            countLines(tally, pull.lines);
        }
        tally.holdsOffered += pull.holdsOffered ? 1 : 0;
        // One comparison per pull. When due, a trace point is added if the checkpoint is reached,
        // and progress is reported only in full steps.
        if (i + 1 == event) {
            if (checkpoint != checkpoints.end() && *checkpoint == first + i + 1) {
                tally.trace.push_back({i + 1, won});
                ++checkpoint;
            }
            if (progress != nullptr && i + 1 - reported == kProgressStep) {
                progress->fetch_add(kProgressStep, std::memory_order_relaxed);
                reported = i + 1;
            }
            event = nextEvent();
        }
    }
    // The local win counts reach the tally once, at the end of the chunk.
    wins.recordAll();
    if (progress != nullptr) {
        // Adds the pulls played since the last full progress step, so the total reported equals
        // the chunk's pull count.
        progress->fetch_add(count - reported, std::memory_order_relaxed);
    }
    return tally;
}

std::uint64_t chunkCount(const RunSpec& spec) {
    if (spec.chunkPulls == 0) {
        throw std::invalid_argument("a chunk needs at least one pull");
    }
    // Rounds up: 10 pulls in chunks of 4 give 3 chunks, and 0 pulls give 0.
    return spec.pulls / spec.chunkPulls + (spec.pulls % spec.chunkPulls != 0 ? 1 : 0);
}

Tally runChunks(const RunSpec& spec, std::uint64_t first, std::uint64_t last, int threads,
                std::atomic<std::uint64_t>* progress) {
    const std::uint64_t chunks = chunkCount(spec);
    // Rejects a reversed range or one reaching past the last chunk, which includes every range
    // when the run has no chunks.
    if (first > last || last >= chunks) {
        throw std::invalid_argument(
            (chunks == 0 ? std::string("the run has no chunks")
                         : "the run has chunks 0 to " + std::to_string(chunks - 1)) +
            ", not " + std::to_string(first) + " to " + std::to_string(last));
    }
    const std::vector<std::uint64_t> checkpoints = traceCheckpoints(spec.pulls);
    // At least one worker, and never more than there are chunks in the range.
    const std::uint64_t workers =
        std::min(static_cast<std::uint64_t>(std::max(1, threads)), last - first + 1);
    // A chunk that finished before those ahead of it waits to be added; no chunk is
    // started further than this ahead of the next to add, so few ever wait.
    const std::uint64_t window = 2 * workers;

    Tally tally;
    tally.bet = spec.bet;
    std::mutex mutex;
    std::condition_variable room;
    // Finished chunks wait here, keyed by index, until every earlier chunk has been added, so
    // tallies are appended in chunk order whatever the thread timing.
    std::map<std::uint64_t, Tally> waiting;
    std::uint64_t nextChunk = first;
    std::uint64_t nextToAdd = first;
    std::exception_ptr failure;
    auto work = [&] {
        std::unique_lock lock(mutex);
        for (;;) {
            // Sleeps until a chunk within the window is free or none remain.
            room.wait(lock, [&] { return nextChunk > last || nextChunk - nextToAdd < window; });
            if (nextChunk > last) {
                return;
            }
            const std::uint64_t chunk = nextChunk++;
            // The lock is released while the chunk plays, so workers play in parallel.
            lock.unlock();
            try {
                Tally played = playChunk(spec, chunk, checkpoints, progress);
                lock.lock();
                waiting.emplace(chunk, std::move(played));
                // Adds every consecutive finished chunk starting at nextToAdd, stopping at the
                // first gap.
                for (auto it = waiting.find(nextToAdd); it != waiting.end();
                     it = waiting.find(nextToAdd)) {
                    tally.append(it->second);
                    waiting.erase(it);
                    ++nextToAdd;
                }
            } catch (...) {
                // Out of memory, say: stop handing out chunks and let the caller know.
                if (!lock.owns_lock()) {
                    lock.lock();
                }
                // Keeps the latest failure. Moving nextChunk past last stops new chunks from being
                // handed out, while chunks already playing finish.
                failure = std::current_exception();
                nextChunk = last + 1;
            }
            // Wakes the waiting workers because the window moved, a chunk was taken, or the run
            // stopped.
            room.notify_all();
        }
    };
    std::vector<std::thread> pool;
    // The calling thread is one of the workers, so only workers - 1 threads are started.
    for (std::uint64_t t = 1; t < workers; ++t) {
        pool.emplace_back(work);
    }
    work();
    for (std::thread& thread : pool) {
        thread.join();
    }
    // The failure is rethrown only after every thread has joined.
    if (failure) {
        std::rethrow_exception(failure);
    }
    return tally;
}

Tally runPulls(const RunSpec& spec, int threads, std::atomic<std::uint64_t>* progress) {
    const std::uint64_t chunks = chunkCount(spec);
    // A run of zero pulls returns an empty tally carrying the bet, since runChunks would reject
    // the empty range.
    if (chunks == 0) {
        Tally tally;
        tally.bet = spec.bet;
        return tally;
    }
    return runChunks(spec, 0, chunks - 1, threads, progress);
}

} // namespace ruftaslot::numbers
