// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/help_file.h"

#include <cstdint>
#include <fstream>
#include <set>

namespace ruftaslot::toolkit {

namespace {

// The first line must equal this once blanks and tabs are trimmed from both ends, so a header with
// any other version number is refused.
constexpr std::string_view kHeader = "RFTHELP 1";
constexpr std::string_view kTopic = "@topic";
// Nine digits keep a context number at most 999999999, which fits an int. A tenth digit makes a
// topic line invalid and leaves a link as plain text.
constexpr int kMaxContextDigits = 9;

// Valid UTF-8 without NUL or control characters other than tab, CR and LF.
bool isHelpText(std::string_view bytes) {
    std::size_t i = 0;
    while (i < bytes.size()) {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        if (lead < 0x80) {
            if (lead < 0x20 && lead != '\t' && lead != '\r' && lead != '\n') {
                return false;
            }
            // DEL is refused along with the C0 controls, leaving tab, CR and LF as the only
            // control bytes allowed.
            if (lead == 0x7F) {
                return false;
            }
            ++i;
            continue;
        }
        // The lead byte's high bits give a sequence length of two to four, and its low bits start
        // the code point. A stray continuation byte (10xxxxxx) or a lead of F8 or above falls to
        // the refusal.
        int length = 0;
        std::uint32_t code = 0;
        if ((lead & 0xE0) == 0xC0) {
            length = 2;
            code = lead & 0x1F;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3;
            code = lead & 0x0F;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4;
            code = lead & 0x07;
        } else {
            return false;
        }
        // A sequence cut short by the end of the input is refused before any byte past the end is
        // read.
        if (bytes.size() - i < static_cast<std::size_t>(length)) {
            return false;
        }
        for (int k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(bytes[i + static_cast<std::size_t>(k)]);
            if ((next & 0xC0) != 0x80) {
                return false;
            }
            // Each continuation byte adds six bits: E2 82 AC gives 2, then (2<<6)|2 = 0x82, then
            // (0x82<<6)|0x2C = 0x20AC.
            code = (code << 6) | (next & 0x3F);
        }
        // kLeast is indexed by sequence length and refuses overlong forms: C0 80 decodes to 0,
        // which is below 0x80. Surrogates and values past 0x10FFFF are refused as well.
        constexpr std::uint32_t kLeast[5] = {0, 0, 0x80, 0x800, 0x10000};
        if (code < kLeast[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
            return false;
        }
        i += static_cast<std::size_t>(length);
    }
    return true;
}

// Removes only blanks and tabs from both ends and returns a view into the same bytes, so the
// result lives only as long as the input.
std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) {
        s.remove_prefix(1);
    }
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) {
        s.remove_suffix(1);
    }
    return s;
}

bool isBlank(std::string_view line) { return trim(line).empty(); }

// "@topic N Title" into its number and title.
bool parseTopicLine(std::string_view line, HelpTopic& topic) {
    // The caller has already matched the "@topic" prefix. A blank or tab must follow it, so
    // "@topics 1 X" is refused.
    line.remove_prefix(kTopic.size());
    if (line.empty() || (line.front() != ' ' && line.front() != '\t')) {
        return false;
    }
    line = trim(line);
    std::size_t digits = 0;
    int context = 0;
    // Digits are read as decimal: "@topic 280 About" gives context 280 and title "About".
    while (digits < line.size() && line[digits] >= '0' && line[digits] <= '9') {
        if (digits == kMaxContextDigits) {
            return false;
        }
        context = context * 10 + (line[digits] - '0');
        ++digits;
    }
    // The number needs at least one digit and must be followed by a blank or tab and a non-empty
    // title, so "@topic 12" and "@topic 12x Y" are both refused.
    if (digits == 0 || digits == line.size() || (line[digits] != ' ' && line[digits] != '\t')) {
        return false;
    }
    const std::string_view title = trim(line.substr(digits));
    if (title.empty()) {
        return false;
    }
    topic.context = context;
    topic.title = std::string(title);
    return true;
}

