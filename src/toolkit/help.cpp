// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/help.h"

namespace ruftaslot::toolkit {

// Only the context and contents commands reach the viewer; any other helpCommand value does
// nothing.
void HelpDialog::showHelp() {
    if (helpCommand == kHelpContext) {
        m_viewer.showContext(helpFile, helpContext);
    } else if (helpCommand == kHelpContents) {
        m_viewer.showContents(helpFile);
    }
}

} // namespace ruftaslot::toolkit
