#include "toolkit/screen.h"

#include <algorithm>

namespace ruftaslot::toolkit {

void Screen::removeForm(Form& form) {
    m_forms.erase(std::remove(m_forms.begin(), m_forms.end(), &form), m_forms.end());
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
