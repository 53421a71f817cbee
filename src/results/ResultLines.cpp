#include "results/ResultLines.h"

#include "results/NumberText.h"

#include <array>

namespace tv {

namespace {

constexpr std::string_view kPictureStem = "#,##0.";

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
    const TConvTypeInfo* info = registry.TypeInfo(type);
    return info ? std::string_view(info->DescriptionText) : std::string_view();
}

} // namespace

std::string_view PictureForDecimals(int decimals) {
    if (decimals < kMinDecimals || decimals > kMaxDecimals) {
        return {};
    }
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
    return NarrowToDouble(ReadNumber(text, systemDecimalSeparator).value_or(0.0L));
}

bool AppendResultLine(std::string& out, const TConvRegistry& registry, double value,
                      ConvTypeId source, ConvTypeId target, const TResultFormat& format) {
    const std::size_t mark = out.size();
    try {
        AppendResultValue(out, registry.ConvertValue(value, source, target), format);
        out += ' ';
        out += DescriptionOf(registry, target);
        return true;
    } catch (...) {
        // Whatever went wrong (overflow, a date outside the calendar, even
        // memory), the user sees this line in place of the result.
        out.resize(mark);
        out += kCannotParseValue;
        return false;
    }
}

bool AppendPairLine(std::string& out, const TConvRegistry& registry, std::string_view valueText,
                    ConvTypeId source, ConvTypeId target, const TResultFormat& format) {
    double value = 0;
    try {
        value = ReadValue(valueText, format.SystemDecimalSeparator);
    } catch (...) {
        out += kCannotParseValue;
        return false;
    }
    return AppendResultLine(out, registry, value, source, target, format);
}

std::vector<std::string> ComputeResultLines(const TConvRegistry& registry,
                                            const TResultInputs& inputs) {
    std::vector<std::string> lines;
    try {
        const double value = ReadValue(inputs.ValueText, inputs.Format.SystemDecimalSeparator);
        if (inputs.SelectedIndex < 0 ||
            static_cast<std::size_t>(inputs.SelectedIndex) >= inputs.Units.size()) {
            lines.emplace_back(kNoBaseType);
            return lines;
        }
        const ConvTypeId source =
            inputs.Units[static_cast<std::size_t>(inputs.SelectedIndex)].TypeId;
        lines.reserve(inputs.Units.size());
        for (const TUnitEntry& entry : inputs.Units) {
            std::string& line = lines.emplace_back();
            if (!AppendResultLine(line, registry, value, source, entry.TypeId, inputs.Format)) {
                break;
            }
        }
    } catch (...) {
        // A value beyond the double range, or no memory left for the lines.
        lines.emplace_back(kCannotParseValue);
    }
    return lines;
}

bool AppendResultLines(std::string& out, const TConvRegistry& registry,
                       const TResultInputs& inputs) {
    double value = 0;
    try {
        value = ReadValue(inputs.ValueText, inputs.Format.SystemDecimalSeparator);
    } catch (...) {
        out += kCannotParseValue;
        out += '\n';
        return false;
    }
    if (inputs.SelectedIndex < 0 ||
        static_cast<std::size_t>(inputs.SelectedIndex) >= inputs.Units.size()) {
        out += kNoBaseType;
        out += '\n';
        return true;
    }
    const ConvTypeId source = inputs.Units[static_cast<std::size_t>(inputs.SelectedIndex)].TypeId;
    for (const TUnitEntry& entry : inputs.Units) {
        const bool ok = AppendResultLine(out, registry, value, source, entry.TypeId, inputs.Format);
        out += '\n';
        if (!ok) {
            return false;
        }
    }
    return true;
}

} // namespace tv
