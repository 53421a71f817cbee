#pragma once
// The program's entry among the installed programs, and its own uninstaller.
//
// Every start calls RegisterUninstallEntry, which keeps the entry
//
//     HKEY_LOCAL_MACHINE\Software\Microsoft\Windows\CurrentVersion\Uninstall\Tallyvane Pro
//         DisplayName     = Tallyvane Pro
//         UninstallString = "<executable>" /uninstall
//
// It creates the entry when it is missing; an installed copy (one with
// "install.txt" beside it) also takes over an entry that names another
// executable, while a copy started from anywhere else leaves an existing entry
// alone. Package-managed and portable copies (upkeep/CopyKind.h) and
// development builds write nothing. The routine also clears the deletions that
// an earlier uninstall left pending for the next system start (the RunOnce
// values "Delete Tallyvane Pro" and "Delete Tallyvane Pro file 0", "... 1", ...).
//
// RunUninstall removes the shortcuts, the program group and every file and
// folder named in "install.txt" beside the executable. What cannot be removed,
// and the running executable itself, is scheduled through those RunOnce values
// (cmd.exe /c del /f /q "<short path>", or rd /q for a folder); then the entry
// is deleted.
//
// Safety rules go beyond a plain reading of the install list: an entry that
// is absolute, names a drive, climbs out of the program's folder with "..", or
// passes through a link (a symbolic link or a junction) is never deleted nor
// scheduled; an entry that is itself a link is removed as a link, never
// entered nor scheduled; and a shell folder that is unknown (empty) is never
// used, so nothing is ever removed at the root of the disk.

#include <string>
#include <string_view>
#include <vector>

namespace tv {

// What the upkeep needs to know of the running program.
struct TInstallation {
    std::string ExecutablePath;
    // Programs started from below this folder are development builds and are
    // never registered. Empty: every start registers.
    std::string DevelopmentPrefix;
};

inline constexpr std::string_view kUninstallKey =
    "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Tallyvane Pro";
inline constexpr std::string_view kRunOnceKey =
    "Software\\Microsoft\\Windows\\CurrentVersion\\RunOnce";
inline constexpr std::string_view kDeleteValue = "Delete Tallyvane Pro";
inline constexpr std::string_view kDeleteFileValue = "Delete Tallyvane Pro file ";

void RegisterUninstallEntry(const TInstallation& installation);

// Asks "Are you sure to remove Tallyvane Pro?"; on Yes resets the registry
// entries and runs RunUninstall. A package-managed or portable copy
// (upkeep/CopyKind.h) is neither registered nor uninstalled: both leave
// everything as it is, and the uninstall command only says how to remove it.
void RunUninstallCommand(const TInstallation& installation);

void RunUninstall(const TInstallation& installation);

// The command that the next system start runs to delete a leftover: "del" for
// a file (read-only ones too), "rd" for a folder, which is a leftover only
// when it could not be removed while empty ("del" of a folder would at most
// empty it). Both run through cmd.exe, which every current Windows has (64-bit
// Windows has no command.com). The short form of the path is quoted: on a
// volume without short names it is the long form, blanks and all; a path that
// is missing has no short form and leaves the quotes empty.
//
//     ScheduledDeletionCommand("C:\\Program Files\\Kelbrook\\Tallyvane Pro\\tallyvane.exe", false)
//         == "cmd.exe /c del /f /q \"C:\\PROGRA~1\\Kelbrook\\TALLYV~1\\TALLYV~1.EXE\""
std::string ScheduledDeletionCommand(const std::string& path, bool isFolder);

// Whether an install-list entry stays inside the program's folder: not
// absolute, no drive, no ".." step.
bool IsInstallEntryInside(std::string_view entry);

// The lines of an install list; a line ends at CR, LF or CR LF, and a final
// line break does not start another (empty) entry.
std::vector<std::string> SplitInstallList(std::string_view text);

} // namespace tv
