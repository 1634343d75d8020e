// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/draws.h"
#include "engine/game_state.h"
#include "engine/holds.h"
#include "engine/lamps.h"
#include "engine/pull_core.h"
#include "numbers/tally.h"

#include <atomic>
#include <cstdint>
#include <random>
#include <vector>

namespace ruftaslot::numbers {

enum class HoldPolicy {
    Never,  // offered Hold buttons are left alone
    Random, // each offered reel is held with chance one half, as a player might
};

// A run is cut into chunks of this many pulls. Each chunk is a fresh machine
// (Reelone, CycleBets 0, stops 0) with draws seeded from (seed, bet, chunk), so a
// run's figures depend on its seed alone, never on how many threads play it.
inline constexpr std::uint64_t kChunkPulls = std::uint64_t{1} << 20;

struct RunSpec {
    int bet = 1;
    std::uint64_t pulls = 0;
    std::uint64_t seed = 0;
    HoldPolicy holds = HoldPolicy::Never;
    std::uint64_t chunkPulls = kChunkPulls;
};

// The seed of a chunk's draws (stream 0) and of its player's hold choices (stream 1).
std::uint64_t chunkSeed(std::uint64_t seed, int bet, std::uint64_t chunk, int stream);

// The pull counts at which the cumulative win is traced: about ten a decade, and
// the last pull.
std::vector<std::uint64_t> traceCheckpoints(std::uint64_t pulls);

// The machine a chunk of a run plays on, one pull at a time: a fresh machine
// (Reelone, CycleBets 0, stops 0) with the chunk's draws, and a player who under
// HoldPolicy::Random holds each offered reel with chance one half.
class RunMachine {
public:
    RunMachine(const RunSpec& spec, std::uint64_t chunk);
    // Its lamps and pull core hold references to its own state and draws.
    RunMachine(const RunMachine&) = delete;
    RunMachine& operator=(const RunMachine&) = delete;

    // One pull: spec.bet coins bet (CycleBets counts them first, the last win was
    // counted into the bank) and the reels of held() held; then the player chooses
    // the reels to hold for the next pull.
    const engine::PullResult& pull();

    const engine::GameState& state() const { return m_state; }
    // The reels the next pull holds.
    const engine::HeldReels& held() const { return m_held; }
    const engine::Draws& draws() const { return m_draws; }

private:
    friend Tally playChunk(const RunSpec&, std::uint64_t, const std::vector<std::uint64_t>&,
                           std::atomic<std::uint64_t>*);
    // pull(), which the loop of a chunk inlines.
    [[gnu::always_inline]] inline const engine::PullResult& play();

    int m_bet;
    HoldPolicy m_holds;
    engine::GameState m_state;
    engine::Lamps m_lamps{m_state};
    engine::MersenneDraws m_draws;
    std::mt19937_64 m_player;
    engine::PullCore m_core{m_state, m_draws, m_lamps};
    engine::HeldReels m_held{};
};

// Plays pulls first..first+count-1 of a run on one RunMachine; progress, if given,
// is advanced as pulls are played.
Tally playChunk(const RunSpec& spec, std::uint64_t chunk,
                const std::vector<std::uint64_t>& checkpoints,
                std::atomic<std::uint64_t>* progress = nullptr);

// The chunks a run is cut into: pulls / chunkPulls, rounded up.
std::uint64_t chunkCount(const RunSpec& spec);

// Plays chunks first..last of a run on up to threads threads. Each chunk's counts
// are added as it finishes, in chunk order, so memory does not grow with the
// number of chunks and the result is the same for any number of threads. The
// result's trace counts pulls and coins from the start of chunk first. Throws
// std::invalid_argument for chunks of no pulls or a range outside the run.
Tally runChunks(const RunSpec& spec, std::uint64_t first, std::uint64_t last, int threads,
                std::atomic<std::uint64_t>* progress = nullptr);

// Plays a whole run: runChunks over every chunk.
Tally runPulls(const RunSpec& spec, int threads, std::atomic<std::uint64_t>* progress = nullptr);

} // namespace ruftaslot::numbers
