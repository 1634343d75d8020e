// SPDX-License-Identifier: GPL-3.0-or-later
// SIGTERM, SIGHUP and SIGINT sent to a real game process at moments of play: the
// game closes as its close box closes it, both files saved, and then ends by the
// signal. A box open at that moment is answered with what changes nothing.
#include "engine/outcome.h"
#include "files/records.h"
#include "support/child_process.h"
#include "support/failing_file_system.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace ruftaslot::testing {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Starts the target on a scenario and waits until it says it is ready; returns its
// process id, or -1 (with a failure added) when it never got there. The target
// starts with `ignored` ignored, as under nohup, when it is not 0.
pid_t startTarget(const std::string& folder, const std::string& scenario, int ignored) {
    int out[2];
    if (::pipe(out) != 0) {
        ADD_FAILURE() << "no pipe";
        return -1;
    }
    const pid_t child = ::fork();
    if (child == 0) {
        ::dup2(out[1], STDOUT_FILENO);
        ::close(out[0]);
        ::close(out[1]);
        if (ignored != 0) {
            ::signal(ignored, SIG_IGN);
        }
        ::execl(RUFTASLOT_SIGNAL_TARGET, RUFTASLOT_SIGNAL_TARGET, folder.c_str(), scenario.c_str(),
                static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(out[1]);
    std::string said;
    char byte = 0;
    while (said.find("ready\n") == std::string::npos && readReport(out[0], byte)) {
        said += byte;
    }
    ::close(out[0]);
    if (said.find("ready\n") == std::string::npos) {
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
        ADD_FAILURE() << scenario << ": the game never got ready";
        return -1;
    }
    return child;
}

// Waits for the process to end; kills it if it hangs. Returns its status.
int waitFor(pid_t child, bool& ended) {
    int status = 0;
    const std::int64_t deadline = nowMs() + kHangMs;
    while (nowMs() < deadline) {
        if (::waitpid(child, &status, WNOHANG) == child) {
            ended = true;
            return status;
        }
        ::usleep(10000);
    }
    ::kill(child, SIGKILL);
    ::waitpid(child, &status, 0);
    ended = false;
    return status;
}

// Whether the process has `signal` ignored, from the mask the system shows for it.
bool ignores(pid_t process, int signal) {
    std::ifstream status("/proc/" + std::to_string(process) + "/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("SigIgn:", 0) == 0) {
            const unsigned long long mask = std::stoull(line.substr(7), nullptr, 16);
            return ((mask >> (signal - 1)) & 1U) != 0;
        }
    }
    return false;
}

Bytes player(std::int32_t bank) {
    engine::GameState s;
    s.SavedBank = bank;
    return files::encodePlayer(s);
}

// A machine with no payout cycle: Play starts one, which only a save can show.
Bytes machine(std::int32_t bestScore) {
    engine::GameState s;
    s.BestName = engine::fixedText("OLD");
    s.BestScore = bestScore;
    return files::encodeMachine(s);
}

TEST(Signals, EndTheGameAsTheCloseBoxDoes) {
    const struct {
        const char* scenario;
        int signal;
        std::int32_t bank;      // in Bob.rft at the start
        std::int32_t bestScore; // in Reel.rfm at the start
        // Checks on the records read back; `win` is what the machine paid meanwhile.
        std::function<void(const engine::GameState& bob, const engine::GameState& reel, int win)>
            check;
        bool written;
        int ignored = 0; // ignored by the target from its start, and sent first
    } kCases[] = {
        {"greeting", SIGHUP, 100, 1000, nullptr, false},
        {"bet", SIGTERM, 100, 1000,
         [](const engine::GameState& bob, const engine::GameState& reel, int) {
             EXPECT_EQ(bob.SavedBank, 100) << "the three coins on the bet went back";
             EXPECT_EQ(bob.TotalBets, 0);
             EXPECT_EQ(reel.CycleBets, 0);
         },
         true},
        {"countup", SIGINT, 100, 1000,
         [](const engine::GameState& bob, const engine::GameState& reel, int) {
             EXPECT_EQ(bob.SavedBank, 100 - 1 + 100) << "the rest of the win was counted";
             EXPECT_EQ(bob.TotalWins, 100);
             EXPECT_EQ(reel.Quota[15], 0) << "the four Kings were counted off the quota";
         },
         true},
        {"spin", SIGTERM, 100, 1000,
         [](const engine::GameState& bob, const engine::GameState& reel, int win) {
             EXPECT_EQ(bob.TotalBets, 9);
             EXPECT_EQ(reel.CycleBets, 9) << "the pull was played out";
             EXPECT_EQ(bob.SavedBank, 100 - 9 + win);
             EXPECT_EQ(bob.TotalWins, win);
         },
         true},
        {"loan", SIGHUP, 0, 1000,
         [](const engine::GameState& bob, const engine::GameState& reel, int) {
             EXPECT_EQ(bob.SavedBank, 0) << "the open question was answered No";
             EXPECT_EQ(bob.SavedLoan, 0);
             EXPECT_EQ(bob.LoanActive, 0);
             EXPECT_EQ(reel.CycleBets, 0);
         },
         true},
        {"congratulation", SIGTERM, 100, 0,
         [](const engine::GameState& bob, const engine::GameState& reel, int) {
             EXPECT_EQ(bob.SavedBank, 100);
             EXPECT_EQ(reel.BestScore, 100);
             EXPECT_EQ(reel.BestName, engine::fixedText("BOB"));
         },
         true},
        {"bet", SIGTERM, 100, 1000,
         [](const engine::GameState& bob, const engine::GameState&, int) {
             EXPECT_EQ(bob.SavedBank, 100);
         },
         true, SIGHUP},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.scenario);
        TemporaryFolder folder;
        const Bytes bob = player(c.bank);
        const Bytes reel = machine(c.bestScore);
        folder.write("Bob.rft", bob);
        folder.write("Reel.rfm", reel);
        const pid_t target = startTarget(folder.path(), c.scenario, c.ignored);
        if (target < 0) {
            continue;
        }
        if (c.ignored != 0) {
            // Still ignored once the game is up, the signal is dropped as it is sent: the
            // game cannot act on it, however long it is given. Had the game caught it,
            // it would end by it, not by the signal sent next.
            EXPECT_TRUE(ignores(target, c.ignored)) << "the game stopped ignoring the signal";
            ASSERT_EQ(::kill(target, c.ignored), 0);
        }
        ASSERT_EQ(::kill(target, c.signal), 0);
        bool ended = false;
        const int status = waitFor(target, ended);
        if (!ended) {
            ADD_FAILURE() << "the game did not end";
            continue;
        }
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == c.signal)
            << "ended by " << (WIFSIGNALED(status) ? ::strsignal(WTERMSIG(status)) : "exit");
        // Nothing half written: the records, and once saved, Bob's history and the best
        // scores when he bet.
        std::vector<std::string> files = folder.files();
        std::erase(files, std::string("Scores.rfs"));
        std::erase(files, std::string("Bob.rfh"));
        EXPECT_EQ(files, (std::vector<std::string>{"Bob.rft", "Reel.rfm"}));
        if (!c.written) {
            EXPECT_EQ(folder.bytes("Bob.rft"), bob);
            EXPECT_EQ(folder.bytes("Reel.rfm"), reel);
            continue;
        }
        const Bytes savedBob = folder.bytes("Bob.rft");
        const Bytes savedReel = folder.bytes("Reel.rfm");
        ASSERT_EQ(savedBob.size(), 20U);
        ASSERT_EQ(savedReel.size(), 75U);
        engine::GameState readBob;
        engine::GameState readReel;
        files::decodePlayer(savedBob, readBob);
        files::decodeMachine(savedReel, readReel);
        if (std::string(c.scenario) != "countup") {
            EXPECT_EQ(readReel.Quota, engine::kQuotaTable) << "the machine file was not saved";
        }
        c.check(readBob, readReel, readReel.CyclePaid);
    }
}

} // namespace
} // namespace ruftaslot::testing
