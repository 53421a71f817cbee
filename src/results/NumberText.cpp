#include "results/NumberText.h"

#include "catalogue/Errors.h"

#include <array>
#include <bit>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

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

// The general format's rule as written: 18 correctly rounded digits, cut
// after the 15th with halves up, trailing zeros dropped.
TDigits TwoStepGeneralDigits(double magnitude) {
    TDigits digits = EighteenDigits(magnitude);
    RoundAt(digits, 15);
    DropTrailingZeros(digits);
    return digits;
}

// The longest general text: "-0.000" and 15 digits, or "-d.", 14 digits and
// "E-324".
constexpr std::size_t kMaxGeneralLength = 24;
// Room beyond the text for the fixed-size copies of WriteGeneralDigits, which
// copy whole blocks of digits and then keep only as many as count.
constexpr std::size_t kGeneralSlack = 32;

// Writes `d` in the general format at `p`, which has kGeneralSlack bytes of
// room beyond the text. The digits are copied in blocks of fixed size (and
// zeros padded the same way) rather than one by one or by a copy of varying
// length: this writer runs for every line of every value.
char* WriteGeneralDigits(char* p, const TDigits& d, char separator) {
    const int k = d.Count;
    const int e = d.Exponent;
    // The digits, then zeros: the places up to the 18th read as they print.
    std::array<char, 40> digits;
    std::memcpy(digits.data(), d.Digit.data(), 18);
    std::memset(digits.data() + k, '0', 18);
    if (e >= 1 && e <= 15) {
        std::memcpy(p, digits.data(), 16);
        p += e;
        if (k > e) {
            *p++ = separator;
            std::memcpy(p, digits.data() + e, 16);
            p += k - e;
        }
        return p;
    }
    if (e >= -3 && e <= 0) {
        // "0", the separator, then up to 3 zeros; not a C string.
        std::memcpy(p, "0.000", 5); // NOLINT(bugprone-not-null-terminated-result)
        p[1] = separator;
        p += 2 - e;
        std::memcpy(p, digits.data(), 16);
        return p + k;
    }
    *p++ = digits[0];
    if (k > 1) {
        *p++ = separator;
        std::memcpy(p, digits.data() + 1, 16);
        p += k - 1;
    }
    *p++ = 'E';
    int exponent = e - 1;
    if (exponent < 0) {
        *p++ = '-';
        exponent = -exponent;
    }
    return std::to_chars(p, p + 8, exponent).ptr;
}

// The digits of the shortest text that reads back as `magnitude`.
TDigits ShortestDigits(double magnitude) {
    // "d[.ddd]e[+-]dd[d]": at most 17 digits and 24 characters. The digits
    // are copied as one block of 16 (what lies beyond them is not counted).
    char text[32] = {};
    const char* end =
        std::to_chars(text, text + sizeof text, magnitude, std::chars_format::scientific).ptr;
    const char* e = end[-5] == 'e' ? end - 5 : end - 4;
    int exponent = (e[2] - '0') * 10 + (e[3] - '0');
    if (e + 5 == end) {
        exponent = exponent * 10 + (e[4] - '0');
    }
    TDigits digits;
    digits.Digit[0] = text[0];
    std::memcpy(digits.Digit.data() + 1, text + 2, 16);
    digits.Count = e == text + 1 ? 1 : static_cast<int>(e - text) - 1;
    digits.Exponent = (e[1] == '-' ? -exponent : exponent) + 1;
    return digits;
}

// The rule for the general format is two roundings: to 18 correctly rounded
// digits, then halves up at the 15th. As a function of the value it steps up
// at one point per 15-digit unit u: where the 18 digits turn from ...499 to
// ...500, that is at 0.4995 u above the 15-digit cut. The shortest digits S
// that read back as the value lie within half a unit in the last place (h) of
// it, so when no such step lies within h of S, the value and S round alike
// and S gives the digits in one pass. For normal doubles h is below 0.111 u:
//  - S has at most 15 digits: the steps lie 0.4995 u above and 0.5005 u below
//    S, both beyond h. The digits are S.
//  - S has 16 or 17: its digits beyond the 15th put it r/100 u above the cut
//    (r from 0 to 99); when |r/100 - 0.4995| > h/u, the digits are S rounded
//    halves up at the 15th digit.
// Otherwise, and for subnormals (whose h is far larger), the two roundings
// are done as written.
bool ShortestRoundsAlike(double magnitude, const TDigits& s) {
    if (s.Count <= 15) {
        return true;
    }
    const int r = (s.Digit[15] - '0') * 10 + (s.Count > 16 ? s.Digit[16] - '0' : 0);
    // In thousandths of u: the distance from S to the step.
    const double distance = std::fabs(10.0 * r - 499.5);
    // h / u is below 2^-53 * 10^15 = 0.111023 for every normal double.
    if (distance > 111.1) {
        return true;
    }
    // More closely, h / u = 2^(k-54) / 10^(e-15) for magnitude = f * 2^k with
    // f in [0.5, 1), that is (magnitude / u) * 2^-54 / f, and magnitude / u
    // lies below the first three digits plus one, times 10^12.
    const auto bits = std::bit_cast<std::uint64_t>(magnitude);
    const double f = std::bit_cast<double>((bits & 0x000fffffffffffffULL) | 0x3fe0000000000000ULL);
    const int lead = (s.Digit[0] - '0') * 100 + (s.Digit[1] - '0') * 10 + (s.Digit[2] - '0');
    const double halfUlp = (lead + 1) * 1e12 * 0x1p-54 / f * 1000.0;
    return distance > halfUlp * 1.0001; // a margin for the rounding of this estimate
}

// The general format's digits of a positive finite value, trailing zeros
// dropped.
TDigits GeneralDigits(double magnitude) {
    if (magnitude >= DBL_MIN) {
        TDigits digits = ShortestDigits(magnitude);
        if (ShortestRoundsAlike(magnitude, digits)) {
            if (digits.Count > 15) {
                RoundAt(digits, 15);
            }
            DropTrailingZeros(digits);
            return digits;
        }
    }
    return TwoStepGeneralDigits(magnitude);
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
    char text[kMaxGeneralLength + kGeneralSlack];
    char* p = text;
    if (value == 0) {
        *p++ = '0';
    } else {
        if (std::signbit(value)) {
            *p++ = '-';
        }
        p = WriteGeneralDigits(p, GeneralDigits(std::fabs(value)), decimalSeparator);
    }
    out.append(text, p);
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
