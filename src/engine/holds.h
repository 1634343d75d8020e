// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>

namespace ruftaslot::engine {

// The reels a pull keeps where they stand, reels 1 to 4.
using HeldReels = std::array<bool, 4>;

} // namespace ruftaslot::engine
