// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace ruftaslot::files {

// Holds a folder for one running game: an advisory lock on the folder itself,
// which touches no file and which the system drops when the process ends,
// however it ends.
class FolderLock {
public:
    enum class Outcome {
        Held,          // this game holds the folder
        HeldElsewhere, // another process holds it
        Unavailable,   // the folder cannot be locked here (not opened, no locks)
    };

    FolderLock() = default;
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    // Takes the folder unless it is already held; Held again when this lock holds it.
    Outcome acquire(const std::string& folder);
    bool held() const { return m_fd >= 0; }

private:
    int m_fd = -1;
};

} // namespace ruftaslot::files
