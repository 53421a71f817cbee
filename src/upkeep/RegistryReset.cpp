/*
 * Removes the program's registry traces, the file association first and the user's entries after,
 * with one key object reopened for each key it works on.
 */
#include "upkeep/RegistryReset.h"

#include "base/Version.h"
#include "platform/Dialogs.h"
#include "platform/Registry.h"
#include "upkeep/AppFunctions.h"

#include <string>

namespace tv {

namespace {

using platform::THive;
using platform::TKeyOpen;
using platform::TRegistryKey;

constexpr std::string_view kMainKey = "\\Software\\Kelbrook\\Tallyvane\\Main";
constexpr std::string_view kProgramKey = "\\Software\\Kelbrook\\Tallyvane\\";
constexpr std::string_view kResetSubkeys[] = {"Toolbars", "Recent", "Options"};

} // namespace

void RestoreFileAssociation(std::string_view extension, std::string_view typeName) {
    const std::string path = "." + std::string(extension);
    if (!platform::RegistryKeyExists(THive::ClassesRoot, path)) {
        return;
    }
    TRegistryKey key;
    // An association whose default value no longer names typeName belongs to another program and
    // is left untouched.
    if (!key.Open(THive::ClassesRoot, path, TKeyOpen::Existing) || key.ReadString("") != typeName) {
        return;
    }
    // The product title with its blanks as underscores, plus ".Back": "Tallyvane Pro" gives
    // "Tallyvane_Pro.Back".
    const std::string backupName = ReplaceAll(kProductTitle, " ", "_") + ".Back";
    const std::string backup = key.ReadString(backupName);
    // An empty backup counts as none, so the default value is deleted rather than set to an empty
    // string.
    if (!backup.empty()) {
        key.DeleteValue(backupName);
        key.WriteString("", backup);
    } else {
        key.DeleteValue("");
    }
}

void ResetRegistryEntries() {
    RestoreFileAssociation("blk", "BlankProject.File");
    TRegistryKey key;
    if (key.Open(THive::CurrentUser, kMainKey, TKeyOpen::Create)) {
        for (const std::string_view name : kResetValueNames) {
            key.DeleteValue(name);
        }
    }
    if (key.Open(THive::CurrentUser, kProgramKey, TKeyOpen::Create)) {
        for (const std::string_view subkey : kResetSubkeys) {
            key.DeleteKey(subkey);
        }
    }
    // Closed before the box, so no key stays open while the box shows.
    key.Close();
    platform::InformationBox("Registry entries has been removed");
}

} // namespace tv
