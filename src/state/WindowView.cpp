/*
 * Derives, without any widget, the result list's inputs from the window state, and the command
 * states from the selected line.
 */
#include "state/WindowView.h"

#include <algorithm>

namespace tv {

TResultInputs ResultInputsOf(const TWindowState& state, const std::vector<TUnitEntry>& units,
                             char systemDecimalSeparator) {
    TResultInputs inputs;
    inputs.ValueText = state.ValueText;
    inputs.Units = units;
    // An empty Unit skips the search; an empty Unit, or a description missing from `units`, leaves
    // SelectedIndex at its default.
    if (!state.Unit.empty()) {
        const auto unit = std::find_if(units.begin(), units.end(), [&](const TUnitEntry& entry) {
            return entry.Description == state.Unit;
        });
        if (unit != units.end()) {
            inputs.SelectedIndex = static_cast<int>(unit - units.begin());
        }
    }
    inputs.Format = ResultFormatOf(state.Format, systemDecimalSeparator);
    return inputs;
}

TResultCommands ResultCommandsOf(const TResultList& results, int selectedLine) {
    // Copy Number and Convert From both need a unit's line; a null UnitRow, as for -1 or a row
    // past the end, disables both.
    const bool unitLine = results.UnitRow(selectedLine) != nullptr;
    return {unitLine, unitLine, !results.Rows.empty()};
}

} // namespace tv
