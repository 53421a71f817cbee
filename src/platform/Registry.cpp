// What both registry backends share: the checks before a write, and the
// operations made of opening a key.

#include "platform/Registry.h"

#include "platform/PlatformErrors.h"

namespace tv::platform {

std::string FailedToSetDataText(std::string_view name) {
    return "Failed to set data for '" + std::string(name) + "'";
}

std::string InvalidDataTypeText(std::string_view name) {
    return "Invalid data type for '" + std::string(name) + "'";
}

bool TRegistryKey::IsOpen() const {
    return impl_ != nullptr;
}

// Each Write* checks for an open key itself, so StoreValue may assume one and the caller gets the
// same "Failed to set data" text as for a refused write.
void TRegistryKey::WriteString(std::string_view name, std::string_view text) {
    if (!impl_) {
        throw ERegistryError(FailedToSetDataText(name));
    }
    StoreValue(name, TValueKind::String, text, 0);
}

void TRegistryKey::WriteExpandString(std::string_view name, std::string_view text) {
    if (!impl_) {
        throw ERegistryError(FailedToSetDataText(name));
    }
    StoreValue(name, TValueKind::ExpandString, text, 0);
}

void TRegistryKey::WriteDword(std::string_view name, std::uint32_t value) {
    if (!impl_) {
        throw ERegistryError(FailedToSetDataText(name));
    }
    StoreValue(name, TValueKind::Dword, {}, value);
}

// ReadOnly is used so that a key the caller may read but not write still counts as existing. The
// key closes when `key` leaves scope.
bool RegistryKeyExists(THive hive, std::string_view path) {
    TRegistryKey key;
    return key.Open(hive, path, TKeyOpen::ReadOnly);
}

// Create also makes every missing key above `path`. The opened key is closed again at once, since
// only its existence matters.
void CreateRegistryKey(THive hive, std::string_view path) {
    TRegistryKey key;
    if (!key.Open(hive, path, TKeyOpen::Create)) {
        throw ERegistryError("Failed to create key " + std::string(path));
    }
}

std::string ShellFolderPath(std::string_view name) {
    TRegistryKey key;
    // A key that cannot be opened this way yields the empty text rather than an error.
    if (!key.Open(THive::CurrentUser,
                  "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders",
                  TKeyOpen::Existing)) {
        return {};
    }
    // A missing value reads as the empty text; a value that is not a string throws ERegistryError
    // from ReadString.
    return key.ReadString(name);
}

} // namespace tv::platform