// Drops blank lines at both ends, joins the rest with LF and no trailing LF, and appends them to
// the topic's body. It then empties the vector for the next topic. The views point into the parsed
// bytes, so this must run while they are alive.
void finishBody(HelpTopic& topic, std::vector<std::string_view>& lines) {
    std::size_t first = 0;
    std::size_t last = lines.size();
    while (first < last && isBlank(lines[first])) {
        ++first;
    }
    while (last > first && isBlank(lines[last - 1])) {
        --last;
    }
    for (std::size_t i = first; i < last; ++i) {
        if (i > first) {
            topic.body += '\n';
        }
        topic.body += lines[i];
    }
    lines.clear();
}

} // namespace

// The first topic in file order serves as the contents.
const HelpTopic* HelpFile::contents() const { return topics.empty() ? nullptr : &topics.front(); }

// A linear search. Parsing refuses repeated context numbers, so in a parsed file the first match
// is the only one.
const HelpTopic* HelpFile::byContext(int context) const {
    for (const auto& topic : topics) {
        if (topic.context == context) {
            return &topic;
        }
    }
    return nullptr;
}

std::optional<HelpFile> parseHelpFile(std::string_view bytes) {
    // The limit is checked on the raw input, before the byte-order mark is removed.
    if (bytes.size() > kMaxHelpFileBytes) {
        return std::nullopt;
    }
    // A UTF-8 byte-order mark is skipped, so the header can still be the first line.
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF") {
        bytes.remove_prefix(3);
    }
    // Once the whole input is validated here, the line loop never meets NUL or stray control
    // bytes; a lone CR is the only one it still has to check.
    if (!isHelpText(bytes)) {
        return std::nullopt;
    }

    HelpFile file;
    // Context numbers seen so far. insert reports false on a repeat, and then the whole file is
    // refused.
    std::set<int> contexts;
    // Lines of the topic being read, held as views into bytes until the next topic line or the end
    // of the input.
    std::vector<std::string_view> body;
    bool headerSeen = false;
    std::size_t pos = 0;
    while (pos < bytes.size()) {
        // Splits on LF, and the last line may lack one. A trailing CR from a CR LF ending is
        // dropped, and any CR left inside a line refuses the file.
        std::size_t end = bytes.find('\n', pos);
        std::string_view line = bytes.substr(pos, end == std::string_view::npos ? end : end - pos);
        pos = end == std::string_view::npos ? bytes.size() : end + 1;
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        if (line.find('\r') != std::string_view::npos) {
            return std::nullopt;
        }
        // The very first line must be the header, so a blank line or a comment before it refuses
        // the file.
        if (!headerSeen) {
            if (trim(line) != kHeader) {
                return std::nullopt;
            }
            headerSeen = true;
            continue;
        }
        // Only a semicolon in the first column makes a comment; an indented one stays as body
        // text.
        if (line.starts_with(';')) {
            continue;
        }
        // The previous topic's body is finished before the new topic line is parsed. A line such
        // as "@topicX" also matches this prefix, and parseTopicLine then refuses it.
        if (line.starts_with(kTopic)) {
            if (!file.topics.empty()) {
                finishBody(file.topics.back(), body);
            }
            HelpTopic topic;
            if (!parseTopicLine(line, topic) || !contexts.insert(topic.context).second) {
                return std::nullopt;
            }
            file.topics.push_back(std::move(topic));
            continue;
        }
        // "@@" escapes a leading '@' by dropping one of them, so "@@text" becomes "@text". Any
        // other line that starts with '@' is refused.
        if (line.starts_with("@@")) {
            line.remove_prefix(1);
        } else if (line.starts_with('@')) {
            return std::nullopt;
        }
        // Only blank lines may stand between the header and the first topic.
        if (file.topics.empty()) {
            if (!isBlank(line)) {
                return std::nullopt;
            }
            continue;
        }
        body.push_back(line);
    }
    // A header with no topic after it is refused.
    if (file.topics.empty()) {
        return std::nullopt;
    }
    finishBody(file.topics.back(), body);
    return file;
}

