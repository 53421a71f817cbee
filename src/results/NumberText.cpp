#include "results/NumberText.h"

#include "catalogue/Errors.h"

#include <array>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdint>

static_assert(LDBL_MANT_DIG == 64, "values are read at 80-bit extended precision");

namespace tv {

namespace {

// ---- Writing ---------------------------------------------------------------

// A positive finite value as 0.D1...Dn * 10^Exponent, D1 != 0 when n > 0.
struct TDigits {
    std::array<char, 18> Digit{};
    int Count = 0;
    int Exponent = 0;
};

// The 18 significant digits of a correctly rounded conversion.
TDigits EighteenDigits(double magnitude) {
    char text[32];
    const auto end =
        std::to_chars(text, text + sizeof text, magnitude, std::chars_format::scientific, 17).ptr;
    // text is "d.ddddddddddddddddde[+-]xx"
    TDigits digits;
    digits.Digit[0] = text[0];
    for (int i = 1; i < 18; ++i) {
        digits.Digit[i] = text[i + 1];
    }
    digits.Count = 18;
    int exponent = 0;
    std::from_chars(text + 20 + (text[20] == '+' ? 1 : 0), end, exponent);
    digits.Exponent = exponent + 1;
    return digits;
}

// Keeps the first `keep` digits (0 <= keep < Count), rounding up when the first
// dropped digit is 5 or more. A carry past the first digit gives "1" one place
// higher.
void RoundAt(TDigits& digits, int keep) {
    const bool up = digits.Digit[keep] >= '5';
    digits.Count = keep;
    if (!up) {
        return;
    }
    for (int i = keep - 1; i >= 0; --i) {
        if (digits.Digit[i] != '9') {
            ++digits.Digit[i];
            return;
        }
        digits.Count = i; // the 9 becomes a trailing 0
    }
    digits.Digit[0] = '1';
    digits.Count = 1;
    ++digits.Exponent;
}

void DropTrailingZeros(TDigits& digits) {
    while (digits.Count > 0 && digits.Digit[digits.Count - 1] == '0') {
        --digits.Count;
    }
}

void AppendExponent(std::string& out, int exponent) {
    if (exponent < 0) {
        out += '-';
        exponent = -exponent;
    }
    char text[8];
    out.append(text, std::to_chars(text, text + sizeof text, exponent).ptr);
}

void AppendGeneralDigits(std::string& out, const TDigits& d, char separator) {
    const int k = d.Count;
    const int e = d.Exponent;
    if (e >= -3 && e <= 15) {
        if (e >= 1) {
            for (int i = 0; i < e; ++i) {
                out += i < k ? d.Digit[i] : '0';
            }
            if (k > e) {
                out += separator;
                out.append(d.Digit.data() + e, k - e);
            }
        } else {
            out += '0';
            out += separator;
            out.append(-e, '0');
            out.append(d.Digit.data(), k);
        }
        return;
    }
    out += d.Digit[0];
    if (k > 1) {
        out += separator;
        out.append(d.Digit.data() + 1, k - 1);
    }
    out += 'E';
    AppendExponent(out, e - 1);
}

// The number of zeros after the "." of "#,##0.000", and whether it groups.
struct TPicture {
    int Decimals = 0;
    bool Grouping = false;
};

TPicture ParsePicture(std::string_view picture) {
    TPicture result;
    const auto point = picture.find('.');
    result.Grouping = picture.substr(0, point).find(',') != std::string_view::npos;
    if (point != std::string_view::npos) {
        for (char c : picture.substr(point + 1)) {
            result.Decimals += c == '0' ? 1 : 0;
        }
    }
    return result;
}

} // namespace

double NarrowToDouble(long double value) {
    const auto narrowed = static_cast<double>(value);
    if (std::isinf(narrowed)) {
        throw EOverflow();
    }
    return narrowed;
}

void AppendGeneral(std::string& out, double value, char decimalSeparator) {
    if (value == 0) {
        out += '0';
        return;
    }
    TDigits digits = EighteenDigits(std::fabs(value));
    RoundAt(digits, 15);
    DropTrailingZeros(digits);
    if (std::signbit(value)) {
        out += '-';
    }
    AppendGeneralDigits(out, digits, decimalSeparator);
}

std::string FormatGeneral(double value, char decimalSeparator) {
    std::string out;
    AppendGeneral(out, value, decimalSeparator);
    return out;
}

void AppendPicture(std::string& out, double value, std::string_view picture,
                   std::optional<char> thousands, char decimalSeparator) {
    const double magnitude = std::fabs(value);
    if (picture.empty() || magnitude >= 1e18) {
        AppendGeneral(out, value, decimalSeparator);
        return;
    }
    const TPicture shape = ParsePicture(picture);
    const int n = shape.Decimals;
    TDigits d;
    if (magnitude != 0) {
        d = EighteenDigits(magnitude);
        const int keep = d.Exponent + n; // digits up to the n-th decimal place
        if (keep < 0) {
            d.Count = 0; // the first dropped place is a leading zero
        } else if (keep < d.Count) {
            RoundAt(d, keep);
        }
        DropTrailingZeros(d);
    }
    if (d.Count > 0 && std::signbit(value)) {
        out += '-';
    }
    const int e = d.Count > 0 ? d.Exponent : 0;
    if (e <= 0) {
        out += '0';
    }
    for (int i = 0; i < e; ++i) {
        out += i < d.Count ? d.Digit[i] : '0';
        const int placesLeft = e - i - 1;
        if (shape.Grouping && thousands && placesLeft > 0 && placesLeft % 3 == 0) {
            out += *thousands;
        }
    }
    out += decimalSeparator;
    for (int j = 0; j < n; ++j) {
        const int index = e + j;
        out += index >= 0 && index < d.Count ? d.Digit[index] : '0';
    }
}

std::string FormatPicture(double value, std::string_view picture, std::optional<char> thousands,
                          char decimalSeparator) {
    std::string out;
    AppendPicture(out, value, picture, thousands, decimalSeparator);
    return out;
}

} // namespace tv
