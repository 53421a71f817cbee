#pragma once
// How the result list writes each converted value: the "Format result" options
// as the core understands them, by what they mean rather than by the position
// of an entry in one of the window's lists.
//
//  - Style General: FormatGeneral with SystemDecimalSeparator. Grouping,
//    DecimalSeparator and Decimals play no part.
//  - Style Picture: FormatPicture with the picture "#,##0." followed by
//    Decimals zeros, a blank between digit groups when Grouping is Space,
//    DecimalSeparator as the decimal point. Decimals outside kMinDecimals to
//    kMaxDecimals (kNoDecimals: the window's digits list with nothing selected)
//    means no picture: the general format, but with DecimalSeparator.
//
// SystemDecimalSeparator is the decimal symbol of the user's regional
// settings: it reads the typed value and writes general results. The chosen
// DecimalSeparator serves formatted results only.
//
// Worked examples for 1234567.891 (system separator "."):
//
//     TResultFormat::General()                            "1234567.891"
//     TResultFormat::General(',')                         "1234567,891"
//     TResultFormat::Picture(2)                           "1234567.89"
//     TResultFormat::Picture(2, TGrouping::Space, ',')    "1 234 567,89"
//     TResultFormat::Picture(kNoDecimals, TGrouping::Space, ',')
//                                                         "1234567,891"
//     TResultFormat::Picture(1) for 1e20                  "1E20"
//
// A default TResultFormat is the window's first start: general style, no
// grouping, ".", 10 decimals, system separator ".".

#include <optional>
#include <string_view>

namespace tv {

enum class TNumberStyle {
    General, // "Format result" clear
    Picture, // "Format result" ticked
};

enum class TGrouping {
    None,  // nothing at all between digit groups
    Space, // one blank (code 32) between groups of three
};

// The pictures the formatter knows: 1 to 21 decimals.
inline constexpr int kMinDecimals = 1;
inline constexpr int kMaxDecimals = 21;
// The window's digits list offers the first 17 of them.
inline constexpr int kListedDecimals = 17;
// No picture chosen: the general format with the chosen separator.
inline constexpr int kNoDecimals = 0;

struct TResultFormat {
    TNumberStyle Style = TNumberStyle::General;
    TGrouping Grouping = TGrouping::None;
    char DecimalSeparator = '.';
    int Decimals = 10;
    char SystemDecimalSeparator = '.';

    // The general format with the system's decimal separator.
    static constexpr TResultFormat General(char systemDecimalSeparator = '.') {
        TResultFormat format;
        format.SystemDecimalSeparator = systemDecimalSeparator;
        return format;
    }

    // Fixed decimals ("Format result" ticked).
    static constexpr TResultFormat Picture(int decimals, TGrouping grouping = TGrouping::None,
                                           char decimalSeparator = '.',
                                           char systemDecimalSeparator = '.') {
        TResultFormat format;
        format.Style = TNumberStyle::Picture;
        format.Grouping = grouping;
        format.DecimalSeparator = decimalSeparator;
        format.Decimals = decimals;
        format.SystemDecimalSeparator = systemDecimalSeparator;
        return format;
    }
};

// The character between digit groups of the lines `format` writes: a blank
// for formatted results grouped by "space", none otherwise.
//
//     GroupingCharacter(TResultFormat::Picture(2, TGrouping::Space)) == ' '
//     GroupingCharacter(TResultFormat::General())                    == nullopt
constexpr std::optional<char> GroupingCharacter(const TResultFormat& format) {
    if (format.Style == TNumberStyle::Picture && format.Grouping == TGrouping::Space) {
        return ' ';
    }
    return std::nullopt;
}

// The system decimal separator made from the decimal point the system reports
// (as UTF-8): one printable ASCII character that is neither a letter nor a
// digit, else ".". The window and the command line both take it so.
//
//     DecimalSeparatorOf(",")         == ','
//     DecimalSeparatorOf("")          == '.'   (no single character)
//     DecimalSeparatorOf("\u066B")    == '.'   (not a character the lines can carry)
//     DecimalSeparatorOf("a")         == '.'
constexpr char DecimalSeparatorOf(std::string_view decimalPoint) {
    if (decimalPoint.size() != 1) {
        return '.';
    }
    const char c = decimalPoint[0];
    const bool letterOrDigit =
        (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    return c > 0x20 && c < 0x7F && !letterOrDigit ? c : '.';
}

// True when `text` is one character that DecimalSeparatorOf keeps as it is.
constexpr bool IsDecimalSeparatorText(std::string_view text) {
    return text.size() == 1 && DecimalSeparatorOf(text) == text[0];
}

} // namespace tv
