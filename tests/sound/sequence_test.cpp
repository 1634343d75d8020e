// SPDX-License-Identifier: GPL-3.0-or-later
#include "sound/cues.h"
#include "sound/qt/decode.h"
#include "sound/qt/mixer.h"
#include "sound/qt/sequence.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <thread>
#include <unistd.h>
#include <vector>

namespace ruftaslot::sound {
namespace {

const std::string kProgramDir = RUFTASLOT_PROGRAM_DIR;
constexpr int kRate = 44100;

std::shared_ptr<const Sequence> gameSequence(Cue cue) {
    std::optional<Sequence> read = Sequence::read(kProgramDir + "/" + cueSound(cue).file);
    return read ? std::make_shared<const Sequence>(std::move(*read)) : nullptr;
}

// Mixes a voice to its end in blocks of uneven sizes, as an output pulls them.
std::vector<float> mixToEnd(Mixer& mixer, int handle, std::int64_t frames) {
    std::vector<float> out;
    const std::size_t kBlocks[] = {441, 1000, 64, 3001, 17};
    for (std::size_t i = 0; mixer.positionFrames(handle) < frames; ++i) {
        std::vector<float> block(kBlocks[i % std::size(kBlocks)] * 2);
        mixer.mix(block.data(), block.size() / 2);
        out.insert(out.end(), block.begin(), block.end());
    }
    return out;
}

std::size_t firstAbove(const std::vector<float>& stereo, float level) {
    const auto found = std::find_if(stereo.begin(), stereo.end(),
                                    [level](float s) { return std::fabs(s) > level; });
    return static_cast<std::size_t>(found - stereo.begin()) / 2;
}

class SequenceTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (findSoundFont().empty()) {
            GTEST_SKIP() << "no General MIDI sound font installed";
        }
    }
    std::shared_ptr<SynthPool> pool = std::make_shared<SynthPool>(findSoundFont(), kRate);
};

// The tune the game starts at its start position sounds as the whole tune does from
// there: the player's seek lands where the notes are, and the length holds to the end.
TEST_F(SequenceTest, PlayedFromItsStartItSoundsAsTheWholeTuneFromThere) {
    const CueSound& cue = cueSound(Cue::SmallWin);
    const auto sequence = gameSequence(cue.cue);
    ASSERT_TRUE(sequence);
    const std::optional<Pcm> whole =
        renderSequence(kProgramDir + "/" + cue.file, findSoundFont(), kRate);
    ASSERT_TRUE(whole);

    Mixer mixer;
    auto source = std::make_shared<SequenceSource>(pool, sequence);
    const std::int64_t frames = source->frames();
    EXPECT_EQ(frames, whole->frames());
    EXPECT_EQ(frames, (sequence->summary.lengthMs() + SequenceSource::kRingOutMs) * kRate / 1000);
    mixer.add(1, source);
    const std::int64_t from = cue.from * kRate / 1000;
    mixer.play(1, from);
    const std::vector<float> played = mixToEnd(mixer, 1, frames);
    EXPECT_EQ(mixer.positionFrames(1), frames);

    std::vector<float> wholeFloats(whole->samples.size());
    for (std::size_t i = 0; i < wholeFloats.size(); ++i) {
        wholeFloats[i] = whole->at(i);
    }
    // The synthesiser works in blocks of 64 frames: the first note may land a block apart.
    const auto onsetPlayed = static_cast<std::int64_t>(firstAbove(played, 0.01f));
    const auto onsetWhole = static_cast<std::int64_t>(firstAbove(wholeFloats, 0.01f)) - from;
    EXPECT_LE(std::abs(onsetPlayed - onsetWhole), 64);
    const auto energy = [](const std::vector<float>& s, std::size_t begin) {
        double sum = 0.0;
        for (std::size_t i = begin; i < s.size(); ++i) {
            sum += static_cast<double>(s[i]) * s[i];
        }
        return sum;
    };
    EXPECT_NEAR(energy(played, 0), energy(wholeFloats, static_cast<std::size_t>(from) * 2),
                0.05 * energy(wholeFloats, 0));
    EXPECT_LT(std::fabs(played[static_cast<std::size_t>(frames - from) * 2 - 2]), 1e-3f)
        << "faded out at its end";
}

