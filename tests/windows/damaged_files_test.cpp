// SPDX-License-Identifier: GPL-3.0-or-later
// Player and machine files of every length from 0 to 80 bytes, filled with random
// bytes (stops far outside the strip, negative quotas, counts near the 32-bit limit,
// names of zero bytes or bytes above 127): the game loads them, stays playable
// through bets, loans, pulls and count-ups, and saves whole records on the way out,
// keeping any bytes that stood after them.
#include "support/game_fixture.h"

#include "engine/reel_strip.h"

#include <random>

namespace ruftaslot::testing {
namespace {

class DamagedFiles : public GameFixture, public ::testing::WithParamInterface<int> {};

std::vector<std::uint8_t> randomBytes(std::size_t length, std::uint32_t seed) {
    std::mt19937 random(seed);
    std::vector<std::uint8_t> bytes(length);
    for (auto& b : bytes) {
        b = static_cast<std::uint8_t>(random());
    }
    return bytes;
}

TEST_P(DamagedFiles, LoadPlayAndSaveWholeRecords) {
    const int length = GetParam();
    const auto player =
        randomBytes(static_cast<std::size_t>(length), 1000U + static_cast<std::uint32_t>(length));
    const auto machineFile =
        randomBytes(static_cast<std::size_t>(length), 2000U + static_cast<std::uint32_t>(length));
    folder.write("Tester.rft", player);
    folder.write("Reel.rfm", machineFile);
    playAs("Tester");
    for (int round = 0; round < 4 && machine.loaded(); ++round) {
        // Whatever the money: borrow if asked, bet, pull, let the count-up run.
        dialogs.answer(wagering::Answer::Yes);
        dialogs.type("150");
        machine.Command5->click();
        clock.advance(3000);
        machine.Command1->click();
        clock.advance(60000);
    }
    if (machine.loaded()) {
        exitGame();
    }
    // Whole records, and whatever stood after them kept.
    const auto tail = [](const std::vector<std::uint8_t>& bytes, std::size_t record) {
        return bytes.size() > record
                   ? std::vector<std::uint8_t>(bytes.begin() + record, bytes.end())
                   : std::vector<std::uint8_t>{};
    };
    const auto savedPlayer = folder.bytes("Tester.rft");
    const auto savedMachine = folder.bytes("Reel.rfm");
    EXPECT_EQ(savedPlayer.size(), std::max<std::size_t>(player.size(), 20U));
    EXPECT_EQ(savedMachine.size(), std::max<std::size_t>(machineFile.size(), 75U));
    EXPECT_EQ(tail(savedPlayer, 20), tail(player, 20));
    EXPECT_EQ(tail(savedMachine, 75), tail(machineFile, 75));
    for (int reel = 1; reel <= 4; ++reel) {
        const int stop = state.stop(reel);
        if (stop >= 0 && stop <= 37) {
            EXPECT_EQ(topTwips(machine.Picture1[static_cast<std::size_t>(reel - 1)]),
                      engine::kReelTop[static_cast<std::size_t>(stop)]);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(EveryLength, DamagedFiles, ::testing::Range(0, 81));

} // namespace
} // namespace ruftaslot::testing
