// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/file_report.h"

namespace ruftaslot::windows {

// The description is followed by a CR LF and a note that the file kept its earlier contents; only
// OK is offered.
void reportFileFailure(toolkit::Dialogs& dialogs, const files::FileResult& result) {
    dialogs.message(result.describe() + "\r\nWhat it held before is unchanged.", "File error",
                    toolkit::Buttons::Ok);
}

} // namespace ruftaslot::windows
