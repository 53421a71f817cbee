#include "upkeep/PackageManaged.h"

#include "platform/Dialogs.h"
#include "platform/Files.h"

namespace tv {

bool IsPackageManaged(const std::string& executablePath) {
    const auto slash = executablePath.find_last_of("\\/");
    if (slash == std::string::npos) {
        return false;
    }
    return platform::FileExists(executablePath.substr(0, slash + 1) +
                                std::string(kPackageMarkerName));
}

void ShowPackageManagedNotice() {
    platform::InformationBox(std::string(kPackageManagedText));
}

} // namespace tv
