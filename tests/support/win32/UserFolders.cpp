/*
 * Redirects the current user's AppData shell folder to `folder`\config while the object lives. The
 * constructor saves the old value before writing the new one. The destructor writes the old value
 * back, or deletes the value when there was none.
 */
#include "support/UserFolders.h"

#include <optional>
#include <stdexcept>
#include <windows.h>

namespace {

constexpr const char* kShellFolders =
    "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";

// The AppData value, or nothing when it is missing.
std::optional<std::string> ReadAppData() {
    char value[MAX_PATH * 4] = {};
    // One byte short of the buffer, so the zeroed last byte always ends the string.
    DWORD size = sizeof value - 1;
    if (RegGetValueA(HKEY_CURRENT_USER, kShellFolders, "AppData", RRF_RT_REG_SZ, nullptr, value,
                     &size) != ERROR_SUCCESS) {
        return std::nullopt;
    }
    return std::string(value);
}

void WriteAppData(const std::optional<std::string>& value) {
    HKEY key = nullptr;
    if (RegCreateKeyExA(HKEY_CURRENT_USER, kShellFolders, 0, nullptr, 0, KEY_SET_VALUE, nullptr,
                        &key, nullptr) != ERROR_SUCCESS) {
        throw std::runtime_error("cannot open the Shell Folders key");
    }
    // An empty optional deletes the value; the size counts the terminating zero byte.
    const LSTATUS status = value ? RegSetValueExA(key, "AppData", 0, REG_SZ,
                                                  reinterpret_cast<const BYTE*>(value->c_str()),
                                                  static_cast<DWORD>(value->size() + 1))
                                 : RegDeleteValueA(key, "AppData");
    // Closed before the status check, so a throw does not leave the key open.
    RegCloseKey(key);
    if (status != ERROR_SUCCESS) {
        throw std::runtime_error("cannot set the shell folder AppData");
    }
}

} // namespace

namespace tv::test {

struct TScopedUserFolders::TState {
    std::optional<std::string> OldAppData;
};

TScopedUserFolders::TScopedUserFolders(const std::string& folder)
    : state_(new TState{ReadAppData()}) {
    WriteAppData(folder + "\\config");
}

TScopedUserFolders::~TScopedUserFolders() {
    try {
        WriteAppData(state_->OldAppData);
    } catch (...) {
        // a destructor throws nothing; the Wine prefix is the test run's own
    }
}

} // namespace tv::test
