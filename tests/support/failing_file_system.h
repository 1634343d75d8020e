// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "files/file_system.h"

#include <string>
#include <system_error>
#include <vector>

namespace ruftaslot::testing {

// The real disk, except for the operations a test makes fail. Tests run as root,
// where permissions do not stop a write, so unwritable files are made here.
class FailingFileSystem : public files::DiskFileSystem {
public:
    enum class Op { Read, Create, Write, Rename, Remove };

    // Makes `op` fail on every file whose name begins with `prefix` ("" for all).
    // A save or a replace fails at Write, before anything is renamed, or at Rename,
    // when its new contents take the file's place.
    void fail(Op op, std::string prefix = "", std::errc error = std::errc::permission_denied) {
        m_rules.push_back({op, std::move(prefix), error, false});
    }
    // A file that cannot be replaced or deleted; files beside it can.
    void makeReadOnly(const std::string& file) {
        for (Op op : {Op::Rename, Op::Remove}) {
            m_rules.push_back({op, file, std::errc::permission_denied, true});
        }
    }
    // A folder where nothing can be created, replaced or deleted.
    void makeFolderReadOnly() {
        for (Op op : {Op::Create, Op::Write, Op::Rename, Op::Remove}) {
            fail(op);
        }
    }
    void clear() { m_rules.clear(); }

    std::error_code read(const std::string& file, std::size_t count,
                         std::vector<std::uint8_t>& bytes) override;
    std::error_code create(const std::string& file) override;
    std::error_code save(const std::string& file, const std::vector<std::uint8_t>& record,
                         files::FileStep& failed) override;
    std::error_code replace(const std::string& file, const std::vector<std::uint8_t>& bytes,
                            files::FileStep& failed) override;
    std::error_code remove(const std::string& file) override;

private:
    struct Rule {
        Op op;
        std::string prefix;
        std::errc error;
        bool exact;
    };
    std::error_code failure(Op op, const std::string& file) const;
    std::vector<Rule> m_rules;
};

// A fresh folder under the system's temporary folder, made the current directory
// while it lives unless told to stay out; removed with everything in it afterwards.
class TemporaryFolder {
public:
    enum class Enter { Yes, No };
    explicit TemporaryFolder(Enter enter = Enter::Yes);
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const std::string& path() const { return m_path; }
    // Helpers on files of the folder.
    std::vector<std::uint8_t> bytes(const std::string& file) const;
    void write(const std::string& file, const std::vector<std::uint8_t>& bytes) const;
    bool exists(const std::string& file) const;
    // The names of every file in the folder, sorted.
    std::vector<std::string> files() const;

private:
    std::string m_path;
    std::string m_previous;
};

} // namespace ruftaslot::testing
