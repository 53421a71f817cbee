#pragma once
// Removing the program's registry entries: the "/reset" switch, and the first
// step of the uninstaller.

#include <string_view>

namespace tv {

// The window values that the reset deletes under
// HKEY_CURRENT_USER\Software\Kelbrook\Tallyvane\Main, in this order.
inline constexpr std::string_view kResetValueNames[] = {"Top", "Left", "Width", "Maximized"};

// Undoes the "blk" file association, deletes the window values above and the
// subkeys Toolbars, Recent and Options of Software\Kelbrook\Tallyvane, then
// shows "Registry entries has been removed". Keys that cannot be opened skip
// their step; a refused write or a value of the wrong kind throws.
void ResetRegistryEntries();

// When the extension's default value is exactly `typeName`, puts back the
// backup value "Tallyvane_Pro.Back" (and deletes it), or deletes the default
// value when there is no backup. The extension key itself always stays.
void RestoreFileAssociation(std::string_view extension, std::string_view typeName);

} // namespace tv
