// SPDX-License-Identifier: GPL-3.0-or-later
// The program's audio from its module: loaded when first needed, and a missing or broken
// module leaves the game silent rather than stopped.
#include "sound/qt/module_audio.h"
#include "support/manual_clock.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <elf.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include <unistd.h>

namespace ruftaslot::sound {
namespace {

namespace fs = std::filesystem;

// A folder of its own for the modules a test makes.
class ModuleFolder {
public:
    // The folder sits under the system's temporary directory and is named with the process id, so
    // test runs in separate processes each get a folder of their own.
    ModuleFolder()
        : m_path(fs::temp_directory_path() /
                 ("ruftaslot-module-test-" + std::to_string(::getpid()))) {
        fs::create_directories(m_path);
    }
    // remove_all takes the folder with every file the cases made; for the symlink case it removes
    // the link itself, not the real module it points to.
    ~ModuleFolder() { fs::remove_all(m_path); }
    // Copying is refused so that only one object removes the folder when it goes.
    ModuleFolder(const ModuleFolder&) = delete;
    ModuleFolder& operator=(const ModuleFolder&) = delete;
    fs::path file(const std::string& name) const { return m_path / name; }

private:
    fs::path m_path;
};

// Reads the file as raw bytes; a file that cannot be opened gives an empty string.
std::string readAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Truncates first, so an empty string leaves a file of zero bytes, as the "empty" case needs.
void writeAll(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// The real module with its bytes changed by `change`.
void copyChanged(const fs::path& to, const std::function<void(std::string&)>& change) {
    // RUFTASLOT_AUDIO_MODULE is the path of the real module the build hands to the tests; the
    // change is made to a copy of its bytes.
    std::string bytes = readAll(RUFTASLOT_AUDIO_MODULE);
    change(bytes);
    writeAll(to, bytes);
}

// The silent state: load fails, and a second try fails too; open gives handle 0; play, stop and
// close on that handle return without effect, and both length and position read zero.
void expectSilent(ModuleAudio& audio) {
    EXPECT_FALSE(audio.load());
    EXPECT_FALSE(audio.load());
    const int handle = audio.open(DeviceKind::WaveAudio, "reel.wav");
    EXPECT_EQ(handle, 0);
    audio.play(handle, 0);
    audio.stop(handle);
    EXPECT_EQ(audio.lengthMs(handle), 0);
    EXPECT_EQ(audio.positionMs(handle), 0);
    audio.close(handle);
}

TEST(ModuleAudio, WithoutAModuleEveryFileFailsToOpen) {
    // One case has no module paths at all, the other only a path that does not exist.
    const std::vector<std::vector<std::string>> cases = {{}, {"/nonexistent/ruftaslot-audio.so"}};
    for (const auto& modules : cases) {
        SCOPED_TRACE(modules.empty() ? std::string("none") : modules.front());
        testing::ManualClock clock;
        // Each case gets its own clock and audio object, so nothing from one load attempt carries
        // into the next.
        ModuleAudio audio(clock, RUFTASLOT_PROGRAM_DIR, modules);
        expectSilent(audio);
    }
}

// A module that would crash or mislead the loader is refused before it is loaded: the
// game plays silent and says once, on one line, which file and why.
TEST(ModuleAudio, ABrokenModuleIsRefusedWithOneLineNamingItAndWhy) {
    ModuleFolder folder;
    const struct {
        const char* name;
        std::function<void(const fs::path&)> make;
        const char* why;
    } kCases[] = {
        {"truncated",
         [](const fs::path& to) { copyChanged(to, [](std::string& b) { b.resize(100000); }); },
         "cut short"},
        {"link", [](const fs::path& to) { fs::create_symlink(RUFTASLOT_AUDIO_MODULE, to); },
         "link"},
        {"text", [](const fs::path& to) { writeAll(to, "not a library\n"); }, "not a program"},
        {"empty", [](const fs::path& to) { writeAll(to, ""); }, "not a program"},
        {"folder", [](const fs::path& to) { fs::create_directory(to); }, "not a regular file"},
        {"other machine",
         [](const fs::path& to) {
             // Reads e_machine at its offset in the ELF header and writes back AArch64 if it named
             // x86-64, and x86-64 otherwise, so the copy always claims a machine other than the
             // one it was built for.
             copyChanged(to, [](std::string& b) {
                 Elf64_Half machine = 0;
                 std::memcpy(&machine, b.data() + offsetof(Elf64_Ehdr, e_machine), sizeof machine);
                 machine = machine == EM_X86_64 ? EM_AARCH64 : EM_X86_64;
                 std::memcpy(b.data() + offsetof(Elf64_Ehdr, e_machine), &machine, sizeof machine);
             });
         },
         "another machine"},
        {"other class",
         [](const fs::path& to) {
             // The EI_CLASS byte is set to 32-bit while the rest of the file stays the 64-bit
             // module.
             copyChanged(to, [](std::string& b) { b[EI_CLASS] = ELFCLASS32; });
         },
         "another machine"},
        {"other byte order",
         [](const fs::path& to) {
             // The EI_DATA byte marks the file big-endian while its contents stay as built.
             copyChanged(to, [](std::string& b) { b[EI_DATA] = ELFDATA2MSB; });
         },
         "another machine"},
    };
    for (const auto& row : kCases) {
        SCOPED_TRACE(row.name);
        // Each case writes its module under its own name in the shared folder, named like a
        // library.
        const fs::path module = folder.file(std::string(row.name) + ".so");
        row.make(module);
        testing::ManualClock clock;
        ModuleAudio audio(clock, RUFTASLOT_PROGRAM_DIR, {module.string()});
        ::testing::internal::CaptureStderr();
        // Stderr is captured across both load attempts and the open, so a count of one newline
        // shows the refusal is reported once, not on every try.
        expectSilent(audio);
        const std::string said = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
        EXPECT_NE(said.find(module.string()), std::string::npos) << said;
        EXPECT_NE(said.find(row.why), std::string::npos) << said;
    }
}

TEST(ModuleAudio, OpeningAFileLoadsTheFirstModuleFound) {
    // QCoreApplication keeps a reference to argc and uses argv, so both live on the stack for the
    // whole test.
    int argc = 1;
    char name[] = "test_module_audio";
    char* argv[] = {name, nullptr};
    const QCoreApplication application(argc, argv);
    testing::ManualClock clock;
    // The first path does not exist, so opening a file shows the loader going on down the list to
    // the real module.
    ModuleAudio audio(clock, RUFTASLOT_PROGRAM_DIR,
                      {"/nonexistent/ruftaslot-audio.so", RUFTASLOT_AUDIO_MODULE});
    // No load() is called before this open: the module is loaded on demand here, and load()
    // afterwards returns true.
    const int wave = audio.open(DeviceKind::WaveAudio, "reel.wav");
    ASSERT_NE(wave, 0);
    EXPECT_GT(audio.lengthMs(wave), 0);
    const int tune = audio.open(DeviceKind::Sequencer, "sndone.dat");
    ASSERT_NE(tune, 0);
    EXPECT_GT(audio.lengthMs(tune), 0);
    EXPECT_TRUE(audio.load());
    // With the module loaded, a file that is not there still gives handle 0.
    EXPECT_EQ(audio.open(DeviceKind::WaveAudio, "missing.wav"), 0);
    audio.close(wave);
    audio.close(tune);
}

} // namespace
} // namespace ruftaslot::sound
