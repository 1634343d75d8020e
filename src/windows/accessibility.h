// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace ruftaslot::windows {

// Gives the painted controls and the game's windows their roles for screen readers;
// call once before any window is made.
void installAccessibility();

} // namespace ruftaslot::windows
