// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <chrono>
#include <cstdint>
#include <cstdio>

namespace ruftaslot::sim {

// A progress bar on standard error that appears once a task has run for a second
// and only when standard error is a terminal; clear() takes it away again.
class ProgressBar {
public:
    explicit ProgressBar(std::uint64_t total, std::FILE* out = stderr);
    ~ProgressBar() { clear(); }
    void show(std::uint64_t done);
    void clear();

private:
    std::uint64_t m_total;
    std::FILE* m_out;
    bool m_terminal;
    bool m_shown = false;
    std::chrono::steady_clock::time_point m_start;
};

} // namespace ruftaslot::sim
