// SPDX-License-Identifier: GPL-3.0-or-later
#include "sound/qt/stream_identity.h"

#include <cstdlib>
#include <string_view>

namespace ruftaslot::sound {

namespace {

const char* variable(const std::string& name) {
    const char* value = std::getenv(name.c_str());
    return value != nullptr && *value != '\0' ? value : nullptr;
}

// PULSE_PROP and PULSE_PROP_OVERRIDE hold "key=value key2=value2" lists.
bool inList(const char* list, std::string_view key) {
    if (list == nullptr) {
        return false;
    }
    const std::string_view text(list);
    const std::string wanted = std::string(key) + "=";
    for (std::size_t at = text.find(wanted); at != std::string_view::npos;
         at = text.find(wanted, at + 1)) {
        if (at == 0 || text[at - 1] == ' ') {
            return true;
        }
    }
    return false;
}

void describe(std::string_view key, const std::string& ours) {
    const std::string plain = "PULSE_PROP_" + std::string(key);
    const std::string override = "PULSE_PROP_OVERRIDE_" + std::string(key);
    if (ours.empty() || variable(override) != nullptr ||
        inList(variable("PULSE_PROP_OVERRIDE"), key) || inList(variable("PULSE_PROP"), key)) {
        return;
    }
    // A value the user gave as a plain property is kept, and made to win too.
    const char* users = variable(plain);
    ::setenv(override.c_str(), users != nullptr ? users : ours.c_str(), 1);
}

} // namespace

void describeAudioStream(const StreamIdentity& identity) {
    describe("application.name", identity.name);
    // Qt names its stream itself ("QtmPulseStream-..."), which a mixer shows beside ours.
    describe("media.name", identity.name);
    describe("application.icon_name", identity.iconName);
    describe("application.id", identity.id);
    describe("media.role", identity.role);
}

} // namespace ruftaslot::sound
