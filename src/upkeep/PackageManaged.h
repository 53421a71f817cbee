#pragma once
// A copy installed by the system's package manager (the Debian package) is
// managed by it. The package build, and only it, writes the marker file
// kPackageMarkerName into the application folder beside the executable; for
// such a copy the start-up upkeep writes no installed-programs entry, and
// "/uninstall" removes nothing and tells the user how to remove the package.
// "/reset" works as for any other copy: it touches only the user's own entries.

#include <string>
#include <string_view>

namespace tv {

// Keep in step with cmake/Install.cmake, which writes the file.
inline constexpr std::string_view kPackageMarkerName = "package-managed";

// The text of the box that "/uninstall" shows for a package-managed copy.
inline constexpr std::string_view kPackageManagedText =
    "Tallyvane Pro was installed with the system's package manager.\r\n\r\n"
    "Remove it with the package manager:\r\n"
    "sudo apt remove tallyvane-pro";

// Whether the marker file exists in the folder of `executablePath`.
bool IsPackageManaged(const std::string& executablePath);

// Shows kPackageManagedText in the plain information box.
void ShowPackageManagedNotice();

} // namespace tv
