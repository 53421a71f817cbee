#include "MainFunctions.h"

namespace tv {

void RunStartupChecks(TStartupState& state, std::string_view firstArgument) {
    // 1. The installed-programs upkeep joins here; it runs on every start.
    state.StopAfterStartup = false;
    // 2. The switches are matched here on `firstArgument` with A to Z in lower
    //    case; each command sets StopAfterStartup again before its work.
    (void)firstArgument;
}

} // namespace tv
