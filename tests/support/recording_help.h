// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "toolkit/help.h"

#include <string>
#include <vector>

namespace ruftaslot::testing {

// Records what the help viewer was asked to show.
class RecordingHelp : public toolkit::HelpViewer {
public:
    void showContents(const std::string& file) override { shown.push_back(file + " contents"); }
    void showContext(const std::string& file, int context) override {
        shown.push_back(file + " context " + std::to_string(context));
    }
    std::vector<std::string> shown;
};

} // namespace ruftaslot::testing
