// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/game_state.h"
#include "files/file_system.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <system_error>
#include <vector>

namespace ruftaslot::files {

using Bytes = std::vector<std::uint8_t>;

inline constexpr std::size_t kPlayerRecordSize = 20;
inline constexpr std::size_t kMachineRecordSize = 75;
inline constexpr std::size_t kBestNameOffset = 16;
inline constexpr std::size_t kBestScoreOffset = 31;
inline constexpr const char* kMachineFile = "Reel.rfm";
inline constexpr const char* kPlayerExtension = ".rft";

// PlayerRecord: SavedBank, TotalBets, TotalWins, SavedLoan (32-bit), LoanActive,
// TaxPending (16-bit flags), little-endian with no gaps.
Bytes encodePlayer(const engine::GameState& state);
// Reads the six fields from the start of `bytes`; bytes missing read as zero and
// bytes past the record are ignored.
void decodePlayer(const Bytes& bytes, engine::GameState& state);

// MachineRecord: ReelStop1..4 (16-bit), CycleBets, CyclePaid (32-bit), BestName
// (15 bytes), BestScore (32-bit, at offset 31), Quota 0..19 (16-bit).
Bytes encodeMachine(const engine::GameState& state);
// As decodePlayer. Values are taken as stored: a stop outside 0..37 stays so.
void decodeMachine(const Bytes& bytes, engine::GameState& state);

// What an operation did: nothing failed, or which step failed on which file.
struct FileResult {
    FileStep failed = FileStep::None;
    std::string file;
    std::error_code error;

    bool ok() const { return failed == FileStep::None; }
    // One sentence for the player naming the file and what failed.
    std::string describe() const;
};

// The four operations, on bare names in the current directory. A read of a file
// that does not exist creates it empty and reads zeros; a read that fails at
// Create has still filled the fields with zeros. A read that fails at Read (a
// link or anything but a regular file included) leaves `state` untouched. A write
// replaces the record at the start of the file in one step (FileSystem::save): on
// failure the old file is as it was.

// Sets the six player fields to 0 and writes 20 zero bytes to PlayerFile.
FileResult writeNewPlayer(FileSystem& fs, engine::GameState& state);
FileResult readPlayer(FileSystem& fs, engine::GameState& state);
FileResult writePlayer(FileSystem& fs, const engine::GameState& state);
FileResult readMachine(FileSystem& fs, engine::GameState& state);
FileResult writeMachine(FileSystem& fs, const engine::GameState& state);

// Deletes a file.
FileResult removeFile(FileSystem& fs, const std::string& file);

} // namespace ruftaslot::files
