#pragma once
// The start-up routine RunStartupChecks: what runs after the application
// object exists and before any window is created. It leaves its decision in
// TStartupState::StopAfterStartup; the program entry reads the flag once,
// after the routine has returned, and creates the windows only when it is
// clear.
//
// Only the first command-line argument counts; the entry takes it from the
// command line before the window library sees it ("" when there is none).
// The routine catches no errors: one that leaves it ends the program with the
// last-resort error box and exit code 1.

#include <string_view>

namespace tv {

struct TStartupState {
    // Set at process start; cleared by RunStartupChecks on a normal start, set
    // again by a start-up command that ends the program without windows.
    bool StopAfterStartup = true;
};

// In this order: the installed-programs upkeep (RegisterUninstallEntry),
// clearing StopAfterStartup, and the start-up command that `firstArgument`
// names with A to Z in lower case: "/uninstall" or "/reset". A command sets
// StopAfterStartup again before its work. Any other argument, "-reset" or
// "/reset." included, is a normal start.
void RunStartupChecks(TStartupState& state, std::string_view firstArgument);

} // namespace tv
