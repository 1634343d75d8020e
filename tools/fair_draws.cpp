// SPDX-License-Identifier: GPL-3.0-or-later
// ruftaslot-fair-draws: tests the program's draws for fairness and prints p-values.
//   ruftaslot-fair-draws [--draws N] [--pulls N] [--seed S]   the tests; exit 1 below 0.01
//   ruftaslot-fair-draws --raw [--seed S]   32-bit words of two below(65536) draws, for dieharder
#include "draw_statistics.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>

namespace {

using namespace ruftaslot;

// Any judged p-value below this level fails the run, and main then returns 1.
constexpr double kLevel = 0.01;
// Each range gets its own source, seeded with the seed plus the range, so adding or removing a
// range leaves the others' draws unchanged.
constexpr int kGameRanges[] = {2, 3, 6, 8, 12, 20, 38, 200};

// Loops until fwrite fails to write a whole block, for instance when the reading end of a pipe
// closes. That is its only way out, and it then returns 0.
int rawStream(std::uint64_t seed) {
    engine::MersenneDraws draws(seed);
    std::uint32_t block[4096];
    for (;;) {
        for (std::uint32_t& word : block) {
            // The first draw fills the high 16 bits and the second the low 16, so the words keep
            // the draws in the order they were made.
            word = static_cast<std::uint32_t>(draws.below(65536)) << 16 |
                   static_cast<std::uint32_t>(draws.below(65536));
        }
        if (std::fwrite(block, sizeof block, 1, stdout) != 1) {
            return 0; // the reader has had enough
        }
    }
}

// Returns false only for a judged result with p below kLevel; an unjudged one is printed as not
// expected uniform and never fails.
bool print(const std::string& what, const sim::TestResult& r, bool judged) {
    const bool pass = r.p >= kLevel;
    std::printf("%-12s %-20s statistic %14.6g  p %.4f  %s\n", what.c_str(), r.name.c_str(),
                r.statistic, r.p, judged ? (pass ? "pass" : "FAIL") : "(not expected uniform)");
    return pass || !judged;
}

} // namespace

int main(int argc, char** argv) {
    std::uint64_t draws = 10'000'000;
    std::uint64_t pulls = 10'000'000;
    std::uint64_t seed = 20261213;
    bool raw = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--raw") {
            raw = true;
        } else if ((arg == "--draws" || arg == "--pulls" || arg == "--seed") && i + 1 < argc) {
            const std::uint64_t value = std::strtoull(argv[++i], nullptr, 10);
            (arg == "--draws" ? draws : arg == "--pulls" ? pulls : seed) = value;
        } else {
            std::cerr << "usage: ruftaslot-fair-draws [--draws N] [--pulls N] [--seed S] | --raw "
                         "[--seed S]\n";
            return 2;
        }
    }
    // With --raw, --draws and --pulls are parsed but have no effect.
    if (raw) {
        return rawStream(seed);
    }
    bool pass = true;
    std::printf("seed %llu, %llu draws of each range, %llu pulls; level 0.01\n",
                static_cast<unsigned long long>(seed), static_cast<unsigned long long>(draws),
                static_cast<unsigned long long>(pulls));
    for (int n : kGameRanges) {
        // With the default seed 20261213, below(38) draws from a source seeded 20261251.
        engine::MersenneDraws source(seed + static_cast<std::uint64_t>(n));
        for (const sim::TestResult& r : sim::testBelow(source, n, draws)) {
            // print comes before && so it runs and prints even after an earlier failure; with pass
            // first, short-circuiting would skip it.
            pass = print("below(" + std::to_string(n) + ")", r, true) && pass;
        }
    }
    const sim::StopResults stops = sim::testReelStops(seed, pulls);
    std::printf("stops drawn in %llu tries of %llu pulls:\n",
                static_cast<unsigned long long>(stops.tries),
                static_cast<unsigned long long>(pulls));
    for (const sim::TestResult& r : stops.drawn) {
        pass = print("drawn", r, true) && pass;
    }
    std::printf("final stops of %llu natural pulls (the acceptance limit redraws big wins):\n",
                static_cast<unsigned long long>(stops.naturalPulls));
    for (const sim::TestResult& r : stops.natural) {
        // Natural stops are only reported; their p-values never change pass.
        print("natural", r, false);
    }
    // A refused stop kept by a natural pull fails the run whatever the p-values say.
    if (stops.refusedTaken != 0) {
        std::printf("FAIL: %llu natural pulls left reel 1 on a refused stop\n",
                    static_cast<unsigned long long>(stops.refusedTaken));
        pass = false;
    }
    std::printf("%s\n", pass ? "all pass" : "SOME FAIL");
    return pass ? 0 : 1;
}
