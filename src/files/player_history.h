// SPDX-License-Identifier: GPL-3.0-or-later
// Each player's history, how each of their sessions ended, in a file beside the
// player's file ("Bob.rft" keeps "Bob.rfh"), all little-endian:
//   0  4 bytes  "RFHI"
//   4  16-bit   version, 1
//   6  16-bit   count of sessions, 0 to 500
//   8  count sessions of 25 bytes, oldest first:
//        +0   64-bit  date, signed seconds since 1970-01-01 UTC
//        +8   32-bit  SavedBank, signed
//        +12  32-bit  SavedLoan, signed
//        +16  32-bit  TotalBets, signed
//        +20  32-bit  TotalWins, signed
//        +24  8-bit   1 when the session ended in bankruptcy, else 0
// and nothing after them. A file that is not exactly so is damaged.
#pragma once

#include "engine/game_state.h"
#include "files/records.h"
#include "files/table_file.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <system_error>
#include <vector>

namespace ruftaslot::files {

inline constexpr const char* kHistoryExtension = ".rfh";
// The sessions kept, the oldest going first: years of evenings at the machine, in
// 12.5 kB that an exit rewrites at once, and about one session to a pixel of the
// chart at the game's scale.
inline constexpr std::size_t kHistoryLength = 500;

// What a session ended with: the player file's whole-coin fields as saved.
struct SessionEnd {
    std::int64_t date = 0; // seconds since 1970-01-01 UTC
    std::int32_t bank = 0;
    std::int32_t loan = 0;
    std::int32_t bets = 0;
    std::int32_t wins = 0;
    bool bankrupt = false;

    bool operator==(const SessionEnd&) const = default;
};

// At most kHistoryLength sessions, oldest first.
struct PlayerHistory {
    std::vector<SessionEnd> sessions;

    bool operator==(const PlayerHistory&) const = default;
};

// The history file beside a player's file: ".rft" becomes ".rfh", so the roster
// (which lists "*.rft") never shows it.
std::string historyFileFor(const std::string& playerFile);

// The session that ends now, from the fields an exit saves (after they are prepared
// for the player's file): bankrupt when the game was cleared.
SessionEnd sessionEnd(const engine::GameState& state, std::int64_t date);

// The history with the session added last, less its oldest sessions past
// kHistoryLength. A date outside 1970 to 9999 is taken as the nearest date inside.
PlayerHistory withSession(PlayerHistory history, SessionEnd session);

Bytes encodeHistory(const PlayerHistory& history);
// The history the bytes hold; on damage, a Damage and an empty history.
std::error_code decodeHistory(const Bytes& bytes, PlayerHistory& history);

// Reads a player's history. A missing file is an empty history and no failure; a
// damaged one, a link or anything but a regular file is an empty history and a Read
// failure to tell the player.
FileResult readHistory(FileSystem& fs, const std::string& playerFile, PlayerHistory& history);
// Adds the session to the player's history file in one step. A damaged history is
// started anew with this session, and its damage is what is returned unless the
// write fails; a history that cannot be read otherwise is left as it is.
FileResult appendSession(FileSystem& fs, const std::string& playerFile, const SessionEnd& session);
// Deletes a player's history; none to delete is no failure.
FileResult removeHistory(FileSystem& fs, const std::string& playerFile);

} // namespace ruftaslot::files
