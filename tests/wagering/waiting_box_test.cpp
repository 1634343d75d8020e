// SPDX-License-Identifier: GPL-3.0-or-later
// While a box waits for its answer the rules take no other action, however it comes.
#include "support/core_game.h"

#include <gtest/gtest.h>

#include <functional>

namespace ruftaslot::testing {
namespace {

// Fixture that gives each test both the gtest hooks and the CoreGame helpers (state, machine,
// load, bet, answer and the whileOpen hook), so a box can be opened through the game and probed
// from inside it.
class WaitingBox : public ::testing::Test, public CoreGame {
protected:
    // Every action of the machine window, as a press would call it while the box is open;
    // returns what went through.
    std::vector<std::string> tryEverything() {
        std::vector<std::string> through;
        // Records the name of an action if its outcome did anything a player could see: it opened
        // a box, played a sound, made an announcement, closed the window or brought back the
        // greeting.
        const auto check = [&](const char* what, const wagering::Outcome& outcome) {
            if (outcome.box || !outcome.sounds.empty() || !outcome.announcement.empty() ||
                outcome.closeWindow || outcome.showGreeting) {
                through.emplace_back(what);
            }
        };
        // Taken before any action, so a bank change is caught even if the outcome reports nothing.
        const double bank = state.Bank;
        check("BET", machine.BET());
        check("MaxBET", machine.MaxBET());
        check("PULL", machine.PULL());
        // PULL can start the reels without saying so in its outcome, so the spin is checked on its
        // own.
        if (machine.spinning()) {
            through.emplace_back("the reels spin");
        }
        check("Hold", machine.hold(0));
        check("e&Xit", machine.askExit());
        check("New Player", machine.askChangePlayer());
        check("status", machine.status());
        if (state.Bank != bank) {
            through.emplace_back("the bank moved");
        }
        return through;
    }
};

// Each case opens one box through the normal game path, then tries every action while that box
// waits. A fresh state has no coins, so a plain bet reaches No Money.
TEST_F(WaitingBox, NoActionGoesThroughWhileABoxWaits) {
    const struct {
        const char* box;
        std::function<void(WaitingBox&)> open;
    } kCases[] = {
        {"No Money", [](WaitingBox& game) { game.bet(); }},
        {"RuftaSoft Loan Office",
         [](WaitingBox& game) {
             game.answer(wagering::Answer::Yes);
             game.bet();
         }},
        {"Congratulations",
         [](WaitingBox& game) {
             game.state.Bank = 1000;
             game.load();
             game.maxBet();
             game.close();
         }},
        {"Call it a day!", [](WaitingBox& game) { game.run(game.machine.askExit()); }},
        {"Player change!", [](WaitingBox& game) { game.run(game.machine.askChangePlayer()); }},
    };
    for (const auto& c : kCases) {
        state = engine::GameState{};
        load();
        clear();
        std::vector<std::string> through;
        bool seen = false;
        // Only the box with the case's title runs the probe, so boxes that come before it on the
        // same path are answered normally.
        whileOpen = [&](const wagering::Box& box) {
            if (box.title == c.box) {
                seen = true;
                through = tryEverything();
            }
        };
        c.open(*this);
        // Without this check, a case whose box never opened would pass with an empty list.
        EXPECT_TRUE(seen) << c.box;
        EXPECT_EQ(through, std::vector<std::string>{}) << c.box;
        // Cleared so the hook cannot fire during the next case's setup.
        whileOpen = nullptr;
    }
}

TEST_F(WaitingBox, TheExitQuestionsLeaveOnlyOnTheirAnswer) {
    load();
    wagering::Outcome outcome = machine.askExit();
    ASSERT_TRUE(outcome.box);
    EXPECT_FALSE(machine.answer(wagering::Answer::No).closeWindow);
    // The first box has already been answered, so the question is asked again before answering
    // Yes.
    machine.askExit();
    EXPECT_TRUE(machine.answer(wagering::Answer::Yes).closeWindow);

    machine.askChangePlayer();
    EXPECT_FALSE(machine.answer(wagering::Answer::No).showGreeting);
    EXPECT_EQ(state.ChangingPlayer, engine::kFalse);
    machine.askChangePlayer();
    EXPECT_TRUE(machine.answer(wagering::Answer::Yes).showGreeting);
    EXPECT_EQ(state.ChangingPlayer, engine::kTrue);
}

} // namespace
} // namespace ruftaslot::testing
