// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "toolkit/settings.h"

#include <QSettings>

#include <memory>
#include <string>

namespace ruftaslot::toolkit::qt {

// The settings in a file of their own (an INI file through QSettings), made with its
// folder at the first change. A file that is not one a settings file can be (not a
// regular file, or larger than any this game writes) is neither read nor written: the
// settings then hold for this run alone.
class QtSettings : public Settings {
public:
    explicit QtSettings(const std::string& file);
    bool soundOn() const override;
    void setSoundOn(bool on) override;

private:
    std::unique_ptr<QSettings> m_file;
    bool m_soundOn = true;
};

} // namespace ruftaslot::toolkit::qt
