#pragma once
// The window's state as the settings file keeps it and as the window computes
// from it, free of any widget: the outer bounds, the four formatting options,
// the family and unit last chosen, the More Families switch, and the value
// box's text (which the settings file does not keep). The notes pad's file
// has its own record, TNotesFile (notes/NotesFile.h).
//
// The formatting options are held as the settings file holds them: the tick
// of "Format result" and the raw entry indexes of the three drop-down lists
// (thousands separator, decimal separator, digits). An index that a list does
// not offer (only a settings file can hold one) is kept as it is, so that the
// window can show the list with no entry selected; ResultFormatOf says what
// the result list makes of each.
//
// A default TWindowState is the window's first start: left 193, top 115,
// 1085 by 713 pixels, "Format result" clear, "none", ".", "10", no family or
// unit, More Families never set, an empty value text.

#include "results/ResultFormat.h"

#include <cstdint>
#include <optional>
#include <string>

namespace tv {

// The window's outer rectangle, in screen pixels, as the file keeps it: any
// 32-bit values; the window decides how much of them the screen allows.
struct TWindowBounds {
    std::int32_t Top = 115;
    std::int32_t Left = 193;
    std::int32_t Width = 1085;
    std::int32_t Height = 713;

    friend bool operator==(const TWindowBounds&, const TWindowBounds&) = default;
};

// The entries of the thousands list ("none", "space") and of the decimal
// separator list (".", ","); the digits list offers kListedDecimals entries,
// entry i meaning i + 1 decimals.
inline constexpr std::int32_t kThousandsEntries = 2;
inline constexpr std::int32_t kSeparatorEntries = 2;

// "Format result" and the three lists' selected entries (-1: none selected).
struct TFormatChoices {
    bool UseFormat = false;     // CheckBox1, key "UseFormat"
    std::int32_t Thousands = 0; // ComboBox1, key "cb1": 0 "none", 1 "space"
    std::int32_t Separator = 0; // ComboBox2, key "cb2": 0 ".", 1 ","
    std::int32_t Digits = 9;    // ComboBox3, key "cb3": entry i asks for i + 1 decimals

    friend bool operator==(const TFormatChoices&, const TFormatChoices&) = default;
};

struct TWindowState {
    TWindowBounds Bounds;
    TFormatChoices Format;
    // The family tab and the unit last chosen, by description (a later
    // catalogue cannot misplace them); empty when none is chosen.
    std::string Family;
    std::string Unit;
    // View > More Families; nullopt until it has been set, by the file or the
    // user, so that a file that never had the key is not given one.
    std::optional<bool> MoreFamilies;
    // The value box's text, as typed: the number the result list converts.
    // Not kept between runs.
    std::string ValueText;

    friend bool operator==(const TWindowState&, const TWindowState&) = default;
};

// The format the result list is written in for `choices`, with the system
// decimal separator given. An index a list does not offer counts as no entry
// selected, as the window shows it: no grouping, ".", and for the digits list
// no picture (kNoDecimals).
//
//     {false, 0, 0, 9}   -> TResultFormat::General(system)
//     {true, 1, 1, 1}    -> Picture(2, TGrouping::Space, ',', system)
//     {true, 0, 0, -1}   -> Picture(kNoDecimals, TGrouping::None, '.', system)
//     {true, 2, 7, 17}   -> Picture(kNoDecimals, TGrouping::None, '.', system)
TResultFormat ResultFormatOf(const TFormatChoices& choices, char systemDecimalSeparator);

} // namespace tv
