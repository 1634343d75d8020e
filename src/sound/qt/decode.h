// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "sound/qt/pcm.h"

#include <optional>
#include <string>
#include <vector>

namespace ruftaslot::sound {

// Decodes an audio file (anything libsndfile reads) at `rate`, mono when the file is,
// else stereo from its first two channels; nothing for a missing file or one that is not
// audio.
std::optional<Pcm> decodeWave(const std::string& path, int rate);

// The General MIDI sound font to use from these folders (searched a few levels deep for
// .sf2 and .sf3 files), preferring TimGM6mb, then FluidR3_GM, then any GM font; empty
// when there is none.
std::string findSoundFont(const std::vector<std::string>& folders);
std::string findSoundFont();

} // namespace ruftaslot::sound
