#pragma once
// What the platform and start-up tests need of the system beyond the platform
// layer itself: a fresh folder per test and the file attributes that make a
// file read-only or hidden. One implementation per backend, chosen by CMake.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace tv::test {

// A new empty folder for one test, inside the test program's run folder, and
// removed with everything in it at the end of the test.
class TTestFolder {
public:
    TTestFolder();
    ~TTestFolder();
    TTestFolder(const TTestFolder&) = delete;
    TTestFolder& operator=(const TTestFolder&) = delete;

    // The folder, or `name` inside it, joined with the platform's separator.
    std::string Path(std::string_view name = {}) const;
    // Creates or replaces the file `name` with exactly `bytes`.
    void Write(std::string_view name, std::string_view bytes) const;
    // The exact bytes of the file `name`; "<missing>" when it cannot be read.
    std::string Read(std::string_view name) const;

private:
    std::string path_;
};

// A registry of one test's own while the object lives, so that no test sees
// what another wrote. On Linux the hives are files below XDG_DATA_HOME, which
// points into a fresh folder until the end of the test. On Windows the registry
// is the system's: the keys that the program's upkeep and reset write (the
// installed-programs entry, RunOnce, Software\Kelbrook, .blk) are removed at
// the start and at the end instead, RunOnce then being created again empty.
class TFreshRegistry {
public:
    TFreshRegistry();
    ~TFreshRegistry();
    TFreshRegistry(const TFreshRegistry&) = delete;
    TFreshRegistry& operator=(const TFreshRegistry&) = delete;

private:
    struct TState;
    std::unique_ptr<TState> state_;
};

// Sets or clears the read-only mark: the read-only attribute on Windows, all
// write permission bits on Linux.
void SetReadOnly(const std::string& path, bool readOnly);

// Marks a file hidden. On Linux its name must begin with "." instead.
void SetHidden(const std::string& path);

// Whether writing to a read-only file is refused to this process. Windows
// always refuses; Wine running as root does not.
bool ReadOnlyBlocksWriting();

// Whether deleting a read-only file is refused to this process.
bool ReadOnlyBlocksDeleting();

// This process's id, as the system numbers processes.
std::uint32_t ThisProcessId();

} // namespace tv::test
