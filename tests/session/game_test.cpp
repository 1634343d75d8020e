// SPDX-License-Identifier: GPL-3.0-or-later
// The greeting's roster and the way out as actions of the game alone, on a save folder
// whose files fail on demand: each returns its outcome, and while a box waits no other
// action goes through.
#include "session/game.h"
#include "support/failing_file_system.h"
#include "support/scripted_draws.h"

#include <gtest/gtest.h>

#include <deque>

namespace ruftaslot::testing {
namespace {

// Fixture holding one session::Game over a temporary save folder, a file system that can be made
// to fail on demand, scripted draws and a clock that always reads 1700000000; a test queues
// answers and typed names first, then hands an action's outcome to run.
class Session : public ::testing::Test {
protected:
    // An action's outcome and every one after it, each box answered from the script
    // (with none left: the answer that changes nothing); the boxes' titles are kept.
    session::Outcome run(session::Outcome outcome) {
        // The returned outcome is the action's own; only endProgram and openMachine are ORed in
        // from the outcomes of later answers, so a flag raised once a report is read is not lost.
        session::Outcome last = outcome;
        while (outcome.box) {
            titles.push_back(outcome.box->title);
            // With the script empty, each box gets the answer that declines it, so an unscripted
            // box changes nothing.
            wagering::Answer answer = wagering::declined(*outcome.box);
            std::string typed;
            if (!answers.empty()) {
                answer = answers.front();
                answers.pop_front();
            }
            // A typed name is taken only by a box that asks for input, so a plain confirmation
            // never eats a name queued for a later prompt.
            if (outcome.box->input && !typed_.empty()) {
                typed = typed_.front();
                typed_.pop_front();
            }
            // Each answer may bring another box; the loop ends with the first outcome that has
            // none.
            outcome = game.answer(answer, typed);
            last.endProgram = last.endProgram || outcome.endProgram;
            last.openMachine = last.openMachine || outcome.openMachine;
        }
        return last;
    }
    // Enter the folder, greet with a screen 7200 high, accept: most tests start from this
    // accepted, empty roster.
    void greet() {
        run(game.enterFolder(folder.path()));
        run(game.greet(7200));
        run(game.accept());
    }

