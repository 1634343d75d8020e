// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/player_names.h"

#include "engine/game_state.h"
#include "files/records.h"

#include <string_view>

namespace ruftaslot::files {

namespace {

// Characters the common file systems refuse in a name, path separators included.
constexpr std::string_view kRefused = "/\\:*?\"<>|";

} // namespace

std::string trimRight(const std::string& name) {
    const auto end = name.find_last_not_of(' ');
    return end == std::string::npos ? std::string() : name.substr(0, end + 1);
}

std::string newPlayerName(const std::string& typed) { return trimRight(engine::cutText(typed)); }

std::string playerFileFor(const std::string& name) {
    return trimRight(engine::cutText(name)) + kPlayerExtension;
}

bool playableFileName(const std::string& file) {
    const std::string_view extension = kPlayerExtension;
    if (file.size() <= extension.size() ||
        file.compare(file.size() - extension.size(), extension.size(), extension) != 0) {
        return false;
    }
    return playerFileFor(file.substr(0, file.size() - extension.size())) == file;
}

NameProblem checkPlayerName(const std::string& name) {
    if (trimRight(name).empty()) {
        return NameProblem::Empty;
    }
    if (name == "." || name == "..") {
        return NameProblem::Unsafe;
    }
    for (const char c : name) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F || kRefused.find(c) != std::string_view::npos) {
            return NameProblem::Unsafe;
        }
    }
    return NameProblem::None;
}

} // namespace ruftaslot::files
