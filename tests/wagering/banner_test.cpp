// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/game_state.h"
#include "wagering/machine.h"

#include <gtest/gtest.h>

namespace ruftaslot::wagering {
namespace {

// The best score's holder comes from the shared machine file: a name holding a line
// break or a reversing character stays on the banner's one line, in its order.
TEST(BestScoreBanner, ShowsACraftedHolderOnOneLine) {
    engine::GameState state;
    state.BestScore = 250;
    state.BestName = "BOB\r\nEVE\xE2\x80\xAE   ";
    EXPECT_EQ(bestScoreBanner(state), "Best Score   BOB??EVE?  250 Coins");
    state.BestName = std::string(engine::kNameLength, '\0');
    EXPECT_EQ(bestScoreBanner(state), "Best Score     250 Coins");
}

} // namespace
} // namespace ruftaslot::wagering
