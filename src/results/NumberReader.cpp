// ReadNumber: a number text to the 80-bit extended format, rounded with
// integers only, so that the value is the same whatever the FPU's modes and
// whatever the C library's conversions do.

#include "results/NumberText.h"

#include <array>
#include <bit>
#include <cfloat>
#include <cstdint>
#include <cstring>
#include <vector>

// The x87 80-bit format, little-endian: the 64-bit significand with its
// explicit top bit, then the sign and the 15-bit exponent biased by 16383.
static_assert(LDBL_MANT_DIG == 64 && LDBL_MAX_EXP == 16384 && LDBL_MIN_EXP == -16381 &&
                  sizeof(long double) == 16 && std::endian::native == std::endian::little,
              "values are read at 80-bit extended precision");

namespace tv {

namespace {

__extension__ using TUint128 = unsigned __int128;

constexpr int kSignificandBits = 64;
// The extended format's smallest step, 2^-16445 (its subnormal unit), and the
// largest exponent a normalised 64-bit significand may carry: S * 2^E < 2^16384.
constexpr long long kMinExponent = -16445;
constexpr long long kMaxExponent = 16384 - kSignificandBits;
constexpr int kMaxSmallPower = 27; // 5^27 < 2^63
constexpr double kLog2Of10 = 3.321928094887362;

constexpr std::array<std::uint64_t, kMaxSmallPower + 1> kPowersOfFive = [] {
    std::array<std::uint64_t, kMaxSmallPower + 1> powers{};
    std::uint64_t p = 1;
    for (auto& power : powers) {
        power = p;
        p *= 5;
    }
    return powers;
}();

// floor(2^(63 + b) / 5^n), b the bit length of 5^n: a 64-bit reciprocal.
constexpr std::array<std::uint64_t, kMaxSmallPower + 1> kReciprocalsOfFive = [] {
    std::array<std::uint64_t, kMaxSmallPower + 1> reciprocals{};
    for (int n = 1; n <= kMaxSmallPower; ++n) {
        const std::uint64_t power = kPowersOfFive[n];
        reciprocals[n] =
            static_cast<std::uint64_t>((TUint128{1} << (63 + std::bit_width(power))) / power);
    }
    return reciprocals;
}();

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

int BitLength(std::uint64_t v) {
    return static_cast<int>(std::bit_width(v));
}

int BitLength(TUint128 v) {
    const auto high = static_cast<std::uint64_t>(v >> 64);
    return high != 0 ? 64 + BitLength(high) : BitLength(static_cast<std::uint64_t>(v));
}

// A positive value cut to a 64-bit significand: Significand * 2^Exponent plus
// a rest below one unit of its last place. Guard: the rest is at least half a
// unit; Sticky: the rest is neither 0 nor exactly half a unit.
struct TTruncated {
    std::uint64_t Significand = 0; // top bit set
    long long Exponent = 0;
    bool Guard = false;
    bool Sticky = false;
};

// v * 2^exponent, v of more than 64 bits, with `sticky` standing for a rest
// below v's last bit.
inline TTruncated Truncate(TUint128 v, long long exponent, bool sticky) {
    const int length = BitLength(v);
    TTruncated t;
    const int drop = length - kSignificandBits;
    t.Significand = static_cast<std::uint64_t>(v >> drop);
    t.Exponent = exponent + drop;
    t.Guard = ((v >> (drop - 1)) & 1) != 0;
    t.Sticky = sticky || (v & ((TUint128{1} << (drop - 1)) - 1)) != 0;
    return t;
}

// Rounds half to even at the last kept bit; true when the significand carried
// out (it is then 0 and the value is one unit past the top).
bool RoundUp(std::uint64_t& significand, bool guard, bool sticky) {
    if (guard && (sticky || (significand & 1) != 0)) {
        return ++significand == 0;
    }
    return false;
}

// The decimal digits x = x * 10 + digit, each step rounded to a 64-bit
// significand, halves to even. The value is Significand * 2^Exponent, always
// an integer; the exponent is not bounded, so thousands of digits stay exact
// up to that rounding.
class TAccumulator {
public:
    TAccumulator() = default;
    // The value `exact`, an integer of 64 bits.
    explicit TAccumulator(std::uint64_t exact) : significand_(exact) {}

