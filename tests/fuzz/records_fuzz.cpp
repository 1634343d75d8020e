// SPDX-License-Identifier: GPL-3.0-or-later
// Any bytes as a player file and as the machine file: decoding never reads past
// them, and what it read encodes back to the same record bytes (missing bytes as 0).
#include "files/records.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

using namespace ruftaslot;

void roundTrip(const files::Bytes& bytes, std::size_t recordSize, bool machine) {
    engine::GameState state;
    machine ? files::decodeMachine(bytes, state) : files::decodePlayer(bytes, state);
    const files::Bytes again = machine ? files::encodeMachine(state) : files::encodePlayer(state);
    if (again.size() != recordSize) {
        std::abort();
    }
    for (std::size_t i = 0; i < recordSize; ++i) {
        const auto expected = i < bytes.size() ? bytes[i] : 0;
        if (static_cast<unsigned char>(again[i]) != static_cast<unsigned char>(expected)) {
            std::abort();
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const files::Bytes bytes(data, data + size);
    roundTrip(bytes, files::kPlayerRecordSize, false);
    roundTrip(bytes, files::kMachineRecordSize, true);
    return 0;
}
