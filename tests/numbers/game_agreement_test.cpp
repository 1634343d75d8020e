// SPDX-License-Identifier: GPL-3.0-or-later
// The machine window's handlers and the par sheet's loop pull through one core:
// over the same draws, with the same reels held, they must play the same game.
#include "engine/outcome.h"
#include "numbers/pull_run.h"
#include "support/game_fixture.h"

namespace ruftaslot::testing {
namespace {

class GameAgreesWithRun : public GameFixture, public ::testing::WithParamInterface<int> {
protected:
    // Clicks the Hold buttons of the reels to hold; they must be on offer.
    void hold(const engine::HeldReels& held) {
        for (std::size_t reel = 0; reel < held.size(); ++reel) {
            if (held[reel]) {
                ASSERT_TRUE(shown(machine.Command2[reel])) << "reel " << reel + 1;
                machine.Command2[reel]->click();
            }
        }
    }
    // Bets with BET, or MaxBET for nine coins.
    void stake(int coins) {
        if (coins == 9) {
            maxBet();
            return;
        }
        for (int i = 0; i < coins; ++i) {
            bet();
        }
    }
};

// About 100,000 pulls in all, shared among the nine bets.
TEST_P(GameAgreesWithRun, PullAfterPull) {
    const int bet = GetParam();
    constexpr std::uint64_t kPulls = 11112;
    const numbers::RunSpec spec{bet, kPulls, 14, numbers::HoldPolicy::Random};
    numbers::RunMachine run(spec, 0);
    const engine::GameState& expected = run.state();

    // The fresh machine a run starts from, and a bank that never runs dry.
    engine::Reelone(state);
    state.Bank = 1e9;
    openMachine();
    draws.seed(numbers::chunkSeed(spec.seed, bet, 0, 0));

    int held = 0;
    int won = 0;
    int restarts = 0;
    for (std::uint64_t i = 0; i < kPulls; ++i) {
        const engine::HeldReels toHold = run.held();
        held += toHold[0] || toHold[1] || toHold[2] || toHold[3] ? 1 : 0;
        ASSERT_NO_FATAL_FAILURE(hold(toHold)) << "pull " << i;
        stake(bet);
        const std::int32_t winsBefore = state.TotalWins;
        pull();
        // Whole seconds: a hundred thousand pulls would take long in 50 ms steps.
        settle(1000000, 1000);
        ASSERT_FALSE(HasFailure()) << "pull " << i;

        const std::int32_t cycleBefore = expected.CycleBets;
        const engine::PullResult& result = run.pull();
        won += result.win > 0 ? 1 : 0;
        restarts += expected.CycleBets < cycleBefore ? 1 : 0;
        const auto stops = [](const engine::GameState& s) {
            return std::array<int, 4>{s.ReelStop1, s.ReelStop2, s.ReelStop3, s.ReelStop4};
        };
        ASSERT_EQ(stops(state), stops(expected)) << "pull " << i;
        ASSERT_EQ(state.TotalWins - winsBefore, result.win) << "pull " << i;
        ASSERT_EQ(state.Quota, expected.Quota) << "pull " << i;
        ASSERT_EQ(state.CycleBets, expected.CycleBets) << "pull " << i;
        ASSERT_EQ(state.CyclePaid, expected.CyclePaid) << "pull " << i;
        ASSERT_EQ(shown(machine.Command2[0]), result.holdsOffered) << "pull " << i;
    }
    EXPECT_EQ(draws.count(), run.draws().count());
    // The run held reels, won and restarted its cycle, or it proved little.
    EXPECT_GT(held, 100);
    EXPECT_GT(won, 1000);
    EXPECT_GE(restarts, 1);
}

INSTANTIATE_TEST_SUITE_P(Bets, GameAgreesWithRun, ::testing::Range(1, 10),
                         [](const ::testing::TestParamInfo<int>& bet) {
                             return "Bet" + std::to_string(bet.param);
                         });

} // namespace
} // namespace ruftaslot::testing
