// SPDX-License-Identifier: GPL-3.0-or-later
// The audio output against a private PulseAudio server with a null sink; skipped where
// PulseAudio is not installed.
#include "sound/qt/qt_audio.h"
#include "toolkit/clock.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <memory>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace ruftaslot::sound {
namespace {

namespace fs = std::filesystem;

class SteadyClock : public toolkit::Clock {
public:
    std::int64_t nowMs() const override {
        return std::chrono::duration_cast<std::chrono::milliseconds>(
                   std::chrono::steady_clock::now() - m_start)
            .count();
    }

private:
    std::chrono::steady_clock::time_point m_start = std::chrono::steady_clock::now();
};

std::string onPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::string folders = path != nullptr ? path : "/usr/bin:/bin";
    for (std::size_t at = 0; at <= folders.size();) {
        const std::size_t end = std::min(folders.find(':', at), folders.size());
        const fs::path candidate = fs::path(folders.substr(at, end - at)) / program;
        if (::access(candidate.c_str(), X_OK) == 0) {
            return candidate.string();
        }
        at = end + 1;
    }
    return {};
}

// Runs the event loop until `done` holds; false if it never did. The limit only
// ends a hang: a loaded machine may take long.
bool pumpUntil(const std::function<bool()>& done, int ms = 60000) {
    QElapsedTimer waited;
    waited.start();
    while (!done()) {
        if (waited.elapsed() > ms) {
            return false;
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
        QThread::usleep(500);
    }
    return true;
}

class AudioOutput : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        const std::string pulse = onPath("pulseaudio");
        if (pulse.empty()) {
            return;
        }
        s_runtime = fs::temp_directory_path() / ("ruftaslot-pulse-" + std::to_string(::getpid()));
        fs::create_directories(s_runtime);
        fs::permissions(s_runtime, fs::perms::owner_all);
        ::setenv("XDG_RUNTIME_DIR", s_runtime.c_str(), 1);
        std::vector<std::string> args = {pulse, "-n", "--daemonize=no",
                                         // Gone soon after this test, even one that
                                         // crashed; not before a slow start connects.
                                         "--exit-idle-time=30", "-L",
                                         "module-null-sink sink_name=null", "-L",
                                         "module-native-protocol-unix"};
        std::vector<char*> argv;
        for (std::string& arg : args) {
            argv.push_back(arg.data());
        }
        argv.push_back(nullptr);
        // The server keeps none of this test's output open.
        posix_spawn_file_actions_t quiet;
        posix_spawn_file_actions_init(&quiet);
        posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
        const int spawned =
            ::posix_spawn(&s_server, pulse.c_str(), &quiet, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&quiet);
        if (spawned != 0) {
            s_server = 0;
            return;
        }
        const fs::path socket = s_runtime / "pulse" / "native";
        QElapsedTimer waited;
        waited.start();
        while (!fs::exists(socket) && waited.elapsed() < 60000) {
            ::usleep(10000);
        }
        s_listening = fs::exists(socket);
        static int argc = 1;
        static char name[] = "test_audio_output";
        static char* args0[] = {name, nullptr};
        s_app = std::make_unique<QCoreApplication>(argc, args0);
    }

    static void TearDownTestSuite() {
        s_app.reset();
        if (s_server > 0) {
            ::kill(s_server, SIGTERM);
            ::waitpid(s_server, nullptr, 0);
        }
        std::error_code ignored;
        fs::remove_all(s_runtime, ignored);
    }

    void SetUp() override {
        if (s_server == 0) {
            GTEST_SKIP() << "PulseAudio is not installed";
        }
        ASSERT_TRUE(s_listening) << "the PulseAudio server never opened its socket";
    }

    static inline pid_t s_server = 0;
    static inline bool s_listening = false;
    static inline fs::path s_runtime;
    static inline std::unique_ptr<QCoreApplication> s_app;
    SteadyClock clock;
};

// Nothing sounding: the stream pauses, so the sound device can idle. A "play" wakes it,
// the sound is mixed, its position follows what is taken, and once it is over the stream
// pauses again.
TEST_F(AudioOutput, PausesWhenNothingSoundsAndWakesOnPlay) {
    QtAudio audio(clock, QtAudio::Options{.folder = RUFTASLOT_PROGRAM_DIR});
    ASSERT_TRUE(audio.audible());
    EXPECT_TRUE(pumpUntil([&] { return audio.paused(); })) << "idle from the start";

    const int drop = audio.open(DeviceKind::WaveAudio, "drop.wav");
    ASSERT_NE(drop, 0);
    audio.play(drop, 0);
    EXPECT_TRUE(pumpUntil([&] { return audio.lastStartDelay().has_value(); }));
    // A loaded machine may look only once the drop is over and the stream paused again.
    EXPECT_TRUE(!audio.paused() || audio.positionMs(drop) == audio.lengthMs(drop));
    EXPECT_TRUE(pumpUntil([&] { return audio.positionMs(drop) == audio.lengthMs(drop); }))
        << audio.positionMs(drop) << " of " << audio.lengthMs(drop);
    EXPECT_TRUE(pumpUntil([&] { return audio.paused(); })) << "idle again once it is over";

    // A tune wakes it the same way, and a tune played to its end leaves it idle too.
    const int tune = audio.open(DeviceKind::Sequencer, "sndtwo.dat");
    ASSERT_NE(tune, 0);
    audio.play(tune, 50);
    EXPECT_TRUE(pumpUntil([&] { return !audio.paused() && audio.positionMs(tune) > 100; }));
    audio.stop(tune);
    audio.close(tune);
    audio.close(drop);
    EXPECT_TRUE(pumpUntil([&] { return audio.paused(); }));
}

// The sound server dies while a tune plays (a crash, a restart of the desktop's sound):
// every call still returns at once and the game goes on, silently.
TEST_F(AudioOutput, TheServerDyingMidTuneLeavesTheGameSilentNotStuck) {
    QtAudio audio(clock, QtAudio::Options{.folder = RUFTASLOT_PROGRAM_DIR});
    ASSERT_TRUE(audio.audible());
    const int tune = audio.open(DeviceKind::Sequencer, "sndone.dat");
    ASSERT_NE(tune, 0);
    audio.play(tune, 50);
    ASSERT_TRUE(pumpUntil([&] { return audio.positionMs(tune) > 100; }, 5000));
    ::kill(s_server, SIGKILL);
    ::waitpid(s_server, nullptr, 0);
    s_server = -1;
    // The stream notices the broken connection on the event loop.
    pumpUntil([] { return false; }, 1500);
    audio.stop(tune);
    audio.play(tune, 50);
    const int drop = audio.open(DeviceKind::WaveAudio, "drop.wav");
    ASSERT_NE(drop, 0) << "a file still opens without a server";
    audio.play(drop, 0);
    pumpUntil([] { return false; }, 500);
    EXPECT_LE(audio.positionMs(drop), audio.lengthMs(drop));
    audio.stop(drop);
    audio.close(drop);
    audio.stop(tune);
    audio.close(tune);
}

} // namespace
} // namespace ruftaslot::sound
