// SPDX-License-Identifier: GPL-3.0-or-later
#include "sound/cues.h"
#include "sound/qt/decode.h"
#include "sound/qt/qt_audio.h"
#include "sound/qt/sequence.h"
#include "sound/qt/source.h"
#include "support/manual_clock.h"

#include <gtest/gtest.h>
#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <unistd.h>
#include <vector>

namespace ruftaslot::sound {
namespace {

namespace fs = std::filesystem;

// The folder holding the game's sound files, fixed at build time. The cue table's file names are
// opened relative to it.
const std::string kProgramDir = RUFTASLOT_PROGRAM_DIR;

// A private folder that goes away with the test.
class TempDir {
public:
    // The name joins the process id and a per-process count, so two TempDirs in one run, or two
    // test processes at once, get different folders.
    TempDir()
        : m_path(fs::temp_directory_path() / ("ruftaslot-sound-" + std::to_string(::getpid()) +
                                              "-" + std::to_string(s_count++))) {
        fs::create_directories(m_path);
    }
    // remove_all takes an error_code, so a failed removal is ignored instead of throwing from the
    // destructor.
    ~TempDir() {
        std::error_code ignored;
        fs::remove_all(m_path, ignored);
    }
    // Joins a file name onto the folder and returns a string, ready for std::ofstream, sf_open or
    // a decode call.
    std::string operator/(const std::string& name) const { return (m_path / name).string(); }
    std::string str() const { return m_path.string(); }

private:
    static inline int s_count = 0;
    fs::path m_path;
};

// Writes a mono 16-bit WAV of a 0.5-amplitude sine. Its length is frames over rate, so 2205 frames
// at the default 22050 Hz last 100 ms.
void writeTone(const std::string& path, int frames, int rate = 22050) {
    SF_INFO info{};
    info.samplerate = rate;
    info.channels = 1;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    // In a void helper, ASSERT_NE returns only from this helper; the calling test goes on unless
    // it checks for a fatal failure itself.
    ASSERT_NE(file, nullptr);
    std::vector<float> tone(static_cast<std::size_t>(frames));
    for (std::size_t i = 0; i < tone.size(); ++i) {
        // A step of 0.05 radians gives a period near 126 samples, so even 2205 frames hold many
        // full peaks close to 0.5.
        tone[i] = 0.5f * static_cast<float>(std::sin(static_cast<double>(i) * 0.05));
    }
    sf_writef_float(file, tone.data(), frames);
    sf_close(file);
}

// Returns the largest absolute sample between two times. The millisecond bounds become sample
// indices through the rate and channel count, so at 44100 Hz stereo, 10 ms is 441 frames or 882
// samples. The end is clamped to the data, and an empty or reversed range yields 0.
float peakOf(const Pcm& pcm, std::int64_t fromMs, std::int64_t toMs) {
    const auto from = static_cast<std::size_t>(fromMs * pcm.rate / 1000 * pcm.channels);
    const auto to = std::min(pcm.samples.size(),
                             static_cast<std::size_t>(toMs * pcm.rate / 1000 * pcm.channels));
    float top = 0.0f;
    for (std::size_t i = from; i < to; ++i) {
        top = std::max(top, std::fabs(pcm.at(i)));
    }
    return top;
}

// Every test on this fixture runs with no audio device and no preloading, so each open decodes its
// file and positions come from the manual clock.
class QtAudioTest : public ::testing::Test {
protected:
    testing::ManualClock clock;
    QtAudio audio{clock, QtAudio::Options{.useAudioDevice = false,
                                          .folder = kProgramDir,
                                          .preloadGameFiles = false}};
};

TEST_F(QtAudioTest, GameFilesOpenOnTheirDeviceWithPlausibleLengths) {
    for (const CueSound& cue : kCues) {
        SCOPED_TRACE(cue.file);
        const DeviceKind kind = kindOfDeviceType(cue.deviceType);
        // Open returns 0 for a refusal; any other value is a handle.
        const int handle = audio.open(kind, cue.file);
        ASSERT_NE(handle, 0);
        // As long as the cue table says, as the silent backend has it.
        EXPECT_NEAR(audio.lengthMs(handle), cue.lengthMs, 5);
        // Each cue is also tried on the opposite kind of device, WaveAudio against Sequencer,
        // which must refuse it.
        const DeviceKind other =
            kind == DeviceKind::WaveAudio ? DeviceKind::Sequencer : DeviceKind::WaveAudio;
        EXPECT_EQ(audio.open(other, cue.file), 0) << "a file of the other kind is refused";
        audio.close(handle);
    }
}

// A file holding only a leading header word, a missing file and an empty name are refused on every
// kind of device, DeviceKind::None included.
TEST_F(QtAudioTest, MissingAndNonAudioFilesAreRefused) {
    TempDir dir;
    std::ofstream(dir / "notes.dat") << "MThd is not enough to make a sequence\n";
    std::ofstream(dir / "notes.wav") << "RIFF and nothing else\n";
    QtAudio local(
        clock,
        QtAudio::Options{.useAudioDevice = false, .folder = dir.str(), .preloadGameFiles = false});
    for (const char* file : {"notes.dat", "notes.wav", "absent.wav", "absent.dat", ""}) {
        for (DeviceKind kind : {DeviceKind::WaveAudio, DeviceKind::Sequencer, DeviceKind::None}) {
            EXPECT_EQ(local.open(kind, file), 0) << file;
        }
    }
    // Handle 0, which a refused open returns, and handle 7, never opened, are still accepted by
    // each call and read back as zero.
    local.play(0, 0);
    local.stop(0);
    local.close(0);
    EXPECT_EQ(local.positionMs(0), 0);
    EXPECT_EQ(local.lengthMs(7), 0);
}

TEST_F(QtAudioTest, WithoutADevicePositionsFollowTheClock) {
    ASSERT_FALSE(audio.audible());
    const int drop = audio.open(DeviceKind::WaveAudio, "drop.wav");
    ASSERT_NE(drop, 0);
    // The length is read before playing, so the clock can be driven exactly to the end.
    const std::int64_t length = audio.lengthMs(drop);
    audio.play(drop, 0);
    clock.advance(100);
    EXPECT_EQ(audio.positionMs(drop), 100);
    // The clock now stands 100 ms past the length, yet the position reads the length: it stops at
    // the end rather than running on.
    clock.advance(length);
    EXPECT_EQ(audio.positionMs(drop), length);
    audio.stop(drop);
    // Play after stop restarts from the position given, 0, with no clock time passing.
    audio.play(drop, 0);
    EXPECT_EQ(audio.positionMs(drop), 0);
    audio.close(drop);
    // A closed handle reads as 0, like one never opened.
    EXPECT_EQ(audio.positionMs(drop), 0);

    // Asking for the audio device where no Qt application runs also leaves it silent.
    QtAudio wanting(clock, QtAudio::Options{.folder = kProgramDir, .preloadGameFiles = false});
    EXPECT_FALSE(wanting.audible());
    const int reel = wanting.open(DeviceKind::WaveAudio, "reel.wav");
    wanting.play(reel, 0);
    clock.advance(250);
    EXPECT_EQ(wanting.positionMs(reel), 250);
}

// The second write makes the file twice as long. A second open that reused the first decoding
// would report 100 instead of 200.
TEST_F(QtAudioTest, ARewrittenFileIsDecodedAfresh) {
    TempDir dir;
    QtAudio local(
        clock,
        QtAudio::Options{.useAudioDevice = false, .folder = dir.str(), .preloadGameFiles = false});
    writeTone(dir / "tone.wav", 2205);
    const int first = local.open(DeviceKind::WaveAudio, "tone.wav");
    EXPECT_EQ(local.lengthMs(first), 100) << "resampled from 22050 Hz, same length";
    writeTone(dir / "tone.wav", 4410);
    const int second = local.open(DeviceKind::WaveAudio, "tone.wav");
    EXPECT_EQ(local.lengthMs(second), 200);
    EXPECT_EQ(local.lengthMs(first), 100) << "an open file keeps its sound";
}

// The fixture's instance is preloaded with every game file plus a missing one, while cold never
// preloads. Each cue must open and report the same length either way.
TEST_F(QtAudioTest, PreloadedFilesOpenAsTheyWould) {
    QtAudio cold(clock, QtAudio::Options{.useAudioDevice = false,
                                         .folder = kProgramDir,
                                         .preloadGameFiles = false});
    audio.preload(QtAudio::gameFiles());
    audio.preload({"absent.dat"});
    for (const CueSound& cue : kCues) {
        const std::string file = cue.file;
        const DeviceKind kind = kindOfDeviceType(cue.deviceType);
        const int warm = audio.open(kind, file);
        ASSERT_NE(warm, 0) << file;
        EXPECT_EQ(audio.lengthMs(warm), cold.lengthMs(cold.open(kind, file))) << file;
    }
}

// A mono file stays mono, half the memory, and is heard alike on both sides; a file of
// more channels keeps its first two apart. Both come out at the rate asked for.
TEST(DecodeWave, MonoStaysMonoAndIsHeardOnBothSidesStereoKeepsItsSides) {
    // Writes a 100 ms mono tone and a three-channel file whose channels hold the constants 0.25,
    // -0.5 and 0.75, so each output side can be traced to its source channel.
    TempDir dir;
    writeTone(dir / "mono.wav", 2205);
    SF_INFO info{};
    info.samplerate = 22050;
    info.channels = 3;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE* file = sf_open((dir / "three.wav").c_str(), SFM_WRITE, &info);
    ASSERT_NE(file, nullptr);
    std::vector<float> sides(3 * 2205);
    for (std::size_t i = 0; i < sides.size(); i += 3) {
        sides[i] = 0.25f;
        sides[i + 1] = -0.5f;
        sides[i + 2] = 0.75f;
    }
    sf_writef_float(file, sides.data(), 2205);
    sf_close(file);

    // Plays a decoded Pcm through a PcmSource from frame 0 in one render call and returns
    // interleaved stereo, two floats per frame.
    const auto played = [](const Pcm& pcm) {
        PcmSource source(std::make_shared<const Pcm>(pcm));
        source.seek(0);
        std::vector<float> out(static_cast<std::size_t>(pcm.frames()) * 2);
        source.render(out.data(), pcm.frames());
        return out;
    };
    const std::optional<Pcm> mono = decodeWave(dir / "mono.wav", 44100);
    ASSERT_TRUE(mono);
    EXPECT_EQ(mono->channels, 1);
    // 2205 frames at 22050 Hz resampled to 44100 Hz give 4410 frames. Mono keeps one sample per
    // frame, so there are 4410 samples.
    EXPECT_EQ(mono->frames(), 4410);
    EXPECT_EQ(mono->samples.size(), 4410U);
    const std::vector<float> heard = played(*mono);
    for (std::size_t i = 0; i < heard.size(); i += 2) {
        ASSERT_EQ(heard[i], heard[i + 1]) << "frame " << i / 2;
        ASSERT_EQ(heard[i], mono->at(i / 2)) << "frame " << i / 2;
    }
    // The sine's amplitude is 0.5, so a peak above 0.45 shows decoding kept its level within
    // resampling and 16-bit rounding.
    EXPECT_GT(peakOf(*mono, 0, mono->lengthMs()), 0.45f);

    const std::optional<Pcm> stereo = decodeWave(dir / "three.wav", 44100);
    ASSERT_TRUE(stereo);
    EXPECT_EQ(stereo->channels, 2);
    EXPECT_EQ(stereo->frames(), 4410);
    const std::vector<float> apart = played(*stereo);
    // Indices 100 and 101 are frame 50's left and right: the first two source channels, 0.25 and
    // -0.5. The third channel, 0.75, is not heard.
    EXPECT_NEAR(apart[100], 0.25f, 1e-3f);
    EXPECT_NEAR(apart[101], -0.5f, 1e-3f);
}

// Renders every cue at 44100 Hz and checks the levels: audible but below clipping, quiet before
// its start position, sounding within 10 ms after it, and silent in its last 2 ms. Skipped when
// findSoundFont finds no font.
TEST(SoundAssets, TunesAreQuietBeforeTheirStartAndNeverClip) {
    const std::string font = findSoundFont();
    if (font.empty()) {
        GTEST_SKIP() << "no General MIDI sound font installed";
    }
    for (const CueSound& cue : kCues) {
        SCOPED_TRACE(cue.file);
        const std::string path = kProgramDir + "/" + cue.file;
        const std::optional<Pcm> pcm = kindOfDeviceType(cue.deviceType) == DeviceKind::Sequencer
                                           ? renderSequence(path, font, 44100)
                                           : decodeWave(path, 44100);
        ASSERT_TRUE(pcm);
        const float peak = peakOf(*pcm, 0, pcm->lengthMs());
        EXPECT_GT(peak, 0.1f);
        EXPECT_LT(peak, 0.9f);
        // The max with 1 keeps a cue starting at 0 from giving an empty range, whose peak of 0
        // would pass trivially; its first millisecond is checked instead.
        EXPECT_LT(peakOf(*pcm, 0, std::max<std::int64_t>(1, cue.from)), 0.05f)
            << "quiet before its start";
        // A cue is heard the moment it starts: its sound begins at its start position.
        EXPECT_GT(peakOf(*pcm, cue.from, cue.from + 10), 0.01f) << "sounding from its start";
        EXPECT_LT(peakOf(*pcm, pcm->lengthMs() - 2, pcm->lengthMs()), 0.05f) << "ends in silence";
    }
}

// A font path that does not exist still yields a Pcm of the sequence's length, over 2 s here, with
// every sample below 1e-4.
TEST(SoundAssets, WithoutASoundFontASequenceIsTimedSilence) {
    const std::optional<Pcm> pcm =
        renderSequence(kProgramDir + "/sndtwo.dat", "/nonexistent/none.sf2", 44100);
    ASSERT_TRUE(pcm);
    EXPECT_GT(pcm->lengthMs(), 2000);
    EXPECT_LT(peakOf(*pcm, 0, pcm->lengthMs()), 1e-4f);

    testing::ManualClock clock;
    QtAudio audio(clock, QtAudio::Options{.useAudioDevice = false,
                                          .folder = kProgramDir,
                                          .soundFont = "/nonexistent/none.sf2",
                                          .preloadGameFiles = false});
    const int tune = audio.open(DeviceKind::Sequencer, "sndtwo.dat");
    ASSERT_NE(tune, 0);
    // Playing from 50 ms and then advancing 500 ms of clock puts the position at 550 ms: the start
    // offset adds to the elapsed time.
    audio.play(tune, 50);
    clock.advance(500);
    EXPECT_EQ(audio.positionMs(tune), 550);
}

TEST(SoundFont, PreferredByNameFromTheUsualFolders) {
    const struct {
        std::vector<std::string> files;
        const char* expected;
    } kCases[] = {
        {{"a/Other.sf2", "b/FluidR3_GM.sf2", "b/TimGM6mb.sf2", "notes.txt"}, "b/TimGM6mb.sf2"},
        {{"Other.sf2", "FluidR3_GM.sf3"}, "FluidR3_GM.sf3"},
        {{"Zeta.SF2", "default-GM.sf2"}, "default-GM.sf2"},
        {{"Piano.sf2"}, "Piano.sf2"},
        {{"readme.txt", "x/y/z/w/TimGM6mb.sf2"}, ""},
        {{}, ""},
    };
    for (const auto& row : kCases) {
        TempDir dir;
        for (const std::string& file : row.files) {
            fs::create_directories(fs::path(dir / file).parent_path());
            std::ofstream(dir / file) << "font";
        }
        // The expected value is the full path inside this row's folder, or the empty string when
        // the row expects no font.
        const std::string expected = *row.expected ? dir / row.expected : "";
        EXPECT_EQ(findSoundFont({dir.str(), dir / "absent"}), expected) << row.expected;
    }
}

} // namespace
} // namespace ruftaslot::sound
