// SPDX-License-Identifier: GPL-3.0-or-later
// The program's audio from its module: loaded when first needed, and a missing or broken
// module leaves the game silent rather than stopped.
#include "sound/qt/module_audio.h"
#include "support/manual_clock.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace ruftaslot::sound {
namespace {

namespace fs = std::filesystem;

TEST(ModuleAudio, WithoutAWorkingModuleEveryFileFailsToOpen) {
    const fs::path notALibrary = fs::temp_directory_path() / "ruftaslot-audio-test.so";
    std::ofstream(notALibrary) << "not a library\n";
    const std::vector<std::vector<std::string>> cases = {
        {},
        {"/nonexistent/ruftaslot-audio.so"},
        {notALibrary.string()},
    };
    for (const auto& modules : cases) {
        SCOPED_TRACE(modules.empty() ? std::string("none") : modules.front());
        testing::ManualClock clock;
        ModuleAudio audio(clock, RUFTASLOT_PROGRAM_DIR, modules);
        EXPECT_FALSE(audio.load());
        EXPECT_FALSE(audio.load());
        const int handle = audio.open(DeviceKind::WaveAudio, "reel.wav");
        EXPECT_EQ(handle, 0);
        audio.play(handle, 0);
        audio.stop(handle);
        EXPECT_EQ(audio.lengthMs(handle), 0);
        EXPECT_EQ(audio.positionMs(handle), 0);
        audio.close(handle);
    }
    fs::remove(notALibrary);
}

TEST(ModuleAudio, OpeningAFileLoadsTheFirstModuleFound) {
    int argc = 1;
    char name[] = "test_module_audio";
    char* argv[] = {name, nullptr};
    const QCoreApplication application(argc, argv);
    testing::ManualClock clock;
    ModuleAudio audio(clock, RUFTASLOT_PROGRAM_DIR,
                      {"/nonexistent/ruftaslot-audio.so", RUFTASLOT_AUDIO_MODULE});
    const int wave = audio.open(DeviceKind::WaveAudio, "reel.wav");
    ASSERT_NE(wave, 0);
    EXPECT_GT(audio.lengthMs(wave), 0);
    const int tune = audio.open(DeviceKind::Sequencer, "sndone.dat");
    ASSERT_NE(tune, 0);
    EXPECT_GT(audio.lengthMs(tune), 0);
    EXPECT_TRUE(audio.load());
    EXPECT_EQ(audio.open(DeviceKind::WaveAudio, "missing.wav"), 0);
    audio.close(wave);
    audio.close(tune);
}

} // namespace
} // namespace ruftaslot::sound
