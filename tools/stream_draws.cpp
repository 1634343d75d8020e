// SPDX-License-Identifier: GPL-3.0-or-later
#include "stream_draws.h"

#include "safe_text.h"
#include "sim_commands.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>

#include <unistd.h>

namespace ruftaslot::sim {

// Turns a file descriptor into a run of uniform draws. nextUniform pulls bytes through nextByte,
// which refills a 4096-byte buffer with read and returns -1 once the stream ends. nextUniform
// gathers one line at a time into m_text, skips blank lines and requires the trimmed rest to be a
// finite number in [0, 1). m_line counts blank lines too, so errors name the line's real place in
// the stream.
StreamDraws::StreamDraws(int fd, std::string source) : m_fd(fd), m_source(std::move(source)) {}

StreamDraws::~StreamDraws() {
    // Standard input is left open; any other descriptor passed in is closed here.
    if (m_fd != STDIN_FILENO) {
        ::close(m_fd);
    }
}

int StreamDraws::nextByte() {
    // Reads again only when the buffer is used up, and never after a zero-length read.
    if (m_at == m_size && !m_ended) {
        ssize_t n = -1;
        // A read cut short by a signal before any data is retried rather than reported.
        do {
            n = ::read(m_fd, m_buffer.data(), m_buffer.size());
        } while (n < 0 && errno == EINTR);
        if (n < 0) {
            throw BadRequest("cannot read " + m_source + ": " + std::strerror(errno));
        }
        m_at = 0;
        m_size = static_cast<std::size_t>(n);
        m_ended = n == 0;
    }
    return m_at < m_size ? static_cast<unsigned char>(m_buffer[m_at++]) : -1;
}

double StreamDraws::nextUniform() {
    for (;;) {
        int c = nextByte();
        // The end of the stream counts as exhaustion only at the start of a line; a last line with
        // no newline is still parsed.
        if (c < 0) {
            throw engine::DrawsExhausted();
        }
        ++m_line;
        m_text.clear();
        for (; c >= 0 && c != '\n'; c = nextByte()) {
            // The check comes before the push, so a line of exactly kDrawsLineLimit bytes passes
            // and one more byte throws.
            if (m_text.size() == kDrawsLineLimit) {
                throw BadRequest(m_source + ", line " + std::to_string(m_line) +
                                 " is longer than " + std::to_string(kDrawsLineLimit) + " bytes");
            }
            m_text.push_back(static_cast<char>(c));
        }
        // Trimming carriage returns lets CRLF files work: " 0.25\r" parses as 0.25.
        const auto first = m_text.find_first_not_of(" \t\r");
        if (first == std::string::npos) {
            continue;
        }
        const auto last = m_text.find_last_not_of(" \t\r");
        const std::string_view text(m_text.data() + first, last - first + 1);
        double value = 0;
        auto [ptr, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        // The number must use up the whole trimmed text, so "0.5x" is rejected.
        if (error != std::errc() || ptr != text.data() + text.size() || !std::isfinite(value) ||
            value < 0.0 || value >= 1.0) {
            throw BadRequest(m_source + ", line " + std::to_string(m_line) + ": '" +
                             shownSafely(text, 40) + "' is not a number in [0, 1)");
        }
        return value;
    }
}

} // namespace ruftaslot::sim
