// ReadNumber against a model of its rule written with exact rational
// arithmetic: the digits accumulated as x = x * 10 + digit, each step rounded
// to 64 bits (halves to even); x times ten to the power of the exponent less
// the number of fraction digits, rounded once to the extended format; then
// rounded to a double. Generated texts near the midpoints between doubles and
// the shortest texts of doubles far from 1, with fixed seeds.

#include "catalogue/Errors.h"
#include "results/NumberText.h"

#include <algorithm>
#include <bit>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace tv {
namespace {

// ---- An unsigned big integer, as small and plain as the model needs --------

class TBigUint {
public:
    // An empty limb vector is zero; every operation trims zero top limbs, so zero has no limbs at
    // all.
    TBigUint() = default;
    // Splits v into 32-bit limbs, lowest first; v = 0 leaves no limbs.
    explicit TBigUint(std::uint64_t v) {
        for (; v != 0; v >>= 32) {
            limbs_.push_back(static_cast<std::uint32_t>(v));
        }
    }
    // Multiplies by base n times; n of zero or less gives 1.
    static TBigUint Power(std::uint32_t base, long long n) {
        TBigUint result(1);
        for (long long i = 0; i < n; ++i) {
            result.MultiplyAdd(base, 0);
        }
        return result;
    }

    bool IsZero() const { return limbs_.empty(); }
    // The top set bit's position plus one: limbs {0, 1} give 32 + 1 = 33, and zero gives 0.
    long long BitLength() const {
        return limbs_.empty()
                   ? 0
                   : static_cast<long long>(limbs_.size() - 1) * 32 + std::bit_width(limbs_.back());
    }
    // Bits above the top limb read as zero.
    bool Bit(long long i) const {
        const auto limb = static_cast<std::size_t>(i / 32);
        return limb < limbs_.size() && ((limbs_[limb] >> (i % 32)) & 1) != 0;
    }
    // Takes only the two lowest limbs; higher bits are dropped.
    std::uint64_t Low64() const {
        std::uint64_t v = 0;
        for (std::size_t i = std::min<std::size_t>(limbs_.size(), 2); i-- > 0;) {
            v = (v << 32) | limbs_[i];
        }
        return v;
    }

