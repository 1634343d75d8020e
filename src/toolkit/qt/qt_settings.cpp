// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/qt/qt_settings.h"

#include <QFileInfo>

namespace ruftaslot::toolkit::qt {

namespace {

// Far more than the few lines the game writes.
constexpr qint64 kLargestSettings = 64 * 1024;
const QString kSound = QStringLiteral("sound");

} // namespace

QtSettings::QtSettings(const std::string& file) {
    const QString path = QString::fromStdString(file);
    const QFileInfo info(path);
    // A FIFO would hold the game at its start, a device or a huge file fill its memory.
    if (info.exists() && (!info.isFile() || info.size() > kLargestSettings)) {
        return;
    }
    m_file = std::make_unique<QSettings>(path, QSettings::IniFormat);
    m_soundOn = m_file->value(kSound, true).toBool();
}

bool QtSettings::soundOn() const { return m_soundOn; }

void QtSettings::setSoundOn(bool on) {
    m_soundOn = on;
    if (m_file) {
        m_file->setValue(kSound, on);
        m_file->sync();
    }
}

} // namespace ruftaslot::toolkit::qt
