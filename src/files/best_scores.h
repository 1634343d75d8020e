// SPDX-License-Identifier: GPL-3.0-or-later
// The ten best scores, in a file of their own in the save folder, Scores.rfs, all
// little-endian:
//   0  4 bytes  "RFSC"
//   4  16-bit   version, 1
//   6  16-bit   count of entries, 0 to 10
//   8  count entries of 27 bytes, best first:
//        +0   15 bytes  name, filled out with blanks
//        +15  32-bit    score, signed
//        +19  64-bit    date, signed seconds since 1970-01-01 UTC
// and nothing after them. A file that is not exactly so is damaged.
#pragma once

#include "engine/game_state.h"
#include "files/records.h"
#include "files/table_file.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

namespace ruftaslot::files {

inline constexpr const char* kScoresFile = "Scores.rfs";
inline constexpr std::size_t kBestScoreCount = 10;

struct ScoreEntry {
    // As the machine's best score shows a name: upper case, at most 15 bytes, no
    // trailing blanks.
    std::string name;
    // Whole coins: the bank less the loan.
    std::int32_t score = 0;
    // Seconds since 1970-01-01 UTC.
    std::int64_t date = 0;

    bool operator==(const ScoreEntry&) const = default;
};

// At most ten entries, higher score first; of equal scores, the earlier date first.
struct BestScores {
    std::vector<ScoreEntry> entries;

    bool operator==(const BestScores&) const = default;
};

// What offering a score did: the table after it, and the place the score took, 1 to
// 10, or none.
struct OfferedScore {
    BestScores table;
    std::optional<int> place;
};

// A player's name as the machine's best score shows it: cut to 15 bytes, upper case
// (ASCII letters only, so UTF-8 stays whole), trailing blanks dropped.
std::string scoreName(const std::string& playerName);

// The score a player leaves the machine with: their name, and the bank less the loan
// rounded as the machine's best score is.
ScoreEntry scoreEntry(const engine::GameState& state, std::int64_t date);

// Offers an entry to a table in order (as decodeScores or offerScore gave it). It
// takes a place only with a score above 0, a name of 1 to 15 bytes with no trailing
// blank and no control or reordering character and, in a full table, a score above
// the tenth; on a tie it goes below the scores already made. A date outside 1970 to
// 9999 is taken as the nearest date inside.
OfferedScore offerScore(const BestScores& table, ScoreEntry entry);

Bytes encodeScores(const BestScores& table);
// The table the bytes hold; on damage, a Damage and an empty table.
std::error_code decodeScores(const Bytes& bytes, BestScores& table);

// Reads Scores.rfs. A missing file is an empty table and no failure; a damaged one,
// a link or anything but a regular file is an empty table and a Read failure to tell
// the player.
FileResult readScores(FileSystem& fs, BestScores& table);
// Replaces Scores.rfs with the table, in one step.
FileResult writeScores(FileSystem& fs, const BestScores& table);

} // namespace ruftaslot::files
