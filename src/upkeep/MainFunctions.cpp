#include "upkeep/MainFunctions.h"

#include "base/AsciiText.h"
#include "platform/Files.h"
#include "upkeep/RegistryReset.h"
#include "upkeep/Uninstaller.h"

#include <string>

namespace tv {

namespace {

// Programs built and started inside a developer's build folder are not
// registered among the installed programs; installed copies are.
TInstallation ThisInstallation() {
    return {platform::ExecutablePath(), TALLYVANE_DEVELOPMENT_PREFIX};
}

} // namespace

void RunStartupChecks(TStartupState& state, std::string_view firstArgument) {
    const TInstallation installation = ThisInstallation();
    RegisterUninstallEntry(installation);
    state.StopAfterStartup = false;
    const std::string command = LowerAscii(firstArgument);
    if (command == "/uninstall") {
        state.StopAfterStartup = true;
        RunUninstallCommand(installation);
    } else if (command == "/reset") {
        state.StopAfterStartup = true;
        ResetRegistryEntries();
    }
    // No message loop runs after a command: the entry sees the flag and
    // creates no window, which is all the termination request would do.
}

} // namespace tv
