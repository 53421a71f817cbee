#pragma once
// Files, folders and paths as the program needs them.

#include <string>

namespace tv::platform {

// The running executable's full path.
std::string ExecutablePath();

} // namespace tv::platform