    // Computes x * factor + addend in one pass, carrying upward; on zero the addend becomes the
    // only limb, and Trim removes what a zero factor leaves.
    void MultiplyAdd(std::uint32_t factor, std::uint32_t addend) {
        std::uint64_t carry = addend;
        for (auto& limb : limbs_) {
            const std::uint64_t v = std::uint64_t{limb} * factor + carry;
            limb = static_cast<std::uint32_t>(v);
            carry = v >> 32;
        }
        if (carry != 0) {
            limbs_.push_back(static_cast<std::uint32_t>(carry));
        }
        Trim();
    }
    TBigUint Shifted(long long bits) const { // left for bits > 0, right for bits < 0
        // Whole limbs move by inserting or dropping them and the rest by repeated Double or Halve;
        // a right shift past the top gives zero.
        TBigUint result;
        if (bits >= 0) {
            result.limbs_.assign(static_cast<std::size_t>(bits / 32), 0);
            result.limbs_.insert(result.limbs_.end(), limbs_.begin(), limbs_.end());
            // Room for the bits that Double moves out of the old top limb; Trim drops it if it
            // stays empty.
            result.limbs_.push_back(0);
            for (int n = 0; n < bits % 32; ++n) {
                result.Double();
            }
        } else {
            const auto drop = static_cast<std::size_t>(-bits / 32);
            if (drop < limbs_.size()) {
                result.limbs_.assign(limbs_.begin() + static_cast<long long>(drop), limbs_.end());
            }
            for (int n = 0; n < -bits % 32; ++n) {
                result.Halve();
            }
        }
        result.Trim();
        return result;
    }
    // Needs no Trim: a nonzero top limb shifted left stays nonzero or carries into a new limb.
    void Double() {
        std::uint32_t carry = 0;
        for (auto& limb : limbs_) {
            const std::uint32_t next = limb >> 31;
            limb = (limb << 1) | carry;
            carry = next;
        }
        if (carry != 0) {
            limbs_.push_back(carry);
        }
    }
    // Each limb takes the low bit of the limb above as its new top bit; the top limb may become
    // zero, hence Trim.
    void Halve() {
        for (std::size_t i = 0; i < limbs_.size(); ++i) {
            limbs_[i] = (limbs_[i] >> 1) | (i + 1 < limbs_.size() ? limbs_[i + 1] << 31 : 0);
        }
        Trim();
    }
    // Divides by a small divisor and returns the remainder.
    std::uint32_t DivideSmall(std::uint32_t divisor) {
        std::uint64_t rest = 0;
        // Works from the top limb down, carrying each remainder into the next limb's high half;
        // the divisor must be nonzero.
        for (std::size_t i = limbs_.size(); i-- > 0;) {
            const std::uint64_t v = (rest << 32) | limbs_[i];
            limbs_[i] = static_cast<std::uint32_t>(v / divisor);
            rest = v % divisor;
        }
        Trim();
        return static_cast<std::uint32_t>(rest);
    }
    // Grows the vector as needed, so a bit can be set on zero.
    void SetBit(long long i) {
        const auto limb = static_cast<std::size_t>(i / 32);
        if (limbs_.size() <= limb) {
            limbs_.resize(limb + 1, 0);
        }
        limbs_[limb] |= 1u << (i % 32);
    }
    // Comparing lengths first is right only because Trim leaves no zero top limb.
    friend int Compare(const TBigUint& a, const TBigUint& b) {
        if (a.limbs_.size() != b.limbs_.size()) {
            return a.limbs_.size() < b.limbs_.size() ? -1 : 1;
        }
        for (std::size_t i = a.limbs_.size(); i-- > 0;) {
            if (a.limbs_[i] != b.limbs_[i]) {
                return a.limbs_[i] < b.limbs_[i] ? -1 : 1;
            }
        }
        return 0;
    }
    void Subtract(const TBigUint& b) { // *this >= b
        long long borrow = 0;
        for (std::size_t i = 0; i < limbs_.size(); ++i) {
            long long d = static_cast<long long>(limbs_[i]) - borrow -
                          (i < b.limbs_.size() ? static_cast<long long>(b.limbs_[i]) : 0);
            borrow = d < 0 ? 1 : 0;
            // A negative limb difference gets 2^32 added and passes a borrow of one upward.
            limbs_[i] = static_cast<std::uint32_t>(d + borrow * (1LL << 32));
        }
        Trim();
    }
    // Schoolbook product: row i's last carry goes to slot i + size(b), which no earlier row has
    // written, so plain assignment suffices.
    friend TBigUint operator*(const TBigUint& a, const TBigUint& b) {
        TBigUint result;
        result.limbs_.assign(a.limbs_.size() + b.limbs_.size(), 0);
        for (std::size_t i = 0; i < a.limbs_.size(); ++i) {
            std::uint64_t carry = 0;
            for (std::size_t j = 0; j < b.limbs_.size(); ++j) {
                const std::uint64_t v =
                    std::uint64_t{a.limbs_[i]} * b.limbs_[j] + result.limbs_[i + j] + carry;
                result.limbs_[i + j] = static_cast<std::uint32_t>(v);
                carry = v >> 32;
            }
            result.limbs_[i + b.limbs_.size()] = static_cast<std::uint32_t>(carry);
        }
        result.Trim();
        return result;
    }
    // Long division, one quotient bit at a time; the remainder is left in *this.
    TBigUint DivideBy(const TBigUint& divisor) {
        TBigUint quotient;
        // bits bounds the quotient's length; zero or less means *this < divisor, so the quotient
        // is 0 and *this is already the remainder.
        const long long bits = BitLength() - divisor.BitLength() + 1;
        if (bits <= 0) {
            return quotient;
        }
        // rest starts as the bits of *this above the lowest bits ones, one bit shorter than the
        // divisor and so below it, and each step brings down one more bit: 13 / 3 gives bits 3 and
        // rest 1, then 3 (subtracted, bit 2 set), 0 and 1, so quotient 4 and remainder 1.
        TBigUint rest = Shifted(-bits);
        for (long long i = bits - 1; i >= 0; --i) {
            rest.Double();
            if (Bit(i)) {
                rest.SetBit(0);
            }
            if (Compare(rest, divisor) >= 0) {
                rest.Subtract(divisor);
                quotient.SetBit(i);
            }
        }
        *this = rest;
        return quotient;
    }
    std::string Decimal() const {
        std::string digits;
        TBigUint rest = *this;
        while (!rest.IsZero()) {
            // Each division by 10^9 yields nine digits, lowest first and zero-padded; the top
            // chunk's leading zeros land at the back and are popped before the reversal, keeping
            // at least one digit.
            std::uint32_t chunk = rest.DivideSmall(1000000000);
            for (int i = 0; i < 9; ++i, chunk /= 10) {
                digits += static_cast<char>('0' + chunk % 10);
            }
        }
        while (digits.size() > 1 && digits.back() == '0') {
            digits.pop_back();
        }
        std::reverse(digits.begin(), digits.end());
        return digits.empty() ? "0" : digits;
    }

private:
    // Keeps the top limb nonzero, which Compare and BitLength rely on.
    void Trim() {
        while (!limbs_.empty() && limbs_.back() == 0) {
            limbs_.pop_back();
        }
    }
    std::vector<std::uint32_t> limbs_; // little-endian
};

// ---- The model ---------------------------------------------------------------

// A rounded positive value Significand * 2^Exponent, Significand <= 2^p.
struct TRounded {
    TBigUint Significand;
    long long Exponent = 0;
};

// numerator / denominator rounded to p bits, halves to even, with no unit
// below 2^minExponent.
TRounded RoundRational(const TBigUint& numerator, const TBigUint& denominator, int p,
                       long long minExponent) {
    // A zero numerator gives a zero significand at exponent 0.
    if (numerator.IsZero()) {
        return {};
    }
    // Starts e where numerator / (denominator * 2^e) has p + 1 or p + 2 bits, then raises e until
    // it fits in p bits; minExponent stops e from going lower, which leaves fewer bits for tiny
    // values.
    long long e = std::max(numerator.BitLength() - denominator.BitLength() - p - 1, minExponent);
    for (;;) {
        // The factor 2^e goes on whichever side keeps both operands integers: a negative e shifts
        // the numerator left, a positive e the denominator.
        TBigUint rest = e < 0 ? numerator.Shifted(-e) : numerator;
        const TBigUint divisor = e > 0 ? denominator.Shifted(e) : denominator;
        TBigUint q = rest.DivideBy(divisor);
        if (q.BitLength() > p) {
            ++e;
            continue;
        }
        // Twice the remainder against the divisor tells below, at or above the half; ties go to an
        // even q, and rounding up can reach exactly 2^p.
        const int half = Compare(rest.Shifted(1), divisor);
        if (half > 0 || (half == 0 && q.Bit(0))) {
            q.MultiplyAdd(1, 1);
        }
        return {q, e};
    }
}

// Re-rounds an already rounded value, taken as an exact fraction with a power-of-two denominator;
// Model uses it to bring the 64-bit result down to a double's 53 bits.
TRounded RoundRational(const TRounded& value, int p, long long minExponent) {
    if (value.Exponent >= 0) {
        return RoundRational(value.Significand.Shifted(value.Exponent), TBigUint(1), p,
                             minExponent);
    }
    return RoundRational(value.Significand, TBigUint(1).Shifted(-value.Exponent), p, minExponent);
}

long double ToLongDouble(const TRounded& r) {
    // A significand can be 2^64 after rounding up, which Low64 alone would read as 0; halving
    // first, doubling in long double and adding back bit 0 keeps it exact, so 2^64 becomes 2^63 *
    // 2 + 0.
    return std::ldexp(static_cast<long double>(r.Significand.Shifted(-1).Low64()) * 2 +
                          (r.Significand.Bit(0) ? 1 : 0),
                      static_cast<int>(r.Exponent));
}

struct TModelResult {
    std::optional<long double> Extended; // nullopt: unreadable
    std::optional<double> Narrowed;      // nullopt: beyond the double range
};

// The text is "[-]digits[.digits][e[-]digits]", as the generators write it.
TModelResult Model(const std::string& text) {
    std::size_t pos = 0;
    // Needs a nonempty text; the sign is applied only at the end, so a negative text that rounds
    // to zero keeps its minus sign.
    const bool negative = text[0] == '-';
    pos += negative ? 1 : 0;
    TBigUint x;
    long long scale = 0;
    bool fraction = false;
    // Each digit goes into x = x * 10 + digit, the point is skipped, and each fraction digit
    // lowers the decimal scale by one.
    for (; pos < text.size() && text[pos] != 'e'; ++pos) {
        if (text[pos] == '.') {
            fraction = true;
            continue;
        }
        x.MultiplyAdd(10, static_cast<std::uint32_t>(text[pos] - '0'));
        // Once x passes 64 bits it is rounded back to 64 bits with minExponent 0 and expanded to
        // an integer again: 2^64 + 1 ties between 2^64 and 2^64 + 2 and goes to 2^64.
        if (x.BitLength() > 64) {
            const TRounded step = RoundRational(x, TBigUint(1), 64, 0);
            x = step.Significand.Shifted(step.Exponent);
        }
        scale -= fraction ? 1 : 0;
    }
    if (pos < text.size()) {
        // The digits after e are added to the scale; std::stoll also takes a leading plus sign, as
        // std::to_chars writes in texts such as 1e+30.
        scale += std::stoll(text.substr(pos + 1));
    }
    const TBigUint power = TBigUint::Power(10, scale < 0 ? -scale : scale);
    // x * 10^scale is rounded exactly once, to 64 bits with no unit below 2^-16445, by multiplying
    // for a scale of zero or more and dividing otherwise.
    const TRounded extended = scale >= 0 ? RoundRational(x * power, TBigUint(1), 64, -16445)
                                         : RoundRational(x, power, 64, -16445);
    // Significand bits plus exponent is one more than the top bit's position, so a sum above 16384
    // means the value is at least 2^16384, beyond the extended range, and the text counts as
    // unreadable.
    if (extended.Significand.BitLength() + extended.Exponent > 16384) {
        return {};
    }
    // The second rounding, to 53 bits with no unit below 2^-1074, gives the double that
    // NarrowToDouble must return.
    const TRounded narrowed = RoundRational(extended, 53, -1074);
    const long double sign = negative ? -1 : 1;
    TModelResult result{sign * ToLongDouble(extended), std::nullopt};
    // A sum of at most 1024 keeps the double below 2^1024; otherwise Narrowed stays empty and
    // NarrowToDouble must throw.
    if (narrowed.Significand.BitLength() + narrowed.Exponent <= 1024) {
        result.Narrowed = static_cast<double>(sign * ToLongDouble(narrowed));
    }
    return result;
}

// ReadNumber must succeed exactly when the model does and give the same extended value, and
// narrowing must give the model's double or throw EOverflow when it has none.
void ExpectAsModel(const std::string& text) {
    SCOPED_TRACE(text);
    const TModelResult model = Model(text);
    const auto read = ReadNumber(text, '.');
    ASSERT_EQ(read.has_value(), model.Extended.has_value());
    if (!read) {
        return;
    }
    EXPECT_EQ(*read, *model.Extended);
    if (model.Narrowed) {
        EXPECT_EQ(NarrowToDouble(*read), *model.Narrowed);
    } else {
        EXPECT_THROW(NarrowToDouble(*read), EOverflow);
    }
}

// ---- Tests -----------------------------------------------------------------

TEST(ReadNumberModel, FixedCases) {
    struct TCase {
        const char* Text;
        std::optional<double> Expected; // nullopt: beyond the double range
    };
    const TCase cases[] = {
        // The 20th digit rounds the accumulator, not the decimal text.
        {"31730505228326750209", 0x1.b8596663c6174p+64},
        {"69583590843977580937209", 0x1.d78449e05dd9ep+75},
        {"-72255259246929465345", -0x1.f55f1fbaeb7eap+65},
        {"9007199254740993.0000000000000001", 0x1p+53},
        {"18446744073709551617", 0x1p+64},
        {"36893488147419103235", 0x1p+65},
        // Large decimal scales.
        {"7e289", 7e289},
        {"-1.659983263352395e307", -1.659983263352395e307},
        {"1438e-159", 1438e-159},
        {"1e300", 1e300},
        {"99999999999999999999999999999999999999e-20", 0x1.bc16d674ec8p+59},
        // The ends of the double range.
        {"2.4703282292062328e-324", 0x0.0000000000001p-1022},
        {"2.4703282292062327e-324", 0.0},
        {"1.7976931348623158e308", DBL_MAX},
        {"1.797693134862315807e308", DBL_MAX},
        {"1.7976931348623159e308", std::nullopt},
        {"1.7976931348623158079e308", std::nullopt},
    };
    // Each text is checked against its fixed double first and then against the model.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Text);
        const auto read = ReadNumber(c.Text, '.');
        ASSERT_TRUE(read.has_value());
        if (c.Expected) {
            EXPECT_EQ(NarrowToDouble(*read), *c.Expected);
        } else {
            EXPECT_THROW(NarrowToDouble(*read), EOverflow);
        }
        ExpectAsModel(c.Text);
    }
}

