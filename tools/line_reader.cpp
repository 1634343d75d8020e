// SPDX-License-Identifier: GPL-3.0-or-later
#include "line_reader.h"

namespace ruftaslot::sim {

LineRead readLine(std::istream& in, std::string& line, std::size_t limit) {
    line.clear();
    std::streambuf* buffer = in.rdbuf();
    bool readAny = false;
    for (;;) {
        // sbumpc takes one byte at a time from the buffer, so no more than limit bytes are ever
        // stored.
        const auto c = buffer->sbumpc();
        if (std::istream::traits_type::eq_int_type(c, std::istream::traits_type::eof())) {
            in.setstate(std::ios::eofbit);
            return readAny ? LineRead::Line : LineRead::End;
        }
        readAny = true;
        if (c == '\n') {
            return LineRead::Line;
        }
        // The byte is taken before this check and kept only after it: with limit 3 and "abcd",
        // line holds "abc" and the 'd' is consumed.
        if (line.size() == limit) {
            return LineRead::TooLong;
        }
        line.push_back(std::istream::traits_type::to_char_type(c));
    }
}

} // namespace ruftaslot::sim
