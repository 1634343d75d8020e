// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace ruftaslot::sound {

// A module file opened for loading, and kept open for as long as this object lives. It is
// opened only when it is no link, and accepted only as a regular file holding a shared
// library of this program's own class, byte order and machine whose headers and segments
// all lie inside the file: the loader maps segments without reading them, and touching a
// page past the end of a cut file ends the process with SIGBUS.
class ModuleFile {
public:
    explicit ModuleFile(const std::string& path);
    ~ModuleFile();
    ModuleFile(const ModuleFile&) = delete;
    ModuleFile& operator=(const ModuleFile&) = delete;

    // Whether nothing is at the path at all.
    bool missing() const { return m_missing; }
    // Why the file is not loaded ("it is a symbolic link..."); empty when it may be.
    const std::string& refusal() const { return m_refusal; }
    // A name by which the loader opens the very file that was checked, whatever has
    // since been put at its path: the open descriptor under /proc.
    std::string loaderPath() const;

private:
    void check();

    std::string m_path;
    int m_fd = -1;
    bool m_missing = false;
    std::string m_refusal;
};

} // namespace ruftaslot::sound
