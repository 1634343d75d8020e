// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace ruftaslot::toolkit {

// Shows a help file, at its contents or at the topic of a context number.
class HelpViewer {
public:
    virtual ~HelpViewer() = default;
    virtual void showContents(const std::string& file) = 0;
    virtual void showContext(const std::string& file, int context) = 0;
};

// The help interface of a window: three settings, then a request to show help.
class HelpDialog {
public:
    static constexpr int kHelpContext = 1;
    static constexpr int kHelpContents = 3;

    explicit HelpDialog(HelpViewer& viewer) : m_viewer(viewer) {}
    std::string helpFile;
    int helpCommand = 0;
    int helpContext = 0;
    void showHelp();

private:
    HelpViewer& m_viewer;
};

} // namespace ruftaslot::toolkit
