// Settings files on Windows: the system's profile functions.

#include "platform/Profile.h"

#include "platform/PlatformErrors.h"

#include <windows.h>

namespace tv::platform {

// Reads the value of `key` in `section` of `file`. The system gives `fallback` when the key is
// missing. The buffer grows until the whole value fits.
std::string ReadProfileValue(const std::string& file, std::string_view section,
                             std::string_view key, std::string_view fallback) {
    const std::string sectionText(section);
    const std::string keyText(key);
    const std::string fallbackText(fallback);
    std::string buffer(256, '\0');
    for (;;) {
        const DWORD n = GetPrivateProfileStringA(sectionText.c_str(), keyText.c_str(),
                                                 fallbackText.c_str(), buffer.data(),
                                                 static_cast<DWORD>(buffer.size()), file.c_str());
        // n == size - 1 means the value may have been cut short.
        if (n + 1 < buffer.size()) {
            // Cuts the buffer to the n characters copied, dropping the terminating NUL and the
            // unused zero bytes.
            buffer.resize(n);
            return buffer;
        }
        // Doubles the buffer and reads again: 256, then 512, then 1024, until a read leaves at
        // least one spare character.
        buffer.resize(buffer.size() * 2);
    }
}

// Throws EProfileWriteError when the system call reports failure; nothing is returned on success.
void WriteProfileValue(const std::string& file, std::string_view section, std::string_view key,
                       std::string_view value) {
    if (!WritePrivateProfileStringA(std::string(section).c_str(), std::string(key).c_str(),
                                    std::string(value).c_str(), file.c_str())) {
        throw EProfileWriteError("Unable to write to " + file);
    }
}

} // namespace tv::platform
