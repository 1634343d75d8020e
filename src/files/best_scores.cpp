// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/best_scores.h"

#include "files/damage.h"
#include "files/little_endian.h"
#include "files/player_names.h"
#include "files/table_file.h"

#include <algorithm>

namespace ruftaslot::files {

namespace {

// Each entry holds the fixed-width name, a 4-byte score and an 8-byte date. With a 15-byte name
// that is 27 bytes.
constexpr std::size_t kEntrySize = engine::kNameLength + 4 + 8;
constexpr TableFormat kFormat{{'R', 'F', 'S', 'C'}, 1, kEntrySize, kBestScoreCount};

// Whether `a` keeps a higher place than `b`.
bool ranksAbove(const ScoreEntry& a, const ScoreEntry& b) {
    // The higher score ranks above. On equal scores the earlier date ranks above, so of two 500s
    // dated 10 and 20, the one dated 10 keeps the higher place.
    return a.score > b.score || (a.score == b.score && a.date < b.date);
}

// A name must be non-empty, fit kNameLength, have no trailing blank and be left unchanged by
// visibleText. decodeScores reports a failure here as Damage::Name, while offerScore simply gives
// no place.
bool showableName(const std::string& name) {
    return !name.empty() && name.size() <= engine::kNameLength && name.back() != ' ' &&
           engine::visibleText(name) == name;
}

bool plausible(const ScoreEntry& entry) {
    // A score of 0 or less is refused, and the date must lie in 0..kLatestDate.
    return entry.score > 0 && entry.date >= 0 && entry.date <= kLatestDate;
}

} // namespace

std::string scoreName(const std::string& playerName) {
    std::string name = engine::fixedText(playerName);
    for (char& c : name) {
        // Only ASCII a to z are raised, so every other byte passes through unchanged.
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
    }
    // A name never set is zero bytes, which the machine's banner drops too.
    const auto end = name.find_last_not_of(std::string(" \0", 2));
    // Trailing blanks and zero bytes are both dropped. A name made only of them becomes empty,
    // which showableName refuses.
    return end == std::string::npos ? std::string() : name.substr(0, end + 1);
}

ScoreEntry scoreEntry(const engine::GameState& state, std::int64_t date) {
    return {scoreName(state.PlayerName), engine::roundHalfEven(state.Bank - state.LoanOwed), date};
}

OfferedScore offerScore(const BestScores& table, ScoreEntry entry) {
    OfferedScore offered{table, std::nullopt};
    // The date is clamped before the checks, so here plausible can only refuse a score of 0 or
    // less.
    entry.date = std::clamp<std::int64_t>(entry.date, 0, kLatestDate);
    std::vector<ScoreEntry>& entries = offered.table.entries;
    if (!plausible(entry) || !showableName(entry.name) ||
        (entries.size() >= kBestScoreCount && entry.score <= entries.back().score)) {
        return offered;
    }
    // Below every entry that ranks as high: a tie keeps the older score above.
    const auto at =
        std::upper_bound(entries.begin(), entries.end(), entry,
                         [](const ScoreEntry& a, const ScoreEntry& b) { return ranksAbove(a, b); });
    // upper_bound finds the first entry the new one ranks above. With scores 900, 500, 500 and a
    // new 500 dated no earlier than theirs, it lands at index 3, which is place 4.
    offered.place = static_cast<int>(at - entries.begin()) + 1;
    entries.insert(at, std::move(entry));
    if (entries.size() > kBestScoreCount) {
        // With a sorted full table, the new entry ranks above the old tenth, so the entry cut here
        // is always the old tenth and never the new one.
        entries.resize(kBestScoreCount);
    }
    return offered;
}

Bytes encodeScores(const BestScores& table) {
    // At most ten entries are written, so the header's count always matches the entries that
    // follow.
    const std::size_t count = std::min(table.entries.size(), kBestScoreCount);
    Bytes bytes = tableHeader(kFormat, count);
    for (std::size_t i = 0; i < count; ++i) {
        const ScoreEntry& entry = table.entries[i];
        for (const char c : engine::fixedText(entry.name)) {
            bytes.push_back(static_cast<std::uint8_t>(c));
        }
        // The score's bits are written as 4 bytes and the date's as 8; decodeScores casts them
        // back to signed.
        putLittleEndian(bytes, static_cast<std::uint32_t>(entry.score), 4);
        putLittleEndian(bytes, static_cast<std::uint64_t>(entry.date), 8);
    }
    return bytes;
}

std::error_code decodeScores(const Bytes& bytes, BestScores& table) {
    // The table is emptied first, so every early return leaves it empty.
    table.entries.clear();
    std::size_t count = 0;
    if (auto damage = checkTable(kFormat, bytes, count)) {
        return damage;
    }
    BestScores read;
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t at = kTableHeaderSize + i * kEntrySize;
        ScoreEntry entry;
        entry.name = trimRight(
            std::string(bytes.begin() + static_cast<std::ptrdiff_t>(at),
                        bytes.begin() + static_cast<std::ptrdiff_t>(at + engine::kNameLength)));
        entry.score =
            static_cast<std::int32_t>(getLittleEndian(bytes, at + engine::kNameLength, 4));
        entry.date =
            static_cast<std::int64_t>(getLittleEndian(bytes, at + engine::kNameLength + 4, 8));
        if (!plausible(entry)) {
            return Damage::Value;
        }
        if (!showableName(entry.name)) {
            return Damage::Name;
        }
        // An entry may not rank above the one before it. An entry with the same score and date as
        // the one before is allowed.
        if (!read.entries.empty() && ranksAbove(entry, read.entries.back())) {
            return Damage::Order;
        }
        read.entries.push_back(std::move(entry));
    }
    // Entries are gathered in a separate table and moved into `table` only after all of them pass,
    // so a failure midway never leaves part of the file behind.
    table = std::move(read);
    return {};
}

FileResult readScores(FileSystem& fs, BestScores& table) {
    table.entries.clear();
    std::optional<Bytes> bytes;
    FileResult result = readTableFile(fs, kScoresFile, kFormat, bytes);
    // A failure, or a result with no bytes at all, is returned as it came, with the table left
    // empty.
    if (!result.ok() || !bytes) {
        return result;
    }
    if (auto damage = decodeScores(*bytes, table)) {
        // Damage found while decoding is reported as a Read failure of Scores.rfs that carries the
        // Damage code.
        return FileResult{FileStep::Read, kScoresFile, damage};
    }
    return {};
}

FileResult writeScores(FileSystem& fs, const BestScores& table) {
    return replaceFile(fs, kScoresFile, encodeScores(table));
}

} // namespace ruftaslot::files