TEST(ReadNumberModel, EndsOfTheExtendedRange) {
    // The text of LDBL_MAX reads exactly, while 1.2e4932 and beyond are refused rather than read
    // as infinite.
    const auto max = ReadNumber("1.18973149535723176502e4932", '.');
    ASSERT_TRUE(max.has_value());
    EXPECT_EQ(*max, LDBL_MAX);
    EXPECT_FALSE(ReadNumber("1.2e4932", '.').has_value());
    EXPECT_FALSE(ReadNumber("-1e4933", '.').has_value());
    // LDBL_TRUE_MIN is about 3.6e-4951, so 1.9e-4951 lies above half of it and rounds up to it,
    // while 1.8e-4951 lies below half and gives zero.
    EXPECT_EQ(*ReadNumber("1.9e-4951", '.'), LDBL_TRUE_MIN);
    EXPECT_EQ(*ReadNumber("1.8e-4951", '.'), 0);
    EXPECT_EQ(*ReadNumber("-1e-4952", '.'), 0);
    // A negative text that underflows to zero keeps its minus sign.
    EXPECT_TRUE(std::signbit(*ReadNumber("-1e-4952", '.')));
    // Subnormal and normal extended values, the rule's carry into the normal
    // range, and a thousand-digit text with a large negative exponent.
    for (const char* text : {"3.3621031431120935063e-4932", "3.36210314311209350e-4932",
                             "1.23456789e-4940", "3.3621031431120935062e-4932", "7e-4950"}) {
        ExpectAsModel(text);
    }
    // A thousand digits make the accumulator round again on every digit after it passes 64 bits,
    // before the scale is applied.
    ExpectAsModel("1" + std::string(1000, '7') + "e-990");
    // All 1200 digits are fraction digits, so the scale is 1190 - 1200 = -10.
    ExpectAsModel("0." + std::string(1200, '3') + "e1190");
}

