// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/herald.h"

#include <QAccessible>

namespace ruftaslot::windows {

Herald::Herald(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Herald"));
    setFocusPolicy(Qt::NoFocus);
    hide();
}

void Herald::say(const QString& sentence) {
    // The sentence is stored before the show event goes out, so said() already returns it when the
    // screen reader is told.
    m_said = sentence;
    QAccessibleEvent shown(this, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
}

} // namespace ruftaslot::windows
