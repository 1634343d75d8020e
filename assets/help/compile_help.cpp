// SPDX-License-Identifier: GPL-3.0-or-later
// Builds the help file from its text source: expands the payout table from the pay
// table the engine evaluates with, then checks that the result reads back, that every
// link leads to a topic and that the About topic is there.
// Usage: ruftaslot-compile-help SOURCE OUTPUT

#include "engine/pay_table.h"
#include "toolkit/help_file.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace ruftaslot;

// The context number the About topic must carry; without a topic of that number no output is
// written.
constexpr int kAboutContext = 280;

std::string name(engine::Symbol symbol) { return std::string(engine::symbolName(symbol)); }

// "reel 1", "reels 1 and 3", "reels 1, 2 and 4".
std::string reels(std::uint8_t pattern) {
    std::vector<int> shown;
    for (int reel = 1; reel <= 4; ++reel) {
        // Bit 3 stands for reel 1 and bit 0 for reel 4: 0b1010 gives "reels 1 and 3", 0b1101 gives
        // "reels 1, 2 and 4".
        if (((pattern >> (4 - reel)) & 1U) != 0) {
            shown.push_back(reel);
        }
    }
    std::string text = shown.size() == 1 ? "reel " : "reels ";
    for (std::size_t i = 0; i < shown.size(); ++i) {
        if (i > 0) {
            // The last number is joined with " and ", every earlier one with ", ".
            text += i + 1 == shown.size() ? " and " : ", ";
        }
        text += std::to_string(shown[i]);
    }
    return text;
}

std::string payTable() {
    std::vector<const engine::Evaluator*> order;
    for (const auto& e : engine::kEvaluators) {
        order.push_back(&e);
    }
    // Base pay of the first payout with that pattern and a quota index of zero or more; 0 when the
    // symbol has none, which sorts it last.
    auto base = [](const engine::Evaluator& e, std::uint8_t pattern) {
        for (int i = 0; i < e.payoutCount; ++i) {
            const auto& pay = e.payouts[static_cast<std::size_t>(i)];
            if (pay.pattern == pattern && pay.quotaIndex >= 0) {
                return pay.base;
            }
        }
        return 0;
    };
    // Orders by four-of-a-kind pay, highest first, with three-of-a-kind pay breaking ties;
    // stable_sort leaves symbols with equal pairs in the engine's order.
    std::stable_sort(order.begin(), order.end(), [&](const auto* a, const auto* b) {
        return std::pair{base(*a, 0b1111), base(*a, 0b1110)} >
               std::pair{base(*b, 0b1111), base(*b, 0b1110)};
    });
    std::ostringstream out;
    out << "# Three and four of a kind\n\n";
    for (const auto* e : order) {
        out << "- " << name(e->symbol) << ": three of a kind " << base(*e, 0b1110)
            << ", four of a kind " << base(*e, 0b1111) << "\n";
    }
    out << "\nThree of a kind means the symbol on reels 1, 2 and 3 and something else on "
           "reel 4.\n\n# Small wins\n\n";
    // Small wins keep the engine's order: one line for each payout with a negative quota index,
    // i.e. those left out of the table above.
    for (const auto& e : engine::kEvaluators) {
        for (int i = 0; i < e.payoutCount; ++i) {
            const auto& pay = e.payouts[static_cast<std::size_t>(i)];
            if (pay.quotaIndex < 0) {
                out << "- " << name(e.symbol) << " on " << reels(pay.pattern)
                    << " only: " << pay.base << "\n";
            }
        }
    }
    return out.str();
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s SOURCE OUTPUT\n", argv[0]);
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "cannot read %s\n", argv[1]);
        return 1;
    }
    std::string text;
    std::string line;
    // A line that is exactly "@paytable" is replaced by the generated text; other lines get back
    // the newline getline removed, so a last line without one gains it.
    while (std::getline(in, line)) {
        text += line == "@paytable" ? payTable() : line + "\n";
    }

    const auto file = toolkit::parseHelpFile(text);
    if (!file) {
        std::fprintf(stderr, "%s is not a well-formed help file\n", argv[1]);
        return 1;
    }
    if (file->byContext(kAboutContext) == nullptr) {
        std::fprintf(stderr, "%s has no topic %d\n", argv[1], kAboutContext);
        return 1;
    }
    // Every span with a link of zero or more must name an existing topic; the first one that does
    // not stops the build.
    for (const auto& topic : file->topics) {
        for (const auto& block : toolkit::helpBlocks(topic.body)) {
            for (const auto& span : block.spans) {
                if (span.link >= 0 && file->byContext(span.link) == nullptr) {
                    std::fprintf(stderr, "topic %d links to missing topic %d\n", topic.context,
                                 span.link);
                    return 1;
                }
            }
        }
    }

    // Written only once every check has passed; closing before the stream is tested means a
    // failure while flushing is reported too.
    std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
    out << text;
    out.close();
    if (!out) {
        std::fprintf(stderr, "cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
