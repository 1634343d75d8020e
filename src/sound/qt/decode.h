#pragma once

#include "sound/qt/pcm.h"

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace ruftaslot::sound {

// Decodes an audio file (anything libsndfile reads) to stereo at `rate`; nothing for a
// missing file or one that is not audio.
std::optional<Pcm> decodeWave(const std::string& path, int rate);

// Renders Standard MIDI Files to stereo at one rate with one General MIDI sound font,
// loaded once. Each rendering is normalised so its peak is `peak` and ends when its last
// note has died away. With no usable sound font a rendering is silence of the sequence's
// length. Nothing for a missing file or one that is not MIDI. One rendering at a time;
// callable from any thread.
class SequenceRenderer {
public:
    SequenceRenderer(const std::string& soundFont, int rate);
    ~SequenceRenderer();
    SequenceRenderer(const SequenceRenderer&) = delete;
    SequenceRenderer& operator=(const SequenceRenderer&) = delete;

    std::optional<Pcm> render(const std::string& path, float peak = 0.5f);
    bool hasSoundFont() const { return m_hasFont; }

private:
    struct Synth;
    std::mutex m_mutex;
    std::unique_ptr<Synth> m_synth;
    int m_rate;
    bool m_hasFont = false;
};

// Renders a Standard MIDI File to stereo at `rate` with the given General MIDI sound
// font, normalised so its peak is `peak`. With no usable sound font the result is
// silence of the sequence's length. Nothing for a missing file or one that is not MIDI.
std::optional<Pcm> renderSequence(const std::string& path, const std::string& soundFont, int rate,
                                  float peak = 0.5f);

// The General MIDI sound font to use from these folders (searched a few levels deep for
// .sf2 and .sf3 files), preferring TimGM6mb, then FluidR3_GM, then any GM font; empty
// when there is none.
std::string findSoundFont(const std::vector<std::string>& folders);
std::string findSoundFont();

} // namespace ruftaslot::sound
