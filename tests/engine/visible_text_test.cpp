// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/game_state.h"

#include <gtest/gtest.h>

namespace ruftaslot::engine {
namespace {

// Crafted names from files and folders: nothing in them may break a line, reverse
// the text around it or vanish unseen.
TEST(VisibleText, ControlAndReorderingCharactersShowAsQuestionMarks) {
    const struct {
        const char* what;
        const char* text;
        const char* shown;
    } kCases[] = {
        {"plain", "Ann", "Ann"},
        {"letters beyond ASCII", "Zo\xC3\xAB \xE6\x97\xA5", "Zo\xC3\xAB \xE6\x97\xA5"},
        {"right-to-left override", "tfr.\xE2\x80\xAElive", "tfr.?live"},
        {"isolates and marks",
         "\xE2\x81\xA7"
         "a\xE2\x80\x8F"
         "b\xD8\x9C",
         "?a?b?"},
        {"line breaks", "Ann\r\nBob\n", "Ann??Bob?"},
        {"tab and delete",
         "a\tb\x7F"
         "c",
         "a?b?c"},
        {"C1 control, next line",
         "a\xC2\x85"
         "b",
         "a?b"},
        {"a byte that is not UTF-8 stays",
         "a\x85"
         "b",
         "a\x85"
         "b"},
        {"a cut character stays", "ab\xE2\x80", "ab\xE2\x80"},
    };
    for (const auto& c : kCases) {
        EXPECT_EQ(visibleText(c.text), c.shown) << c.what;
    }
    EXPECT_EQ(visibleText(std::string("a\0b", 3)), "a?b");
}

} // namespace
} // namespace ruftaslot::engine
