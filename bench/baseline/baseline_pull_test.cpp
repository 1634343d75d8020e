// SPDX-License-Identifier: GPL-3.0-or-later
#include "baseline_pull.h"
#include "engine/lamps.h"
#include "engine/outcome.h"
#include "engine/pull_core.h"

#include <gtest/gtest.h>

namespace ruftaslot {
namespace {

// The speed baseline is only a yardstick if it plays the same game: pull for
// pull, the same draws must give the same win and the same payout cycle.
TEST(Baseline, PaysWhatTheEnginePaysPullForPull) {
    for (int bet = 1; bet <= 9; ++bet) {
        engine::GameState state;
        engine::Reelone(state);
        engine::Lamps lamps(state);
        engine::MersenneDraws engineDraws(100 + bet);
        engine::PullCore core(state, engineDraws, lamps);
        baseline::Machine machine;
        baseline::Reelone(machine);
        engine::MersenneDraws baselineDraws(100 + bet);
        for (int i = 0; i < 20000; ++i) {
            state.Bet = bet;
            state.CycleBets += bet;
            state.WinAmount = 0;
            machine.Bet = bet;
            machine.CycleBets += bet;
            machine.WinAmount = 0;
            const engine::PullResult& pull = *core.atOnce({});
            const int win = baseline::pull(machine, baselineDraws);
            ASSERT_EQ(pull.win, win) << "bet " << bet << ", pull " << i;
            ASSERT_EQ(state.CyclePaid, machine.CyclePaid) << "bet " << bet << ", pull " << i;
            ASSERT_EQ(engineDraws.count(), baselineDraws.count())
                << "bet " << bet << ", pull " << i;
        }
    }
}

} // namespace
} // namespace ruftaslot