    void Add(unsigned digit) {
        // Below 2^63, so the value is still exact (exponent 0).
        constexpr std::uint64_t kAlwaysFits = (UINT64_MAX - 9) / 10;
        if (significand_ <= kAlwaysFits ||
            (exponent_ == 0 && significand_ <= (UINT64_MAX - digit) / 10)) {
            significand_ = significand_ * 10 + digit;
            return;
        }
        // Past 64 bits the kept bits lie at 2^(exponent + 3) and above, so a
        // digit below 2^exponent only tells whether the rest is zero.
        if (exponent_ >= 4) {
            const TUint128 product = TUint128{significand_} * 10; // 67 or 68 bits
            const int drop = (product >> 67) != 0 ? 4 : 3;
            const auto rest = static_cast<unsigned>(product) & ((1u << drop) - 1);
            const unsigned half = 1u << (drop - 1);
            significand_ = static_cast<std::uint64_t>(product >> drop);
            exponent_ += drop;
            if (RoundUp(significand_, (rest & half) != 0, (rest & (half - 1)) != 0 || digit != 0)) {
                significand_ = std::uint64_t{1} << 63;
                ++exponent_;
            }
            return;
        }
        // Just past 64 bits: x * 10 + digit exactly, then rounded.
        const auto shift = static_cast<int>(exponent_);
        const TUint128 exact = ((TUint128{significand_} * 10) << shift) + digit;
        TTruncated t = Truncate(exact, 0, false);
        if (RoundUp(t.Significand, t.Guard, t.Sticky)) {
            t.Significand = std::uint64_t{1} << 63;
            ++t.Exponent;
        }
        significand_ = t.Significand;
        exponent_ = t.Exponent;
    }
    std::uint64_t Significand() const { return significand_; }
    long long Exponent() const { return exponent_; }

private:
    std::uint64_t significand_ = 0;
    long long exponent_ = 0;
};

// The digits from `at` on, at most `most` of them, as value = value * 10 +
// digit without any test of the range: the caller counts them.
inline std::size_t AddPlainDigits(std::string_view text, std::size_t at, std::size_t most,
                                  std::uint64_t& value) {
    // Kept in a local: a store through `value` could change the text's
    // bytes, for all the compiler knows, and force every byte to be read again.
    std::uint64_t sum = value;
    const char* const data = text.data();
    const std::size_t stop = text.size() - at > most ? at + most : text.size();
    for (; at < stop; ++at) {
        const unsigned digit = static_cast<unsigned char>(data[at]) - unsigned{'0'};
        if (digit > 9) {
            break;
        }
        sum = sum * 10 + digit;
    }
    value = sum;
    return at;
}

// The digits before and after the decimal separator from `pos` on, when
// there are at most 18 of them (most texts): they then make an integer below
// 10^18, exact in 64 bits, and `digits`, `scale` and `pos` are set as the
// digit by digit reading sets them. False, with nothing set, for more digits.
inline bool ReadShortMantissa(std::string_view text, char decimalSeparator, std::size_t& pos,
                              TAccumulator& digits, long long& scale) {
    constexpr std::size_t kMaxPlainDigits = 18;
    // One digit more than fits tells that there are too many.
    std::uint64_t value = 0;
    std::size_t at = AddPlainDigits(text, pos, kMaxPlainDigits + 1, value);
    std::size_t count = at - pos;
    std::size_t fraction = 0;
    if (count <= kMaxPlainDigits && at < text.size() && text[at] == decimalSeparator) {
        const std::size_t stop = AddPlainDigits(text, at + 1, kMaxPlainDigits + 1 - count, value);
        fraction = stop - (at + 1);
        count += fraction;
        at = stop;
    }
    if (count > kMaxPlainDigits) {
        return false;
    }
    digits = TAccumulator(value);
    scale = -static_cast<long long>(fraction);
    pos = at;
    return true;
}

// ---- Big integers for the powers of five beyond 5^27 -----------------------

using TBig = std::vector<std::uint64_t>; // little-endian 64-bit limbs

void MultiplySmall(TBig& big, std::uint64_t factor) {
    std::uint64_t carry = 0;
    for (auto& limb : big) {
        const TUint128 product = TUint128{limb} * factor + carry;
        limb = static_cast<std::uint64_t>(product);
        carry = static_cast<std::uint64_t>(product >> 64);
    }
    if (carry != 0) {
        big.push_back(carry);
    }
}

void MultiplyByPowerOfFive(TBig& big, long long n) {
    big.reserve(big.size() + static_cast<std::size_t>(n / 27) + 2);
    for (; n >= kMaxSmallPower; n -= kMaxSmallPower) {
        MultiplySmall(big, kPowersOfFive[kMaxSmallPower]);
    }
    MultiplySmall(big, kPowersOfFive[n]);
}

long long BitLength(const TBig& big) {
    for (auto i = static_cast<long long>(big.size()) - 1; i >= 0; --i) {
        if (big[i] != 0) {
            return i * 64 + BitLength(big[i]);
        }
    }
    return 0;
}

bool Bit(const TBig& big, long long index) {
    return index >= 0 && ((big[index / 64] >> (index % 64)) & 1) != 0;
}

bool AnyBitBelow(const TBig& big, long long index) {
    for (long long i = 0; i < index / 64; ++i) {
        if (big[i] != 0) {
            return true;
        }
    }
    return index % 64 != 0 && (big[index / 64] & ((std::uint64_t{1} << (index % 64)) - 1)) != 0;
}

// Bits [from, from + 64) of big, from >= 0.
std::uint64_t BitsFrom(const TBig& big, long long from) {
    const auto limb = static_cast<std::size_t>(from / 64);
    const int offset = static_cast<int>(from % 64);
    std::uint64_t bits = limb < big.size() ? big[limb] >> offset : 0;
    if (offset != 0 && limb + 1 < big.size()) {
        bits |= big[limb + 1] << (64 - offset);
    }
    return bits;
}

// big * 2^exponent, big of more than 64 bits, cut to 64 bits.
TTruncated Truncate(const TBig& big, long long exponent) {
    const long long drop = BitLength(big) - kSignificandBits;
    TTruncated t;
    t.Significand = BitsFrom(big, drop);
    t.Exponent = exponent + drop;
    t.Guard = Bit(big, drop - 1);
    t.Sticky = AnyBitBelow(big, drop - 1);
    return t;
}

int Compare(const TBig& a, const TBig& b) {
    const std::size_t size = a.size() > b.size() ? a.size() : b.size();
    for (std::size_t i = size; i-- > 0;) {
        const std::uint64_t x = i < a.size() ? a[i] : 0;
        const std::uint64_t y = i < b.size() ? b[i] : 0;
        if (x != y) {
            return x < y ? -1 : 1;
        }
    }
    return 0;
}

void Subtract(TBig& a, const TBig& b) { // a >= b
    bool borrow = false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const std::uint64_t x = a[i];
        const std::uint64_t y = i < b.size() ? b[i] : 0;
        const std::uint64_t difference = x - y - (borrow ? 1 : 0);
        borrow = x < y || (x == y && borrow);
        a[i] = difference;
    }
}

void ShiftLeft(TBig& big, long long bits) {
    const auto limbs = static_cast<std::size_t>(bits / 64);
    const int rest = static_cast<int>(bits % 64);
    big.insert(big.begin(), limbs, 0);
    if (rest != 0) {
        std::uint64_t carry = 0;
        for (auto& limb : big) {
            const std::uint64_t next = limb >> (64 - rest);
            limb = (limb << rest) | carry;
            carry = next;
        }
        if (carry != 0) {
            big.push_back(carry);
        }
    }
}

TBig MultiplyWide(const TBig& big, TUint128 factor) {
    TBig product(big.size() + 2, 0);
    for (std::size_t j = 0; j < 2; ++j, factor >>= 64) {
        const auto limb = static_cast<std::uint64_t>(factor);
        std::uint64_t carry = 0;
        for (std::size_t i = 0; i < big.size(); ++i) {
            const TUint128 v = TUint128{big[i]} * limb + product[i + j] + carry;
            product[i + j] = static_cast<std::uint64_t>(v);
            carry = static_cast<std::uint64_t>(v >> 64);
        }
        for (std::size_t k = j + big.size(); carry != 0; ++k) {
            const TUint128 v = TUint128{product[k]} + carry;
            product[k] = static_cast<std::uint64_t>(v);
            carry = static_cast<std::uint64_t>(v >> 64);
        }
    }
    return product;
}

// ---- Scaling ---------------------------------------------------------------

// m * 2^exponent * 5^n, n > 0.
TTruncated MultiplyByFive(std::uint64_t m, long long exponent, long long n) {
    if (n <= kMaxSmallPower) {
        return Truncate(TUint128{m} * kPowersOfFive[n], exponent, false);
    }
    TBig product{m};
    MultiplyByPowerOfFive(product, n);
    return Truncate(product, exponent);
}

// m * 2^exponent / 5^n, n > 0, m with its top bit set. 5^n is odd, so the
// quotient is never exactly half-way.
TTruncated DivideByFive(std::uint64_t m, long long exponent, long long n) {
    if (n <= kMaxSmallPower) {
        const std::uint64_t divisor = kPowersOfFive[n];
        const int shift = BitLength(divisor) + 1; // the quotient lies in (2^64, 2^66)
        const TUint128 dividend = TUint128{m} << shift;
        // m * reciprocal / 2^62 falls short of the quotient by less than 4.
        TUint128 quotient = (TUint128{m} * kReciprocalsOfFive[n]) >> 62;
        TUint128 rest = dividend - quotient * divisor;
        while (rest >= divisor) {
            rest -= divisor;
            ++quotient;
        }
        // Cut to 64 bits: one or two bits drop.
        const int drop = (quotient >> 65) != 0 ? 2 : 1;
        TTruncated t;
        t.Significand = static_cast<std::uint64_t>(quotient >> drop);
        t.Exponent = exponent - shift + drop;
        t.Guard = ((quotient >> (drop - 1)) & 1) != 0;
        t.Sticky = rest != 0 || (drop == 2 && (quotient & 1) != 0);
        return t;
    }
    TBig divisor{1};
    MultiplyByPowerOfFive(divisor, n);
    // With the divisor's top 64 bits `top` and t = its length - 64, the
    // quotient q of m * 2^(t + 65) by the divisor lies in (2^64, 2^66), and
    // 2 * floor(m * 2^64 / (top + 1)) falls short of it by at most 10.
    const long long t = BitLength(divisor) - kSignificandBits; // > 0 since 5^28 > 2^64
    const std::uint64_t top = BitsFrom(divisor, t);
    TUint128 quotient = ((TUint128{m} << 64) / (TUint128{top} + 1)) << 1;
    TBig rest{m};
    ShiftLeft(rest, t + 65);
    Subtract(rest, MultiplyWide(divisor, quotient));
    while (Compare(rest, divisor) >= 0) {
        Subtract(rest, divisor);
        ++quotient;
    }
    return Truncate(quotient, exponent - t - 65, BitLength(rest) != 0);
}

// An extended value as its bits: the significand with its explicit top bit,
// and the sign and biased exponent. The exponent field of infinity marks a
// magnitude beyond the range.
struct TExtendedBits {
    std::uint64_t Significand = 0;
    std::uint16_t SignAndExponent = 0;
};

constexpr std::uint16_t kBeyondRange = 0x7FFF;
constexpr std::uint16_t kSignBit = 0x8000;

// Rounds once to the extended format, subnormals included.
TExtendedBits RoundToExtended(TTruncated t) {
    if (t.Exponent < kMinExponent) {
        const long long drop = kMinExponent - t.Exponent;
        if (drop > kSignificandBits) {
            return {}; // below half the smallest step
        }
        const std::uint64_t dropped = drop == kSignificandBits
                                          ? t.Significand
                                          : t.Significand & ((std::uint64_t{1} << drop) - 1);
        const std::uint64_t half = std::uint64_t{1} << (drop - 1);
        t.Sticky = t.Sticky || t.Guard || (dropped & (half - 1)) != 0;
        t.Guard = (dropped & half) != 0;
        t.Significand = drop == kSignificandBits ? 0 : t.Significand >> drop;
        t.Exponent = kMinExponent;
    }
    if (RoundUp(t.Significand, t.Guard, t.Sticky)) {
        t.Significand = std::uint64_t{1} << 63;
        ++t.Exponent;
    }
    if (t.Exponent > kMaxExponent) {
        return {0, kBeyondRange};
    }
    // A subnormal (top bit clear, at the smallest exponent) has the field 0.
    const bool normal = (t.Significand >> 63) != 0;
    return {t.Significand, static_cast<std::uint16_t>(normal ? t.Exponent - kMinExponent + 1 : 0)};
}

// m * 2^exponent * 10^scale rounded once to the extended format, m != 0.
TExtendedBits ScaleExactly(std::uint64_t m, long long exponent, long long scale) {
    const int leading = kSignificandBits - BitLength(m);
    m <<= leading;
    exponent -= leading;
    const bool nearOne = exponent < 1024 && scale >= -kMaxSmallPower && scale <= kMaxSmallPower;
    if (!nearOne) {
        // The value lies in [2^low, 2^(low + 1)) give or take the error of the
        // logarithm; far outside the range it needs no exact arithmetic.
        const double low =
            static_cast<double>(exponent) + 63 + static_cast<double>(scale) * kLog2Of10;
        if (low > 16384 + 2) {
            return {0, kBeyondRange};
        }
        if (low < static_cast<double>(kMinExponent) - 4) {
            return {};
        }
    }
    TTruncated t;
    if (scale == 0) {
        t.Significand = m;
        t.Exponent = exponent;
    } else if (scale > 0) {
        t = MultiplyByFive(m, exponent + scale, scale);
    } else {
        t = DivideByFive(m, exponent + scale, -scale);
    }
    return RoundToExtended(t);
}

// The bits written directly into a long double, so no FPU mode plays a part.
long double FromBits(TExtendedBits bits) {
    const std::array<std::uint64_t, 2> words{bits.Significand, bits.SignAndExponent};
    long double value;
    std::memcpy(&value, words.data(), sizeof value);
    return value;
}

} // namespace

