// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/help_file.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

namespace ruftaslot::toolkit {
namespace {

using namespace std::string_literals;

// The input holds a byte-order mark, CRLF endings, ';' comment lines, blank lines around each
// body, an "@@" that escapes a leading '@', and extra spaces around the context number and title.
// The title keeps its inner double space but loses its outer spaces, and body lines are joined
// with "\n".
TEST(HelpFile, ReadsTopicsInOrderWithTheirBodies) {
    const auto file = parseHelpFile("\xEF\xBB\xBFRFTHELP 1\r\n"
                                    "; a comment\r\n"
                                    "\r\n"
                                    "@topic 1 Contents\r\n"
                                    "\r\n"
                                    "- [About](#280)\r\n"
                                    "; left out\r\n"
                                    "@@topic is text here\r\n"
                                    "\r\n"
                                    "@topic  280   About  RuftaSlot \r\n"
                                    "RuftaSlot v1.02\r\n"
                                    "\u00e9t\u00e9 \u2013 ok");
    ASSERT_TRUE(file);
    ASSERT_EQ(file->topics.size(), 2U);
    // contents() is the first topic in the file.
    EXPECT_EQ(file->contents(), &file->topics[0]);
    EXPECT_EQ(file->topics[0].context, 1);
    EXPECT_EQ(file->topics[0].title, "Contents");
    EXPECT_EQ(file->topics[0].body, "- [About](#280)\n@topic is text here");
    const HelpTopic* about = file->byContext(280);
    ASSERT_NE(about, nullptr);
    EXPECT_EQ(about->title, "About  RuftaSlot");
    EXPECT_EQ(about->body, "RuftaSlot v1.02\n\u00e9t\u00e9 \u2013 ok");
    // A context with no topic gives nullptr.
    EXPECT_EQ(file->byContext(2), nullptr);
}

// Context 0 and a nine-digit context are both accepted, and the final newline does not become part
// of a body.
TEST(HelpFile, ATopicMayHaveNoBody) {
    const auto file = parseHelpFile("RFTHELP 1\n@topic 0 Empty\n@topic 999999999 Last\n");
    ASSERT_TRUE(file);
    EXPECT_EQ(file->topics[0].body, "");
    EXPECT_NE(file->byContext(999999999), nullptr);
}

// Each row breaks one rule. The header must be exactly "RFTHELP 1", and at least one topic must
// follow. A context may have at most nine digits, and a context may appear only once. Rows holding
// a NUL use the s suffix, because a plain literal would stop at the first NUL when converted to
// std::string.
TEST(HelpFile, RefusesWhatIsNotAWellFormedHelpFile) {
    const struct {
        const char* what;
        std::string bytes;
    } kCases[] = {
        {"empty", ""},
        {"header only", "RFTHELP 1\n"},
        {"no header", "@topic 1 Contents\nx\n"},
        {"other version", "RFTHELP 2\n@topic 1 Contents\n"},
        {"text before the first topic", "RFTHELP 1\nstray\n@topic 1 Contents\n"},
        {"topic without number", "RFTHELP 1\n@topic Contents\n"},
        {"topic without title", "RFTHELP 1\n@topic 1\n"},
        {"topic with blank title", "RFTHELP 1\n@topic 1   \n"},
        {"negative context", "RFTHELP 1\n@topic -1 Minus\n"},
        {"context of ten digits", "RFTHELP 1\n@topic 1000000000 Big\n"},
        {"number run into title", "RFTHELP 1\n@topic 12ab Title\n"},
        {"topic keyword run on", "RFTHELP 1\n@topics 1 Title\n"},
        {"repeated context", "RFTHELP 1\n@topic 5 One\n@topic 5 Two\n"},
        {"unknown directive", "RFTHELP 1\n@topic 1 Contents\n@include x\n"},
        {"NUL byte", "RFTHELP 1\n@topic 1 Contents\nA\0B\n"s},
        {"control character", "RFTHELP 1\n@topic 1 Contents\n\x01\n"},
        {"lone CR inside a line", "RFTHELP 1\n@topic 1 Con\rtents\n"},
        {"bad UTF-8 lead", "RFTHELP 1\n@topic 1 \xFF\n"},
        {"truncated UTF-8", "RFTHELP 1\n@topic 1 Caf\xC3"},
        {"overlong UTF-8", "RFTHELP 1\n@topic 1 \xC0\xAF\n"},
        {"UTF-8 surrogate", "RFTHELP 1\n@topic 1 \xED\xA0\x80\n"},
        {"binary", "\x89PNG\r\n\x1A\n\0\0\0\rIHDR"s},
    };
    for (const auto& c : kCases) {
        EXPECT_FALSE(parseHelpFile(c.bytes)) << c.what;
    }
}

// The padding 'x's extend the body of the only topic. Exactly kMaxHelpFileBytes bytes parse, and
// one byte more is refused.
TEST(HelpFile, RefusesInputOverTheLimit) {
    std::string big = "RFTHELP 1\n@topic 1 Contents\n";
    big.resize(kMaxHelpFileBytes + 1, 'x');
    EXPECT_FALSE(parseHelpFile(big));
    big.resize(kMaxHelpFileBytes);
    EXPECT_TRUE(parseHelpFile(big));
}

// A missing path and a directory both give an empty result. The process id in the file name keeps
// simultaneous runs apart.
TEST(HelpFile, ReadingAMissingOrUnreadableFileGivesNothing) {
    EXPECT_FALSE(readHelpFile("no-such-help-file.hlp"));
    EXPECT_FALSE(readHelpFile(std::filesystem::temp_directory_path().string()));
    const auto path = std::filesystem::temp_directory_path() /
                      ("ruftaslot-help-test-" + std::to_string(::getpid()) + ".hlp");
    {
        // The file is written in binary so no newline translation occurs, and it is closed at the
        // end of the block before it is read back.
        std::ofstream out(path, std::ios::binary);
        out << "RFTHELP 1\n@topic 280 About\nRuftaSlot v1.02\n";
    }
    const auto file = readHelpFile(path.string());
    std::filesystem::remove(path);
    ASSERT_TRUE(file);
    EXPECT_EQ(file->byContext(280)->body, "RuftaSlot v1.02");
}

// "# " starts a heading. Adjacent lines join with a space into one paragraph, and a blank line
// ends it. "- " starts a bullet, and an indented line continues that bullet. An unindented plain
// line after a bullet starts a new paragraph.
TEST(HelpFile, BodiesBreakIntoHeadingsParagraphsAndBulletsWithLinks) {
    const auto blocks = helpBlocks("# Title\n"
                                   "First line\n"
                                   "joined [here](#20).\n"
                                   "\n"
                                   "- one\n"
                                   "  more\n"
                                   "- [two](#7) [not a link](#x) [](#3)\n"
                                   "after");
    ASSERT_EQ(blocks.size(), 5U);
    EXPECT_EQ(blocks[0].kind, HelpBlockKind::Heading);
    EXPECT_EQ(blocks[0].spans[0].text, "Title");
    EXPECT_EQ(blocks[1].kind, HelpBlockKind::Paragraph);
    ASSERT_EQ(blocks[1].spans.size(), 3U);
    EXPECT_EQ(blocks[1].spans[0].text, "First line joined ");
    EXPECT_EQ(blocks[1].spans[1].text, "here");
    EXPECT_EQ(blocks[1].spans[1].link, 20);
    EXPECT_EQ(blocks[1].spans[2].text, ".");
    EXPECT_EQ(blocks[2].kind, HelpBlockKind::Bullet);
    EXPECT_EQ(blocks[2].spans[0].text, "one more");
    EXPECT_EQ(blocks[3].kind, HelpBlockKind::Bullet);
    ASSERT_EQ(blocks[3].spans.size(), 2U);
    EXPECT_EQ(blocks[3].spans[0].link, 7);
    // A link becomes its own span only with a numeric target and non-empty text. "(#x)" and "[]"
    // stay as literal text with link -1.
    EXPECT_EQ(blocks[3].spans[1].text, " [not a link](#x) [](#3)");
    EXPECT_EQ(blocks[3].spans[1].link, -1);
    EXPECT_EQ(blocks[4].kind, HelpBlockKind::Paragraph);
    EXPECT_EQ(blocks[4].spans[0].text, "after");
}

} // namespace
} // namespace ruftaslot::toolkit
