#pragma once

#include "toolkit/dialogs.h"
#include "toolkit/help.h"

#include <string>

namespace ruftaslot::app {

// Stands in for the help window: names the file and topic asked for.
class MessageHelp : public toolkit::HelpViewer {
public:
    explicit MessageHelp(toolkit::Dialogs& dialogs) : m_dialogs(dialogs) {}
    void showContents(const std::string& file) override {
        m_dialogs.message("Contents of " + file, "Help", toolkit::Buttons::Ok);
    }
    void showContext(const std::string& file, int context) override {
        m_dialogs.message("Topic " + std::to_string(context) + " of " + file, "Help",
                          toolkit::Buttons::Ok);
    }

private:
    toolkit::Dialogs& m_dialogs;
};

} // namespace ruftaslot::app
