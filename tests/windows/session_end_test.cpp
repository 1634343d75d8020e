// SPDX-License-Identifier: GPL-3.0-or-later
// The program asked to end without the player (a signal, the end of the desktop
// session) at moments of play: the machine window closes as its close box closes
// it and both files are saved; a box open at that moment, and any box after it,
// is answered with what changes nothing.
#include "support/game_fixture.h"

#include "files/records.h"

#include <functional>

namespace ruftaslot::testing {
namespace {

using wagering::Answer;

// Decodes the bytes of Bob.rft as they are on disk into a fresh GameState, so each check sees only
// what the ending actually wrote and nothing still held in memory.
engine::GameState savedPlayer(const TemporaryFolder& folder) {
    engine::GameState saved;
    files::decodePlayer(folder.bytes("Bob.rft"), saved);
    return saved;
}

// Reads Reel.rfm back from disk in the same way, with decodeMachine, into its own fresh GameState.
engine::GameState savedMachine(const TemporaryFolder& folder) {
    engine::GameState saved;
    files::decodeMachine(folder.bytes("Reel.rfm"), saved);
    return saved;
}

// Bob with 100 coins after 20 bet, on a machine that has not started a cycle.
void bobAndANewMachine(const TemporaryFolder& folder) {
    engine::GameState bob;
    bob.SavedBank = 100;
    bob.TotalBets = 20;
    folder.write("Bob.rft", files::encodePlayer(bob));
    // The machine file is written with no bytes at all; the rows that expect reel.Quota to equal
    // kQuotaTable count on a machine read from it.
    folder.write("Reel.rfm", {});
}

using SessionEnd = GameFixture;

TEST_F(SessionEnd, ClosesTheMachineWindowAsTheCloseBoxDoesWhateverIsUnderWay) {
    // A row names a moment of play, brings it about on the running copy, and then checks the two
    // files as decoded from disk after the program has ended.
    const struct {
        const char* row;
        std::function<void(HeadlessGame&)> bringAbout;
        std::function<void(const engine::GameState& bob, const engine::GameState& reel)> check;
    } kCases[] = {
        {"nothing under way", [](HeadlessGame&) {},
         [](const engine::GameState& bob, const engine::GameState& reel) {
             // Nothing was played, so the bank comes back exactly as written: 100.
             EXPECT_EQ(bob.SavedBank, 100);
             EXPECT_EQ(reel.Quota, engine::kQuotaTable);
         }},
        {"coins on the bet",
         [](HeadlessGame& copy) {
             // Two clicks of Command3 put coins on the bet. The check expects them back in the
             // bank and not counted as bets: bank 100, TotalBets still 20, CycleBets 0.
             copy.machine.Command3->click();
             copy.machine.Command3->click();
         },
         [](const engine::GameState& bob, const engine::GameState& reel) {
             EXPECT_EQ(bob.SavedBank, 100);
             EXPECT_EQ(bob.TotalBets, 20);
             EXPECT_EQ(reel.CycleBets, 0);
         }},
        {"a count-up paying into the bank",
         [](HeadlessGame& copy) {
             // A win of 30 counts up on Timer2 at 50 ms a tick, and 100 ms pass, so the end comes
             // part way through. The whole win still reaches the file: 100 + 30 = 130 in the bank
             // and 30 in TotalWins.
             copy.state.WinAmount = 30;
             copy.machine.Timer2->setInterval(50);
             copy.clock.advance(100);
         },
         [](const engine::GameState& bob, const engine::GameState&) {
             EXPECT_EQ(bob.SavedBank, 130);
             EXPECT_EQ(bob.TotalWins, 30);
         }},
        {"a count-up taken as tax, its message to come",
         [](HeadlessGame& copy) {
             // With a loan of 50 and tax pending, the 30 is taken as tax. The bank stays 100 and
             // the saved loan 50, TaxPending is saved as kFalse, and TotalWins still grows by 30.
             copy.state.LoanOwed = 50;
             copy.state.LoanActive = copy.state.TaxPending = engine::kTrue;
             copy.state.WinAmount = 30;
             copy.machine.Timer2->setInterval(50);
             copy.clock.advance(100);
         },
         [](const engine::GameState& bob, const engine::GameState&) {
             EXPECT_EQ(bob.SavedBank, 100);
             EXPECT_EQ(bob.SavedLoan, 50);
             EXPECT_EQ(bob.TaxPending, engine::kFalse);
             EXPECT_EQ(bob.TotalWins, 30);
         }},
        {"the reels spinning",
         [](HeadlessGame& copy) {
             // Command5 and then Command1 start a spin that is still running after 100 ms. The
             // checks imply a 9-coin bet: 20 + 9 = 29 bets, CycleBets 9, and a bank of 100 − 9 =
             // 91 plus whatever the cycle paid, which also equals TotalWins.
             copy.machine.Command5->click();
             copy.machine.Command1->click();
             copy.clock.advance(100);
             EXPECT_TRUE(copy.game.busy());
         },
         [](const engine::GameState& bob, const engine::GameState& reel) {
             EXPECT_EQ(bob.TotalBets, 29);
             EXPECT_EQ(reel.CycleBets, 9);
             EXPECT_EQ(bob.SavedBank, 91 + reel.CyclePaid);
             EXPECT_EQ(bob.TotalWins, reel.CyclePaid);
         }},
        {"a bankruptcy on screen",
         [](HeadlessGame& copy) {
             // A bank of 0.5 against a loan of 300, then Command3, brings the bankruptcy on
             // screen. The check expects the player reset to zeros and the machine's quota left at
             // kQuotaTable.
             copy.state.Bank = 0.5;
             copy.state.LoanOwed = 300;
             copy.machine.Command3->click();
             copy.clock.advance(100);
             EXPECT_TRUE(copy.game.busy());
         },
         [](const engine::GameState& bob, const engine::GameState& reel) {
             EXPECT_EQ(bob.SavedBank, 0) << "the bankrupt player is wiped";
             EXPECT_EQ(bob.SavedLoan, 0);
             EXPECT_EQ(bob.TotalBets, 0);
             EXPECT_EQ(reel.Quota, engine::kQuotaTable);
         }},
    };
    // Each row writes the files afresh and starts a new copy, so no row sees what an earlier row
    // saved.
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.row);
        bobAndANewMachine(folder);
        HeadlessGame copy(folder.path());
        copy.play("Bob.rft");
        c.bringAbout(copy);
        // The boxes are counted before the request, so any box the ending raises shows up as a
        // difference.
        const std::size_t boxes = copy.dialogs.shown().size();
        // A true result means the program ended at once, with no box or spin left to wait for.
        EXPECT_TRUE(copy.game.requestEnd());
        EXPECT_TRUE(copy.game.ending().ended());
        EXPECT_FALSE(copy.machine.loaded());
        EXPECT_EQ(copy.dialogs.shown().size(), boxes) << "a box was shown to nobody";
        // The records, Bob's history, and the best scores when he bet: nothing half written.
        std::vector<std::string> files = folder.files();
        // The scores file is dropped from the list because it is only written when Bob has bet, so
        // whether it exists depends on the row.
        std::erase(files, std::string(files::kScoresFile));
        // Bob.rfh is present in every row although the setup never writes it; folder.files() is
        // compared as an ordered list.
        EXPECT_EQ(files, (std::vector<std::string>{"Bob.rfh", "Bob.rft", "Reel.rfm"}));
        c.check(savedPlayer(folder), savedMachine(folder));
        EXPECT_TRUE(copy.game.requestEnd()) << "a second request finds the program ended";
    }
}

