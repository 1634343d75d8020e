// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/failing_file_system.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace ruftaslot::testing {

namespace fs = std::filesystem;

// Rules are checked in the order they were added, and the first one whose operation and file both
// match supplies the error. An empty error_code, which tests false, means no rule applies and the
// real disk is used.
std::error_code FailingFileSystem::failure(Op op, const std::string& file) const {
    for (const Rule& rule : m_rules) {
        // Rules added by makeReadOnly need the whole name to be equal. Other rules use
        // rfind(prefix, 0), which only looks at position 0 and so acts as a starts-with test. An
        // empty prefix therefore matches every name: a Remove rule for "a" hits "abc.rft" but not
        // "b.rft".
        const bool matches = rule.exact ? file == rule.prefix : file.rfind(rule.prefix, 0) == 0;
        if (rule.op == op && matches) {
            return std::make_error_code(rule.error);
        }
    }
    return {};
}

std::error_code FailingFileSystem::read(const std::string& file, std::size_t count,
                                        std::vector<std::uint8_t>& bytes) {
    // The injected error returns before the disk is touched, so this method leaves `bytes` as it
    // was.
    if (auto error = failure(Op::Read, file)) {
        return error;
    }
    return DiskFileSystem::read(file, count, bytes);
}

std::error_code FailingFileSystem::create(const std::string& file) {
    if (auto error = failure(Op::Create, file)) {
        return error;
    }
    return DiskFileSystem::create(file);
}

std::error_code FailingFileSystem::save(const std::string& file,
                                        const std::vector<std::uint8_t>& record,
                                        files::FileStep& failed) {
    // Write is checked before Rename, so a file caught by both rules reports FileStep::Write. The
    // disk save runs only when neither rule matches, so an injected failure leaves the file on
    // disk exactly as it was.
    if (auto error = failure(Op::Write, file)) {
        failed = files::FileStep::Write;
        return error;
    }
    if (auto error = failure(Op::Rename, file)) {
        failed = files::FileStep::Replace;
        return error;
    }
    return DiskFileSystem::save(file, record, failed);
}

std::error_code FailingFileSystem::replace(const std::string& file,
                                           const std::vector<std::uint8_t>& bytes,
                                           files::FileStep& failed) {
    // Follows the same order as save: a Write rule is reported as FileStep::Write before any
    // Rename rule is looked at.
    if (auto error = failure(Op::Write, file)) {
        failed = files::FileStep::Write;
        return error;
    }
    if (auto error = failure(Op::Rename, file)) {
        failed = files::FileStep::Replace;
        return error;
    }
    return DiskFileSystem::replace(file, bytes, failed);
}

std::error_code FailingFileSystem::remove(const std::string& file) {
    if (auto error = failure(Op::Remove, file)) {
        return error;
    }
    return DiskFileSystem::remove(file);
}

TemporaryFolder::TemporaryFolder(Enter enter) {
    // mkdtemp overwrites the trailing XXXXXX of this writable buffer in place, so `pattern` holds
    // the new folder's path once the call succeeds.
    std::string pattern = (fs::temp_directory_path() / "ruftaslot-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        // Throwing here means a TemporaryFolder never exists without a folder of its own.
        throw std::runtime_error("cannot make a temporary folder");
    }
    m_path = pattern;
    if (enter == Enter::Yes) {
        // m_previous is set only when entering the folder, and the destructor uses its emptiness
        // to decide whether to change back.
        m_previous = fs::current_path().string();
        fs::current_path(m_path);
    }
}

TemporaryFolder::~TemporaryFolder() {
    // The error_code overloads keep the destructor from throwing. The current directory is
    // restored before the folder and everything in it are removed.
    std::error_code error;
    if (!m_previous.empty()) {
        fs::current_path(m_previous, error);
    }
    fs::remove_all(m_path, error);
}

std::vector<std::uint8_t> TemporaryFolder::bytes(const std::string& file) const {
    // A missing file leaves the stream failed, so both iterators are already equal and the result
    // is an empty vector.
    std::ifstream in(fs::path(m_path) / file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void TemporaryFolder::write(const std::string& file, const std::vector<std::uint8_t>& bytes) const {
    // trunc makes sure a shorter write leaves no tail of the old contents.
    std::ofstream out(fs::path(m_path) / file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

bool TemporaryFolder::exists(const std::string& file) const {
    return fs::exists(fs::path(m_path) / file);
}

std::vector<std::string> TemporaryFolder::files() const {
    std::vector<std::string> names;
    // directory_iterator yields entries in no set order, so the names are sorted afterwards. Only
    // the final name component of each entry is kept, not its full path.
    for (const auto& entry : fs::directory_iterator(m_path)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace ruftaslot::testing