    TemporaryFolder folder;
    FailingFileSystem fs;
    ScriptedDraws draws;
    files::FolderLock lock;
    engine::GameState state;
    // The fixed clock is what a saved session's date reads back as.
    session::Game game{state, draws, fs, lock, [] { return std::int64_t{1700000000}; }};
    std::deque<wagering::Answer> answers;
    std::deque<std::string> typed_;
    std::vector<std::string> titles;
};

TEST_F(Session, AddRemoveAndPlayOnTheFolder) {
    greet();
    EXPECT_TRUE(game.roster().accepted);
    EXPECT_TRUE(game.roster().players.empty());
    // The trailing spaces are dropped: the file is bob.rft, a record of 20 zero bytes.
    typed_ = {"bob  "};
    run(game.addNewPlayer());
    EXPECT_EQ(game.roster().players, std::vector<std::string>{"bob.rft"});
    EXPECT_EQ(folder.bytes("bob.rft"), std::vector<std::uint8_t>(20, 0));
    // A one-byte record written behind the game's back; Play below reads a bank of 50 from it.
    folder.write("Amy.rft", std::vector<std::uint8_t>{50});
    typed_ = {"Carl"};
    run(game.addNewPlayer());
    // Amy comes before bob and bob before Carl, so the roster order ignores case.
    EXPECT_EQ(game.roster().players, (std::vector<std::string>{"Amy.rft", "bob.rft", "Carl.rft"}));

    run(game.choose("Amy.rft"));
    EXPECT_EQ(game.roster().chosen, "Amy");
    const session::Outcome played = run(game.play());
    EXPECT_TRUE(played.openMachine);
    EXPECT_EQ(state.Bank, 50);
    EXPECT_EQ(state.PlayerFile, "Amy.rft");

    run(game.choose("bob.rft"));
    titles.clear();
    // Titles are cleared first so that only Remove Player's own confirmation is counted, and it is
    // answered Yes.
    answers = {wagering::Answer::Yes};
    run(game.removePlayer());
    EXPECT_FALSE(folder.exists("bob.rft"));
    EXPECT_EQ(game.roster().chosen, "");
    EXPECT_EQ(titles, std::vector<std::string>{"Remove Player"});
}

TEST_F(Session, RefusalsAreBoxesThatChangeNothing) {
    greet();
    folder.write("Amy.rft", std::vector<std::uint8_t>(20, 0));
    const struct {
        const char* typed;
        // Each refused name, whether blank, holding a slash, holding non-ASCII bytes or already in
        // the folder as Amy, gives the prompt and then a second box with the same title.
        const char* title;
    } kNames[] = {{"   ", "New player"},
                  {"a/b", "New player"},
                  {"\xe2\x80\xae"
                   "abc",
                   "New player"},
                  {"Amy", "New player"}};
    for (const auto& name : kNames) {
        titles.clear();
        typed_ = {name.typed};
        run(game.addNewPlayer());
        EXPECT_EQ(titles, (std::vector<std::string>{"New player", name.title})) << name.typed;
    }
    // No refusal left a file behind.
    EXPECT_EQ(folder.files(), std::vector<std::string>{"Amy.rft"});
    titles.clear();
    // With no player chosen, Play and Remove Player each answer with an Error box.
    run(game.play());
    run(game.removePlayer());
    EXPECT_EQ(titles, (std::vector<std::string>{"Error", "Error"})) << "no player chosen";
}

TEST_F(Session, WhileABoxWaitsNoOtherActionGoesThrough) {
    greet();
    folder.write("Amy.rft", std::vector<std::uint8_t>(20, 0));
    run(game.choose("Amy.rft"));
    // Called without run, the confirmation stays unanswered, so the game is left waiting.
    const session::Outcome asked = game.removePlayer();
    ASSERT_TRUE(asked.box);
    EXPECT_TRUE(game.waiting());
    EXPECT_FALSE(game.play().openMachine);
    EXPECT_FALSE(game.addNewPlayer().box);
    EXPECT_FALSE(game.quit().endProgram);
    EXPECT_FALSE(game.BET().box);
    // Answering No ends the wait and keeps the file.
    run(game.answer(wagering::Answer::No));
    EXPECT_TRUE(folder.exists("Amy.rft"));
    EXPECT_TRUE(run(game.play()).openMachine) << "the answer ended the wait";
}

TEST_F(Session, TheWayOutSavesReportsAFailureAndEndsUnlessThePlayerChanges) {
    greet();
    folder.write("Amy.rft", std::vector<std::uint8_t>{30});
    run(game.choose("Amy.rft"));
    run(game.play());
    game.loadMachine();
    // Only writes to Amy's record fail; BestScore 1000 stays above her bank of 30, so no
    // congratulation box joins the titles.
    fs.fail(FailingFileSystem::Op::Write, "Amy.rft");
    state.BestScore = 1000;
    const session::Outcome left = run(game.leave());
    EXPECT_EQ(titles, std::vector<std::string>{"File error"});
    EXPECT_TRUE(left.endProgram) << "once the report is read";
    EXPECT_EQ(folder.bytes("Reel.rfm").size(), files::kMachineRecordSize) << "the machine saved";

    // With failures lifted and ChangingPlayer set, leave ends neither the program nor shows a box.
    fs.clear();
    titles.clear();
    run(game.play());
    game.loadMachine();
    state.ChangingPlayer = engine::kTrue;
    EXPECT_FALSE(run(game.leave()).endProgram);
    EXPECT_TRUE(titles.empty());
}

// Each exit adds the session to the player's history; a player who bet offers the score
// to the best scores; Remove Player takes the history along.
TEST_F(Session, TheWayOutKeepsTheHistoryAndTheBestScores) {
    greet();
    folder.write("Amy.rft", std::vector<std::uint8_t>{100});
    run(game.choose("Amy.rft"));
    // BestScore 100000 keeps any box but the scripted ones out of the way.
    state.BestScore = 100000; // no congratulation
    for (int visit = 0; visit < 2; ++visit) {
        run(game.play());
        game.loadMachine();
        if (visit == 1) {
            run(game.BET());
            draws.seed(7);
            // Seeding the draws fixes the pull; paceTick takes large steps until the reels stop,
            // so leave sees a finished spin.
            run(game.PULL());
            while (game.machine().spinning()) {
                run(game.paceTick(1000000));
            }
        }
        run(game.leave());
    }
    files::PlayerHistory history;
    ASSERT_TRUE(files::readHistory(fs, "Amy.rft", history).ok());
    ASSERT_EQ(history.sessions.size(), 2U);
    // The first session kept the bank of 100 and the clock's date; the second recorded the single
    // bet.
    EXPECT_EQ(history.sessions[0].bank, 100);
    EXPECT_EQ(history.sessions[0].date, 1700000000);
    EXPECT_EQ(history.sessions[1].bets, 1);
    files::BestScores scores;
    ASSERT_TRUE(run(game.bestScores(scores)).box == std::nullopt);
    // Only the second visit bet, so only it reached the best scores, under the name in capitals,
    // with the bank it ended with.
    ASSERT_EQ(scores.entries.size(), 1U) << "only the visit that bet";
    EXPECT_EQ(scores.entries[0].name, "AMY");
    EXPECT_EQ(scores.entries[0].score, static_cast<std::int32_t>(state.Bank));

    answers = {wagering::Answer::Yes};
    run(game.removePlayer());
    EXPECT_FALSE(folder.exists("Amy.rft"));
    // Removing the player also deletes the history file, Amy.rfh.
    EXPECT_FALSE(folder.exists("Amy.rfh"));
}

TEST_F(Session, ADamagedBestScoresFileIsReportedAndReadAsEmpty) {
    greet();
    // Four junk bytes where the best scores file belongs must give a File error box and an empty
    // list.
    folder.write(files::kScoresFile, {'j', 'u', 'n', 'k'});
    files::BestScores scores;
    run(game.bestScores(scores));
    EXPECT_EQ(titles, std::vector<std::string>{"File error"});
    EXPECT_TRUE(scores.entries.empty());
}

TEST_F(Session, AScreenTooTallAndAFolderThatCannotBeEnteredEndTheProgram) {
    // A folder that does not exist ends the program; titles are then cleared so that only the
    // screen-height box is counted.
    EXPECT_TRUE(run(game.enterFolder(folder.path() + "/missing")).endProgram);
    titles.clear();
    run(game.enterFolder(folder.path()));
    // One unit over kTallestScreen is refused with an apology box and ends the program.
    EXPECT_TRUE(run(game.greet(session::kTallestScreen + 1)).endProgram);
    EXPECT_EQ(titles, std::vector<std::string>{"Sorry to inconvenience you!"});
}

} // namespace
} // namespace ruftaslot::testing
