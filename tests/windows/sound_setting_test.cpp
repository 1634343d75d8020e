// SPDX-License-Identifier: GPL-3.0-or-later
// The player's sound on or off: an entry of the Game menu and a key, silent at once,
// and kept in the user's settings for the next start.
#include "support/game_fixture.h"
#include "toolkit/qt/qt_settings.h"

#include <QAction>
#include <QMenu>
#include <QTest>

#include <algorithm>
#include <filesystem>

namespace ruftaslot::testing {
namespace {

bool played(const std::vector<std::string>& sent, std::size_t from) {
    return std::any_of(sent.begin() + static_cast<std::ptrdiff_t>(from), sent.end(),
                       [](const std::string& line) { return line.rfind("play", 0) == 0; });
}

TEST(SoundSetting, TheGameMenuSwitchesItAndItOutlivesTheGame) {
    TemporaryFolder config{TemporaryFolder::Enter::No};
    const std::string file = config.path() + "/RuftaSlot/RuftaSlot.conf";
    {
        SaveFolder saves;
        toolkit::qt::QtSettings settings(file);
        HeadlessGame game(saves.folder.path(), &saves.fs, &settings);
        game.playAs("Ann");
        windows::MachineWindow& machine = game.machine;
        // The designed entries first, then the sound and the best scores.
        const QList<QAction*> entries = machine.menu("mnugame")->menu()->actions();
        std::vector<QString> captions;
        for (const QAction* entry : entries) {
            if (!entry->isSeparator()) {
                captions.push_back(entry->text());
            }
        }
        EXPECT_EQ(captions,
                  (std::vector<QString>{"e&Xit", "&New Player", "&Sound", "Best Sc&ores..."}));
        ASSERT_TRUE(machine.sound->isCheckable());
        EXPECT_TRUE(machine.sound->isChecked()) << "on until the player turns it off";

        // A win's tune plays while the coins are counted, and stops the moment the sound
        // goes off: four Kings forced on a one-coin bet (the quota and cycle allow it).
        game.state.Bank = 1;
        game.state.CycleBets = 9;
        game.state.Quota.fill(0);
        game.state.Quota[14] = 1;
        game.replay({u(3, 38), u(10, 38), u(20, 38), u(30, 38), u(1, 2), u(14, 20), u(9, 38),
                     u(1, 3), u(0, 8), u(2, 8), u(50, 200), u(120, 200), u(10, 200)});
        game.bet();
        game.pull();
        while (game.game.busy()) {
            game.clock.advance(10);
        }
        ASSERT_GT(game.state.WinAmount, 0) << "counting";
        ASSERT_TRUE(played(game.sent(), 0));
        const std::size_t before = game.sent().size();
        machine.sound->trigger();
        EXPECT_FALSE(machine.sound->isChecked());
        EXPECT_EQ(machine.herald->said(), "Sound off.");
        const std::vector<std::string> stops(
            game.sent().begin() + static_cast<std::ptrdiff_t>(before), game.sent().end());
        EXPECT_NE(std::find(stops.begin(), stops.end(), "stop sndtwo.dat"), stops.end());
        EXPECT_NE(std::find(stops.begin(), stops.end(), "stop drop.wav"), stops.end());
        const std::size_t silent = game.sent().size();
        game.settle();
        EXPECT_EQ(game.state.WinAmount, 0);
        game.draws.seed(3);
        game.bet();
        game.pull(); // the spin's whirr, silent
        game.settle();
        EXPECT_GT(game.state.TotalBets, 1);
        EXPECT_FALSE(played(game.sent(), silent));
        game.exitGame();
    }
    ASSERT_TRUE(std::filesystem::is_regular_file(file));
    SaveFolder saves;
    toolkit::qt::QtSettings settings(file);
    EXPECT_FALSE(settings.soundOn());
    HeadlessGame game(saves.folder.path(), &saves.fs, &settings);
    game.playAs("Ben");
    EXPECT_FALSE(game.machine.sound->isChecked());
    game.machine.Command3->click();
    EXPECT_FALSE(played(game.sent(), 0)) << "silent from the start";
    game.machine.sound->trigger();
    EXPECT_TRUE(settings.soundOn());
    EXPECT_EQ(game.machine.herald->said(), "Sound on.");
}

// A settings file that cannot be one is neither read nor written: a FIFO would hold
// the game at its start.
TEST(SoundSetting, ASettingsFileThatCannotBeOneIsLeftAlone) {
    TemporaryFolder config{TemporaryFolder::Enter::No};
    const std::string fifo = config.path() + "/fifo.conf";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    toolkit::qt::QtSettings settings(fifo);
    EXPECT_TRUE(settings.soundOn());
    settings.setSoundOn(false);
    EXPECT_FALSE(settings.soundOn()) << "for this run";
    EXPECT_TRUE(std::filesystem::is_fifo(fifo));
}

} // namespace
} // namespace ruftaslot::testing
