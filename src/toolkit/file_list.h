// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "toolkit/control.h"

#include <functional>
#include <string>
#include <vector>

namespace ruftaslot::toolkit {

// Lists the regular files of a directory (links are not followed) that match a
// pattern such as "*.rft" and that the filter, when set, accepts; sorted by name
// without regard to case.
class FileList : public Control {
public:
    FileList(std::string name, Form& form)
        : Control(ControlKind::FileList, std::move(name), form) {}

    const std::string& pattern() const { return m_pattern; }
    void setPattern(std::string pattern);
    const std::string& path() const { return m_path; }
    // Points the list at a directory and reads it again.
    void setPath(std::string path);
    void refresh();
    // Narrows the list further; takes effect at the next read of the directory.
    void setFilter(std::function<bool(const std::string&)> accepts) {
        m_accepts = std::move(accepts);
    }

    const std::vector<std::string>& items() const { return m_items; }
    int listIndex() const { return m_index; }
    // The entry at listIndex, or "" when none is selected.
    std::string selectedName() const;

    // A user's click on entry index: selects it and runs the click handler.
    void userSelect(int index);
    // A user's double-click on entry index: selects it as a click does, then runs
    // the double-click handler.
    void userDoubleClick(int index);

private:
    std::string m_pattern = "*.*";
    std::string m_path = ".";
    std::vector<std::string> m_items;
    int m_index = -1;
    std::function<bool(const std::string&)> m_accepts;
};

// Whether name matches a pattern of '*' and '?' wildcards, without regard to case.
bool matchesPattern(const std::string& name, const std::string& pattern);

} // namespace ruftaslot::toolkit