TEST_F(SessionEnd, ABoxOpenWhenTheEndComesIsAnsweredWithWhatChangesNothing) {
    const struct {
        const char* row;
        // Bob.rft, the machine file and Bob.rfh all start in each row exactly as in the first
        // test.
        std::function<void(HeadlessGame&)> openBox; // returns once the box has closed
        std::function<void()> check;
    } kCases[] = {
        {"the loan office's question, answered Yes with 200 typed",
         [](HeadlessGame& copy) {
             // With the bank at 0, Command3 opens the loan office. The Yes and the 200 are queued,
             // yet the check expects no loan, because the pending end answers the box with what
             // changes nothing.
             copy.state.Bank = 0;
             copy.dialogs.answer(Answer::Yes);
             copy.dialogs.type("200");
             copy.machine.Command3->click();
         },
         [this] {
             EXPECT_EQ(savedPlayer(folder).SavedLoan, 0);
             EXPECT_EQ(savedPlayer(folder).LoanActive, engine::kFalse);
         }},
        {"the congratulation on a best score", [](HeadlessGame& copy) { copy.machine.userClose(); },
         [this] {
             EXPECT_EQ(savedMachine(folder).BestScore, 100);
             EXPECT_EQ(savedPlayer(folder).SavedBank, 100);
         }},
        {"e&Xit's question, answered No",
         [](HeadlessGame& copy) {
             // The exit question is queued to be answered No, yet the end still comes and the bank
             // of 100 is saved.
             copy.dialogs.answer(Answer::No);
             copy.machine.mnuexit->trigger();
         },
         [this] { EXPECT_EQ(savedPlayer(folder).SavedBank, 100); }},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.row);
        bobAndANewMachine(folder);
        HeadlessGame copy(folder.path());
        copy.play("Bob.rft");
        // Clearing the dialogs means the count checked later covers only boxes opened by openBox.
        copy.dialogs.clear();
        int requests = 0;
        bool endedAtOnce = true;
        // The hook runs while a box is open, and requests the end only on its first call. Its
        // result is kept to show the request was deferred rather than carried out inside the
        // handler.
        copy.dialogs.whileOpen = [&] {
            if (requests++ == 0) {
                endedAtOnce = copy.game.requestEnd();
            }
        };
        c.openBox(copy);
        EXPECT_FALSE(endedAtOnce) << "the end came while a handler waited on its box";
        // Exactly one box means none opened after the deferred request, even where the handler
        // would go on to another.
        EXPECT_EQ(copy.dialogs.shown().size(), 1U) << "a box was shown after the request";
        // Once the box has closed, a new request finds nothing under way and ends the program.
        EXPECT_TRUE(copy.game.requestEnd());
        EXPECT_TRUE(copy.game.ending().ended());
        EXPECT_FALSE(copy.machine.loaded());
        c.check();
    }
}

