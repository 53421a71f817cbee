#pragma once
// The registry: three hives of keys holding named values.
//
// On Windows this is the system's registry. On Linux each hive is a text file
// in the Windows registry export format under
// $XDG_DATA_HOME/tallyvane/registry/ (see the Linux backend for the rules).
//
// Key paths run from the hive's root with "\" between the names; one leading
// "\" is allowed and means the same ("\Software\Kelbrook" == "Software\Kelbrook"),
// and so is a trailing one. Key and value names match ignoring the case of
// A to Z. The empty value name is the key's default value.
//
// A key is used through a TRegistryKey, opened for one operation and closed
// when it goes out of scope:
//
//     TRegistryKey key;
//     if (key.Open(THive::LocalMachine, "Software\\...\\RunOnce", TKeyOpen::Existing)) {
//         key.DeleteValue("Delete Tallyvane Pro");
//     }

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace tv::platform {

enum class THive {
    CurrentUser,  // HKEY_CURRENT_USER
    LocalMachine, // HKEY_LOCAL_MACHINE
    ClassesRoot,  // HKEY_CLASSES_ROOT
};

enum class TKeyOpen {
    Existing, // open an existing key for reading and writing
    Create,   // the same, creating the key and any missing key above it
    ReadOnly, // open an existing key for reading only
};

enum class TValueKind { Missing, String, ExpandString, Dword, Other };

class TRegistryKey {
public:
    TRegistryKey();
    ~TRegistryKey();
    TRegistryKey(TRegistryKey&&) noexcept;
    TRegistryKey& operator=(TRegistryKey&&) noexcept;

    // Closes any key held, then opens `path`. False when the key cannot be
    // opened so: it is missing, may not be written (for Existing and Create),
    // or, on Linux, its hive file cannot be read or parsed. Such a key counts
    // as not there.
    bool Open(THive hive, std::string_view path, TKeyOpen how);
    void Close();
    bool IsOpen() const;

    TValueKind ValueKind(std::string_view name) const;
    bool ValueExists(std::string_view name) const { return ValueKind(name) != TValueKind::Missing; }

    // A string or expandable string value as stored (unexpanded), up to its
    // first NUL; the empty text when the value is missing or no key is open.
    // Throws ERegistryError "Invalid data type for '<name>'" for another kind.
    std::string ReadString(std::string_view name) const;
    // A 32-bit value; `fallback` when missing. Throws as ReadString for
    // another kind.
    std::uint32_t ReadDword(std::string_view name, std::uint32_t fallback) const;

    // Create or replace a value. Throws ERegistryError
    // "Failed to set data for '<name>'" when the system refuses, when the key
    // was opened ReadOnly, or when no key is open.
    void WriteString(std::string_view name, std::string_view text);
    void WriteExpandString(std::string_view name, std::string_view text);
    void WriteDword(std::string_view name, std::uint32_t value);

    // True when the value was there and is gone.
    bool DeleteValue(std::string_view name);
    // Deletes the subkey `subPath` of this key with every key and value
    // beneath it. True when it was there and is gone. As on Windows, this works
    // through a key opened ReadOnly as well. An empty path deletes nothing (it
    // never means this key itself).
    bool DeleteKey(std::string_view subPath);

    // Makes sure the key's changes are on disk before returning.
    void Flush();

private:
    struct TImpl;

    // The backend's write of one value of `kind` (String, ExpandString or
    // Dword) into the open key; the Write* functions have checked that a key
    // is open. Throws as they do.
    void StoreValue(std::string_view name, TValueKind kind, std::string_view text,
                    std::uint32_t number);

    std::unique_ptr<TImpl> impl_;
};

// The registry's error texts, the same on every backend.
std::string FailedToSetDataText(std::string_view name); // "Failed to set data for '<name>'"
std::string InvalidDataTypeText(std::string_view name); // "Invalid data type for '<name>'"

// True when `path` exists and can be opened for reading.
bool RegistryKeyExists(THive hive, std::string_view path);

// Creates `path` and any missing key above it. Throws ERegistryError
// "Failed to create key <path>" when the system refuses.
void CreateRegistryKey(THive hive, std::string_view path);

// Deletes `path` with every key and value beneath it. True when it was there
// and is gone. The hive's root (an empty path) is never deleted.
bool DeleteRegistryKey(THive hive, std::string_view path);

// The per-user shell folder `name` ("AppData", "Desktop", "Programs") as
// stored in the key Software\Microsoft\Windows\CurrentVersion\Explorer\Shell Folders
// of HKEY_CURRENT_USER, an expandable value unexpanded; the empty text when
// the key or the value is missing. Throws ERegistryError
// "Invalid data type for '<name>'" for a value that is not a string.
std::string ShellFolderPath(std::string_view name);

} // namespace tv::platform
