// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QWidget>

namespace ruftaslot::windows {

// Says a sentence to a screen reader, politely and without taking the focus: a widget
// no one sees, whose accessible role is a notification, shown anew to the screen reader
// with each sentence (which it speaks after what it is saying).
class Herald : public QWidget {
public:
    explicit Herald(QWidget* parent);
    void say(const QString& sentence);
    // The last sentence said.
    const QString& said() const { return m_said; }

private:
    QString m_said;
};

} // namespace ruftaslot::windows
