// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/records.h"

#include <algorithm>

namespace ruftaslot::files {

namespace {

// Explicit little-endian byte code, so the layout never depends on the compiler's.
class Writer {
public:
    // Reserves the record's size, so the appends that follow need no reallocation.
    explicit Writer(std::size_t size) { m_bytes.reserve(size); }
    // The value is cast to its unsigned bit pattern first, so -1 written as i16 gives FF FF.
    void i16(std::int16_t value) { put(static_cast<std::uint16_t>(value), 2); }
    void i32(std::int32_t value) { put(static_cast<std::uint32_t>(value), 4); }
    void text(const std::string& value, std::size_t width) {
        for (std::size_t i = 0; i < width; ++i) {
            // Writes exactly `width` bytes, cutting longer text and padding shorter text with
            // spaces: "Bob" at width 5 becomes "Bob" and two blanks.
            m_bytes.push_back(i < value.size() ? static_cast<std::uint8_t>(value[i]) : ' ');
        }
    }
    // Moves the bytes out and leaves the writer empty, so it is called once, after the last field.
    Bytes take() { return std::move(m_bytes); }

private:
    void put(std::uint32_t value, int width) {
        for (int i = 0; i < width; ++i) {
            m_bytes.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
        }
    }
    Bytes m_bytes;
};

// Reads from a copy padded with zeros to the record's size.
class Reader {
public:
    // A short or empty file reads as its bytes followed by zeros, and extra bytes are cut off, so
    // every read stays within the copy.
    Reader(const Bytes& bytes, std::size_t size) : m_bytes(bytes) { m_bytes.resize(size, 0); }
    std::int16_t i16() { return static_cast<std::int16_t>(get(2)); }
    std::int32_t i32() { return static_cast<std::int32_t>(get(4)); }
    // Returns the stored bytes as they are, trailing blanks included.
    std::string text(std::size_t width) {
        std::string value(m_bytes.begin() + static_cast<std::ptrdiff_t>(m_at),
                          m_bytes.begin() + static_cast<std::ptrdiff_t>(m_at + width));
        m_at += width;
        return value;
    }

private:
    // Assembles the value least significant byte first; the casts in i16 and i32 turn FF FF back
    // into -1.
    std::uint32_t get(int width) {
        std::uint32_t value = 0;
        for (int i = 0; i < width; ++i) {
            value |= std::uint32_t{m_bytes[m_at++]} << (8 * i);
        }
        return value;
    }
    Bytes m_bytes;
    std::size_t m_at = 0;
};

FileResult failure(FileStep step, const std::string& file, std::error_code error) {
    return FileResult{step, file, error};
}

FileResult writeRecord(FileSystem& fs, const std::string& file, const Bytes& bytes) {
    FileStep failed = FileStep::None;
    if (auto error = fs.save(file, bytes, failed)) {
        // A failing save that set no step is reported as Write, so the returned failure never has
        // step None.
        return failure(failed == FileStep::None ? FileStep::Write : failed, file, error);
    }
    return {};
}

// Reads a record's bytes; a missing file is created empty and reads as none.
FileResult readRecord(FileSystem& fs, const std::string& file, std::size_t size, Bytes& bytes) {
    // Cleared so that a missing file leaves no bytes, which the decoders then read as all zeros.
    bytes.clear();
    const std::error_code error = fs.read(file, size, bytes);
    // A missing file is created empty and reads as no bytes. Only an error from create is
    // reported, as a Create step.
    if (error == std::errc::no_such_file_or_directory) {
        if (auto created = fs.create(file)) {
            return failure(FileStep::Create, file, created);
        }
        return {};
    }
    if (error) {
        return failure(FileStep::Read, file, error);
    }
    return {};
}

} // namespace

Bytes encodePlayer(const engine::GameState& state) {
    // Bank, bets, wins and loan as 32-bit, then the loan and tax flags as 16-bit, 20 bytes in all.
    // decodePlayer reads them back in this same order.
    Writer out(kPlayerRecordSize);
    out.i32(state.SavedBank);
    out.i32(state.TotalBets);
    out.i32(state.TotalWins);
    out.i32(state.SavedLoan);
    out.i16(state.LoanActive);
    out.i16(state.TaxPending);
    return out.take();
}

void decodePlayer(const Bytes& bytes, engine::GameState& state) {
    Reader in(bytes, kPlayerRecordSize);
    state.SavedBank = in.i32();
    state.TotalBets = in.i32();
    state.TotalWins = in.i32();
    state.SavedLoan = in.i32();
    state.LoanActive = in.i16();
    state.TaxPending = in.i16();
}

Bytes encodeMachine(const engine::GameState& state) {
    // Four 16-bit reel stops, two 32-bit cycle totals, the best name at kNameLength bytes, the
    // best score, then each Quota entry as 16-bit. decodeMachine must keep this order.
    Writer out(kMachineRecordSize);
    out.i16(state.ReelStop1);
    out.i16(state.ReelStop2);
    out.i16(state.ReelStop3);
    out.i16(state.ReelStop4);
    out.i32(state.CycleBets);
    out.i32(state.CyclePaid);
    out.text(state.BestName, engine::kNameLength);
    out.i32(state.BestScore);
    for (const std::int16_t quota : state.Quota) {
        out.i16(quota);
    }
    return out.take();
}

void decodeMachine(const Bytes& bytes, engine::GameState& state) {
    Reader in(bytes, kMachineRecordSize);
    state.ReelStop1 = in.i16();
    state.ReelStop2 = in.i16();
    state.ReelStop3 = in.i16();
    state.ReelStop4 = in.i16();
    state.CycleBets = in.i32();
    state.CyclePaid = in.i32();
    state.BestName = in.text(engine::kNameLength);
    state.BestScore = in.i32();
    for (std::int16_t& quota : state.Quota) {
        quota = in.i16();
    }
}

// The file name goes through visibleText, so control or reordering characters in it cannot change
// how the sentence shows.
std::string FileResult::describe() const {
    // The fallback for a step value outside the cases below.
    const char* what = "could not be handled";
    switch (failed) {
    case FileStep::None:
        return "The file " + engine::visibleText(file) + " was handled.";
    case FileStep::Read:
        what = "could not be read";
        break;
    case FileStep::Create:
        what = "could not be created";
        break;
    case FileStep::Write:
        what = "could not be written";
        break;
    case FileStep::Replace:
        what = "could not be replaced by its new contents";
        break;
    case FileStep::Remove:
        what = "could not be deleted";
        break;
    }
    std::string text = "The file " + engine::visibleText(file) + " " + what;
    // The system's message is added only when an error is set, as in "The file Bob.rft could not
    // be read (Permission denied)."
    if (error) {
        text += " (" + error.message() + ")";
    }
    return text + ".";
}

FileResult writeNewPlayer(FileSystem& fs, engine::GameState& state) {
    // The saved fields are zeroed in `state` itself, so the caller's state matches the new file.
    state.SavedBank = 0;
    state.TotalBets = 0;
    state.TotalWins = 0;
    state.SavedLoan = 0;
    state.LoanActive = engine::kFalse;
    state.TaxPending = engine::kFalse;
    return writeRecord(fs, state.PlayerFile, encodePlayer(state));
}

FileResult readPlayer(FileSystem& fs, engine::GameState& state) {
    Bytes bytes;
    FileResult result = readRecord(fs, state.PlayerFile, kPlayerRecordSize, bytes);
    // Only a Read failure leaves `state` untouched. After a read, a creation or a Create failure,
    // the bytes are short or empty and decode to zero-padded fields.
    if (result.failed != FileStep::Read) {
        decodePlayer(bytes, state);
    }
    return result;
}

FileResult writePlayer(FileSystem& fs, const engine::GameState& state) {
    return writeRecord(fs, state.PlayerFile, encodePlayer(state));
}

FileResult readMachine(FileSystem& fs, engine::GameState& state) {
    Bytes bytes;
    FileResult result = readRecord(fs, kMachineFile, kMachineRecordSize, bytes);
    // As in readPlayer, an empty new file gives zero stops, totals and quotas, and a best name of
    // zero bytes.
    if (result.failed != FileStep::Read) {
        decodeMachine(bytes, state);
    }
    return result;
}

FileResult writeMachine(FileSystem& fs, const engine::GameState& state) {
    return writeRecord(fs, kMachineFile, encodeMachine(state));
}

FileResult removeFile(FileSystem& fs, const std::string& file) {
    // Unlike removeHistory, a missing file is reported here as a Remove failure.
    if (auto error = fs.remove(file)) {
        return failure(FileStep::Remove, file, error);
    }
    return {};
}

} // namespace ruftaslot::files
