// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace ruftaslot::toolkit {

// The player's own settings, kept from one run to the next.
class Settings {
public:
    virtual ~Settings() = default;
    // Whether the game sounds: on until the player turns it off.
    virtual bool soundOn() const = 0;
    virtual void setSoundOn(bool on) = 0;
};

} // namespace ruftaslot::toolkit
