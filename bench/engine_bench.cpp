// SPDX-License-Identifier: GPL-3.0-or-later
// Evaluations and outcome choices per second on one core.
#include "engine/evaluation.h"
#include "engine/outcome.h"

#include <benchmark/benchmark.h>

#include <random>
#include <vector>

namespace {

using namespace ruftaslot::engine;

// All ten evaluators on random stops, bet 9.
void BM_EvaluateAllTen(benchmark::State& bench) {
    std::mt19937 random(7);
    std::vector<std::array<std::int16_t, 4>> stops(4096);
    for (auto& s : stops) {
        for (auto& stop : s) {
            stop = static_cast<std::int16_t>(random() % 38);
        }
    }
    GameState state;
    state.Bet = 9;
    Lamps lamps(state);
    std::size_t i = 0;
    for (auto _ : bench) {
        const auto& s = stops[i++ & 4095];
        state.ReelStop1 = s[0];
        state.ReelStop2 = s[1];
        state.ReelStop3 = s[2];
        state.ReelStop4 = s[3];
        state.WinAmount = 0;
        runEvaluators(state, lamps);
        benchmark::DoNotOptimize(state.WinAmount);
    }
    bench.SetItemsProcessed(bench.iterations());
}
BENCHMARK(BM_EvaluateAllTen);

// One outcome choice, with its redraws and forced-row draws, at a bet of 1 to 9.
void BM_ChooseOutcome(benchmark::State& bench) {
    GameState state;
    state.Bet = static_cast<std::int32_t>(bench.range(0));
    Reelone(state);
    MersenneDraws draws(11);
    Lamps lamps(state);
    const HeldReels none{};
    for (auto _ : bench) {
        state.CycleBets += state.Bet;
        chooseOutcome(state, none, draws, lamps);
        benchmark::DoNotOptimize(state.ReelStop1);
    }
    bench.SetItemsProcessed(bench.iterations());
}
BENCHMARK(BM_ChooseOutcome)->Arg(1)->Arg(9);

} // namespace

BENCHMARK_MAIN();
