/*
 * Registers the Currency family from its catalogue rows and rounds currency amounts. Fixed-rate
 * rows become procedure types, and each takes the pair in kFixedRateProcs at its position among
 * the fixed-rate rows. Every other row becomes a factor type given in units per euro. Conversions
 * into euros are not rounded; conversions out of them round once, through RoundToDigits.
 */
#include "catalogue/families/EuroConv.h"

#include "base/Numbers.h"
#include "catalogue/Errors.h"
#include "catalogue/UnitRows.h"

#include <cfloat>
#include <cmath>
#include <vector>

// RoundToDigits and MultiplyExact need a 64-bit long double mantissa, so that every 64-bit
// integer, and n minus its nearest double, are held exactly.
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

// The currency's rows (UnitRows.cpp), and among them the fixed-rate ones, in
// order.
const TFamilyRows& CurrencyRows() {
    static const TFamilyRows* rows = FindFamilyRows("Currency");
    return *rows;
}

// Built on the first call by walking the currency rows in order. The k-th fixed-rate row here is
// the k-th one that Initialize gives a procedure pair, so each template index reaches its own row.
// An index past the list makes at() throw.
const TUnitRow& FixedRate(int index) {
    static const std::vector<const TUnitRow*> rows = [] {
        std::vector<const TUnitRow*> fixed;
        for (const TUnitRow& row : CurrencyRows().Units) {
            if (row.Rule == TUnitRule::FixedRate) {
                fixed.push_back(&row);
            }
        }
        return fixed;
    }();
    return *rows.at(static_cast<std::size_t>(index));
}

// One unit is Factor euros.
template <int Index>
double FixedRateToBase(double value) {
    return value * FixedRate(Index).Factor;
}

template <int Index>
double FixedRateFromBase(double value) {
    return RoundToDigits(value / FixedRate(Index).Factor, FixedRate(Index).RoundDigits);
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
    // The fused multiply-add adds the remainder's product to whole * p with a single rounding.
    return std::fma(whole, p, static_cast<double>(rest * p));
}

} // namespace

double RoundToDigits(double x, std::int8_t digits) {
    const double p = PowerOfTen(digits);
    // For 51.129188 at -2: p = 0.01, t = 5112.9188 + 0.5 = 5113.4188, floor gives 5113, and 5113 *
    // 0.01 gives 51.13.
    const long double t = static_cast<long double>(x) / p + 0.5L;
    constexpr long double kLimit = 9223372036854775808.0L; // 2^63
    // Checked before the cast, because converting a value outside the int64 range is undefined
    // behaviour.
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
    const TFamilyRows& rows = CurrencyRows();
    const ConvFamilyId family = registry.AddFamily(std::string(rows.Description));
    std::size_t fixed = 0;
    for (const TUnitRow& row : rows.Units) {
        const std::string description(row.Description);
        if (row.Rule == TUnitRule::FixedRate) {
            // More fixed-rate rows than procedure pairs would leave a row without procedures, so
            // registration stops with an error.
            if (fixed >= std::size(kFixedRateProcs)) {
                throw EConversionError("No procedures for the fixed rate of " + description);
            }
            registry.AddProcType(family, description, kFixedRateProcs[fixed][0],
                                 kFixedRateProcs[fixed][1]);
            ++fixed;
        } else {
            AddEuroType(registry, family, description, row.RoundDigits, row.Factor);
        }
    }
    return family;
}

void Finalize(TConvRegistry& registry, ConvFamilyId family) {
    registry.RemoveFamily(family);
}

} // namespace tv::EuroConv
