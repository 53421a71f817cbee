/*
 * Creates one folder per test below the run folder and reads and writes whole files in it by name.
 * The folder name joins a process-wide counter with the running test's name ("none" outside a
 * test), so repeated test names never collide. Destruction first clears read-only marks, then
 * removes the folder, ignoring errors.
 */
#include "Hermetic.h"
#include "TestSystem.h"
#include "platform/Files.h"

#include <atomic>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace tv::test {

namespace {

// Clears every read-only mark, so that the folder can be removed.
void MakeWritable(const std::filesystem::path& folder) {
    std::error_code error;
    for (auto it = std::filesystem::recursive_directory_iterator(folder, error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
        // Links are skipped because on Linux SetReadOnly follows a link to its target, which may
        // lie outside the folder.
        if (!it->is_symlink()) {
            SetReadOnly(it->path().string(), false);
        }
    }
}

} // namespace

TTestFolder::TTestFolder() {
    static std::atomic<int> counter{0};
    const auto* test = testing::UnitTest::GetInstance()->current_test_info();
    const std::string name = std::string("t") + std::to_string(++counter) + "-" +
                             (test != nullptr ? test->name() : "none");
    std::filesystem::path folder = RunFolder() / name;
    std::filesystem::create_directories(folder);
    path_ = folder.string();
}

TTestFolder::~TTestFolder() {
    MakeWritable(path_);
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

std::string TTestFolder::Path(std::string_view name) const {
    return name.empty() ? path_ : path_ + platform::PathSeparator() + std::string(name);
}

void TTestFolder::Write(std::string_view name, std::string_view bytes) const {
    std::ofstream out(Path(name), std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // ASSERT ends only this function, not the calling test, though the failure is still recorded.
    ASSERT_TRUE(out.good()) << "cannot write " << Path(name);
}

std::string TTestFolder::Read(std::string_view name) const {
    std::ifstream in(Path(name), std::ios::binary);
    if (!in) {
        return "<missing>";
    }
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

} // namespace tv::test
