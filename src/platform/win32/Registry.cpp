// The registry on Windows: the system's registry functions. Paths lose one
// leading "\" (which the system rejects) and one trailing "\" first.

#include "platform/Registry.h"

#include "platform/PlatformErrors.h"

#include <windows.h>

namespace tv::platform {

namespace {

// THive::ClassesRoot, and any value the switch does not list, falls through to HKEY_CLASSES_ROOT.
HKEY RootKey(THive hive) {
    switch (hive) {
    case THive::CurrentUser:
        return HKEY_CURRENT_USER;
    case THive::LocalMachine:
        return HKEY_LOCAL_MACHINE;
    case THive::ClassesRoot:
        break;
    }
    return HKEY_CLASSES_ROOT;
}

// Only one separator is removed at each end, so "\Software\App\" becomes "Software\App" but "\\x"
// keeps one leading "\".
std::string SystemPath(std::string_view path) {
    if (path.starts_with('\\')) {
        path.remove_prefix(1);
    }
    if (path.ends_with('\\')) {
        path.remove_suffix(1);
    }
    return std::string(path);
}

// The value's kind and bytes; false when it is missing.
bool QueryValue(HKEY key, const std::string& name, DWORD& type, std::string& data) {
    DWORD size = 0;
    // A first call with no buffer only learns the value's type and byte size.
    if (RegQueryValueExA(key, name.c_str(), nullptr, &type, nullptr, &size) != ERROR_SUCCESS) {
        return false;
    }
    // When the value grew between the calls, ERROR_MORE_DATA updates `size` and the loop reads
    // again with a larger buffer.
    for (;;) {
        data.assign(size, '\0');
        const LONG result = RegQueryValueExA(key, name.c_str(), nullptr, &type,
                                             reinterpret_cast<BYTE*>(data.data()), &size);
        if (result == ERROR_SUCCESS) {
            // Cuts to the size this read reported, since the value may have shrunk since the first
            // call.
            data.resize(size);
            return true;
        }
        if (result != ERROR_MORE_DATA) {
            return false;
        }
    }
}

} // namespace

// Owns the open handle; the destructor closes it, so resetting impl_ in Close or in a move
// assignment releases the key.
struct TRegistryKey::TImpl {
    HKEY Key = nullptr;
    ~TImpl() { RegCloseKey(Key); }

