// The registry on Linux: one file per hive, HKEY_CURRENT_USER.reg,
// HKEY_LOCAL_MACHINE.reg and HKEY_CLASSES_ROOT.reg in
// $XDG_DATA_HOME/tallyvane/registry/, in the format of HiveFile.h.
//
// Every operation reads the hive file afresh. Every change takes the registry
// folder's lock, reads the hive, changes it and replaces the file through a
// flushed temporary file before the lock is released, so that two running
// copies never lose each other's changes and a crash leaves the old hive.
// A hive file that cannot be read or parsed is never written: its keys count
// as not there and every change fails. So it is with a hive that is no regular
// file, is larger than hive::kMaxHiveBytes, or holds a key deeper than
// hive::kMaxKeyDepth; a change that would make the file larger is refused. A hive file without
// write permission (or in a folder that may not be written) cannot be opened for writing. When the
// per-user hive is first needed, it is created with the per-user shell folders under
// Software\Microsoft\Windows\CurrentVersion\Explorer\Shell Folders; the machine-wide hive starts
// with the (empty) key ...\CurrentVersion\RunOnce, which every Windows installation has and the
// uninstaller writes into.

#include "platform/Registry.h"

#include "platform/Files.h"
#include "platform/PlatformErrors.h"
#include "platform/linux/HiveFile.h"
#include "platform/linux/SafeFile.h"
#include "platform/linux/XdgFolders.h"

#include <algorithm>
#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace tv::platform {

namespace {

using hive::TKey;
using hive::TValue;

std::string_view RootName(THive hive) {
    switch (hive) {
    case THive::CurrentUser:
        return "HKEY_CURRENT_USER";
    case THive::LocalMachine:
        return "HKEY_LOCAL_MACHINE";
    case THive::ClassesRoot:
        break;
    }
    return "HKEY_CLASSES_ROOT";
}

std::string RegistryFolder() {
    return xdg::DataHome() + "/tallyvane/registry";
}

std::string HiveFile(THive hive) {
    return RegistryFolder() + "/" + std::string(RootName(hive)) + ".reg";
}

TKey InitialContent(THive hive) {
    TKey root;
    if (hive == THive::CurrentUser) {
        TKey& folders = hive::FindOrAddKey(root, {"Software", "Microsoft", "Windows",
                                                  "CurrentVersion", "Explorer", "Shell Folders"});
        folders.Values = {{"AppData", hive::kString, xdg::ConfigHome(), 0, {}},
                          {"Desktop", hive::kString, xdg::DesktopFolder(), 0, {}},
                          {"Programs", hive::kString, xdg::DataHome() + "/applications", 0, {}}};
    } else if (hive == THive::LocalMachine) {
        hive::FindOrAddKey(root, {"Software", "Microsoft", "Windows", "CurrentVersion", "RunOnce"});
    }
    return root;
}

enum class TLoad { Read, Missing, Unusable };

// The hive's content; a missing file gives the initial content.
TLoad ReadHive(THive hive, TKey& root) {
    std::string text;
    if (!linux_fs::ReadFileBytes(HiveFile(hive), text, hive::kMaxHiveBytes)) {
        if (errno != ENOENT) {
            return TLoad::Unusable;
        }
        root = InitialContent(hive);
        return TLoad::Missing;
    }
    auto parsed = hive::ParseHive(text, RootName(hive));
    if (!parsed) {
        return TLoad::Unusable;
    }
    root = std::move(*parsed);
    return TLoad::Read;
}

// Runs `change` on the hive under the folder lock and writes the hive when
// it returns true. False when the hive is unusable, `change` declines, or
// the file cannot be written.
template <class TChange>
bool ModifyHive(THive hive, TChange&& change) {
    if (!MakeFolders(RegistryFolder())) {
        return false;
    }
    linux_fs::TFolderLock lock(RegistryFolder());
    TKey root;
    if (!lock.Held() || ReadHive(hive, root) == TLoad::Unusable || !change(root)) {
        return false;
    }
    const std::string text = hive::FormatHive(root, RootName(hive));
    if (text.size() > hive::kMaxHiveBytes) {
        return false; // it could not be read back
    }
    return linux_fs::ReplaceFileContent(HiveFile(hive), text).Result ==
           linux_fs::TReplaceResult::Done;
}

// The hive for reading; the per-user hive is created on first use.
std::optional<TKey> LoadHive(THive hive) {
    TKey root;
    const TLoad load = ReadHive(hive, root);
    if (load == TLoad::Unusable) {
        return std::nullopt;
    }
    if (load == TLoad::Missing && hive == THive::CurrentUser &&
        ModifyHive(hive, [](TKey&) { return true; })) {
        ReadHive(hive, root); // as written, or as another process wrote it first
    }
    return root;
}

bool HiveWritable(THive hive) {
    const std::string folder = RegistryFolder();
    const std::string file = HiveFile(hive);
    struct stat st {};
    if (::stat(file.c_str(), &st) == 0) {
        return S_ISREG(st.st_mode) && !linux_fs::IsReadOnlyMode(st.st_mode) &&
               ::access(file.c_str(), W_OK) == 0 && ::access(folder.c_str(), W_OK) == 0;
    }
    return errno == ENOENT && MakeFolders(folder) && ::access(folder.c_str(), W_OK) == 0;
}

std::optional<TValue> LookUpValue(THive hive, const std::vector<std::string>& path,
                                  std::string_view name) {
    auto root = LoadHive(hive);
    TKey* key = root ? hive::FindKey(*root, path) : nullptr;
    TValue* value = key ? hive::FindValue(*key, name) : nullptr;
    return value ? std::optional<TValue>(std::move(*value)) : std::nullopt;
}

// Removes the subkey `path` (not empty) of `root`; false when it is missing.
bool EraseKey(TKey& root, const std::vector<std::string>& path) {
    const std::vector<std::string> parentPath(path.begin(), path.end() - 1);
    TKey* parent = hive::FindKey(root, parentPath);
    if (parent == nullptr) {
        return false;
    }
    const auto found = std::find_if(parent->Keys.begin(), parent->Keys.end(), [&](const TKey& k) {
        return hive::SameName(k.Name, path.back());
    });
    if (found == parent->Keys.end()) {
        return false;
    }
    parent->Keys.erase(found);
    return true;
}

} // namespace

