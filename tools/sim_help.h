// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace ruftaslot::sim {

// Every command with its options, for --help.
std::string helpText();
// One command's use and options; empty for a command that does not exist.
std::string helpText(const std::string& command);

} // namespace ruftaslot::sim