std::optional<long double> ReadNumber(std::string_view text, char decimalSeparator) {
    std::size_t pos = 0;
    const std::size_t size = text.size();
    while (pos < size && text[pos] == ' ') {
        ++pos;
    }
    bool negative = false;
    if (pos < size && (text[pos] == '+' || text[pos] == '-')) {
        negative = text[pos] == '-';
        ++pos;
    }
    const std::size_t mantissaStart = pos;
    TAccumulator digits;
    long long scale = 0;
    if (!ReadShortMantissa(text, decimalSeparator, pos, digits, scale)) {
        for (; pos < size && IsDigit(text[pos]); ++pos) {
            digits.Add(static_cast<unsigned>(text[pos] - '0'));
        }
        if (pos < size && text[pos] == decimalSeparator) {
            for (++pos; pos < size && IsDigit(text[pos]); ++pos) {
                digits.Add(static_cast<unsigned>(text[pos] - '0'));
                --scale;
            }
        }
    }
    if (pos == mantissaStart) {
        return std::nullopt;
    }
    if (pos < size && (text[pos] == 'E' || text[pos] == 'e')) {
        ++pos;
        bool negativeExponent = false;
        if (pos < size && (text[pos] == '+' || text[pos] == '-')) {
            negativeExponent = text[pos] == '-';
            ++pos;
        }
        int exponent = 0;
        for (; pos < size && IsDigit(text[pos]) && exponent < 500; ++pos) {
            exponent = exponent * 10 + (text[pos] - '0');
        }
        scale += negativeExponent ? -exponent : exponent;
    }
    while (pos < size && text[pos] == ' ') {
        ++pos;
    }
    if (pos != size) {
        return std::nullopt;
    }
    TExtendedBits bits;
    if (digits.Significand() != 0) {
        bits = ScaleExactly(digits.Significand(), digits.Exponent(), scale);
        if (bits.SignAndExponent == kBeyondRange) {
            return std::nullopt;
        }
    }
    if (negative) {
        bits.SignAndExponent |= kSignBit; // the sign comes last; "-0" is -0
    }
    return FromBits(bits);
}

} // namespace tv
