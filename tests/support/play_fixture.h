#pragma once

#include "sound/null_audio.h"
#include "support/fake_pictures.h"
#include "support/recording_help.h"
#include "support/scripted_dialogs.h"
#include "toolkit/manual_clock.h"
#include "toolkit/screen.h"
#include "windows/game.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace ruftaslot::testing {

// A whole game on a manual clock, with scripted dialogs, pictures that always load,
// silent sound that knows the game's files, and a private program folder.
class GameFixture : public ::testing::Test {
protected:
    GameFixture();
    ~GameFixture() override;

    // Opens the machine window on the state as it stands (Play's last step).
    void openMachine();
    // Lets the clock run until nothing more is pending: a spin, a count-up.
    void settle(std::int64_t limitMs = 600000);
    // Clicks, as a player would.
    void bet() { game.machine().Command3->userClick(); }
    void maxBet() { game.machine().Command5->userClick(); }
    void pull() { game.machine().Command1->userClick(); }
    // Replaces the draws with these uniform numbers.
    void replay(std::vector<double> values);
    // Commands sent to a device, as "command file from".
    std::vector<std::string> sent(const sound::MMControl& device) const;

    std::filesystem::path folder;
    toolkit::ManualClock clock;
    toolkit::Screen screen{clock};
    ScriptedDialogs dialogs;
    FakePictures pictures;
    RecordingHelp help;
    sound::NullAudio audio{clock};
    windows::Game game;
    engine::GameState& state;
    forms::FrmRuftaSlot& form;
    std::unique_ptr<engine::ReplayDraws> replayed;
};

// The uniform number that makes below(n) return v.
inline double u(int v, int n) { return (v + 0.5) / n; }

} // namespace ruftaslot::testing
