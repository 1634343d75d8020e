// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/game_fixture.h"

#include <QAction>

#include "engine/outcome.h"
#include "files/records.h"

#include <functional>

namespace ruftaslot::testing {
namespace {

using wagering::Answer;
using wagering::Buttons;

using ExitSequence = GameFixture;

// Builds the 20-byte player record in saved field order: bank, bets, wins and loan as 4-byte
// little-endian integers, then the loan and tax flags as 2 bytes each (4*4 + 2*2 = 20).
std::vector<std::uint8_t> playerBytes(std::int32_t bank, std::int32_t bets, std::int32_t wins,
                                      std::int32_t loan, std::int16_t loanActive,
                                      std::int16_t taxPending) {
    std::vector<std::uint8_t> bytes;
    appendLe(bytes, bank, 4);
    appendLe(bytes, bets, 4);
    appendLe(bytes, wins, 4);
    appendLe(bytes, loan, 4);
    appendLe(bytes, loanActive, 2);
    appendLe(bytes, taxPending, 2);
    return bytes;
}

// The expected best-score message. The score text follows three spaces, so " 250.5" ends the
// message as "    250.5 Coins".
std::string congratulation(const std::string& scoreText) {
    return "You have the Highest Score\r\n         to date\r\n--------------------------\r\n"
           "You scored (Less Loans)   \r\n   " +
           scoreText + " Coins";
}

TEST_F(ExitSequence, AddPlayLeaveAndBothFilesReadBackByteExact) {
    playAs("Bob");
    state.Bank = 250.5;
    state.TotalBets = 10;
    state.TotalWins = 5;
    state.ReelStop1 = 3;
    state.ReelStop2 = 5;
    state.ReelStop3 = 7;
    state.ReelStop4 = 36;
    state.CycleBets = 12;
    state.CyclePaid = 4;
    // Clears earlier boxes so that titles() holds only the boxes shown on the way out.
    dialogs.clear();
    exitGame();

    ASSERT_EQ(titles(), (std::vector<std::string>{"Call it a day!", "Congratulations"}));
    EXPECT_EQ(dialogs.shown()[0].text, "Are you sure you wish to exit the game?");
    EXPECT_EQ(dialogs.shown()[0].buttons, Buttons::YesNo);
    EXPECT_EQ(dialogs.last().text, congratulation(" 250.5"));
    EXPECT_EQ(dialogs.last().buttons, Buttons::Ok);
    EXPECT_TRUE(game.ending().ended());
    EXPECT_FALSE(machine.loaded());

    EXPECT_EQ(folder.bytes("Bob.rft"), playerBytes(250, 10, 5, 0, 0, 0)) << "250.5 rounds to even";
    // Machine record layout: four 2-byte reel stops, cycle bets and cycle paid at 4 bytes each,
    // the best name in upper case padded to 15 characters, the 4-byte best score, then the quota
    // table at 2 bytes per entry.
    std::vector<std::uint8_t> machineBytes;
    for (int stop : {3, 5, 7, 36}) {
        appendLe(machineBytes, stop, 2);
    }
    appendLe(machineBytes, 12, 4);
    appendLe(machineBytes, 4, 4);
    for (char c : std::string("BOB            ")) {
        machineBytes.push_back(static_cast<std::uint8_t>(c));
    }
    // The best score is stored as 250, the bank rounded, while the message shows 250.5.
    appendLe(machineBytes, 250, 4);
    for (std::int16_t quota : engine::kQuotaTable) {
        appendLe(machineBytes, quota, 2);
    }
    EXPECT_EQ(folder.bytes("Reel.rfm"), machineBytes);
    EXPECT_EQ(folder.files(),
              (std::vector<std::string>{"Bob.rfh", "Bob.rft", "Reel.rfm", "Scores.rfs"}));

    // The best-score tune plays during the message and is stopped after it.
    EXPECT_EQ(sent(),
              (std::vector<std::string>{"open sndsix.dat", "play sndsix.dat 40", "stop sndsix.dat",
                                        "stop sndsix.dat", "close sndsix.dat"}));
}

TEST_F(ExitSequence, AnsweringNoChangesNothing) {
    playAs("Bob");
    state.Bank = 10;
    // The No is queued before each trigger, so both questions are declined and the loop checks
    // that neither leaves nor starts a player change.
    for (QAction* item : {machine.mnuexit, machine.mnunew}) {
        dialogs.answer(Answer::No);
        item->trigger();
        EXPECT_TRUE(machine.isVisible());
        EXPECT_FALSE(game.ending().ended());
        EXPECT_EQ(state.ChangingPlayer, engine::kFalse);
    }
    EXPECT_EQ(titles().back(), "Player change!");
    EXPECT_EQ(dialogs.last().text, "Are you sure you wish to CHANGE PLAYERS?");
    // Still the 20 zero bytes written when the player was added, so the bank of 10 never reached
    // the file.
    EXPECT_EQ(folder.bytes("Bob.rft"), std::vector<std::uint8_t>(20, 0));
}

// The close box saves without asking. The only box shown is the one from adding the player,
// because a score of -3 brings no congratulation.
TEST_F(ExitSequence, CloseBoxSavesAndEnds) {
    playAs("Bob");
    state.Bank = -3; // a negative score is never a best
    state.LoanOwed = 1;
    machine.userClose();
    EXPECT_TRUE(game.ending().ended());
    EXPECT_EQ(folder.bytes("Bob.rft"), playerBytes(-3, 0, 0, 1, 0, 0));
    EXPECT_EQ(folder.bytes("Reel.rfm").size(), 75U);
    EXPECT_EQ(titles(), std::vector<std::string>{"New player"});
}

// The score is bank less loan, 251.5 - 0.5 = 251. The bank itself is saved rounded to 252.
TEST_F(ExitSequence, NewPlayerSavesAndComesBackToTheGreeting) {
    playAs("Bob");
    state.Bank = 251.5;
    state.LoanOwed = 0.5; // score 251: a new best, congratulated before the greeting shows
    dialogs.answer(Answer::Yes);
    machine.mnunew->trigger();
    EXPECT_FALSE(game.ending().ended());
    EXPECT_FALSE(machine.loaded());
    EXPECT_TRUE(greeting.isVisible());
    EXPECT_TRUE(greeting.Command1->isEnabled());
    EXPECT_FALSE(shown(greeting.Frame1));
    // rfind with position 0 matches only at the start, so this checks that the greeting text
    // begins with the version line.
    EXPECT_EQ(text(greeting.Text1).rfind("RuftaSlot v1.02\n", 0), 0U);
    EXPECT_EQ(titles().back(), "Congratulations");
    EXPECT_EQ(folder.bytes("Bob.rft"), playerBytes(252, 0, 0, 0, 0, 0));

    // Accept, select and Play read the saved files back, so the assertions below see the values
    // that came through the save.
    greeting.Command1->click();
    select("Bob.rft");
    greeting.Command6->click();
    EXPECT_EQ(state.Bank, 252);
    EXPECT_EQ(state.LoanOwed, 0);
    EXPECT_EQ(state.BestScore, 251);
    EXPECT_EQ(state.BestName, "BOB            ");
    EXPECT_EQ(machine.Label16->caption(), "Best Score   BOB  251 Coins");
}

// Three coins are bet and not pulled before each way out. The player file must keep its written
// bytes and the machine must keep its 50 cycle bets, so the bet is undone before saving. A best of
// 100000 keeps a congratulation box out of the way.
TEST_F(ExitSequence, CoinsBetAndNotPulledGoBackToTheBankOnEveryWayOut) {
    const struct {
        const char* way;
        std::function<void()> close;
    } kCases[] = {
        {"close box", [this] { machine.userClose(); }},
        {"e&Xit", [this] { exitGame(); }},
        {"New Player",
         [this] {
             dialogs.answer(Answer::Yes);
             machine.mnunew->trigger();
         }},
    };
    engine::GameState machineState;
    machineState.CycleBets = 50;
    machineState.BestScore = 100000;
    for (const auto& c : kCases) {
        // Both files are rewritten on each pass, so every way out starts from the same bytes.
        folder.write("Bob.rft", playerBytes(463, 20, 7, 0, 0, 0));
        folder.write("Reel.rfm", files::encodeMachine(machineState));
        play("Bob.rft");
        for (int coin = 0; coin < 3; ++coin) {
            machine.Command3->click();
        }
        ASSERT_EQ(state.Bet, 3) << c.way;
        c.close();
        EXPECT_FALSE(machine.loaded()) << c.way;
        EXPECT_EQ(folder.bytes("Bob.rft"), playerBytes(463, 20, 7, 0, 0, 0)) << c.way;
        engine::GameState saved;
        files::decodeMachine(folder.bytes("Reel.rfm"), saved);
        EXPECT_EQ(saved.CycleBets, 50) << c.way;
    }
}

// Traces: 3.5 and MaxBET gives a bet of 4; 2.5 gives 2; 4.5 less one coin leaves 3.5, and MaxBET
// makes the bet 4.5, which rounds to 4. In every row the bank must come back as the exact amount
// paid.
TEST_F(ExitSequence, CoinsBetAndNotPulledGoBackAsTheBankPaidThemNotAsTheRoundedBet) {
    // Tax and repayment leave half coins; MaxBET then takes the half and the bet rounds.
    const struct {
        const char* row;
        double bank;
        int coins; // BET clicks before MaxBET
    } kCases[] = {
        {"MaxBET on 3.5, the bet rounds up to 4", 3.5, 0},
        {"MaxBET on 2.5, the bet rounds down to 2", 2.5, 0},
        {"a coin, then MaxBET on 3.5", 4.5, 1},
    };
    for (const auto& c : kCases) {
        playAs("Bob");
        state.Bank = c.bank;
        state.TotalBets = 1; // odd: the counts round otherwise than the bet
        state.CycleBets = 3;
        for (int coin = 0; coin < c.coins; ++coin) {
            bet();
        }
        maxBet();
        // MaxBET emptied the bank, so the only way the bank can hold c.bank afterwards is the
        // refund of the bet.
        ASSERT_EQ(state.Bank, 0) << c.row;
        dialogs.answer(Answer::Yes);
        machine.mnunew->trigger();
        ASSERT_FALSE(machine.loaded()) << c.row;
        EXPECT_EQ(state.Bank, c.bank) << c.row;
        EXPECT_EQ(state.TotalBets, 1) << c.row;
        EXPECT_EQ(state.CycleBets, 3) << c.row;
        EXPECT_EQ(state.Bet, 0) << c.row;
        engine::GameState saved;
        files::decodePlayer(folder.bytes("Bob.rft"), saved);
        EXPECT_EQ(saved.TotalBets, 1) << c.row;
        files::decodeMachine(folder.bytes("Reel.rfm"), saved);
        EXPECT_EQ(saved.CycleBets, 3) << c.row;
    }
}

// The score (bank less loan) must be strictly above the stored best to replace it. 100.5 is stored
// as 100 and 101.5 as 102. 150 - 50 = 100 only ties the best, and 10 - 200 = -190 is below -50.
TEST_F(ExitSequence, BestScoreWithHalves) {
    const struct {
        const char* row;
        std::int32_t best;
        double bank, loan;
        bool newBest;
        std::int32_t stored;
        const char* shown;
    } kCases[] = {
        {"half above beats, stored even", 100, 100.5, 0, true, 100, " 100.5"},
        {"101.5 stored 102", 100, 101.5, 0, true, 102, " 101.5"},
        {"equal is no new best", 100, 150, 50, false, 100, ""},
        {"below is no new best", 100, 99.5, 0, false, 100, ""},
        {"fresh machine, 250", 0, 250, 0, true, 250, " 250"},
        {"owes more than the bank", -50, 10, 200, false, -50, ""},
    };
    for (const auto& c : kCases) {
        engine::GameState machineState;
        machineState.CycleBets = 1;
        // A distinct old name shows whether the stored name was replaced along with the score.
        machineState.BestName = "OLD            ";
        machineState.BestScore = c.best;
        folder.write("Reel.rfm", files::encodeMachine(machineState));
        playAs("abc");
        state.Bank = c.bank;
        state.LoanOwed = c.loan;
        // Clears the boxes of earlier rows, so the last title belongs to this row's way out.
        dialogs.clear();
        dialogs.answer(Answer::Yes);
        machine.mnunew->trigger();

        engine::GameState saved;
        files::decodeMachine(folder.bytes("Reel.rfm"), saved);
        EXPECT_EQ(saved.BestScore, c.stored) << c.row;
        EXPECT_EQ(saved.BestName, c.newBest ? "ABC            " : "OLD            ") << c.row;
        const bool congratulated = titles().back() == "Congratulations";
        EXPECT_EQ(congratulated, c.newBest) << c.row;
        if (congratulated) {
            EXPECT_EQ(dialogs.last().text, congratulation(c.shown)) << c.row;
        }
    }
}

// With the cleared and changing-player flags set, opening the greeting first runs the best-score
// check, which congratulates a bank of 40. It then writes 20 zero bytes over the player file, and
// the file stays on the roster.
TEST_F(ExitSequence, BankruptcyWipesThePlayerAfterTheBestScoreTest) {
    playAs("Bob");
    state.Bank = 40;
    state.TotalBets = 90;
    state.TotalWins = 30;
    state.LoanActive = engine::kTrue;
    state.TaxPending = engine::kTrue;
    state.GameCleared = engine::kTrue;
    state.ChangingPlayer = engine::kTrue;
    greeting.open();
    EXPECT_EQ(titles().back(), "Congratulations");
    EXPECT_EQ(folder.bytes("Bob.rft"), std::vector<std::uint8_t>(20, 0));
    EXPECT_TRUE(greeting.isVisible());
    EXPECT_FALSE(game.ending().ended());
    EXPECT_EQ(greeting.File1->files(), std::vector<std::string>{"Bob.rft"});
}

// The failed write is reported by name and leaves the old bytes in place. The machine file is
// still written, no Scores.rfs is created (compare the first test), and the game still ends.
TEST_F(ExitSequence, UnwritablePlayerFileIsReportedAndLosesNothing) {
    playAs("Bob");
    const auto before = folder.bytes("Bob.rft");
    fs.makeReadOnly("Bob.rft");
    state.Bank = -1;
    state.TotalBets = 9;
    dialogs.clear();
    exitGame();
    ASSERT_EQ(titles(), (std::vector<std::string>{"Call it a day!", "File error"}));
    EXPECT_NE(dialogs.last().text.find("Bob.rft"), std::string::npos) << dialogs.last().text;
    EXPECT_EQ(folder.bytes("Bob.rft"), before);
    EXPECT_EQ(folder.bytes("Reel.rfm").size(), 75U) << "the machine file is still written";
    EXPECT_EQ(folder.files(), (std::vector<std::string>{"Bob.rfh", "Bob.rft", "Reel.rfm"}));
    EXPECT_TRUE(game.ending().ended());
}

// Each of the three writes fails in turn and is reported in order: player file, machine file, then
// Bob.rfh. Bob.rfh never appears, and a bank of 5 is far below the best of 1000, so no
// congratulation comes between the errors.
TEST_F(ExitSequence, ReadOnlyFolderReportsBothFilesAndLosesNothing) {
    engine::GameState machineState;
    machineState.CycleBets = 44;
    machineState.BestScore = 1000;
    const auto machineBytes = files::encodeMachine(machineState);
    folder.write("Reel.rfm", machineBytes);
    playAs("Bob");
    fs.makeFolderReadOnly();
    state.Bank = 5;
    dialogs.clear();
    dialogs.answer(Answer::Yes);
    machine.mnunew->trigger();
    ASSERT_EQ(titles(), (std::vector<std::string>{"Player change!", "File error", "File error",
                                                  "File error"}));
    EXPECT_NE(dialogs.shown()[1].text.find("Bob.rft"), std::string::npos);
    EXPECT_NE(dialogs.shown()[2].text.find("Reel.rfm"), std::string::npos);
    EXPECT_NE(dialogs.shown()[3].text.find("Bob.rfh"), std::string::npos);
    EXPECT_EQ(folder.bytes("Bob.rft"), std::vector<std::uint8_t>(20, 0));
    EXPECT_EQ(folder.bytes("Reel.rfm"), machineBytes);
    EXPECT_EQ(folder.files(), (std::vector<std::string>{"Bob.rft", "Reel.rfm"}));
    EXPECT_TRUE(greeting.isVisible()) << "the game goes on";
}

} // namespace
} // namespace ruftaslot::testing
