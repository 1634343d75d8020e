#pragma once

#include "toolkit/control.h"

#include <string>
#include <vector>

namespace ruftaslot::toolkit {

// Lists the files of a directory that match a pattern such as "*.rft", sorted by
// name without regard to case.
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
};

// Whether name matches a pattern of '*' and '?' wildcards, without regard to case.
bool matchesPattern(const std::string& name, const std::string& pattern);

} // namespace ruftaslot::toolkit
