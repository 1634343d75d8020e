// SPDX-License-Identifier: GPL-3.0-or-later
// Pulls per second on one core: the engine's pull as `ruftaslot-sim run` plays it
// (outcome with its redraws, braking draws, final evaluation, tally), against a
// plain transcription of the pull's rules. The ratio of the two is the figure.
#include "baseline_pull.h"
#include "numbers/pull_run.h"

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

using namespace ruftaslot;

// Pulls an iteration; RUFTASLOT_BENCH_LOOP_PULLS makes them fewer for a quick look
// under callgrind (bench/loop_instructions.sh --short), where one iteration of the
// transcription would otherwise take three billion instructions.
const std::uint64_t kPulls = [] {
    const char* pulls = std::getenv("RUFTASLOT_BENCH_LOOP_PULLS");
    const std::uint64_t chosen = pulls != nullptr ? std::strtoull(pulls, nullptr, 10) : 0;
    return chosen > 0 ? chosen : std::uint64_t{1} << 18;
}();

void BM_RunPulls(benchmark::State& bench) {
    const numbers::RunSpec spec{static_cast<int>(bench.range(0)), kPulls, 1,
                                numbers::HoldPolicy::Never};
    const auto checkpoints = numbers::traceCheckpoints(kPulls);
    for (auto _ : bench) {
        numbers::Tally tally = numbers::playChunk(spec, 0, checkpoints);
        benchmark::DoNotOptimize(tally.pulls);
    }
    bench.SetItemsProcessed(bench.iterations() * static_cast<std::int64_t>(kPulls));
}
BENCHMARK(BM_RunPulls)->Arg(1)->Arg(9)->Unit(benchmark::kMillisecond);

void BM_BaselinePulls(benchmark::State& bench) {
    const int bet = static_cast<int>(bench.range(0));
    for (auto _ : bench) {
        baseline::Machine machine;
        baseline::Reelone(machine);
        engine::MersenneDraws draws(1);
        std::uint64_t won = 0;
        for (std::uint64_t i = 0; i < kPulls; ++i) {
            machine.Bet = bet;
            machine.CycleBets += bet;
            machine.WinAmount = 0;
            won += static_cast<std::uint64_t>(baseline::pull(machine, draws));
        }
        benchmark::DoNotOptimize(won);
    }
    bench.SetItemsProcessed(bench.iterations() * static_cast<std::int64_t>(kPulls));
}
BENCHMARK(BM_BaselinePulls)->Arg(1)->Arg(9)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
