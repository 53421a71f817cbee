#pragma once
// Helpers shared by the tests.

#include <filesystem>
#include <functional>
#include <string>

namespace tv::test {

// This test program's own temporary folder; HOME is its "home" subfolder.
const std::filesystem::path& RunFolder();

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
