// SPDX-License-Identifier: GPL-3.0-or-later
#include "sound/qt/mixer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <memory>
#include <thread>
#include <vector>

namespace ruftaslot::sound {
namespace {

// Interleaved stereo at 44100 Hz, so `frames` frames are 2 * frames samples, all of the same
// value.
std::shared_ptr<Source> constant(float value, std::int64_t frames) {
    return std::make_shared<PcmSource>(std::make_shared<const Pcm>(
        Pcm::fromFloat(44100, std::vector<float>(static_cast<std::size_t>(frames) * 2, value))));
}

// Mixes `frames` frames into a fresh buffer of left/right pairs.
std::vector<float> pull(Mixer& mixer, std::size_t frames) {
    std::vector<float> out(frames * 2);
    mixer.mix(out.data(), frames);
    return out;
}

TEST(Mixer, VoicesAddUpAndTheSumIsClamped) {
    Mixer mixer;
    mixer.add(1, constant(0.25f, 1000));
    mixer.add(2, constant(0.5f, 1000));
    mixer.add(3, constant(0.5f, 1000));
    mixer.play(1, 0);
    mixer.play(2, 0);
    // Index 5 is frame 2's right sample: 0.25 + 0.5 = 0.75.
    EXPECT_NEAR(pull(mixer, 10)[5], 0.75f, 1e-4f);
    mixer.play(3, 0);
    // 0.25 + 0.5 + 0.5 = 1.25, clamped to 1.0.
    EXPECT_NEAR(pull(mixer, 10)[5], 1.0f, 1e-4f);
}

TEST(Mixer, PositionIsTheFramesTakenAndRestsAtTheEnd) {
    Mixer mixer;
    mixer.add(1, constant(0.1f, 1000));
    EXPECT_EQ(mixer.positionFrames(1), 0);
    pull(mixer, 100);
    EXPECT_EQ(mixer.positionFrames(1), 0) << "a voice not playing takes nothing";
    // Playing from frame 200 and pulling 300 frames leaves the voice at 500.
    mixer.play(1, 200);
    pull(mixer, 300);
    EXPECT_EQ(mixer.positionFrames(1), 500);
    // Only 500 frames remain of the 700 asked for: frame 499 still sounds, frame 500 is silent,
    // and the position rests at the sound's length.
    const std::vector<float> out = pull(mixer, 700);
    EXPECT_EQ(mixer.positionFrames(1), 1000);
    EXPECT_NEAR(out[2 * 499], 0.1f, 1e-4f);
    EXPECT_NEAR(out[2 * 500], 0.0f, 1e-4f) << "silence after the end";
    EXPECT_EQ(mixer.positionFrames(99), 0);
}

TEST(Mixer, StartingMidSoundAndStoppingRampInsteadOfJumping) {
    Mixer mixer;
    mixer.add(1, constant(0.8f, 44100));
    mixer.play(1, 1000);
    std::vector<float> out = pull(mixer, 1000);
    // Started mid-sound, the voice rises from near zero instead of jumping straight to 0.8.
    EXPECT_LT(std::fabs(out[0]), 0.01f);
    EXPECT_NEAR(out[2 * 999], 0.8f, 1e-4f);

    mixer.stop(1);
    const std::int64_t stoppedAt = mixer.positionFrames(1);
    out = pull(mixer, 1000);
    EXPECT_GT(out[0], 0.7f) << "the first sample after a stop continues the sound";
    EXPECT_NEAR(out[2 * 999], 0.0f, 1e-4f);
    // The fade after a stop never rises and reaches silence within 1000 frames; those fading
    // frames do not move the position.
    for (std::size_t i = 2; i < out.size(); i += 2) {
        ASSERT_LE(out[i], out[i - 2]) << "frame " << i / 2;
    }
    EXPECT_EQ(mixer.positionFrames(1), stoppedAt) << "a stopped voice holds its place";

    mixer.play(1, 0);
    // Removing a playing voice silences it and leaves its position at 0.
    mixer.remove(1);
    out = pull(mixer, 1000);
    EXPECT_NEAR(out[2 * 999], 0.0f, 1e-4f);
    EXPECT_EQ(mixer.positionFrames(1), 0);
}

} // namespace
} // namespace ruftaslot::sound

namespace ruftaslot::sound {
namespace {

// The output thread mixes while the game's thread starts, stops and closes voices: every
// voice is touched under the mixer's lock only (the sanitized run checks this).
TEST(Mixer, PlayingAndClosingWhileTheOutputMixes) {
    Mixer mixer;
    std::atomic<bool> done{false};
    std::atomic<int> blocks{0};
    // The output thread mixes 256-frame blocks until told to stop, counting each one.
    std::thread output([&] {
        std::vector<float> block(2 * 256);
        while (!done) {
            mixer.mix(block.data(), 256);
            ++blocks;
        }
    });
    // Handles cycle through 1 to 3; even rounds stop the voice just started and every fifth round
    // removes it, so adds, plays, stops and removals overlap the mixing.
    for (int round = 0; round < 200; ++round) {
        const int handle = round % 3 + 1;
        mixer.add(handle, constant(0.1f, 300 + round));
        mixer.play(handle, round % 50);
        if (round % 2 == 0) {
            mixer.stop(handle);
        }
        mixer.positionFrames(handle);
        if (round % 5 == 0) {
            mixer.remove(handle);
        }
    }
    for (int handle = 1; handle <= 3; ++handle) {
        mixer.remove(handle);
    }
    // Two more blocks let every fading tail end.
    const int afterwards = blocks + 2;
    while (blocks < afterwards) {
        std::this_thread::yield();
    }
    done = true;
    output.join();
    EXPECT_FALSE(mixer.sounding());
    EXPECT_NEAR(pull(mixer, 64)[63], 0.0f, 1e-6f);
}

} // namespace
} // namespace ruftaslot::sound
