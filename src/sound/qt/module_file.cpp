// SPDX-License-Identifier: GPL-3.0-or-later
#include "sound/qt/module_file.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <dlfcn.h>
#include <fcntl.h>
#include <link.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace ruftaslot::sound {

namespace {

using Header = ElfW(Ehdr);
using ProgramHeader = ElfW(Phdr);
using SectionHeader = ElfW(Shdr);

// This program's own ELF header, where the loader mapped it: the class, byte order and
// machine a module has to share.
const Header* ownHeader() {
    // dladdr on a function of this very object gives dli_fbase, the address where its ELF header
    // was mapped.
    Dl_info info{};
    if (::dladdr(reinterpret_cast<const void*>(&ownHeader), &info) == 0) {
        return nullptr;
    }
    return static_cast<const Header*>(info.dli_fbase);
}

// pread leaves the descriptor's offset untouched. A read cut short by a signal is retried, and a
// short read continues from where it stopped. End of file or any other error returns false.
bool readExactly(int fd, void* into, std::size_t size, std::uint64_t offset) {
    auto* bytes = static_cast<char*>(into);
    std::size_t got = 0;
    while (got < size) {
        const ssize_t n = ::pread(fd, bytes + got, size - got, static_cast<off_t>(offset + got));
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return false;
        }
        got += static_cast<std::size_t>(n);
    }
    return true;
}

// Whether `count` entries of `size` bytes from `offset` lie inside a file of `fileSize`
// bytes, without overflow whatever the header claims.
bool inside(std::uint64_t offset, std::uint64_t count, std::uint64_t size, std::uint64_t fileSize) {
    // The count is compared with the room left divided by the entry size, instead of being
    // multiplied by it. For example, a 1000-byte file with offset 936 and 64-byte entries holds 1
    // entry, so a count of 2 fails.
    return offset <= fileSize && (size == 0 || count <= (fileSize - offset) / size);
}

} // namespace

ModuleFile::ModuleFile(const std::string& path) : m_path(path) {
    errno = 0;
    // O_NOFOLLOW makes a link as the last component fail with ELOOP. O_NONBLOCK keeps a FIFO from
    // blocking the open, and check() then refuses it as not regular.
    m_fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (m_fd < 0) {
        const int error = errno;
        // Only ENOENT counts as missing. Any other failure is a refusal that the caller reports.
        m_missing = error == ENOENT;
        m_refusal = error == ELOOP ? "it is a symbolic link, which is not followed"
                                   : std::string("it cannot be opened: ") + std::strerror(error);
        return;
    }
    check();
    // A refused file closes its descriptor at once and keeps only its reason.
    if (!m_refusal.empty()) {
        ::close(m_fd);
        m_fd = -1;
    }
}

// The descriptor stays open while the module is loaded, so the name the loader keeps
// for it still leads to the file.
ModuleFile::~ModuleFile() {
    if (m_fd >= 0) {
        ::close(m_fd);
    }
}

std::string ModuleFile::loaderPath() const {
    // This yields a path such as /proc/1234/fd/7.
    return "/proc/" + std::to_string(::getpid()) + "/fd/" + std::to_string(m_fd);
}

void ModuleFile::check() {
    struct stat info {};
    // The size from fstat bounds every later check.
    if (::fstat(m_fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        m_refusal = "it is not a regular file";
        return;
    }
    const auto size = static_cast<std::uint64_t>(info.st_size);
    Header header{};
    if (!readExactly(m_fd, &header, sizeof header, 0) ||
        std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0) {
        m_refusal = "it is not a program library";
        return;
    }
    const Header* own = ownHeader();
    // The module must share the class (32 or 64 bits), the byte order and the machine of this
    // program.
    if (own == nullptr || header.e_ident[EI_CLASS] != own->e_ident[EI_CLASS] ||
        header.e_ident[EI_DATA] != own->e_ident[EI_DATA] || header.e_machine != own->e_machine) {
        m_refusal = "it is built for another machine";
        return;
    }
    // Each entry size must match the struct that it is read into. PN_XNUM means the real count is
    // stored elsewhere, and such files are refused.
    if (header.e_type != ET_DYN || header.e_phentsize != sizeof(ProgramHeader) ||
        header.e_phnum == 0 || header.e_phnum == PN_XNUM ||
        (header.e_shoff != 0 && header.e_shentsize != sizeof(SectionHeader))) {
        m_refusal = "it is not a shared library this program can load";
        return;
    }
    if (!inside(header.e_phoff, header.e_phnum, sizeof(ProgramHeader), size)) {
        m_refusal = "it is cut short: its program headers lie past its end";
        return;
    }
    // A section count too large for the header is kept in the first section's size.
    std::uint64_t sections = header.e_shnum;
    // When e_shnum is 0 but section headers exist, the real count is in the first section header's
    // sh_size.
    if (header.e_shoff != 0 && sections == 0) {
        SectionHeader first{};
        if (!inside(header.e_shoff, 1, sizeof first, size) ||
            !readExactly(m_fd, &first, sizeof first, header.e_shoff)) {
            m_refusal = "it is cut short: its section headers lie past its end";
            return;
        }
        sections = first.sh_size;
    }
    if (header.e_shoff != 0 && !inside(header.e_shoff, sections, sizeof(SectionHeader), size)) {
        m_refusal = "it is cut short: its section headers lie past its end";
        return;
    }
    // The bounds of this read were checked above, so a failure here means a read error.
    std::vector<ProgramHeader> segments(header.e_phnum);
    if (!readExactly(m_fd, segments.data(), segments.size() * sizeof(ProgramHeader),
                     header.e_phoff)) {
        m_refusal = "it cannot be read";
        return;
    }
    for (const ProgramHeader& segment : segments) {
        // An entry size of 1 makes this check each segment's file bytes against the file's length.
        if (!inside(segment.p_offset, segment.p_filesz, 1, size)) {
            m_refusal = "it is cut short: a segment lies past its end";
            return;
        }
    }
}

} // namespace ruftaslot::sound
