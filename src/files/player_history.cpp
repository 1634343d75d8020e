// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/player_history.h"

#include "files/damage.h"
#include "files/little_endian.h"

#include <algorithm>
#include <string_view>
#include <utility>

namespace ruftaslot::files {

namespace {

// Bytes per session: 8 for the date, four 32-bit coin fields and one flag byte, 25 in all.
constexpr std::size_t kEntrySize = 8 + 4 * 4 + 1;
// The magic, version 1, entry size and most entries that tableHeader writes and checkTable checks
// the file against.
constexpr TableFormat kFormat{{'R', 'F', 'H', 'I'}, 1, kEntrySize, kHistoryLength};

// Reads four bytes as unsigned, then casts, so four 0xFF bytes come back as -1.
std::int32_t i32At(const Bytes& bytes, std::size_t at) {
    return static_cast<std::int32_t>(getLittleEndian(bytes, at, 4));
}

} // namespace

// Only a name longer than the extension and ending in it has the extension swapped: "Bob.rft"
// gives "Bob.rfh". A bare ".rft" or "Bob" gets ".rfh" appended, giving ".rft.rfh" and "Bob.rfh".
std::string historyFileFor(const std::string& playerFile) {
    const std::string_view player = kPlayerExtension;
    if (playerFile.size() > player.size() &&
        playerFile.compare(playerFile.size() - player.size(), player.size(), player) == 0) {
        return playerFile.substr(0, playerFile.size() - player.size()) + kHistoryExtension;
    }
    return playerFile + kHistoryExtension;
}

SessionEnd sessionEnd(const engine::GameState& state, std::int64_t date) {
    return {date,
            state.SavedBank,
            state.SavedLoan,
            state.TotalBets,
            state.TotalWins,
            state.GameCleared == engine::kTrue};
}

PlayerHistory withSession(PlayerHistory history, SessionEnd session) {
    // A negative date becomes 0 and one past kLatestDate becomes kLatestDate, so decodeHistory
    // accepts every date written here.
    session.date = std::clamp<std::int64_t>(session.date, 0, kLatestDate);
    std::vector<SessionEnd>& sessions = history.sessions;
    sessions.push_back(session);
    // With 500 held and one added, the 501 lose their first, the oldest.
    if (sessions.size() > kHistoryLength) {
        sessions.erase(sessions.begin(),
                       sessions.end() - static_cast<std::ptrdiff_t>(kHistoryLength));
    }
    return history;
}

Bytes encodeHistory(const PlayerHistory& history) {
    // The newest sessions, should a caller hand more than a file holds.
    const std::size_t count = std::min(history.sessions.size(), kHistoryLength);
    Bytes bytes = tableHeader(kFormat, count);
    // Starts `count` entries before the end, so with 600 sessions the first 100 are skipped and
    // the header's count matches the entries written.
    for (auto it = history.sessions.end() - static_cast<std::ptrdiff_t>(count);
         it != history.sessions.end(); ++it) {
        putLittleEndian(bytes, static_cast<std::uint64_t>(it->date), 8);
        for (const std::int32_t coins : {it->bank, it->loan, it->bets, it->wins}) {
            // A negative coin count goes out as its 32-bit two's-complement pattern, which i32At
            // turns back.
            putLittleEndian(bytes, static_cast<std::uint32_t>(coins), 4);
        }
        bytes.push_back(it->bankrupt ? 1 : 0);
    }
    return bytes;
}

std::error_code decodeHistory(const Bytes& bytes, PlayerHistory& history) {
    // Cleared first, so every damage return leaves an empty history.
    history.sessions.clear();
    std::size_t count = 0;
    if (auto damage = checkTable(kFormat, bytes, count)) {
        return damage;
    }
    // Entries fill a separate history that is moved in only once all have passed, so a bad entry
    // partway still leaves `history` empty.
    PlayerHistory read;
    read.sessions.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t at = kTableHeaderSize + i * kEntrySize;
        const auto date = static_cast<std::int64_t>(getLittleEndian(bytes, at, 8));
        // Offset 24 is the flag byte after the 8-byte date and the four 4-byte coin fields.
        const std::uint8_t ended = bytes[at + 24];
        // Any whole number of coins is the player file's to hold; not so a date or a flag.
        if (date < 0 || date > kLatestDate || ended > 1) {
            return Damage::Value;
        }
        read.sessions.push_back({date, i32At(bytes, at + 8), i32At(bytes, at + 12),
                                 i32At(bytes, at + 16), i32At(bytes, at + 20), ended == 1});
    }
    history = std::move(read);
    return {};
}

FileResult readHistory(FileSystem& fs, const std::string& playerFile, PlayerHistory& history) {
    history.sessions.clear();
    const std::string file = historyFileFor(playerFile);
    std::optional<Bytes> bytes;
    FileResult result = readTableFile(fs, file, kFormat, bytes);
    // A failure, or a result with no bytes, returns here with `history` still empty from the clear
    // above.
    if (!result.ok() || !bytes) {
        return result;
    }
    if (auto damage = decodeHistory(*bytes, history)) {
        // Damage is reported as a Read failure on the history file itself.
        return FileResult{FileStep::Read, file, damage};
    }
    return {};
}

FileResult appendSession(FileSystem& fs, const std::string& playerFile, const SessionEnd& session) {
    PlayerHistory history;
    const FileResult read = readHistory(fs, playerFile, history);
    // Only damage lets the write go on, over the damaged file, with an empty history plus this
    // session. Any other read failure returns without writing.
    if (!read.ok() && read.error.category() != damageCategory()) {
        return read;
    }
    FileResult written =
        replaceFile(fs, historyFileFor(playerFile), encodeHistory(withSession(history, session)));
    // After a successful write, the read's damage, if any, is still returned so it can be told. A
    // failed write is returned instead of it.
    return written.ok() ? read : written;
}

FileResult removeHistory(FileSystem& fs, const std::string& playerFile) {
    const std::string file = historyFileFor(playerFile);
    const std::error_code error = fs.remove(file);
    // An absent file counts as removed; any other error is a Remove failure.
    if (error && error != std::errc::no_such_file_or_directory) {
        return FileResult{FileStep::Remove, file, error};
    }
    return {};
}

} // namespace ruftaslot::files