std::optional<HelpFile> readHelpFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    // Read at most one byte past the limit, so a huge or endless file costs nothing.
    std::string bytes(kMaxHelpFileBytes + 1, '\0');
    // Reaching end of file sets failbit, not badbit, so a file shorter than the buffer still
    // passes this check.
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (in.bad()) {
        return std::nullopt;
    }
    // gcount keeps only the bytes actually read. A file that reached the extra byte is then
    // refused by parseHelpFile's size check.
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    return parseHelpFile(bytes);
}

namespace {

// Splits text into plain spans and "[text](#N)" links; anything malformed stays text.
std::vector<HelpSpan> spansOf(std::string_view text) {
    std::vector<HelpSpan> spans;
    std::string plain;
    std::size_t i = 0;
    while (i < text.size()) {
        // A '[' starts a link only when "](#" follows before any other '['. For "[a [b](#2)", the
        // first '[' stays text, so the spans are "[a " as plain text and "b" linking to 2.
        if (text[i] == '[') {
            const std::size_t close = text.find("](#", i);
            const std::size_t bracket = text.find('[', i + 1);
            if (close != std::string_view::npos &&
                (bracket == std::string_view::npos || bracket > close)) {
                // At most nine digits are read; with a tenth, the ')' check fails and the whole
                // bracket stays plain text.
                std::size_t digitsEnd = close + 3;
                int context = 0;
                while (digitsEnd < text.size() && digitsEnd - (close + 3) < kMaxContextDigits &&
                       text[digitsEnd] >= '0' && text[digitsEnd] <= '9') {
                    context = context * 10 + (text[digitsEnd] - '0');
                    ++digitsEnd;
                }
                // A link needs at least one digit, a ')' right after the digits, and non-empty
                // text, so "[](#5)" and "[x](#)" stay plain.
                if (digitsEnd > close + 3 && digitsEnd < text.size() && text[digitsEnd] == ')' &&
                    close > i + 1) {
                    // Text gathered so far becomes its own plain span, with link -1, before the
                    // link span is added.
                    if (!plain.empty()) {
                        spans.push_back({std::move(plain), -1});
                        plain.clear();
                    }
                    spans.push_back({std::string(text.substr(i + 1, close - i - 1)), context});
                    i = digitsEnd + 1;
                    continue;
                }
            }
        }
        plain += text[i];
        ++i;
    }
    if (!plain.empty()) {
        spans.push_back({std::move(plain), -1});
    }
    return spans;
}

} // namespace

// flush ends the open block, if any. The loop runs while pos equals the size as well, so the last
// line is seen even without a trailing LF. An empty body is read as one blank line and yields no
// block.
std::vector<HelpBlock> helpBlocks(std::string_view body) {
    std::vector<HelpBlock> blocks;
    std::string text;
    HelpBlockKind kind = HelpBlockKind::Paragraph;
    bool open = false;
    auto flush = [&] {
        if (open) {
            blocks.push_back({kind, spansOf(text)});
        }
        text.clear();
        open = false;
    };
    std::size_t pos = 0;
    while (pos <= body.size()) {
        std::size_t end = body.find('\n', pos);
        std::string_view line = body.substr(pos, end == std::string_view::npos ? end : end - pos);
        pos = end == std::string_view::npos ? body.size() + 1 : end + 1;
        if (isBlank(line)) {
            flush();
        } else if (line.starts_with("# ")) {
            flush();
            kind = HelpBlockKind::Heading;
            text = trim(line.substr(2));
            open = true;
            flush();
        } else if (line.starts_with("- ")) {
            flush();
            kind = HelpBlockKind::Bullet;
            text = trim(line.substr(2));
            open = true;
        } else if (open && (kind == HelpBlockKind::Paragraph ||
                            (kind == HelpBlockKind::Bullet && line.starts_with("  ")))) {
            text += ' ';
            text += trim(line);
        } else {
            flush();
            kind = HelpBlockKind::Paragraph;
            text = trim(line);
            open = true;
        }
    }
    // Needed when the last line has no LF after it, which is how finishBody leaves every topic
    // body.
    flush();
    return blocks;
}

} // namespace ruftaslot::toolkit
