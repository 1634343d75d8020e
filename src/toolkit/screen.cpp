// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/screen.h"

#include <algorithm>

namespace ruftaslot::toolkit {

void Screen::addForm(Form& form) {
    m_forms.push_back(&form);
    if (m_observer != nullptr) {
        m_observer->formAdded(form);
    }
}

void Screen::removeForm(Form& form) {
    m_forms.erase(std::remove(m_forms.begin(), m_forms.end(), &form), m_forms.end());
    if (m_observer != nullptr) {
        m_observer->formRemoved(form);
    }
}

void Screen::bringToFront(Form& form) {
    auto found = std::find(m_forms.begin(), m_forms.end(), &form);
    if (found != m_forms.end()) {
        std::rotate(found, found + 1, m_forms.end());
    }
}

void Screen::endProgram() {
    if (m_ended) {
        return;
    }
    m_ended = true;
    if (onEnd) {
        onEnd();
    }
}

} // namespace ruftaslot::toolkit
