#pragma once
// What the window shows for its state, free of any widget: the inputs of the
// result list's computation, and which of the commands on the result list
// can act. The window keeps a TWindowState that its handlers update, and
// renders from it through these two.

#include "results/ResultLines.h"
#include "state/WindowState.h"

#include <vector>

namespace tv {

// The inputs of ComputeResultList for `state`: its value text, its format
// (ResultFormatOf), `units` (the unit list's entries of state.Family, top to
// bottom) and the row among them whose description is state.Unit (-1 when no
// entry has it, as when state.Unit is empty). The result views `state` and
// `units`, which must outlive it.
//
//     {ValueText "2.5", Unit "Ares"}, units {Acres, Ares, Hectares}
//         -> {"2.5", those three, SelectedIndex 1, General}
//     {ValueText "2.5", Unit "Liters"}, the same units
//         -> SelectedIndex -1: one line, "No base type"
TResultInputs ResultInputsOf(const TWindowState& state, const std::vector<TUnitEntry>& units,
                             char systemDecimalSeparator);

// Whether each command on the result list has something to act on.
struct TResultCommands {
    bool CopyNumber = false;   // the selected line is a unit's line
    bool ConvertFrom = false;  // the same
    bool CopyAllLines = false; // the list has a line

    friend bool operator==(const TResultCommands&, const TResultCommands&) = default;
};

// The commands' states for `results` with line `selectedLine` selected (-1
// for none; a row past the end counts as none).
//
//     lines "1 Acres", "40.47 Ares"; line 1 selected  -> {true, true, true}
//     "Cannot parse value" selected                  -> {false, false, true}
//     no lines                                       -> {false, false, false}
TResultCommands ResultCommandsOf(const TResultList& results, int selectedLine);

} // namespace tv
