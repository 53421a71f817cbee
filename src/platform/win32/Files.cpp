#include "Files.h"

#include <windows.h>

namespace tv::platform {

std::string ExecutablePath() {
    char path[MAX_PATH * 4];
    const DWORD n = GetModuleFileNameA(nullptr, path, sizeof path);
    return std::string(path, n < sizeof path ? n : 0);
}

} // namespace tv::platform
