// The main() of every test program: each run gets a fresh temporary home, with
// HOME and XDG_* pointed into it, and the C locale, so that no test reads or
// writes the real user's files or depends on the machine's language.

#include "Hermetic.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

namespace {

std::filesystem::path MakeRunFolder() {
    std::random_device seed;
    const auto name = "tallyvane-test-" + std::to_string(seed()) + std::to_string(seed());
    auto folder = std::filesystem::temp_directory_path() / name;
    std::filesystem::create_directories(folder);
    return folder;
}

void SetVariable(const char* name, const std::filesystem::path& value) {
#ifdef _WIN32
    _putenv_s(name, value.string().c_str());
#else
    setenv(name, value.c_str(), 1);
#endif
}

std::filesystem::path gRunFolder;

} // namespace

namespace tv::test {

const std::filesystem::path& RunFolder() { return gRunFolder; }

} // namespace tv::test

int main(int argc, char** argv) {
    gRunFolder = MakeRunFolder();
    const auto home = gRunFolder / "home";
    std::filesystem::create_directories(home);
    SetVariable("HOME", home);
    SetVariable("XDG_CONFIG_HOME", home / ".config");
    SetVariable("XDG_DATA_HOME", home / ".local/share");
    SetVariable("XDG_CACHE_HOME", home / ".cache");
    SetVariable("XDG_STATE_HOME", home / ".local/state");
    SetVariable("LC_ALL", "C");
    std::setlocale(LC_ALL, "C");
    testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    std::error_code ignored;
    std::filesystem::remove_all(gRunFolder, ignored);
    return result;
}