    void Set(std::string_view name, DWORD type, const void* data, DWORD size) {
        const std::string nameText(name);
        if (RegSetValueExA(Key, nameText.c_str(), 0, type, static_cast<const BYTE*>(data), size) !=
            ERROR_SUCCESS) {
            throw ERegistryError(FailedToSetDataText(name));
        }
    }
    void SetText(std::string_view name, DWORD type, std::string_view text) {
        // Keeps the text up to its first NUL and stores that NUL too: "ab\0cd" is stored as 3
        // bytes, "ab" and its terminator.
        const std::string value(text.substr(0, text.find('\0')));
        Set(name, type, value.c_str(), static_cast<DWORD>(value.size() + 1));
    }
};

TRegistryKey::TRegistryKey() = default;
TRegistryKey::~TRegistryKey() = default;
TRegistryKey::TRegistryKey(TRegistryKey&&) noexcept = default;
TRegistryKey& TRegistryKey::operator=(TRegistryKey&&) noexcept = default;

// Any open key is closed first, so a failed Open returns false and leaves the object closed.
// ReadOnly asks for KEY_READ, the other modes for KEY_ALL_ACCESS, and only Create makes a missing
// key.
bool TRegistryKey::Open(THive hive, std::string_view path, TKeyOpen how) {
    Close();
    const std::string systemPath = SystemPath(path);
    const REGSAM access = how == TKeyOpen::ReadOnly ? KEY_READ : KEY_ALL_ACCESS;
    HKEY key = nullptr;
    const LONG result =
        how == TKeyOpen::Create
            ? RegCreateKeyExA(RootKey(hive), systemPath.c_str(), 0, nullptr,
                              REG_OPTION_NON_VOLATILE, access, nullptr, &key, nullptr)
            : RegOpenKeyExA(RootKey(hive), systemPath.c_str(), 0, access, &key);
    if (result != ERROR_SUCCESS) {
        return false;
    }
    impl_ = std::make_unique<TImpl>();
    impl_->Key = key;
    return true;
}

void TRegistryKey::Close() {
    impl_.reset();
}

// Reads the whole value only to learn its type; a closed key or a missing value gives Missing.
TValueKind TRegistryKey::ValueKind(std::string_view name) const {
    DWORD type = 0;
    std::string data;
    if (!impl_ || !QueryValue(impl_->Key, std::string(name), type, data)) {
        return TValueKind::Missing;
    }
    switch (type) {
    case REG_SZ:
        return TValueKind::String;
    case REG_EXPAND_SZ:
        return TValueKind::ExpandString;
    case REG_DWORD:
        return TValueKind::Dword;
    default:
        return TValueKind::Other;
    }
}

std::string TRegistryKey::ReadString(std::string_view name) const {
    DWORD type = 0;
    std::string data;
    if (!impl_ || !QueryValue(impl_->Key, std::string(name), type, data)) {
        return {};
    }
    // Empty text means a closed key or a missing value; a value that is present but not text
    // throws.
    if (type != REG_SZ && type != REG_EXPAND_SZ) {
        throw ERegistryError(InvalidDataTypeText(name));
    }
    return data.substr(0, data.find('\0')); // stored with or without its NUL
}

std::uint32_t TRegistryKey::ReadDword(std::string_view name, std::uint32_t fallback) const {
    DWORD type = 0;
    std::string data;
    if (!impl_ || !QueryValue(impl_->Key, std::string(name), type, data)) {
        return fallback;
    }
    // The value must be REG_DWORD with exactly 4 bytes; anything else present throws rather than
    // returning `fallback`.
    if (type != REG_DWORD || data.size() != 4) {
        throw ERegistryError(InvalidDataTypeText(name));
    }
    std::uint32_t value = 0;
    // Joins the bytes little-endian, from the last byte down: 78 56 34 12 gives 0x12345678.
    for (int i = 3; i >= 0; --i) {
        value = value << 8 | static_cast<unsigned char>(data[static_cast<std::size_t>(i)]);
    }
    return value;
}

// Requires an open key, since impl_ is used unchecked. Any kind other than Dword and ExpandString
// is stored as REG_SZ.
void TRegistryKey::StoreValue(std::string_view name, TValueKind kind, std::string_view text,
                              std::uint32_t number) {
    if (kind == TValueKind::Dword) {
        const DWORD data = number;
        impl_->Set(name, REG_DWORD, &data, sizeof data);
    } else {
        impl_->SetText(name, kind == TValueKind::ExpandString ? REG_EXPAND_SZ : REG_SZ, text);
    }
}

bool TRegistryKey::DeleteValue(std::string_view name) {
    return impl_ && RegDeleteValueA(impl_->Key, std::string(name).c_str()) == ERROR_SUCCESS;
}

// Deletes the subtree at `subPath` below this key; false when the key is closed or the system call
// fails.
bool TRegistryKey::DeleteKey(std::string_view subPath) {
    const std::string systemPath = SystemPath(subPath);
    // An empty path would make RegDeleteTreeA empty this key itself.
    return impl_ && !systemPath.empty() &&
           RegDeleteTreeA(impl_->Key, systemPath.c_str()) == ERROR_SUCCESS;
}

void TRegistryKey::Flush() {
    if (impl_) {
        RegFlushKey(impl_->Key);
    }
}

// Deletes the tree at `path` under the hive's root; an empty path after trimming returns false
// without calling the system.
bool DeleteRegistryKey(THive hive, std::string_view path) {
    const std::string systemPath = SystemPath(path);
    return !systemPath.empty() &&
           RegDeleteTreeA(RootKey(hive), systemPath.c_str()) == ERROR_SUCCESS;
}

} // namespace tv::platform
