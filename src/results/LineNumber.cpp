#include "results/LineNumber.h"

#include "results/NumberText.h"
#include "results/ResultLines.h"

#include <charconv>
#include <cmath>
#include <system_error>

namespace tv {

namespace {

bool IsNumberCharacter(char c, char decimalSeparator) {
    return (c >= '0' && c <= '9') || c == '-' || c == 'E' || c == decimalSeparator;
}

// The digits and exponent of `value` in scientific form with `precision`
// significant digits: "1.609344e+01" gives digits "1609344" and exponent 1.
void Scientific(double value, int precision, std::string& digits, int& exponent) {
    char buffer[64];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value,
                                         std::chars_format::scientific, precision - 1);
    digits.clear();
    exponent = 0;
    if (ec != std::errc()) {
        return;
    }
    const char* p = buffer;
    for (; p < end && *p != 'e'; ++p) {
        if (*p >= '0' && *p <= '9') {
            digits += *p;
        }
    }
    if (p < end) {
        std::from_chars(p + 1 + (p[1] == '+' ? 1 : 0), end, exponent);
    }
    while (digits.size() > 1 && digits.back() == '0') {
        digits.pop_back();
    }
}

// Digits d1 d2 ... with the value d1.d2... x 10^exponent, written plainly
// from 1e-6 up to below 1e21, in E notation beyond.
std::string Layout(bool negative, const std::string& digits, int exponent, char separator) {
    std::string out = negative ? "-" : "";
    const int count = static_cast<int>(digits.size());
    if (exponent >= 21 || exponent < -6) {
        out += digits[0];
        if (count > 1) {
            out += separator;
            out.append(digits, 1);
        }
        out += 'E';
        out += std::to_string(exponent);
    } else if (exponent < 0) {
        out += '0';
        out += separator;
        out.append(static_cast<std::size_t>(-exponent - 1), '0');
        out += digits;
    } else if (count <= exponent + 1) {
        out += digits;
        out.append(static_cast<std::size_t>(exponent + 1 - count), '0');
    } else {
        out.append(digits, 0, static_cast<std::size_t>(exponent + 1));
        out += separator;
        out.append(digits, static_cast<std::size_t>(exponent + 1));
    }
    return out;
}

bool ReadsBackTo(const std::string& text, char separator, double value) {
    const auto read = ReadNumber(text, separator);
    if (!read) {
        return false;
    }
    try {
        return NarrowToDouble(*read) == value;
    } catch (...) {
        return false;
    }
}

} // namespace

std::optional<std::string> NumberOnly(std::string_view line, std::string_view unit,
                                      std::optional<char> grouping) {
    if (line.size() < unit.size() + 2 || line.substr(line.size() - unit.size()) != unit ||
        line[line.size() - unit.size() - 1] != ' ') {
        return std::nullopt;
    }
    const std::string_view number = line.substr(0, line.size() - unit.size() - 1);
    std::string out;
    out.reserve(number.size());
    bool digit = false;
    for (const char c : number) {
        if (grouping && c == *grouping) {
            continue;
        }
        digit = digit || (c >= '0' && c <= '9');
        out += c;
    }
    // Whatever separator the line was written with, it is the one character
    // that is neither a digit, a sign nor "E".
    char separator = 0;
    for (const char c : out) {
        if (!IsNumberCharacter(c, separator)) {
            if (separator != 0) {
                return std::nullopt;
            }
            separator = c;
        }
    }
    if (!digit) {
        return std::nullopt;
    }
    return out;
}

std::string ShortestNumberText(double value, char decimalSeparator) {
    if (value == 0 || !std::isfinite(value)) {
        return "0";
    }
    std::string digits;
    int exponent = 0;
    std::string text;
    // 17 significant digits always read back to the same double when read
    // correctly; the reader works at extended precision, so up to 21 are tried.
    for (int precision = 1; precision <= 21; ++precision) {
        Scientific(value, precision, digits, exponent);
        if (digits.empty()) {
            break;
        }
        text = Layout(std::signbit(value), digits, exponent, decimalSeparator);
        if (ReadsBackTo(text, decimalSeparator, value)) {
            return text;
        }
    }
    return text;
}

std::optional<double> LineValue(const TConvRegistry& registry, std::string_view valueText,
                                char systemDecimalSeparator, ConvTypeId source, ConvTypeId target) {
    try {
        return registry.ConvertValue(ReadValue(valueText, systemDecimalSeparator), source, target);
    } catch (...) {
        return std::nullopt;
    }
}

} // namespace tv
