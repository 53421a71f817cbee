/*
 * Reads and writes the window state one profile key at a time. The bounds are kept under [Form];
 * the format choices, family, unit and More Families switch are kept under [Settings].
 * ReadWindowState passes each old value as the default, so a missing or unreadable key keeps it.
 * WriteWindowState writes the same keys in the same order.
 */
#include "state/WindowSettings.h"

#include "platform/Profile.h"

#include <string_view>

namespace tv {

namespace {

constexpr std::string_view kForm = "Form";
constexpr std::string_view kSettings = "Settings";

} // namespace

TWindowState ReadWindowState(const std::string& file, const TWindowState& current) {
    using platform::ReadProfileInteger;
    // Starting from a copy means ValueText, which is never read, keeps the value from `current`.
    TWindowState state = current;
    TWindowBounds& bounds = state.Bounds;
    bounds.Top = ReadProfileInteger(file, kForm, "Top", bounds.Top);
    bounds.Left = ReadProfileInteger(file, kForm, "Left", bounds.Left);
    bounds.Width = ReadProfileInteger(file, kForm, "Width", bounds.Width);
    bounds.Height = ReadProfileInteger(file, kForm, "Height", bounds.Height);
    TFormatChoices& format = state.Format;
    format.UseFormat = platform::ReadProfileBool(file, kSettings, "UseFormat", format.UseFormat);
    // The list indexes are taken as read, with no range check, so -1 or an index past a list's end
    // survives here for ResultFormatOf to judge.
    format.Thousands = ReadProfileInteger(file, kSettings, "cb1", format.Thousands);
    format.Separator = ReadProfileInteger(file, kSettings, "cb2", format.Separator);
    format.Digits = ReadProfileInteger(file, kSettings, "cb3", format.Digits);
    state.Family = platform::ReadProfileValue(file, kSettings, "Family", current.Family);
    state.Unit = platform::ReadProfileValue(file, kSettings, "Unit", current.Unit);
    // Only a value counts: an empty one is as good as none.
    const std::string more = platform::ReadProfileValue(file, kSettings, "MoreFamilies", "");
    // Any integer but 0 turns the switch on. A non-integer falls back to 0 and reads as off, and
    // the optional becomes set either way.
    if (!more.empty()) {
        state.MoreFamilies = platform::ParseProfileInteger(more, 0) != 0;
    }
    return state;
}

void WriteWindowState(const std::string& file, const TWindowState& state) {
    using platform::WriteProfileInteger;
    const TWindowBounds& bounds = state.Bounds;
    WriteProfileInteger(file, kForm, "Top", bounds.Top);
    WriteProfileInteger(file, kForm, "Left", bounds.Left);
    WriteProfileInteger(file, kForm, "Width", bounds.Width);
    WriteProfileInteger(file, kForm, "Height", bounds.Height);
    const TFormatChoices& format = state.Format;
    WriteProfileInteger(file, kSettings, "UseFormat", format.UseFormat ? 1 : 0);
    WriteProfileInteger(file, kSettings, "cb1", format.Thousands);
    WriteProfileInteger(file, kSettings, "cb2", format.Separator);
    WriteProfileInteger(file, kSettings, "cb3", format.Digits);
    platform::WriteProfileValue(file, kSettings, "Family", state.Family);
    platform::WriteProfileValue(file, kSettings, "Unit", state.Unit);
    // A nullopt switch writes nothing, so a file that never had the key gains none; once the
    // switch is set, both true and false are written.
    if (state.MoreFamilies) {
        WriteProfileInteger(file, kSettings, "MoreFamilies", *state.MoreFamilies ? 1 : 0);
    }
}

} // namespace tv
