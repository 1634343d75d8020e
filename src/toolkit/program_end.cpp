// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/program_end.h"

namespace ruftaslot::toolkit {

void ProgramEnd::endProgram() {
    if (m_ended) {
        return;
    }
    // The flag is set before onEnd runs, so a call made from within onEnd returns at once.
    m_ended = true;
    if (onEnd) {
        onEnd();
    }
}

} // namespace ruftaslot::toolkit