// Texts of 20 to 40 significant digits close to the midpoint between a
// random double and the next one up: truncated (just below), with the last
// digit raised (just above), and with zeros appended.
TEST(ReadNumberModel, NearMidpointsBetweenDoubles) {
    // The fixed seed gives the same texts on every run.
    std::mt19937_64 random(20261212);
    for (int i = 0; i < 1500; ++i) {
        // 52 random bits under a forced top bit give a 53-bit significand, as a normal double has.
        const std::uint64_t mantissa = (random() >> 12) | (std::uint64_t{1} << 52);
        // An exponent from -1072 to 967 puts mantissa * 2^exponent between about 2^-1020 and
        // 2^1020.
        const int exponent = static_cast<int>(random() % 2040) - 1020 - 52;
        // The midpoint, (2 * mantissa + 1) * 2^(exponent - 1), in decimal.
        TBigUint odd(2 * mantissa + 1);
        long long decimalExponent = 0;
        // For exponent - 1 >= 0 the midpoint is an integer; otherwise 2^-k with k = 1 - exponent
        // is written as 5^k / 10^k, so the digits are odd * 5^k and the decimal exponent is -k.
        if (exponent - 1 >= 0) {
            odd = odd.Shifted(exponent - 1);
        } else {
            odd = odd * TBigUint::Power(5, 1 - exponent);
            decimalExponent = exponent - 1;
        }
        std::string digits = odd.Decimal();
        // Keeps 20 to 40 leading digits and raises the decimal exponent by the number dropped,
        // which leaves the text at or just below the midpoint.
        const auto keep = static_cast<std::size_t>(20 + random() % 21);
        if (digits.size() > keep) {
            decimalExponent += static_cast<long long>(digits.size() - keep);
            digits.resize(keep);
        }
        // Case 0 keeps the truncation, case 1 adds one to the last digit with carry past nines to
        // land just above, and the default appends one to five zeros, changing the text but not
        // its value.
        switch (random() % 3) {
        case 0:
            break;
        case 1:
            for (std::size_t j = digits.size(); j-- > 0;) {
                if (digits[j] != '9') {
                    ++digits[j];
                    break;
                }
                digits[j] = '0';
            }
            break;
        default: {
            const auto zeros = random() % 5 + 1;
            digits += std::string(zeros, '0');
            decimalExponent -= static_cast<long long>(zeros);
            break;
        }
        }
        // Written as digits with an exponent or with a point inside.
        std::string text = random() % 2 == 0 ? "" : "-";
        // The point may go anywhere from before the first digit to after the last, and the
        // exponent keeps the value at digits * 10^decimalExponent: digits 123 with exponent -5 and
        // the point after one digit give 1.23e-3.
        const auto point = static_cast<long long>(random() % (digits.size() + 1));
        text += digits.substr(0, point) + "." + digits.substr(point);
        text +=
            "e" + std::to_string(decimalExponent + static_cast<long long>(digits.size()) - point);
        ExpectAsModel(text);
    }
}

// The shortest texts that give back random doubles of magnitude 1e28 to
// 1e308 and 1e-308 to 1e-28.
TEST(ReadNumberModel, ShortestTextsOfDoublesFarFromOne) {
    std::mt19937_64 random(1028);
    for (int i = 0; i < 1500; ++i) {
        // Binary exponents from 93 to 1023 of either sign; 2^93 is about 9.9e27, which sets the
        // 1e28 bound, and its mirror the 1e-28 bound.
        const int binaryExponent = static_cast<int>(93 + random() % (1023 - 93 + 1));
        double value = std::ldexp(1.0 + static_cast<double>(random() >> 12) * 0x1p-52,
                                  random() % 2 == 0 ? binaryExponent : -binaryExponent);
        value = random() % 2 == 0 ? value : -value;
        char text[64];
        // std::to_chars with no format writes the shortest text that reads back to the value.
        const auto end = std::to_chars(text, text + sizeof text, value).ptr;
        ExpectAsModel(std::string(text, end));
    }
}

} // namespace
} // namespace tv
