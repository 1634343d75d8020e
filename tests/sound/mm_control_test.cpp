// SPDX-License-Identifier: GPL-3.0-or-later
#include "sound/mm_control.h"
#include "support/manual_clock.h"
#include "support/null_audio.h"
#include "support/recording_audio.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace ruftaslot::sound {
namespace {

class DeviceTest : public ::testing::Test {
protected:
    // The recording backend runs on a manual clock and knows the game's sound files, so positions
    // move only when a test advances time.
    DeviceTest() { audio.addGameFiles(); }

    testing::ManualClock clock;
    testing::RecordingAudio audio{clock};
    Devices devices{audio};
};

TEST_F(DeviceTest, CuePlaysFromItsStartAndRestsAtItsLength) {
    MMControl& device = devices.MMControl2;
    // The cue starts at 475, so Position counts from there.
    startCue(device, "sequencer", "sndfive.dat", 475);
    ASSERT_TRUE(device.isOpen());
    EXPECT_EQ(device.Length(), cueSound(Cue::NoMoney).lengthMs);
    EXPECT_EQ(device.Position(), 475);
    clock.advance(1000);
    EXPECT_EQ(device.Position(), 1475);
    // Past the end, Position stays at Length.
    clock.advance(cueSound(Cue::NoMoney).lengthMs);
    EXPECT_EQ(device.Position(), device.Length());
}

TEST_F(DeviceTest, StopHoldsThePlaceAndPlayStartsAgainFromFrom) {
    MMControl& device = devices.MMControl2;
    startCue(device, "waveaudio", "reel.wav", 0);
    clock.advance(700);
    device.Command("stop");
    clock.advance(500);
    // After the stop, 500 ms more do not move the position from 700.
    EXPECT_EQ(device.Position(), 700);
    device.From = 100;
    device.Command("play");
    clock.advance(200);
    // Play starts again from From: 100 + 200 = 300.
    EXPECT_EQ(device.Position(), 300);
}

TEST_F(DeviceTest, LoopCheckReplaysTheDropEachTimeItReachesItsEnd) {
    // The count-up's tick: when the drop has played to its end, start it again from 0.
    MMControl& drop = devices.MMControl1;
    startCue(drop, "waveaudio", "drop.wav", 0);
    int replays = 0;
    // 40 ticks of 50 ms each: each replay falls on a multiple of 400 ms, five in 2000 ms, the last
    // on the final tick, so Position ends at 0.
    for (int tick = 1; tick <= 40; ++tick) {
        clock.advance(50);
        if (drop.Position() == drop.Length()) {
            drop.Command("stop");
            drop.From = 0;
            drop.Command("play");
            ++replays;
            EXPECT_EQ(clock.nowMs() % 400, 0) << "tick " << tick;
        }
    }
    EXPECT_EQ(replays, 5);
    EXPECT_EQ(drop.Position(), 0);
}

TEST_F(DeviceTest, OpeningAnotherFileClosesTheFirst) {
    MMControl& device = devices.MMControl2;
    startCue(device, "waveaudio", "reel.wav", 0);
    startCue(device, "sequencer", "sndone.dat", 50);
    // Opening a second file on the same device closed the first, so one file stays open.
    EXPECT_EQ(audio.openCount(), 1);
    EXPECT_EQ(device.Length(), cueSound(Cue::Jackpot).lengthMs);

    // A file that cannot be opened still closes what was open, and leaves nothing.
    startCue(device, "sequencer", "missing.dat", 50);
    EXPECT_FALSE(device.isOpen());
    EXPECT_EQ(audio.openCount(), 0);
}

TEST_F(DeviceTest, FilesThatCannotBeOpenedLeaveTheDeviceSilentAndEmpty) {
    const struct {
        const char* deviceType;
        const char* file;
        bool opens;
    } kCases[] = {
        {"waveaudio", "drop.wav", true},   {"WaveAudio", "drop.wav", true},
        {"sequencer", "sndsix.dat", true}, {"waveaudio", "missing.wav", false},
        {"sequencer", "drop.wav", false},  {"waveaudio", "sndsix.dat", false},
        {"cdaudio", "drop.wav", false},    {"", "drop.wav", false},
        {"waveaudio", "", false},
    };
    for (const auto& row : kCases) {
        SCOPED_TRACE(std::string(row.deviceType) + " " + row.file);
        MMControl device("MMControl1", audio);
        startCue(device, row.deviceType, row.file, 10);
        EXPECT_EQ(device.isOpen(), row.opens);
        clock.advance(100);
        // A device that did not open reports 0 for both, and stop and play on it open nothing.
        if (!row.opens) {
            EXPECT_EQ(device.Position(), 0);
            EXPECT_EQ(device.Length(), 0);
            stopCue(device);
            device.Command("play");
        }
        stopCue(device);
        EXPECT_EQ(audio.openCount(), 0);
    }
}

// A file named without a device type (preloaded, or added to the silent backend) goes to
// the device its cue names.
TEST(CueTable, EachFilesNameGivesTheDeviceItsCueNames) {
    for (const CueSound& cue : kCues) {
        // Each cue's file must lead to the same device kind as its device type, and that kind is
        // never None.
        EXPECT_EQ(kindOfFile(cue.file), kindOfDeviceType(cue.deviceType)) << cue.file;
        EXPECT_NE(kindOfDeviceType(cue.deviceType), DeviceKind::None) << cue.file;
    }
}

// Every order of the four commands, after every step, against what a device must do.
TEST_F(DeviceTest, AnyOrderOfCommandsBehavesLikeADevice) {
    const std::array<std::string, 4> kCommands = {"open", "play", "stop", "close"};
    // Each code from 0 to 255 gives one sequence of four commands, read as base-4 digits lowest
    // first: code 6 is stop, play, open, open.
    for (int code = 0; code < 4 * 4 * 4 * 4; ++code) {
        MMControl device("MMControl1", audio);
        device.DeviceType = "waveaudio";
        device.FileName = "reel.wav";
        device.From = 50;
        bool open = false;
        bool playing = false;
        std::int64_t position = 0;
        std::string sequence;
        for (int step = 0, rest = code; step < 4; ++step, rest /= 4) {
            const std::string& command = kCommands[static_cast<std::size_t>(rest % 4)];
            sequence += command + " ";
            device.Command(command);
            // The model: open resets to 0 and not playing; play starts from From (50) only when
            // open; stop only pauses; close resets everything.
            if (command == "open") {
                open = true;
                playing = false;
                position = 0;
            } else if (command == "play" && open) {
                playing = true;
                position = 50;
            } else if (command == "stop") {
                playing = false;
            } else if (command == "close") {
                open = false;
                playing = false;
                position = 0;
            }
            clock.advance(100);
            // Each step lasts 100 ms, added to the position only while playing.
            position += playing ? 100 : 0;
            ASSERT_EQ(device.isOpen(), open) << sequence;
            ASSERT_EQ(device.Position(), position) << sequence;
            ASSERT_EQ(device.Length(), open ? cueSound(Cue::Spin).lengthMs : 0) << sequence;
        }
    }
    // No file is left open, even by devices that ended their sequence still open.
    EXPECT_EQ(audio.openCount(), 0);
}

// The game names a sound by its cue: each plays its own file on its own device, from
// its start position, and a stop releases the file.
TEST_F(DeviceTest, CuesPlayOnTheirDevicesWithTheirFiles) {
    for (const CueSound& cue : kCues) {
        audio.clearSent();
        devices.play(cue.cue);
        const engine::Device device = engine::deviceOf(cue.cue);
        EXPECT_TRUE(devices.device(device).isOpen()) << cue.file;
        EXPECT_EQ(devices.device(device).DeviceType, cue.deviceType) << cue.file;
        EXPECT_EQ(devices.position(device), cue.from) << cue.file;
        EXPECT_EQ(devices.length(device), cue.lengthMs) << cue.file;
        devices.stop(device);
        EXPECT_FALSE(devices.device(device).isOpen()) << cue.file;
        // Each cue sends open, play from its start position, then two stops, the second coming
        // from close, and close.
        EXPECT_EQ(audio.sent(),
                  (std::vector<std::string>{
                      std::string("open ") + cue.file,
                      "play " + std::string(cue.file) + " " + std::to_string(cue.from),
                      // "close" stops what still plays before it lets go.
                      std::string("stop ") + cue.file, std::string("stop ") + cue.file,
                      std::string("close ") + cue.file}))
            << cue.file;
    }
    EXPECT_EQ(engine::deviceOf(Cue::Drop), engine::Device::MMControl1);
    EXPECT_EQ(engine::deviceOf(Cue::Spin), engine::Device::MMControl2);
}

// The count-up's drop plays again only once it has played to its end.
TEST_F(DeviceTest, ReplayIfEndedWaitsForTheEnd) {
    devices.play(Cue::Drop);
    audio.clearSent();
    // Before the drop has played to its end, nothing is sent.
    devices.replayIfEnded(engine::Device::MMControl1);
    EXPECT_TRUE(audio.sent().empty());
    clock.advance(cueSound(Cue::Drop).lengthMs);
    devices.replayIfEnded(engine::Device::MMControl1);
    // Once the drop's length has passed, it is stopped and played again from 0.
    EXPECT_EQ(audio.sent(), (std::vector<std::string>{"stop drop.wav", "play drop.wav 0"}));
    EXPECT_EQ(devices.position(engine::Device::MMControl1), 0);
}

} // namespace
} // namespace ruftaslot::sound
