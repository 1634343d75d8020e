// SPDX-License-Identifier: GPL-3.0-or-later
// Any request line: batchAnswer never throws and always answers one JSON object.
#include "sim_commands.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string line(reinterpret_cast<const char*>(data), size);
    const std::string answer = ruftaslot::sim::batchAnswer(line);
    const auto parsed = ruftaslot::sim::Json::parse(answer, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object() || answer.find('\n') != std::string::npos) {
        std::abort();
    }
    return 0;
}
