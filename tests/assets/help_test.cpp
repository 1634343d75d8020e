// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/help_file.h"

#include <gtest/gtest.h>

namespace ruftaslot::toolkit {
namespace {

// Reads the help file from the program directory, then checks that the contents topic exists, that
// context 280 names the version, that each topic has a body, and that every link resolves.
TEST(BuiltHelpFile, ReadsBackWithContentsAboutAndWorkingLinks) {
    const auto file = readHelpFile(RUFTASLOT_PROGRAM_DIR "/rfthelp.hlp");
    // ASSERT rather than EXPECT ends the test here, since every later check dereferences file.
    ASSERT_TRUE(file);
    ASSERT_NE(file->contents(), nullptr);
    const HelpTopic* about = file->byContext(280);
    ASSERT_NE(about, nullptr);
    EXPECT_NE(about->body.find("RuftaSlot v1.02"), std::string::npos);
    for (const auto& topic : file->topics) {
        EXPECT_FALSE(topic.body.empty()) << topic.title;
        for (const auto& block : helpBlocks(topic.body)) {
            for (const auto& span : block.spans) {
                // A negative link marks plain text; any other value is a context number byContext
                // must find.
                if (span.link >= 0) {
                    EXPECT_NE(file->byContext(span.link), nullptr)
                        << topic.title << " links to " << span.link;
                }
            }
        }
    }
    // The payout table is filled in from the pay table.
    const HelpTopic* payouts = file->byContext(30);
    ASSERT_NE(payouts, nullptr);
    EXPECT_NE(payouts->body.find("Jackpot: three of a kind 200, four of a kind 500"),
              std::string::npos);
}

} // namespace
} // namespace ruftaslot::toolkit
