#include "results/ResultLines.h"

#include "results/NumberText.h"

#include <array>

namespace tv {

namespace {

constexpr auto kPictures = [] {
    std::array<std::array<char, 32>, kPictureCount> pictures{};
    constexpr std::string_view kStem = "#,##0.";
    for (int i = 0; i < kPictureCount; ++i) {
        int n = 0;
        for (char c : kStem) {
            pictures[i][n++] = c;
        }
        for (int zero = 0; zero <= i; ++zero) {
            pictures[i][n++] = '0';
        }
    }
    return pictures;
}();

} // namespace

std::string_view PictureForDigitsIndex(int index) {
    if (index < 0 || index >= kPictureCount) {
        return {};
    }
    return {kPictures[index].data(), static_cast<std::size_t>(7 + index)};
}

TResultFormat ResolveResultFormat(const TResultInputs& inputs) {
    TResultFormat format;
    format.FormatResult = inputs.FormatResult;
    if (inputs.ThousandsText == "space") {
        format.Thousands = ' ';
    }
    format.Decimal = inputs.DecimalIndex == 1 ? ',' : '.';
    format.Picture = PictureForDigitsIndex(inputs.DigitsIndex);
    format.SystemDecimalSeparator = inputs.SystemDecimalSeparator;
    return format;
}

void AppendResultValue(std::string& out, double value, const TResultFormat& format) {
    if (format.FormatResult) {
        AppendPicture(out, value, format.Picture, format.Thousands, format.Decimal);
    } else {
        AppendGeneral(out, value, format.SystemDecimalSeparator);
    }
}

double ReadValue(std::string_view text, char systemDecimalSeparator) {
    return NarrowToDouble(ReadNumber(text, systemDecimalSeparator).value_or(0.0L));
}

std::vector<std::string> ComputeResultLines(const TConvRegistry& registry,
                                            const TResultInputs& inputs) {
    const TResultFormat format = ResolveResultFormat(inputs);
    std::vector<std::string> lines;
    try {
        const double value = ReadValue(inputs.ValueText, inputs.SystemDecimalSeparator);
        if (inputs.SelectedIndex < 0 ||
            static_cast<std::size_t>(inputs.SelectedIndex) >= inputs.Units.size()) {
            lines.emplace_back(kNoBaseType);
            return lines;
        }
        const ConvTypeId source = inputs.Units[inputs.SelectedIndex].TypeId;
        lines.reserve(inputs.Units.size());
        for (const TUnitEntry& entry : inputs.Units) {
            const double result = registry.ConvertValue(value, source, entry.TypeId);
            std::string line;
            AppendResultValue(line, result, format);
            line += ' ';
            line += registry.TypeDescription(entry.TypeId);
            lines.push_back(std::move(line));
        }
    } catch (...) {
        // Whatever went wrong (overflow, a date outside the calendar, even
        // memory), the user sees the lines so far and this one.
        lines.emplace_back(kCannotParseValue);
    }
    return lines;
}

} // namespace tv
