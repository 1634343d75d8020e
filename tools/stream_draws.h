// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/draws.h"

#include <array>
#include <cstdint>
#include <string>

namespace ruftaslot::sim {

// Draws read from a file descriptor one line at a time, as they are taken, so an
// endless stream is read only as far as the draws go and memory stays small. One
// number u in [0, 1) a line, blank lines passed over. A line that is not such a
// number or is longer than kDrawsLineLimit, or a failed read, throws BadRequest
// naming `source`, the line and its text shown safely; the end of the stream
// throws engine::DrawsExhausted.
class StreamDraws final : public engine::Draws {
public:
    // Takes fd, and closes it at the end unless it is standard input.
    StreamDraws(int fd, std::string source);
    ~StreamDraws() override;

protected:
    double nextUniform() override;

private:
    // The next byte, or -1 at the end of the stream.
    int nextByte();

    int m_fd;
    std::string m_source;
    std::uint64_t m_line = 0;
    std::string m_text;
    std::array<char, 4096> m_buffer{};
    std::size_t m_at = 0;
    std::size_t m_size = 0;
    bool m_ended = false;
};

} // namespace ruftaslot::sim
