#include "Files.h"

#include <filesystem>

namespace tv::platform {

std::string ExecutablePath() {
    std::error_code error;
    return std::filesystem::read_symlink("/proc/self/exe", error).string();
}

} // namespace tv::platform