TEST_F(SessionEnd, AtTheGreetingNothingIsWrittenOrRemoved) {
    bobAndANewMachine(folder);
    const auto bob = folder.bytes("Bob.rft");
    HeadlessGame copy(folder.path());
    copy.game.start();
    copy.game.greeting().Command1->click();
    copy.game.greeting().File1->setCurrentRow(0);
    copy.dialogs.answer(Answer::Yes);
    // While Remove Player's question is open, the request must not end the program at once.
    copy.dialogs.whileOpen = [&] { EXPECT_FALSE(copy.game.requestEnd()); };
    copy.game.greeting().Command5->click(); // Remove Player asks
    copy.dialogs.whileOpen = nullptr;
    // The hook is cleared first, so this request is not made from inside a box.
    EXPECT_TRUE(copy.game.requestEnd());
    EXPECT_TRUE(copy.game.ending().ended());
    // Yes was queued for the removal, yet Bob.rft is byte for byte unchanged: the ending answered
    // the question with what changes nothing.
    EXPECT_EQ(folder.bytes("Bob.rft"), bob) << "the removal was declined";
    // The machine file is still empty: nothing was saved from the greeting.
    EXPECT_TRUE(folder.bytes("Reel.rfm").empty());
}

} // namespace
} // namespace ruftaslot::testing
