// SPDX-License-Identifier: GPL-3.0-or-later
#include "progress_bar.h"

#include <string>
#include <unistd.h>

namespace ruftaslot::sim {

// Whether out is a terminal is settled once, here. The one-second delay is timed from
// construction.
ProgressBar::ProgressBar(std::uint64_t total, std::FILE* out)
    : m_total(total), m_out(out), m_terminal(isatty(fileno(out)) != 0),
      m_start(std::chrono::steady_clock::now()) {}

void ProgressBar::show(std::uint64_t done) {
    const auto elapsed = std::chrono::steady_clock::now() - m_start;
    if (!m_terminal || m_total == 0 || elapsed < std::chrono::seconds(1)) {
        return;
    }
    constexpr int kWidth = 40;
    // For 250 of 1000 pulls done, part is 0.25, which fills 10 of the 40 marks and shows 25%. The
    // m_total test above keeps this division off zero.
    const double part = static_cast<double>(done) / static_cast<double>(m_total);
    const int filled = static_cast<int>(part * kWidth);
    const std::string bar = std::string(static_cast<std::size_t>(filled), '#') +
                            std::string(static_cast<std::size_t>(kWidth - filled), '.');
    // The leading \r returns to the start of the line, so each call redraws the same line.
    std::fprintf(m_out, "\r[%s] %3d%% %llu/%llu pulls", bar.c_str(), static_cast<int>(part * 100),
                 static_cast<unsigned long long>(done), static_cast<unsigned long long>(m_total));
    std::fflush(m_out);
    m_shown = true;
}

void ProgressBar::clear() {
    if (m_shown) {
        // \r followed by ESC [K erases the line, and only when something was drawn.
        std::fprintf(m_out, "\r\033[K");
        std::fflush(m_out);
        m_shown = false;
    }
}

} // namespace ruftaslot::sim
