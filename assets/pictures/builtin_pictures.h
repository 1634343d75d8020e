// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace ruftaslot::assets {

// Makes sure the pictures built into the program are registered as resources
// (":/pictures/strip-a.png", "strip-b.png", "bankrupt.png", "icon.png"). Static
// initialisation normally does it; calling this first is harmless and certain.
void registerBuiltInPictures();

} // namespace ruftaslot::assets
