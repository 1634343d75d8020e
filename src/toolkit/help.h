// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace ruftaslot::toolkit {

// The help topic that serves as the program's About text.
inline constexpr int kAboutContext = 280;

// Shows a help file, at its contents or at the topic of a context number.
class HelpViewer {
public:
    virtual ~HelpViewer() = default;
    virtual void showContents(const std::string& file) = 0;
    virtual void showContext(const std::string& file, int context) = 0;
};

} // namespace ruftaslot::toolkit
