// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QAbstractItemView;

namespace ruftaslot::windows {

// Gives the painted controls and the game's windows their roles for screen readers;
// call once before any window is made.
void installAccessibility();

// Tells a screen reader which entry of a list or table is current: as the focus comes
// in, Qt tells of the view alone, and Orca then names no entry until one moves.
void sayCurrentEntry(QAbstractItemView& view);

} // namespace ruftaslot::windows
