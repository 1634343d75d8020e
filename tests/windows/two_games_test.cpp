// SPDX-License-Identifier: GPL-3.0-or-later
// Two copies of the game started in one program folder, as two real processes: the
// second says the game is already running there and ends without touching a file;
// once the first dies, even by kill -9, the folder is free again.
#include "support/child_process.h"
#include "support/game_fixture.h"

#include <csignal>
#include <filesystem>
#include <map>
#include <poll.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace ruftaslot::testing {
namespace {

namespace fs = std::filesystem;

// Each entry of the folder with its bytes and the moment it last changed.
std::map<std::string, std::pair<std::vector<std::uint8_t>, std::int64_t>>
snapshot(const TemporaryFolder& folder) {
    std::map<std::string, std::pair<std::vector<std::uint8_t>, std::int64_t>> entries;
    for (const std::string& name : folder.files()) {
        struct stat info {};
        ::lstat((fs::path(folder.path()) / name).c_str(), &info);
        const std::int64_t changed =
            std::int64_t{info.st_ctim.tv_sec} * 1000000000 + info.st_ctim.tv_nsec;
        entries[name] = {folder.bytes(name), changed};
    }
    return entries;
}

using TwoGames = GameFixture;

TEST_F(TwoGames, ASecondCopyInTheFolderEndsWithoutTouchingAFile) {
    folder.write("Bob.rft", std::vector<std::uint8_t>(20, 3));
    folder.write("Reel.rfm", std::vector<std::uint8_t>(75, 4));

    int ready[2];
    int release[2];
    ASSERT_EQ(::pipe(ready), 0);
    ASSERT_EQ(::pipe(release), 0);
    const pid_t first = ::fork();
    ASSERT_GE(first, 0);
    if (first == 0) {
        // The first copy: plays Bob and stays until told or killed.
        ::close(ready[0]);
        ::close(release[1]);
        playAs("Bob");
        const char playing = machine.loaded() ? 'P' : '?';
        (void)::write(ready[1], &playing, 1);
        char ignored;
        (void)::read(release[0], &ignored, 1);
        ::_exit(0);
    }
    ::close(ready[1]);
    ::close(release[0]);
    pollfd wait{ready[0], POLLIN, 0};
    // The deadline only ends a hang.
    ASSERT_EQ(::poll(&wait, 1, kHangMs), 1) << "the first copy did not start";
    char playing = 0;
    ASSERT_EQ(::read(ready[0], &playing, 1), 1);
    ASSERT_EQ(playing, 'P');
    // As a save of the first copy under way would leave it: not the second copy's to remove.
    folder.write("Bob.rft.~tmp.AbCdEf", std::vector<std::uint8_t>(20, 5));
    const auto before = snapshot(folder);

    {
        HeadlessGame second(folder.path());
        second.game.start();
        EXPECT_TRUE(second.game.ending().ended());
        ASSERT_EQ(second.dialogs.shown().size(), 1U);
        EXPECT_EQ(second.dialogs.last().title, "RuftaSlot is already running");
        EXPECT_NE(second.dialogs.last().text.find(folder.path()), std::string::npos)
            << second.dialogs.last().text;
        EXPECT_EQ(snapshot(folder), before) << "the second copy touched a file";
    }

    // The first copy dies without a word; the system drops its hold on the folder.
    ::kill(first, SIGKILL);
    int status = 0;
    ::waitpid(first, &status, 0);
    ::close(ready[0]);
    ::close(release[1]);
    HeadlessGame third(folder.path());
    third.game.start();
    EXPECT_FALSE(third.game.ending().ended());
    EXPECT_TRUE(third.dialogs.shown().empty());
    EXPECT_TRUE(third.game.greeting().isVisible());
    EXPECT_FALSE(folder.exists("Bob.rft.~tmp.AbCdEf")) << "the new holder clears what is left";
}

} // namespace
} // namespace ruftaslot::testing
