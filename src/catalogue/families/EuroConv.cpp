#include "catalogue/families/EuroConv.h"

#include "base/Numbers.h"
#include "catalogue/Errors.h"

#include <cfloat>
#include <cmath>

static_assert(LDBL_MANT_DIG == 64, "currency rounding needs 80-bit extended long double");

namespace tv::EuroConv {

namespace {

// A currency given by how many of its units make one euro; FromBase rounds.
class TConvTypeEuroFactor : public TConvTypeFactor {
public:
    TConvTypeEuroFactor(const TConvRegistry& registry, ConvFamilyId family, std::string description,
                        double factor, std::int8_t roundDigits)
        : TConvTypeFactor(registry, family, std::move(description), factor),
          RoundDigits(roundDigits) {}

    double ToBase(double value) const override { return value / Factor; }
    double FromBase(double value) const override {
        return RoundToDigits(value * Factor, RoundDigits);
    }

    std::int8_t RoundDigits;
};

struct TEuroRow {
    const char* Description;
    double Factor; // units per euro
    std::int8_t RoundDigits;
};

// The irrevocable rates of the former national currencies to the euro, as
// fixed when each adopted it (1 January 1999; Greece 1 January 2001).
constexpr TEuroRow kEuroCurrencies[] = {
    {"EUEuro", 1, -2},
    {"BelgianFrancs", 40.3399, 0},
    {"GermanMarks", 1.95583, -2},
    {"GreekDrachmas", 340.75, 0},
    {"SpanishPesetas", 166.386, 0},
    {"FrenchFrancs", 6.55957, -2},
    {"IrishPounds", 0.787564, -2},
    {"ItalianLire", 1936.27, 0},
    {"LuxembourgFrancs", 40.3399, -2},
    {"DutchGuilders", 2.20371, -2},
    {"AustrianSchillings", 13.7603, -2},
    {"PortugueseEscudos", 200.482, -2},
    {"FinnishMarks", 5.94573, 0},
};

struct TFixedRateRow {
    const char* Description;
    double Rate; // euros per unit
    std::int8_t RoundDigits;
};

// Rates the program holds fixed for currencies outside the euro; they follow
// no market.
constexpr TFixedRateRow kFixedRates[] = {
    {"USDollars", 0.885541, -2},
    {"BritishPounds", 1.141465, -2},
    {"JapaneseYens", 0.008015, -2},
};

template <int Row>
double FixedRateToBase(double value) {
    return value * kFixedRates[Row].Rate;
}

template <int Row>
double FixedRateFromBase(double value) {
    return RoundToDigits(value / kFixedRates[Row].Rate, kFixedRates[Row].RoundDigits);
}

constexpr TConversionProc kFixedRateProcs[][2] = {
    {FixedRateToBase<0>, FixedRateFromBase<0>},
    {FixedRateToBase<1>, FixedRateFromBase<1>},
    {FixedRateToBase<2>, FixedRateFromBase<2>},
};

// The double nearest n * p, also for |n| beyond 2^53 where n itself is not a
// double: split n into a double and an exact small remainder.
double MultiplyExact(std::int64_t n, double p) {
    const auto whole = static_cast<double>(n);
    const long double rest = static_cast<long double>(n) - static_cast<long double>(whole);
    return std::fma(whole, p, static_cast<double>(rest * p));
}

} // namespace

double RoundToDigits(double x, std::int8_t digits) {
    const double p = PowerOfTen(digits);
    const long double t = static_cast<long double>(x) / p + 0.5L;
    constexpr long double kLimit = 9223372036854775808.0L; // 2^63
    if (!(t >= -kLimit && t < kLimit)) {
        throw EInvalidOp(); // also for NaN
    }
    const auto n = static_cast<std::int64_t>(std::floor(t));
    return MultiplyExact(n, p);
}

ConvTypeId AddEuroType(TConvRegistry& registry, ConvFamilyId family, const std::string& description,
                       std::int8_t roundDigits, double factor) {
    return registry.AddTypeInfoOrThrow(
        std::make_unique<TConvTypeEuroFactor>(registry, family, description, factor, roundDigits));
}

ConvFamilyId Initialize(TConvRegistry& registry) {
    const ConvFamilyId family = registry.AddFamily("Currency");
    for (const auto& row : kEuroCurrencies) {
        AddEuroType(registry, family, row.Description, row.RoundDigits, row.Factor);
    }
    for (std::size_t i = 0; i < std::size(kFixedRates); ++i) {
        registry.AddProcType(family, kFixedRates[i].Description, kFixedRateProcs[i][0],
                             kFixedRateProcs[i][1]);
    }
    return family;
}

void Finalize(TConvRegistry& registry, ConvFamilyId family) {
    registry.RemoveFamily(family);
}

} // namespace tv::EuroConv
