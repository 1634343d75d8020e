// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/program_folders.h"
#include "support/failing_file_system.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

namespace ruftaslot::files {
namespace {

namespace fs = std::filesystem;

// Builds a fake usr/bin under a temporary folder that is not entered; saved captures HOME and
// XDG_DATA_HOME when the fixture is built, before any test changes them.
class ProgramFolders : public ::testing::Test {
protected:
    ProgramFolders() { fs::create_directories(root / "usr" / "bin"); }
    // The tests change the variables; the next test starts from what this one found.
    ~ProgramFolders() override {
        // A variable that was absent at the start is unset again rather than left set to an empty
        // value.
        for (const auto& [name, value] : saved) {
            value ? ::setenv(name, value->c_str(), 1) : ::unsetenv(name);
        }
    }

    static void touch(const fs::path& file) { std::ofstream(file) << "x"; }
    static fs::perms mode(const fs::path& folder) {
        // Masked to the permission bits, so the type bits of the status do not enter the
        // comparisons.
        return fs::status(folder).permissions() & fs::perms::mask;
    }

    static std::optional<std::string> variable(const char* name) {
        const char* value = std::getenv(name);
        return value != nullptr ? std::optional<std::string>(value) : std::nullopt;
    }

    const std::pair<const char*, std::optional<std::string>> saved[2] = {
        {"HOME", variable("HOME")}, {"XDG_DATA_HOME", variable("XDG_DATA_HOME")}};
    testing::TemporaryFolder folder{testing::TemporaryFolder::Enter::No};
    fs::path root{folder.path()};
};

TEST_F(ProgramFolders, ABuildTreeKeepsAssetsAndPlayersInTheProgramFolder) {
    const fs::path program = root / "usr" / "bin";
    // The help file beside the program marks a build tree: assets and saves are both the program
    // folder, whatever the environment says.
    touch(program / kHelpFile);
    const auto folders = locateFolders(program, {.xdgDataHome = "/data", .home = "/home/ann"});
    EXPECT_FALSE(folders.installed);
    EXPECT_EQ(folders.assets, program);
    EXPECT_EQ(folders.saves, program);
}

TEST_F(ProgramFolders, InstalledReadsTheShareFolderAndSavesInTheUsersDataFolder) {
    const fs::path program = root / "usr" / "bin";
    // Players' files beside the program do not make it a build tree.
    touch(program / "Ann.rft");
    touch(program / "Reel.rfm");
    const struct {
        const char* xdgDataHome;
        const char* home;
        const char* userHome;
        fs::path saves;
    } kCases[] = {
        {"/data/me", "/home/ann", "/home/db", "/data/me/RuftaSlot"},
        {"/data/me/", "/home/ann", "", "/data/me/RuftaSlot"},
        {"", "/home/ann", "/home/db", "/home/ann/.local/share/RuftaSlot"},
        {"relative/data", "/home/ann", "", "/home/ann/.local/share/RuftaSlot"},
        {"", "", "/home/db", "/home/db/.local/share/RuftaSlot"},
        {"", "not/absolute", "/home/db", "/home/db/.local/share/RuftaSlot"},
        {"relative/data", ".", "/home/db", "/home/db/.local/share/RuftaSlot"},
        {"", "", "", "/work/here/RuftaSlot"},
        {"", "not/absolute", "relative/too", "/work/here/RuftaSlot"},
    };
    for (const auto& c : kCases) {
        const auto folders = locateFolders(program, {.xdgDataHome = c.xdgDataHome,
                                                     .home = c.home,
                                                     .userHome = c.userHome,
                                                     .currentDir = "/work/here"});
        const std::string row = std::string(c.xdgDataHome) + " | " + c.home + " | " + c.userHome;
        EXPECT_TRUE(folders.installed) << row;
        EXPECT_EQ(folders.saves, c.saves) << row;
        // As the build configured the install: bin/ and share/ruftaslot/ side by side.
        EXPECT_EQ(folders.assets, root / "usr" / "share" / "ruftaslot");
    }
}

// The settings are the user's wherever the game runs from, by the data folder's rules.
TEST_F(ProgramFolders, TheSettingsLiveInTheUsersConfigurationFolder) {
    const fs::path program = root / "usr" / "bin";
    // The same order of choices with XDG_CONFIG_HOME and .config; the rows pass no userHome, so an
    // empty home falls through to the current folder.
    const struct {
        const char* xdgConfigHome;
        const char* home;
        fs::path settings;
    } kCases[] = {
        {"/config/me", "/home/ann", "/config/me/RuftaSlot/RuftaSlot.conf"},
        {"", "/home/ann", "/home/ann/.config/RuftaSlot/RuftaSlot.conf"},
        {"relative", "/home/ann", "/home/ann/.config/RuftaSlot/RuftaSlot.conf"},
        {"", "", "/work/here/RuftaSlot/RuftaSlot.conf"},
    };
    // The same settings path is expected whether or not the help file marks a build tree.
    for (bool buildTree : {false, true}) {
        if (buildTree) {
            touch(program / kHelpFile);
        }
        for (const auto& c : kCases) {
            const auto folders = locateFolders(
                program,
                {.xdgConfigHome = c.xdgConfigHome, .home = c.home, .currentDir = "/work/here"});
            EXPECT_EQ(folders.settings, c.settings) << c.xdgConfigHome << " | " << c.home;
        }
    }
}

TEST_F(ProgramFolders, TheEnvironmentFallsBackToTheUserDatabaseForHome) {
    ::setenv("XDG_DATA_HOME", "/data/me", 1);
    ::setenv("HOME", "/home/ann", 1);
    // processEnvironment copies the variables and the current folder.
    auto env = processEnvironment();
    EXPECT_EQ(env.xdgDataHome, "/data/me");
    EXPECT_EQ(env.home, "/home/ann");
    EXPECT_EQ(fs::path(env.currentDir), fs::current_path());

    ::unsetenv("XDG_DATA_HOME");
    ::unsetenv("HOME");
    // With HOME unset, userHome is still filled in, and with an absolute path.
    env = processEnvironment();
    EXPECT_EQ(env.xdgDataHome, "");
    EXPECT_TRUE(fs::path(env.userHome).is_absolute()) << env.userHome;
}

// HOME=. (or any relative path) once made the save folder ./RuftaSlot under
// wherever the game was started.
TEST_F(ProgramFolders, ARelativeHomeDoesNotPutTheSavesUnderTheStartingFolder) {
    const fs::path program = root / "usr" / "bin";
    const fs::path started = fs::current_path();
    ::unsetenv("XDG_DATA_HOME");
    // For each relative or empty HOME, userHome must be absolute and the saves go under it, never
    // into RuftaSlot under the starting folder.
    for (const char* home : {".", "relative/home", ""}) {
        ::setenv("HOME", home, 1);
        const auto env = processEnvironment();
        ASSERT_TRUE(fs::path(env.userHome).is_absolute()) << home << ": " << env.userHome;
        const fs::path saves = locateFolders(program, env).saves;
        EXPECT_EQ(saves, (fs::path(env.userHome) / ".local/share/RuftaSlot").lexically_normal())
            << home;
        EXPECT_NE(saves, (started / kSaveFolderName).lexically_normal()) << home;
    }
}

TEST_F(ProgramFolders, TheSaveFolderIsMadeForItsOwnerOnlyAndExistingFoldersStayAsTheyAre) {
    fs::create_directories(root / "home");
    fs::permissions(root / "home", fs::perms::owner_all | fs::perms::group_read |
                                       fs::perms::group_exec | fs::perms::others_read |
                                       fs::perms::others_exec);
    const fs::path saves = root / "home" / ".local" / "share" / "RuftaSlot";
    // A false result means success; every missing folder on the way is made owner-only.
    ASSERT_FALSE(makeSaveFolder(saves));
    EXPECT_TRUE(fs::is_directory(saves));
    for (const fs::path& made :
         {root / "home" / ".local", root / "home" / ".local" / "share", saves}) {
        EXPECT_EQ(mode(made), fs::perms::owner_all) << made;
    }
    // The existing parent keeps its wider mode.
    EXPECT_EQ(mode(root / "home"), fs::perms::owner_all | fs::perms::group_read |
                                       fs::perms::group_exec | fs::perms::others_read |
                                       fs::perms::others_exec);

    // Made again: nothing changes, nothing fails; a link to a folder serves as well.
    touch(saves / "Ann.rft");
    // Calling again over an existing folder keeps its files, and a symlink to a folder is accepted
    // as the folder.
    ASSERT_FALSE(makeSaveFolder(saves));
    EXPECT_TRUE(fs::exists(saves / "Ann.rft"));
    fs::create_directory_symlink(saves, root / "linked");
    EXPECT_FALSE(makeSaveFolder(root / "linked"));
}

TEST_F(ProgramFolders, AFileInTheWayIsAnError) {
    // A regular file at the save path, or where a parent folder should be, gives a true result: an
    // error.
    touch(root / "RuftaSlot");
    EXPECT_TRUE(makeSaveFolder(root / "RuftaSlot"));
    touch(root / "share");
    EXPECT_TRUE(makeSaveFolder(root / "share" / "RuftaSlot"));
}

} // namespace
} // namespace ruftaslot::files
