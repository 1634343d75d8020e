// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ruftaslot::toolkit {

// The help file is UTF-8 text:
//
//   RFTHELP 1                 first line, the format and its version
//   ; a comment               ignored wherever it stands
//   @topic 1 Contents         a topic: context number (0..999999999) and title
//   body lines ...            up to the next topic line
//   @@text                    a body line that begins with "@text"
//
// The first topic is the contents. Context numbers are unique. A body is made of
// paragraphs (lines joined, blank lines between), headings ("# Title"), bullets
// ("- item", continued by lines indented two blanks) and links to other topics
// written "[text](#280)". Lines end in LF or CR LF.

struct HelpTopic {
    int context = 0;
    std::string title;
    std::string body; // its lines joined with LF, blank lines at both ends dropped
};

struct HelpFile {
    std::vector<HelpTopic> topics;
    // The contents topic, or nullptr when there are no topics.
    const HelpTopic* contents() const;
    // The topic of a context number, or nullptr.
    const HelpTopic* byContext(int context) const;
};

// Larger inputs are refused rather than read.
inline constexpr std::size_t kMaxHelpFileBytes = 1 << 20;

// Parses a help file. Anything that is not a well-formed help file (binary data,
// bad UTF-8, a missing header, a malformed topic line, a repeated context number,
// no topic at all, more than kMaxHelpFileBytes) gives nullopt.
std::optional<HelpFile> parseHelpFile(std::string_view bytes);

// Reads and parses the file at `path`; a missing or unreadable file gives nullopt.
std::optional<HelpFile> readHelpFile(const std::string& path);

// The blocks of a topic's body, for showing it.
enum class HelpBlockKind { Heading, Paragraph, Bullet };
struct HelpSpan {
    std::string text;
    int link = -1; // context number of the linked topic, -1 for plain text
};
struct HelpBlock {
    HelpBlockKind kind = HelpBlockKind::Paragraph;
    std::vector<HelpSpan> spans;
};
std::vector<HelpBlock> helpBlocks(std::string_view body);

} // namespace ruftaslot::toolkit