struct TRegistryKey::TImpl {
    THive Hive;
    std::vector<std::string> Path;
    bool ReadOnly;

    void Write(TValue value) {
        const std::string name = value.Name;
        value.Text = value.Text.substr(0, value.Text.find('\0'));
        const bool badName = name.find_first_of(std::string_view("\r\n\0", 3)) != name.npos;
        const auto change = [&](TKey& root) {
            TKey* key = hive::FindKey(root, Path);
            if (key == nullptr) {
                return false; // deleted since it was opened
            }
            if (TValue* old = hive::FindValue(*key, value.Name)) {
                value.Name = old->Name; // a value keeps the spelling of its name
                *old = std::move(value);
            } else {
                key->Values.push_back(std::move(value));
            }
            return true;
        };
        if (ReadOnly || badName || !ModifyHive(Hive, change)) {
            throw ERegistryError(FailedToSetDataText(name));
        }
    }
};

TRegistryKey::TRegistryKey() = default;
TRegistryKey::~TRegistryKey() = default;
TRegistryKey::TRegistryKey(TRegistryKey&&) noexcept = default;
TRegistryKey& TRegistryKey::operator=(TRegistryKey&&) noexcept = default;

bool TRegistryKey::Open(THive hive, std::string_view path, TKeyOpen how) {
    Close();
    auto names = hive::SplitKeyPath(path);
    if (!names || (how != TKeyOpen::ReadOnly && !HiveWritable(hive))) {
        return false;
    }
    bool opened = false;
    if (how == TKeyOpen::Create) {
        bool existed = false;
        opened = ModifyHive(hive, [&](TKey& root) {
            existed = hive::FindKey(root, *names) != nullptr;
            hive::FindOrAddKey(root, *names);
            return !existed;
        });
        opened = opened || existed;
    } else {
        auto root = LoadHive(hive);
        opened = root && hive::FindKey(*root, *names) != nullptr;
    }
    if (opened) {
        impl_ = std::make_unique<TImpl>(TImpl{hive, std::move(*names), how == TKeyOpen::ReadOnly});
    }
    return opened;
}

void TRegistryKey::Close() {
    impl_.reset();
}

TValueKind TRegistryKey::ValueKind(std::string_view name) const {
    const auto value = impl_ ? LookUpValue(impl_->Hive, impl_->Path, name) : std::nullopt;
    if (!value) {
        return TValueKind::Missing;
    }
    switch (value->Kind) {
    case hive::kString:
        return TValueKind::String;
    case hive::kExpandString:
        return TValueKind::ExpandString;
    case hive::kDword:
        return TValueKind::Dword;
    default:
        return TValueKind::Other;
    }
}

std::string TRegistryKey::ReadString(std::string_view name) const {
    const auto value = impl_ ? LookUpValue(impl_->Hive, impl_->Path, name) : std::nullopt;
    if (!value) {
        return {};
    }
    if (value->Kind != hive::kString && value->Kind != hive::kExpandString) {
        throw ERegistryError(InvalidDataTypeText(name));
    }
    return value->Text;
}

std::uint32_t TRegistryKey::ReadDword(std::string_view name, std::uint32_t fallback) const {
    const auto value = impl_ ? LookUpValue(impl_->Hive, impl_->Path, name) : std::nullopt;
    if (!value) {
        return fallback;
    }
    if (value->Kind != hive::kDword) {
        throw ERegistryError(InvalidDataTypeText(name));
    }
    return value->Number;
}

void TRegistryKey::StoreValue(std::string_view name, TValueKind kind, std::string_view text,
                              std::uint32_t number) {
    const std::uint32_t hiveKind = kind == TValueKind::Dword          ? hive::kDword
                                   : kind == TValueKind::ExpandString ? hive::kExpandString
                                                                      : hive::kString;
    impl_->Write({std::string(name), hiveKind, std::string(text), number, {}});
}

bool TRegistryKey::DeleteValue(std::string_view name) {
    return impl_ && !impl_->ReadOnly && ModifyHive(impl_->Hive, [&](TKey& root) {
               TKey* key = hive::FindKey(root, impl_->Path);
               const TValue* value = key ? hive::FindValue(*key, name) : nullptr;
               if (value == nullptr) {
                   return false;
               }
               key->Values.erase(key->Values.begin() + (value - key->Values.data()));
               return true;
           });
}

bool TRegistryKey::DeleteKey(std::string_view subPath) {
    const auto names = hive::SplitKeyPath(subPath);
    // As on Windows, deleting a subkey does not depend on this key's access.
    if (!impl_ || !names || names->empty()) {
        return false;
    }
    std::vector<std::string> path = impl_->Path;
    path.insert(path.end(), names->begin(), names->end());
    return ModifyHive(impl_->Hive, [&](TKey& root) { return EraseKey(root, path); });
}

void TRegistryKey::Flush() {
    // Nothing to do: every change reached the disk before it returned.
}

bool DeleteRegistryKey(THive hive, std::string_view path) {
    const auto names = hive::SplitKeyPath(path);
    if (!names || names->empty() || !HiveWritable(hive)) {
        return false;
    }
    return ModifyHive(hive, [&](TKey& root) { return EraseKey(root, *names); });
}

} // namespace tv::platform
