// SPDX-License-Identifier: GPL-3.0-or-later
// A save killed at any moment (SIGKILL, as a power cut would) leaves each file
// holding either the record it had or the record being written: never a mix,
// never a short file. The child saving says over a pipe when each save is done and
// waits there to be let on, so each kill is placed by what the child has done,
// whatever the machine's speed.
#include "files/file_system.h"
#include "files/records.h"
#include "support/child_process.h"
#include "support/failing_file_system.h"

#include <gtest/gtest.h>

#include <csignal>
#include <random>
#include <sys/wait.h>
#include <unistd.h>

namespace ruftaslot::testing {
namespace {

using Bytes = std::vector<std::uint8_t>;

engine::GameState record(std::int32_t seed) {
    engine::GameState state;
    state.PlayerFile = "Tester.rft";
    state.SavedBank = seed;
    state.TotalBets = seed * 3;
    state.TotalWins = -seed;
    state.SavedLoan = seed * 7;
    state.LoanActive = state.TaxPending = static_cast<std::int16_t>(seed % 2 == 0 ? -1 : 0);
    state.ReelStop1 = static_cast<std::int16_t>(seed % 38);
    state.CycleBets = seed * 11;
    state.CyclePaid = seed * 13;
    state.BestName = engine::fixedText(seed % 2 == 0 ? "EVEN" : "ODD");
    state.BestScore = seed * 17;
    for (std::size_t i = 0; i < state.Quota.size(); ++i) {
        state.Quota[i] = static_cast<std::int16_t>(seed + static_cast<int>(i));
    }
    return state;
}

// Save `step` of the child: the player file on even steps, the machine file on odd
// ones, as an exit saves them; records b and a in turn, a pair at a time.
bool savesPlayer(int step) { return step % 2 == 0; }
const engine::GameState& recordOf(int step, const engine::GameState& a,
                                  const engine::GameState& b) {
    return (step / 2) % 2 == 0 ? b : a;
}

// The child: says 'r' once it holds the folder, then, each time it is let on, saves
// the next file and says 'p' or 'm'. It ends when the test closes its end.
[[noreturn]] void saveOnCue(int say, int hear, const engine::GameState& a,
                            const engine::GameState& b) {
    files::DiskFileSystem disk;
    // As a started game that holds the folder does.
    disk.removeLeftovers();
    char word = 'r';
    for (int step = 0;; ++step) {
        char go = 0;
        if (::write(say, &word, 1) != 1 || ::read(hear, &go, 1) != 1) {
            ::_exit(0);
        }
        const engine::GameState& next = recordOf(step, a, b);
        (void)(savesPlayer(step) ? files::writePlayer(disk, next)
                                 : files::writeMachine(disk, next));
        word = savesPlayer(step) ? 'p' : 'm';
    }
}

TEST(KillDuringSave, EachFileHoldsTheOldOrTheNewRecordNeverAMix) {
    TemporaryFolder folder;
    files::DiskFileSystem disk;
    const engine::GameState a = record(1000);
    const engine::GameState b = record(2001);
    ASSERT_TRUE(files::writePlayer(disk, a).ok());
    ASSERT_TRUE(files::writeMachine(disk, a).ok());
    // A child that died early must fail the test, not end it at a write to its pipe.
    std::signal(SIGPIPE, SIG_IGN);
    std::mt19937 random(7);
    int cutShort = 0;
    for (int kill = 0; kill < 300; ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill));
        // What the files hold now; the child's saves change it step by step.
        Bytes player = folder.bytes("Tester.rft");
        Bytes machine = folder.bytes("Reel.rfm");
        // Kill after `steps` saves, while the child waits to be let on, or after letting it
        // on, at whatever moment of the next save the kill lands.
        const int steps = static_cast<int>(random() % 5);
        const bool waiting = random() % 2 == 0;
        int say[2];
        int hear[2];
        ASSERT_EQ(::pipe(say), 0);
        ASSERT_EQ(::pipe(hear), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(say[0]);
            ::close(hear[1]);
            saveOnCue(say[1], hear[0], a, b);
        }
        ::close(say[1]);
        ::close(hear[0]);
        bool heard = true;
        for (int step = -1; step < steps && heard; ++step) {
            if (step >= 0) {
                heard = ::write(hear[1], "g", 1) == 1;
            }
            char word = 0;
            heard = heard && readReport(say[0], word);
            const char expected = step < 0 ? 'r' : savesPlayer(step) ? 'p' : 'm';
            EXPECT_EQ(word, expected) << "step " << step;
            if (step >= 0) {
                const engine::GameState& saved = recordOf(step, a, b);
                (savesPlayer(step) ? player : machine) =
                    savesPlayer(step) ? files::encodePlayer(saved) : files::encodeMachine(saved);
            }
        }
        if (heard && !waiting) {
            heard = ::write(hear[1], "g", 1) == 1;
            // Spreads the kills over the save; wherever one lands, the checks below hold.
            ::usleep(static_cast<useconds_t>(random() % 2000));
        }
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
        ::close(say[0]);
        ::close(hear[1]);
        ASSERT_TRUE(heard) << "the child stopped saying what it did";

        const Bytes playerNow = folder.bytes("Tester.rft");
        const Bytes machineNow = folder.bytes("Reel.rfm");
        if (waiting) {
            // Between two saves: exactly what the finished saves wrote, nothing left over.
            ASSERT_EQ(playerNow, player) << "after " << steps << " saves";
            ASSERT_EQ(machineNow, machine) << "after " << steps << " saves";
            ASSERT_EQ(folder.files().size(), 2U) << "after " << steps << " saves";
            continue;
        }
        // During or after save `steps`: its file is old or new, the other one untouched.
        const engine::GameState& next = recordOf(steps, a, b);
        const bool onPlayer = savesPlayer(steps);
        const Bytes& target = onPlayer ? playerNow : machineNow;
        const Bytes& old = onPlayer ? player : machine;
        const Bytes fresh = onPlayer ? files::encodePlayer(next) : files::encodeMachine(next);
        ASSERT_TRUE(target == old || target == fresh)
            << (onPlayer ? "Tester.rft: " : "Reel.rfm: ") << target.size() << " bytes";
        ASSERT_EQ(onPlayer ? machineNow : playerNow, onPlayer ? machine : player);
        ASSERT_LE(folder.files().size(), 3U) << "one unfinished temporary file at most";
        cutShort += target == old && folder.files().size() == 3 ? 1 : 0;
    }
    // Not a check (where kills land depends on the machine): what the run covered.
    RecordProperty("killsThatCutASaveShort", cutShort);
}

} // namespace
} // namespace ruftaslot::testing
