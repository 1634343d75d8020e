// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/player_names.h"

#include <gtest/gtest.h>

namespace ruftaslot::files {
namespace {

// The cut to 15 bytes comes before the trailing blanks are dropped: "Fourteen chars  blank" is cut
// to "Fourteen chars " and then loses its final blank; leading blanks stay.
TEST(PlayerNames, NewNameIsCutTo15AndLosesTrailingBlanks) {
    const struct {
        std::string typed;
        std::string name;
    } kCases[] = {
        {"Bob", "Bob"},
        {"Bob  ", "Bob"},
        {"  Bob", "  Bob"},
        {"Fifteen_chars_X", "Fifteen_chars_X"},
        {"Sixteen_chars_XY", "Sixteen_chars_X"},
        {"Fourteen chars  blank", "Fourteen chars"},
        {"   ", ""},
        // Never half a UTF-8 character: the cut falls before one that runs past 15 bytes.
        {"aaaaaaaaaaaaaa\xC3\xA9", "aaaaaaaaaaaaaa"},
        {"aaaaaaaaaaaaa\xC3\xA9x", "aaaaaaaaaaaaa\xC3\xA9"},
        {"aaaaaaaaaaaa\xF0\x9F\x8E\xB0", "aaaaaaaaaaaa"},
        {"aaaaaaaaaaaaa \xE2\x82\xAC", "aaaaaaaaaaaaa"},
        // Bytes that are not UTF-8 are cut where they stand.
        {std::string(16, '\xA9'), std::string(15, '\xA9')},
    };
    // With 13 letters, a blank and a three-byte character, the character would end at byte 17, so
    // it is cut and the blank that then ends the name goes too.
    for (const auto& c : kCases) {
        EXPECT_EQ(newPlayerName(c.typed), c.name) << c.typed;
    }
}

// Blank-only names count as Empty; dot-only names of one or two dots, path and drive separators,
// wildcards, quotes, angle brackets, pipes and control bytes are Unsafe, while three dots pass.
TEST(PlayerNames, NamesThatCannotFormAFileNameInTheFolder) {
    const struct {
        std::string name;
        NameProblem problem;
    } kCases[] = {
        {"Bob", NameProblem::None},         {"Mary Ann", NameProblem::None},
        {"O'Neil-2.0", NameProblem::None},  {"...", NameProblem::None},
        {"", NameProblem::Empty},           {"  ", NameProblem::Empty},
        {".", NameProblem::Unsafe},         {"..", NameProblem::Unsafe},
        {"../evil", NameProblem::Unsafe},   {"a\\b", NameProblem::Unsafe},
        {"c:x", NameProblem::Unsafe},       {"what?", NameProblem::Unsafe},
        {"a*", NameProblem::Unsafe},        {"say \"hi\"", NameProblem::Unsafe},
        {"<b>", NameProblem::Unsafe},       {"a|b", NameProblem::Unsafe},
        {"tab\there", NameProblem::Unsafe}, {std::string("nul\0x", 5), NameProblem::Unsafe},
        {"del\x7F", NameProblem::Unsafe},
    };
    // The NUL row is built with an explicit length of 5, so the NUL byte stays in the name.
    for (const auto& c : kCases) {
        EXPECT_EQ(checkPlayerName(c.name), c.problem) << c.name;
    }
}

} // namespace
} // namespace ruftaslot::files
