#include "files/player_names.h"

#include <gtest/gtest.h>

namespace ruftaslot::files {
namespace {

TEST(PlayerNames, NewNameIsCutTo15AndLosesTrailingBlanks) {
    const struct {
        const char* typed;
        const char* name;
    } kCases[] = {
        {"Bob", "Bob"},
        {"Bob  ", "Bob"},
        {"  Bob", "  Bob"},
        {"Fifteen_chars_X", "Fifteen_chars_X"},
        {"Sixteen_chars_XY", "Sixteen_chars_X"},
        {"Fourteen chars  blank", "Fourteen chars"},
        {"   ", ""},
    };
    for (const auto& c : kCases) {
        EXPECT_EQ(newPlayerName(c.typed), c.name) << c.typed;
    }
}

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
    for (const auto& c : kCases) {
        EXPECT_EQ(checkPlayerName(c.name), c.problem) << c.name;
    }
}

} // namespace
} // namespace ruftaslot::files
