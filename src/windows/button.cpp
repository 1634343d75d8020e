// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/button.h"

#include "windows/control_look.h"

#include <QKeyEvent>

namespace ruftaslot::windows {

using forms::ControlDesign;

Button::Button(const ControlDesign& design, QWidget* parent)
    : QPushButton(parent), m_design(design) {
    setAutoDefault(false);
}

void Button::applyDesign() {
    applyCommon(*this, m_design);
    setFont(fontOf(m_design));
    // Qt reads "&" as the access key, as the captions mean it.
    setText(QString::fromUtf8(m_design.caption.data(),
                              static_cast<qsizetype>(m_design.caption.size())));
}

void Button::keyPressEvent(QKeyEvent* event) {
    if (pressesKey(*event, false)) {
        animateClick();
        return;
    }
    QPushButton::keyPressEvent(event);
}

} // namespace ruftaslot::windows
