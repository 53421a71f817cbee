#pragma once
// Constants shared by the window and the start-up routines.

#include <string_view>

namespace tv {

// The window and application title, the name in the about box, and the name
// under which the program is installed.
inline constexpr std::string_view kProductTitle = "Tallyvane Pro";
inline constexpr std::string_view kProductVersion = "1.2.0";

} // namespace tv
