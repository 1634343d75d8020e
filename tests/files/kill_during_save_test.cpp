// A save killed at any moment (SIGKILL, as a power cut would) leaves each file
// holding either the record it had or the record being written: never a mix,
// never a short file.
#include "files/file_system.h"
#include "files/records.h"
#include "support/failing_file_system.h"

#include <gtest/gtest.h>

#include <csignal>
#include <random>
#include <sys/wait.h>
#include <unistd.h>

namespace ruftaslot::testing {
namespace {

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

TEST(KillDuringSave, EachFileHoldsTheOldOrTheNewRecordNeverAMix) {
    TemporaryFolder folder;
    files::DiskFileSystem disk;
    const engine::GameState a = record(1000);
    const engine::GameState b = record(2001);
    ASSERT_TRUE(files::writePlayer(disk, a).ok());
    ASSERT_TRUE(files::writeMachine(disk, a).ok());
    const auto playerA = files::encodePlayer(a);
    const auto playerB = files::encodePlayer(b);
    const auto machineA = files::encodeMachine(a);
    const auto machineB = files::encodeMachine(b);
    std::mt19937 random(7);
    int newSeen = 0;
    for (int kill = 0; kill < 300; ++kill) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // Saves the two records in turn, as exits do, until killed.
            files::DiskFileSystem childDisk;
            // As a started game that holds the folder does.
            childDisk.removeLeftovers();
            for (int n = 0;; ++n) {
                const engine::GameState& next = n % 2 == 0 ? b : a;
                (void)files::writePlayer(childDisk, next);
                (void)files::writeMachine(childDisk, next);
            }
        }
        ::usleep(static_cast<useconds_t>(random() % 4000));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        const auto player = folder.bytes("Tester.rft");
        const auto machine = folder.bytes("Reel.rfm");
        ASSERT_TRUE(player == playerA || player == playerB)
            << "kill " << kill << ": " << player.size() << " bytes";
        ASSERT_TRUE(machine == machineA || machine == machineB)
            << "kill " << kill << ": " << machine.size() << " bytes";
        newSeen += player == playerB ? 1 : 0;
    }
    // The kills fell at many moments of the saves, not only before the first.
    EXPECT_GT(newSeen, 0);
    EXPECT_LE(folder.files().size(), 4U) << "at most one unfinished temporary file a record";
}

} // namespace
} // namespace ruftaslot::testing
