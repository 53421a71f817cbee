#include "results/ShortestNumber.h"

#include "results/NumberText.h"

#include <charconv>
#include <cmath>
#include <system_error>

namespace tv {

namespace {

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
        out.append(static_cast<std::size_t>(exponent) + 1 - static_cast<std::size_t>(count), '0');
    } else {
        const auto whole = static_cast<std::size_t>(exponent) + 1;
        out.append(digits, 0, whole);
        out += separator;
        out.append(digits, whole);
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

} // namespace tv
