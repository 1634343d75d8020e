// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "forms/design.h"

#include <QPushButton>

namespace ruftaslot::windows {

// A push button whose caption marks its access key with "&". Enter and Return press
// it, as Space does.
class Button : public QPushButton {
public:
    Button(const forms::ControlDesign& design, QWidget* parent);
    void applyDesign();
    bool cancel() const { return m_design.cancel; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    const forms::ControlDesign& m_design;
};

} // namespace ruftaslot::windows
