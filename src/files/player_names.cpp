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
    if (name.find_first_of(kRefused) != std::string::npos) {
        return NameProblem::Unsafe;
    }
    // Control characters and the marks that reorder text are what visibleText changes:
    // a name that would show otherwise than it is, is refused.
    return engine::visibleText(name) == name ? NameProblem::None : NameProblem::Unsafe;
}

} // namespace ruftaslot::files
