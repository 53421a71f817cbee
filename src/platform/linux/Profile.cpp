// Settings files on Linux. A read takes the file as it is; a write takes the
// folder's lock, reads the file, sets the value and replaces the file through
// a flushed temporary file, so that two programs writing at once lose
// nothing and a failure leaves the old file whole. A write that would leave
// the file's text as it is leaves the file alone.

#include "platform/Profile.h"

#include "base/AsciiText.h"
#include "platform/PlatformErrors.h"
#include "platform/linux/IniText.h"
#include "platform/linux/SafeFile.h"

#include <cerrno>

namespace tv::platform {

namespace {

// A settings file holds a few short lines; anything much larger is not one,
// and is neither read nor replaced.
constexpr std::size_t kMaxSettingsBytes = std::size_t{1} << 20;

} // namespace

std::string ReadProfileValue(const std::string& file, std::string_view section,
                             std::string_view key, std::string_view fallback) {
    std::string text;
    if (linux_fs::ReadFileBytes(file, text, kMaxSettingsBytes)) {
        if (auto value = ini::FindValue(text, section, key)) {
            return *value;
        }
    }
    return std::string(TrimRight(fallback, kBlanks));
}

void WriteProfileValue(const std::string& file, std::string_view section, std::string_view key,
                       std::string_view value) {
    const auto fail = [&] { return EProfileWriteError("Unable to write to " + file); };
    linux_fs::TFolderLock lock(linux_fs::ParentFolder(file));
    if (!lock.Held()) {
        throw fail(); // the folder is missing
    }
    std::string text;
    const bool read = linux_fs::ReadFileBytes(file, text, kMaxSettingsBytes);
    if (!read && errno != ENOENT) {
        throw fail(); // never replace what could not be read
    }
    const std::string changed = ini::SetValue(text, section, key, value);
    if (read && changed == text) {
        // The file already says so: a close that changed nothing writes
        // nothing, and waits for no disk.
        return;
    }
    if (changed.size() > kMaxSettingsBytes) {
        throw fail(); // it could not be read back
    }
    const auto outcome = linux_fs::ReplaceFileContent(file, changed);
    if (outcome.Result != linux_fs::TReplaceResult::Done) {
        throw fail();
    }
}

} // namespace tv::platform
