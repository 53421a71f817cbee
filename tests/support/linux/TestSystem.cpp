/*
 * Linux versions of the test helpers. A fresh registry is XDG_DATA_HOME redirected into a per-test
 * folder, and read-only means the write permission bits. A hidden file needs only its leading-dot
 * name, and the process id comes from getpid.
 */
#include "support/TestSystem.h"

#include "support/linux/LinuxSystem.h"

#include <sys/stat.h>
#include <unistd.h>

namespace tv::test {

struct TFreshRegistry::TState {
    TTestFolder Folder;
    // Declared after Folder, so the folder exists when this is built, and destroyed first,
    // restoring the variable before the folder is removed.
    TScopedVariable DataHome{"XDG_DATA_HOME", Folder.Path("data")};
};

TFreshRegistry::TFreshRegistry() : state_(std::make_unique<TState>()) {}
TFreshRegistry::~TFreshRegistry() = default;

void SetReadOnly(const std::string& path, bool readOnly) {
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0) {
        // Setting the mark removes every write bit; clearing it adds back only the owner's.
        const mode_t write = S_IWUSR | S_IWGRP | S_IWOTH;
        ::chmod(path.c_str(), readOnly ? (st.st_mode & ~write) : (st.st_mode | S_IWUSR));
    }
}

void SetHidden(const std::string&) {}

// The Linux backend itself treats a file without write bits as read-only.
bool ReadOnlyBlocksWriting() {
    return true;
}
bool ReadOnlyBlocksDeleting() {
    return true;
}

std::uint32_t ThisProcessId() {
    return static_cast<std::uint32_t>(::getpid());
}

} // namespace tv::test
