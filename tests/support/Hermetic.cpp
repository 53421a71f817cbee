/*
 * Gives each test program its own temporary folder and records it in gRunFolder for RunFolder()
 * and the per-test folders. It points the home, XDG and locale variables there for the run.
 * THermeticRun must be built before anything calls RunFolder(), which returns an empty path until
 * then. TScopedVariable restores a variable's earlier value on destruction, or removes the
 * variable when it had none.
 */
#include "Hermetic.h"

#include <clocale>
#include <cstdlib>
#include <random>

namespace {

std::filesystem::path gRunFolder;

std::filesystem::path MakeRunFolder() {
    std::random_device seed;
    // Two draws from the random device make it unlikely that test programs running at once pick
    // the same folder.
    const auto name = "tallyvane-test-" + std::to_string(seed()) + std::to_string(seed());
    auto folder = std::filesystem::temp_directory_path() / name;
    std::filesystem::create_directories(folder);
    return folder;
}

void SetPathVariable(const char* name, const std::filesystem::path& value) {
    tv::test::SetVariable(name, value.string());
}

} // namespace

namespace tv::test {

void SetVariable(const char* name, const std::string& value) {
#ifdef _WIN32
    _putenv_s(name, value.c_str());
#else
    setenv(name, value.c_str(), 1);
#endif
}

void ClearVariable(const char* name) {
#ifdef _WIN32
    _putenv_s(name, ""); // an empty value removes the variable
#else
    unsetenv(name);
#endif
}

TScopedVariable::TScopedVariable(const char* name, const std::string& value) : name_(name) {
    if (const char* old = std::getenv(name)) {
        old_ = old;
    }
    SetVariable(name, value);
}

TScopedVariable::~TScopedVariable() {
    if (old_) {
        SetVariable(name_, *old_);
    } else {
        ClearVariable(name_);
    }
}

const std::filesystem::path& RunFolder() {
    return gRunFolder;
}

THermeticRun::THermeticRun() {
    gRunFolder = MakeRunFolder();
    const auto home = gRunFolder / "home";
    const auto runtime = gRunFolder / "runtime";
    std::filesystem::create_directories(home);
    std::filesystem::create_directories(runtime);
    // Replaces the mode with owner read, write and search only, as the XDG rules expect of a
    // runtime folder.
    std::filesystem::permissions(runtime, std::filesystem::perms::owner_all);
    SetPathVariable("HOME", home);
    SetPathVariable("XDG_CONFIG_HOME", home / ".config");
    SetPathVariable("XDG_DATA_HOME", home / ".local/share");
    SetPathVariable("XDG_CACHE_HOME", home / ".cache");
    SetPathVariable("XDG_STATE_HOME", home / ".local/state");
    SetPathVariable("XDG_RUNTIME_DIR", runtime);
    // The variable reaches child processes; setlocale switches this process's C library now.
    SetVariable("LC_ALL", "C");
    std::setlocale(LC_ALL, "C");
}

THermeticRun::~THermeticRun() {
    std::error_code ignored;
    std::filesystem::remove_all(gRunFolder, ignored);
}

} // namespace tv::test
