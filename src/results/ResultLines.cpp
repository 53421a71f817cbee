/*
 * Builds the result list as text: the typed value is read once, then each unit of the list gets a
 * line of its converted number, one blank and the unit's description, with a TResultRow holding
 * the line's offsets into the same buffer. AppendLines runs that loop and hands every row to a
 * callback, which AppendResultLines ignores and ComputeResultList collects; ComputeResultLines
 * then copies each row's line into a string of its own. A throw while reading the value or
 * converting for any unit becomes a "Cannot parse value" line that ends the list.
 */
#include "results/ResultLines.h"

#include "results/NumberText.h"

#include <array>

namespace tv {

namespace {

constexpr std::string_view kPictureStem = "#,##0.";

// Built at compile time, one row per decimal count: row 2 holds "#,##0.00" and then zero bytes.
// Six stem characters plus at most 21 zeros fit in 32, and row 0 stays empty because
// PictureForDecimals never returns it.
constexpr auto kPictures = [] {
    std::array<std::array<char, 32>, kMaxDecimals + 1> pictures{};
    for (int decimals = kMinDecimals; decimals <= kMaxDecimals; ++decimals) {
        int n = 0;
        for (char c : kPictureStem) {
            pictures[decimals][n++] = c;
        }
        for (int zero = 0; zero < decimals; ++zero) {
            pictures[decimals][n++] = '0';
        }
    }
    return pictures;
}();

// The description that the lines show, without copying it: the conversion has
// already checked that the unit exists.
std::string_view DescriptionOf(const TConvRegistry& registry, ConvTypeId type) {
    // An unknown type gives an empty description, so such a line ends in the blank after the
    // number.
    const TConvTypeInfo* info = registry.TypeInfo(type);
    return info ? std::string_view(info->DescriptionText) : std::string_view();
}

// Appends "No base type" or "Cannot parse value" and returns its row.
TResultRow AppendOtherLine(std::string& out, TRowKind kind) {
    const std::size_t mark = out.size();
    out += kind == TRowKind::NoBaseType ? kNoBaseType : kCannotParseValue;
    // Begin and NumberEnd are both at mark, so Number() of this row is empty and its TypeId and
    // Value stay 0.
    return {kind, 0, 0, mark, mark, out.size()};
}

// The lines of the list, each followed by "\n", each row handed to `onRow`
// once its line is written. False when the lines end in "Cannot parse value".
template <class TOnRow>
bool AppendLines(std::string& out, const TConvRegistry& registry, const TResultInputs& inputs,
                 TOnRow&& onRow) {
    double value = 0;
    try {
        // Unreadable text reads as 0 without throwing; a magnitude beyond the double range throws
        // EOverflow and lands here, before any unit line.
        value = ReadValue(inputs.ValueText, inputs.Format.SystemDecimalSeparator);
    } catch (...) {
        onRow(AppendOtherLine(out, TRowKind::CannotParse));
        out += '\n';
        return false;
    }
    // Returns true because "No base type" is not a "Cannot parse value" ending, so Complete() also
    // holds for it.
    if (inputs.SelectedIndex < 0 ||
        static_cast<std::size_t>(inputs.SelectedIndex) >= inputs.Units.size()) {
        onRow(AppendOtherLine(out, TRowKind::NoBaseType));
        out += '\n';
        return true;
    }
    const ConvTypeId source = inputs.Units[static_cast<std::size_t>(inputs.SelectedIndex)].TypeId;
    for (const TUnitEntry& entry : inputs.Units) {
        const TResultRow row =
            AppendResultLine(out, registry, value, source, entry.TypeId, inputs.Format);
        onRow(row);
        out += '\n';
        // The failed row has already been handed on and its "\n" written; stopping here leaves the
        // later units without a line.
        if (!row.IsUnitLine()) {
            return false;
        }
    }
    return true;
}

} // namespace

std::string_view PictureForDecimals(int decimals) {
    if (decimals < kMinDecimals || decimals > kMaxDecimals) {
        return {};
    }
    // The length counts only the stem and the zeros, not the zero bytes that fill the rest of the
    // row.
    return {kPictures[decimals].data(), kPictureStem.size() + static_cast<std::size_t>(decimals)};
}

void AppendResultValue(std::string& out, double value, const TResultFormat& format) {
    if (format.Style == TNumberStyle::Picture) {
        AppendPicture(out, value, PictureForDecimals(format.Decimals), GroupingCharacter(format),
                      format.DecimalSeparator);
    } else {
        AppendGeneral(out, value, format.SystemDecimalSeparator);
    }
}

double ReadValue(std::string_view text, char systemDecimalSeparator) {
    // value_or gives 0 for unreadable text; NarrowToDouble then throws EOverflow for a value too
    // large for a double.
    return NarrowToDouble(ReadNumber(text, systemDecimalSeparator).value_or(0.0L));
}

TResultRow AppendResultLine(std::string& out, const TConvRegistry& registry, double value,
                            ConvTypeId source, ConvTypeId target, const TResultFormat& format) {
    const std::size_t mark = out.size();
    try {
        const double converted = registry.ConvertValue(value, source, target);
        AppendResultValue(out, converted, format);
        // Taken before the blank, so UnitName starts at NumberEnd + 1.
        const std::size_t numberEnd = out.size();
        out += ' ';
        out += DescriptionOf(registry, target);
        return {TRowKind::Unit, target, converted, mark, numberEnd, out.size()};
    } catch (...) {
        // Whatever went wrong (overflow, a date outside the calendar, even
        // memory), the user sees this line in place of the result.
        out.resize(mark);
        return AppendOtherLine(out, TRowKind::CannotParse);
    }
}

TResultRow AppendPairLine(std::string& out, const TConvRegistry& registry,
                          std::string_view valueText, ConvTypeId source, ConvTypeId target,
                          const TResultFormat& format) {
    double value = 0;
    try {
        value = ReadValue(valueText, format.SystemDecimalSeparator);
    } catch (...) {
        return AppendOtherLine(out, TRowKind::CannotParse);
    }
    return AppendResultLine(out, registry, value, source, target, format);
}

std::vector<std::string> ComputeResultLines(const TConvRegistry& registry,
                                            const TResultInputs& inputs) {
    std::vector<std::string> lines;
    try {
        TResultList list;
        ComputeResultList(list, registry, inputs);
        lines.reserve(list.Rows.size());
        for (const TResultRow& row : list.Rows) {
            // Line spans Begin to End, so each copied string leaves out its "\n".
            lines.emplace_back(list.Line(row));
        }
    } catch (...) {
        // No memory left for the lines.
        lines.emplace_back(kCannotParseValue);
    }
    return lines;
}

bool AppendResultLines(std::string& out, const TConvRegistry& registry,
                       const TResultInputs& inputs) {
    return AppendLines(out, registry, inputs, [](const TResultRow&) {});
}

void ComputeResultList(TResultList& list, const TConvRegistry& registry,
                       const TResultInputs& inputs) {
    list.Text.clear();
    list.Rows.clear();
    // Capacity only: about 64 bytes and one row per unit, plus room for one message line. clear()
    // above keeps the buffers, so a repeated computation can reuse them.
    list.Text.reserve(64 * inputs.Units.size() + 64);
    list.Rows.reserve(inputs.Units.size() + 1);
    AppendLines(list.Text, registry, inputs,
                [&list](const TResultRow& row) { list.Rows.push_back(row); });
}

void AppendUngroupedNumber(std::string& out, std::string_view number, const TResultFormat& format) {
    const std::optional<char> grouping = GroupingCharacter(format);
    if (!grouping) {
        out += number;
        return;
    }
    // Drops every occurrence of the grouping character, wherever it stands in the number.
    for (const char c : number) {
        if (c != *grouping) {
            out += c;
        }
    }
}

} // namespace tv
