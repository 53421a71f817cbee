/*
 * Windows versions of the test helpers. The fresh registry deletes the program's keys when a test
 * starts and again when it ends, and recreates RunOnce empty. Read-only and hidden marks are file
 * attributes. The two probes ask the system once per process whether a read-only file can be
 * written or deleted, and cache the answer in a function-local static.
 */
#include "support/TestSystem.h"

#include "platform/Registry.h"

#include <windows.h>

namespace tv::test {

namespace {

// Asks the system once: a read-only file in a scratch folder, then `attempt`.
template <class TAttempt>
bool Refused(const char* name, TAttempt attempt) {
    // Needs the run folder of THermeticRun. The attempt returns true on success, so `refused` is
    // its negation. The mark is cleared afterwards so the scratch folder can be removed; this is a
    // no-op when the delete probe already removed the file.
    const TTestFolder folder;
    const std::string path = folder.Path(name);
    folder.Write(name, "x");
    SetReadOnly(path, true);
    const bool refused = !attempt(path);
    SetReadOnly(path, false);
    return refused;
}

constexpr const char* kRunOnceKey = "Software\\Microsoft\\Windows\\CurrentVersion\\RunOnce";

void ClearProgramKeys() {
    using platform::THive;
    platform::DeleteRegistryKey(
        THive::LocalMachine,
        "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Tallyvane Pro");
    platform::DeleteRegistryKey(THive::LocalMachine, kRunOnceKey);
    platform::CreateRegistryKey(THive::LocalMachine, kRunOnceKey);
    platform::DeleteRegistryKey(THive::CurrentUser, "Software\\Kelbrook");
    platform::DeleteRegistryKey(THive::ClassesRoot, ".blk");
}

} // namespace

struct TFreshRegistry::TState {};

TFreshRegistry::TFreshRegistry() {
    ClearProgramKeys();
}

TFreshRegistry::~TFreshRegistry() {
    try {
        ClearProgramKeys();
    } catch (...) {
        // a destructor throws nothing; the next test starts by clearing again
    }
}

void SetReadOnly(const std::string& path, bool readOnly) {
    const DWORD attributes = GetFileAttributesA(path.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES) {
        SetFileAttributesA(path.c_str(), readOnly ? (attributes | FILE_ATTRIBUTE_READONLY)
                                                  : (attributes & ~FILE_ATTRIBUTE_READONLY));
    }
}

void SetHidden(const std::string& path) {
    const DWORD attributes = GetFileAttributesA(path.c_str());
    SetFileAttributesA(path.c_str(), attributes | FILE_ATTRIBUTE_HIDDEN);
}

bool ReadOnlyBlocksWriting() {
    static const bool refused = Refused("probe-write", [](const std::string& path) {
        // Share mode 0 and OPEN_EXISTING: the file is never created, only opened for writing, and
        // the handle is closed at once.
        const HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                                        FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file == INVALID_HANDLE_VALUE) {
            return false;
        }
        CloseHandle(file);
        return true;
    });
    return refused;
}

bool ReadOnlyBlocksDeleting() {
    static const bool refused = Refused(
        "probe-delete", [](const std::string& path) { return DeleteFileA(path.c_str()) != 0; });
    return refused;
}

std::uint32_t ThisProcessId() {
    return GetCurrentProcessId();
}

} // namespace tv::test
