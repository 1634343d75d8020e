// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/file_list.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

namespace ruftaslot::toolkit {

namespace {

char lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

// Recursive match. A '*' tries every split of the rest of the name from n, the empty one first,
// against the rest of the pattern; '?' takes any one character. E.g. "*.rft" matches "Game.RFT"
// once the star has taken "Game" and ".RFT" meets ".rft" without regard to case.
bool matchFrom(const std::string& name, std::size_t n, const std::string& pattern, std::size_t p) {
    while (p < pattern.size()) {
        if (pattern[p] == '*') {
            for (std::size_t k = n; k <= name.size(); ++k) {
                if (matchFrom(name, k, pattern, p + 1)) {
                    return true;
                }
            }
            return false;
        }
        if (n >= name.size() || (pattern[p] != '?' && lower(pattern[p]) != lower(name[n]))) {
            return false;
        }
        ++n;
        ++p;
    }
    // The name must be used up as well, so "a?" does not match "abc".
    return n == name.size();
}

} // namespace

bool matchesPattern(const std::string& name, const std::string& pattern) {
    return matchFrom(name, 0, pattern, 0);
}

void FileList::setPattern(std::string pattern) {
    m_pattern = std::move(pattern);
    refresh();
}

void FileList::setPath(std::string path) {
    m_path = std::move(path);
    refresh();
}

// The selection is cleared on each read. Reading stops at the first directory error and keeps what
// was listed up to it, so an unreadable path leaves the list empty.
void FileList::refresh() {
    m_items.clear();
    m_index = -1;
    std::error_code error;
    for (std::filesystem::directory_iterator it(m_path, error), end; !error && it != end;
         it.increment(error)) {
        std::error_code typeError;
        // symlink_status does not follow links, so links to files are skipped, and a status that
        // fails reads as not regular.
        if (it->symlink_status(typeError).type() != std::filesystem::file_type::regular) {
            continue;
        }
        std::string name = it->path().filename().string();
        if (matchesPattern(name, m_pattern) && (!m_accepts || m_accepts(name))) {
            m_items.push_back(std::move(name));
        }
    }
    // Compares character by character through lower(), so "A.rft" sorts before "b.rft".
    std::sort(m_items.begin(), m_items.end(), [](const std::string& a, const std::string& b) {
        return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                            [](char x, char y) { return lower(x) < lower(y); });
    });
    changed();
}

std::string FileList::selectedName() const {
    if (m_index < 0 || m_index >= static_cast<int>(m_items.size())) {
        return {};
    }
    return m_items[static_cast<std::size_t>(m_index)];
}

void FileList::userSelect(int index) {
    if (!acceptsInput() || index < 0 || index >= static_cast<int>(m_items.size())) {
        return;
    }
    m_index = index;
    changed();
    if (onClick) {
        onClick();
    }
}

void FileList::userDoubleClick(int index) {
    if (!acceptsInput() || index < 0 || index >= static_cast<int>(m_items.size())) {
        return;
    }
    userSelect(index);
    // acceptsInput is checked again because the click handler may have disabled, blocked or
    // unloaded the form.
    if (onDblClick && acceptsInput()) {
        onDblClick();
    }
}

} // namespace ruftaslot::toolkit