// A tune played again, after another on the same synthesiser, sounds as the first time:
// no note of the one before still rings.
TEST_F(SequenceTest, ATunePlayedAgainSoundsTheSame) {
    const auto first = gameSequence(Cue::Jackpot);
    const auto other = gameSequence(Cue::Bankrupt);
    ASSERT_TRUE(first && other);
    Mixer mixer;
    mixer.add(1, std::make_shared<SequenceSource>(pool, first));
    mixer.play(1, 50 * kRate / 1000);
    std::vector<float> once(2 * 44100);
    mixer.mix(once.data(), once.size() / 2);
    mixer.remove(1);

    mixer.add(2, std::make_shared<SequenceSource>(pool, other));
    mixer.play(2, 0);
    std::vector<float> between(2 * 4410);
    mixer.mix(between.data(), between.size() / 2);
    mixer.remove(2);
    // Let the closed tune's fade pass.
    mixer.mix(between.data(), between.size() / 2);

    mixer.add(3, std::make_shared<SequenceSource>(pool, first));
    mixer.play(3, 50 * kRate / 1000);
    std::vector<float> again(once.size());
    mixer.mix(again.data(), again.size() / 2);
    // Silent until the tune's first note, as the first time (within one of the
    // synthesiser's blocks)...
    const auto onset = static_cast<std::int64_t>(firstAbove(once, 1e-4f));
    ASSERT_GT(onset, 64);
    EXPECT_NEAR(static_cast<double>(firstAbove(again, 1e-4f)), static_cast<double>(onset), 64.0);
    // ...and then the same tune, to within what the synthesiser's voice handling varies.
    float worst = 0.0f;
    for (std::size_t i = 0; i < once.size(); ++i) {
        worst = std::max(worst, std::fabs(once[i] - again[i]));
    }
    EXPECT_LT(worst, 0.01f);
}

// At start-up the first synthesiser loads on a worker while more tunes are read and their
// instruments added on another; a tune that starts meanwhile waits for one and sounds.
TEST_F(SequenceTest, ATuneStartedWhileTheSynthesiserLoadsSounds) {
    const auto sequence = gameSequence(Cue::BestScore);
    const auto other = gameSequence(Cue::Jackpot);
    ASSERT_TRUE(sequence && other);
    pool->need(sequence->summary.presets());
    pool->warmUp();
    std::thread reader([&] { pool->need(other->summary.presets()); });
    Mixer mixer;
    mixer.add(1, std::make_shared<SequenceSource>(pool, sequence));
    mixer.play(1, cueSound(Cue::BestScore).from * kRate / 1000);
    reader.join();
    std::vector<float> played(2 * 22050);
    mixer.mix(played.data(), played.size() / 2);
    EXPECT_LT(firstAbove(played, 0.01f), 441U) << "heard within 10 ms";
}

// A synthesiser loads as the tune is opened, not as it plays: a play holds the mixer's lock,
// which the output waits for. The one warmed up for a tune plays it, even if a tune read
// meanwhile needs more instruments.
TEST_F(SequenceTest, ATunesSynthesiserLoadsAsItOpensAndTheWarmedOneServes) {
    const auto sequence = gameSequence(Cue::Jackpot);
    const auto other = gameSequence(Cue::BestScore);
    ASSERT_TRUE(sequence && other);
    pool->need(sequence->summary.presets());
    pool->warmUp();
    pool->need(other->summary.presets());
    auto source = std::make_shared<SequenceSource>(pool, sequence);
    EXPECT_EQ(pool->made(), 1);
    Mixer mixer;
    mixer.add(1, source);
    mixer.play(1, 50 * kRate / 1000);
    EXPECT_EQ(pool->made(), 1);
    std::vector<float> played(2 * 44100);
    mixer.mix(played.data(), played.size() / 2);
    EXPECT_LT(firstAbove(played, 0.01f), played.size() / 2) << "it sounds";

    const auto fresh = std::make_shared<SynthPool>(findSoundFont(), kRate);
    SequenceSource opened(fresh, sequence);
    EXPECT_EQ(fresh->made(), 1);
}

// A tune is capped at a megabyte: a file past it, or a device that never ends, is refused
// before it is read.
TEST(Sequence, FilesPastTheCapAreRefusedUnread) {
    const std::filesystem::path copy =
        std::filesystem::temp_directory_path() /
        ("ruftaslot-sequence-" + std::to_string(::getpid()) + ".dat");
    std::filesystem::copy_file(kProgramDir + "/" + cueSound(Cue::NoMoney).file, copy,
                               std::filesystem::copy_options::overwrite_existing);
    EXPECT_TRUE(Sequence::read(copy.string()));
    std::filesystem::resize_file(copy, (1 << 20) + 1);
    EXPECT_FALSE(Sequence::read(copy.string()));
    std::filesystem::remove(copy);
    EXPECT_FALSE(Sequence::read("/dev/zero"));
}

TEST(Sequence, WithoutASoundFontATuneIsTimedSilence) {
    const auto sequence = gameSequence(Cue::NoMoney);
    ASSERT_TRUE(sequence);
    Mixer mixer;
    mixer.add(1, std::make_shared<SequenceSource>(
                     std::make_shared<SynthPool>("/nonexistent/none.sf2", kRate), sequence));
    mixer.play(1, 475 * kRate / 1000);
    const std::int64_t frames = (sequence->lengthMs * kRate) / 1000;
    const std::vector<float> played = mixToEnd(mixer, 1, frames);
    EXPECT_EQ(mixer.positionFrames(1), frames);
    EXPECT_EQ(firstAbove(played, 0.0f), played.size() / 2);
}

} // namespace
} // namespace ruftaslot::sound
