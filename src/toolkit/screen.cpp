// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/screen.h"

namespace ruftaslot::toolkit {

// Runs onEnd, if set, on the first call only; later calls do nothing.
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
