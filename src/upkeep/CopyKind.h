#pragma once
// What kind of copy of the program is running, told by a marker file beside
// the executable:
//
//     "package-managed"  written by the Debian package build (cmake/Install.cmake):
//                        the system's package manager installed the copy and
//                        lists and removes it;
//     "portable.txt"     shipped in the Windows zip: the copy runs from the folder
//                        it was unpacked into and was never installed;
//     neither            an installed copy (its installer wrote "install.txt"
//                        beside it) or a program copied somewhere by hand.
//
// For a package-managed or portable copy the start-up upkeep writes no
// installed-programs entry and "/uninstall" removes nothing: it only says how
// to remove the copy. "/reset" works as for any other copy: it touches only
// the user's own entries.
//
//     CopyKindOf("/usr/lib/tallyvane-pro/tallyvane")     TCopyKind::PackageManaged
//     CopyKindOf("D:\\Tools\\Tallyvane\\tallyvane.exe")  TCopyKind::Portable, with portable.txt
//     CopyKindOf("tallyvane")                             TCopyKind::Installed (no folder part)

#include <string>
#include <string_view>

namespace tv {

enum class TCopyKind { Installed, PackageManaged, Portable };

// Keep the names in step with cmake/Install.cmake and scripts/build-windows,
// which write the files. Only the file's existence counts, not its text.
inline constexpr std::string_view kPackageMarkerName = "package-managed";
inline constexpr std::string_view kPortableMarkerName = "portable.txt";

// The text of the box that "/uninstall" shows for a package-managed copy.
inline constexpr std::string_view kPackageManagedText =
    "Tallyvane Pro was installed with the system's package manager.\r\n\r\n"
    "Remove it with the package manager:\r\n"
    "sudo apt remove tallyvane-pro";

// The box that "/uninstall" shows for a portable copy: this text, then the
// copy's folder.
inline constexpr std::string_view kPortableText =
    "This copy of Tallyvane Pro runs from its own folder and was not installed.\r\n\r\n"
    "To remove it, delete the folder:\r\n";

// The kind of the copy whose executable is `executablePath`. A marker that is a
// folder does not count; package-managed wins when both files are there.
TCopyKind CopyKindOf(const std::string& executablePath);

// Shows, in the plain information box, how to remove a copy that "/uninstall"
// leaves alone (a package-managed or a portable one).
void ShowNotUninstalledNotice(TCopyKind kind, const std::string& executablePath);

} // namespace tv
