/*
 * Builds and recognises the names "<folder>.<name>.<pid>-<n>-<tick>.tmp" that saves write beside
 * their target. NewTempFileName feeds TempFileName a process-wide atomic counter and a
 * steady-clock reading cut below one million. TempFileOwner takes a bare file name apart again and
 * returns the pid in it, or 0.
 */
#include "platform/TempNames.h"

#include "base/Paths.h"

#include <atomic>
#include <chrono>

namespace tv::platform {

namespace {

constexpr std::string_view kSuffix = ".tmp";

// ".<name>.": what every temporary name of the target begins with.
std::string TempPrefix(std::string_view targetName) {
    std::string prefix = ".";
    prefix += targetName;
    prefix += '.';
    return prefix;
}

} // namespace

std::string TempFileName(std::string_view target, std::uint32_t pid, std::uint32_t n,
                         std::uint32_t tick) {
    std::string name(FolderPart(target));
    name += TempPrefix(FileNamePart(target));
    name += std::to_string(pid) + "-" + std::to_string(n) + "-" + std::to_string(tick);
    name += kSuffix;
    return name;
}

std::string NewTempFileName(std::string_view target, std::uint32_t pid) {
    // Shared by every call and thread, so two saves in one process at the same tick still differ
    // in `n`; it wraps at 2^32.
    static std::atomic<std::uint32_t> counter{0};
    const auto tick = std::chrono::steady_clock::now().time_since_epoch().count();
    // The clock's count is reduced below 1000000 to keep names short; uniqueness rests mostly on
    // the counter.
    return TempFileName(target, pid, counter++, static_cast<std::uint32_t>(tick % 1000000));
}

std::uint32_t TempFileOwner(std::string_view fileName, std::string_view targetName) {
    const std::string prefix = TempPrefix(targetName);
    // The name must be longer than prefix plus suffix, so the middle part holds at least one
    // character.
    if (fileName.size() <= prefix.size() + kSuffix.size() || !fileName.starts_with(prefix) ||
        !fileName.ends_with(kSuffix)) {
        return 0;
    }
    // "<pid>-<n>-<tick>": three runs of digits; a pid of up to nine digits.
    const std::string_view middle =
        fileName.substr(prefix.size(), fileName.size() - prefix.size() - kSuffix.size());
    std::uint32_t pid = 0;
    int field = 1;
    int digits = 0;
    // A '-' is accepted only after a digit and only twice; the pid's digits are capped at nine, so
    // pid * 10 + digit stays below 2^32. For "4242-0-17", this ends in field 3 with 2 digits and
    // gives 4242. "4242-0" ends in field 2, and "4242--0" hits the else, so both give 0.
    for (const char c : middle) {
        if (c == '-' && field < 3 && digits > 0) {
            ++field;
            digits = 0;
        } else if (c >= '0' && c <= '9' && !(field == 1 && digits == 9)) {
            pid = field == 1 ? pid * 10 + static_cast<std::uint32_t>(c - '0') : pid;
            ++digits;
        } else {
            return 0;
        }
    }
    // A pid written as "0" also gives 0, the same as "not one".
    return field == 3 && digits > 0 ? pid : 0;
}

} // namespace tv::platform
