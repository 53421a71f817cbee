#pragma once
// The program's per-user folders pointed into a test's own folder while the
// object lives, so that the settings file and (on Linux) the registry hives a
// window reads and writes are the test's: the AppData folder, where the
// settings file lives, is `folder`/config, and on Linux the hives lie below
// `folder`/data. One implementation per backend, chosen by CMake: on Linux
// XDG_CONFIG_HOME and XDG_DATA_HOME; on Windows the shell folder AppData
// (the current user's Shell Folders key), given back at the end.

#include <memory>
#include <string>

namespace tv::test {

class TScopedUserFolders {
public:
    explicit TScopedUserFolders(const std::string& folder);
    ~TScopedUserFolders();
    TScopedUserFolders(const TScopedUserFolders&) = delete;
    TScopedUserFolders& operator=(const TScopedUserFolders&) = delete;

private:
    struct TState;
    std::unique_ptr<TState> state_;
};

} // namespace tv::test
