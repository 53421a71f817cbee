#pragma once
// Helpers shared by the tests.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace tv::test {

// This test program's own temporary folder; HOME is its "home" subfolder.
const std::filesystem::path& RunFolder();

// Sets up a test program's run while it lives: a fresh temporary folder (the
// RunFolder()) with HOME, XDG_CONFIG_HOME, XDG_DATA_HOME, XDG_CACHE_HOME,
// XDG_STATE_HOME and XDG_RUNTIME_DIR pointed inside it, and the C locale, so
// that no test reads or writes the real user's files or depends on the
// machine's language. The folder is removed at the end. One per program.
class THermeticRun {
public:
    THermeticRun();
    ~THermeticRun();
    THermeticRun(const THermeticRun&) = delete;
    THermeticRun& operator=(const THermeticRun&) = delete;
};

// Sets or removes an environment variable of this process.
void SetVariable(const char* name, const std::string& value);
void ClearVariable(const char* name);

// Sets an environment variable for the lifetime of the object.
class TScopedVariable {
public:
    TScopedVariable(const char* name, const std::string& value);
    ~TScopedVariable();
    TScopedVariable(const TScopedVariable&) = delete;
    TScopedVariable& operator=(const TScopedVariable&) = delete;

private:
    const char* name_;
    std::optional<std::string> old_;
};

// The message of the std::exception that `action` throws, or "" when it
// throws nothing.
inline std::string ErrorText(const std::function<void()>& action) {
    try {
        action();
    } catch (const std::exception& error) {
        return error.what();
    }
    return {};
}

} // namespace tv::test
