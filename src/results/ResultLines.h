#pragma once
// The result list: the typed number converted into every unit of a family.
//
// ComputeResultLines is the whole computation behind the window's result list
// and the command-line companion. It reads nothing but its arguments:
//
//     inputs.ValueText = "10"; inputs.Units = {Kilometers, Meters, Miles};
//     inputs.SelectedIndex = 2;                   // Miles
//     ComputeResultLines(registry, inputs)
//       == {"16.09344 Kilometers", "16093.44 Meters", "10 Miles"}
//
// Rules:
//  - Unreadable value text counts as 0 and shows no message.
//  - No selected unit (index outside the list): the single line "No base type".
//  - A value or a converted result beyond the double range, or any error of a
//    conversion, ends the list: the lines so far stay, "Cannot parse value"
//    follows, later units get no line. The function itself never throws.
//  - Each value is written as `inputs.Format` says (results/ResultFormat.h).
//
// ComputeResultList gives the same lines as data: their one text buffer and a
// row per line with the line's unit, the value it shows, and where its number
// and its unit name lie in the buffer. Whatever reads a result line's number
// (Copy Number, Convert From This Unit, the command line's --number-only)
// reads the row, never the line's text.
//
// AppendResultLine writes one line of that list, and is what both the list and
// the command line's one-pair form are made of.

#include "catalogue/ConvRegistry.h"
#include "results/ResultFormat.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tv {

// One entry of the unit list: its text and the unit it stands for.
struct TUnitEntry {
    std::string Description;
    ConvTypeId TypeId = 0;
};

// The inputs of one computation.
struct TResultInputs {
    std::string_view ValueText;
    std::span<const TUnitEntry> Units;
    int SelectedIndex = -1; // into Units; -1 when nothing is selected
    TResultFormat Format;
};

inline constexpr std::string_view kNoBaseType = "No base type";
inline constexpr std::string_view kCannotParseValue = "Cannot parse value";

// What one line of the result list is.
enum class TRowKind : std::uint8_t {
    Unit,        // a converted value and its unit's description
    NoBaseType,  // "No base type": no unit selected
    CannotParse, // "Cannot parse value": the list ends here
};

// One line of the result list as data. Offsets are into the buffer the line
// was written to; the line's "\n", where it has one, follows End.
//
//     "1 234.5 Meters"     Begin      NumberEnd   End
//                          0          7           14
//     Number [Begin, NumberEnd) "1 234.5", unit name [NumberEnd + 1, End) "Meters"
//
// Lines that are not a unit's have NumberEnd == Begin, TypeId 0 and Value 0.
struct TResultRow {
    TRowKind Kind = TRowKind::Unit;
    ConvTypeId TypeId = 0; // the unit the line shows the value in
    double Value = 0;      // the converted value itself, at full precision
    std::size_t Begin = 0;
    std::size_t NumberEnd = 0;
    std::size_t End = 0;

    bool IsUnitLine() const { return Kind == TRowKind::Unit; }
};

// The result list: its lines in one buffer, each followed by "\n", and one row
// per line, in the unit list's order.
struct TResultList {
    std::string Text;
    std::vector<TResultRow> Rows;

    std::string_view Line(const TResultRow& row) const { return Slice(row.Begin, row.End); }
    std::string_view Number(const TResultRow& row) const { return Slice(row.Begin, row.NumberEnd); }
    std::string_view UnitName(const TResultRow& row) const {
        return row.IsUnitLine() ? Slice(row.NumberEnd + 1, row.End) : std::string_view();
    }
    // False when the lines end in "Cannot parse value".
    bool Complete() const { return Rows.empty() || Rows.back().Kind != TRowKind::CannotParse; }
    // Row `index` when it is a unit's line; nullptr for any other index.
    const TResultRow* UnitRow(int index) const {
        if (index < 0 || static_cast<std::size_t>(index) >= Rows.size()) {
            return nullptr;
        }
        const TResultRow& row = Rows[static_cast<std::size_t>(index)];
        return row.IsUnitLine() ? &row : nullptr;
    }

private:
    std::string_view Slice(std::size_t begin, std::size_t end) const {
        return std::string_view(Text).substr(begin, end - begin);
    }
};

// "#,##0." followed by `decimals` zeros; empty outside kMinDecimals to
// kMaxDecimals.
std::string_view PictureForDecimals(int decimals);

// Appends `value` written as `format` says.
void AppendResultValue(std::string& out, double value, const TResultFormat& format);

// The typed value as a double: 0 when unreadable, EOverflow beyond the range.
double ReadValue(std::string_view text, char systemDecimalSeparator);

// Appends one result line, without a line break: `value`, an amount of
// `source`, converted into `target` and written by `format`, one blank, and
// the target's description; returns its row. On any error (a result beyond the
// double range, an error of the conversion) `out` gets "Cannot parse value" in
// place of the line, and the row says so.
//
//     AppendResultLine(out, registry, 1, miles, kilometers, format)
//       appends "1.609344 Kilometers"; row {Unit, kilometers, 1.609344, ...}
TResultRow AppendResultLine(std::string& out, const TConvRegistry& registry, double value,
                            ConvTypeId source, ConvTypeId target, const TResultFormat& format);

// The line of the one-pair form: the value text read as ComputeResultLines
// reads it, then AppendResultLine. A value beyond the double range gives
// "Cannot parse value".
TResultRow AppendPairLine(std::string& out, const TConvRegistry& registry,
                          std::string_view valueText, ConvTypeId source, ConvTypeId target,
                          const TResultFormat& format);

std::vector<std::string> ComputeResultLines(const TConvRegistry& registry,
                                            const TResultInputs& inputs);

// The lines of ComputeResultLines written straight into `out`, each followed
// by "\n", with no string of their own. Returns false when they end in
// "Cannot parse value".
bool AppendResultLines(std::string& out, const TConvRegistry& registry,
                       const TResultInputs& inputs);

// The lines of ComputeResultLines as a TResultList, replacing what `list`
// held; its buffers are kept for the next computation.
void ComputeResultList(TResultList& list, const TConvRegistry& registry,
                       const TResultInputs& inputs);

// Appends `number`, a row's number as the list writes it, without the
// character that `format` puts between digit groups: what Copy Number copies
// and --number-only prints. The decimal separator stays the one the line was
// written with, so that it pastes into a sheet set up for it.
//
//     AppendUngroupedNumber(out, "1 234 567,89",
//                           TResultFormat::Picture(2, TGrouping::Space, ','))
//       appends "1234567,89"
void AppendUngroupedNumber(std::string& out, std::string_view number, const TResultFormat& format);

} // namespace tv
