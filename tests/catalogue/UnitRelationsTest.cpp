// The catalogue's factors against the definitions of the units, worked out
// here in exact rational arithmetic: 1 ft = 12 in, 1 in = 0.0254 m, 1 acre =
// 43560 ft², 1 US gallon = 231 in³, ... Each factor must be the double nearest
// the exact value, so a mistyped literal in the catalogue fails here, where
// nothing repeats it.

#include "catalogue/Catalogue.h"

#include <bit>
#include <cmath>
#include <gtest/gtest.h>
#include <iomanip>
#include <set>
#include <string>
#include <utility>

namespace tv {
namespace {

// 128 bits hold every numerator and denominator of the definitions below.
__extension__ typedef unsigned __int128 TWide;

TWide Gcd(TWide a, TWide b) {
    while (b != 0) {
        a = std::exchange(b, a % b);
    }
    return a;
}

// A positive rational number, kept in lowest terms. Every step checks for
// overflow, so a value that does not fit fails the test instead of wrapping.
struct TRational {
    TWide Num = 0;
    TWide Den = 1;

    static TRational Of(TWide num, TWide den = 1) {
        const TWide g = Gcd(num, den);
        return {num / g, den / g};
    }
    friend TRational operator*(TRational a, TRational b) {
        // Cross-reduce first, to keep the products small.
        const TWide g1 = Gcd(a.Num, b.Den);
        const TWide g2 = Gcd(b.Num, a.Den);
        return Of(Multiply(a.Num / g1, b.Num / g2), Multiply(a.Den / g2, b.Den / g1));
    }
    friend TRational operator/(TRational a, TRational b) { return a * TRational{b.Den, b.Num}; }

    static TWide Multiply(TWide a, TWide b) {
        TWide product = 0;
        if (__builtin_mul_overflow(a, b, &product)) {
            ADD_FAILURE() << "rational overflow";
        }
        return product;
    }
};

TRational operator""_r(unsigned long long n) {
    return TRational::Of(n);
}

// An exact decimal: Decimal("0.0254") == 254/10000.
TRational Decimal(const char* text) {
    TWide num = 0;
    TWide den = 1;
    bool fraction = false;
    for (const char* c = text; *c != '\0'; ++c) {
        if (*c == '.') {
            fraction = true;
            continue;
        }
        num = num * 10 + static_cast<TWide>(*c - '0');
        den = fraction ? den * 10 : den;
    }
    return TRational::Of(num, den);
}

TRational Power(TRational x, int n) {
    TRational result = 1_r;
    for (int i = 0; i < n; ++i) {
        result = result * x;
    }
    return result;
}

// 10^n for n of either sign.
TRational Ten(int n) {
    return n >= 0 ? Power(10_r, n) : 1_r / Power(10_r, -n);
}

int BitLength(TWide x) {
    const auto high = static_cast<std::uint64_t>(x >> 64);
    return high != 0 ? 128 - std::countl_zero(high) : 64 - std::countl_zero(std::uint64_t(x));
}

// The double nearest x (halfway cases to the even significand), found with
// integers only: x * 2^k lies in [2^52, 2^53), then one rounded division.
double NearestDouble(TRational x) {
    int k = 52 - (BitLength(x.Num) - BitLength(x.Den));
    for (;;) {
        const TWide p = k >= 0 ? x.Num << k : x.Num;
        const TWide q = k >= 0 ? x.Den : x.Den << -k;
        EXPECT_EQ(k >= 0 ? p >> k : q >> -k, k >= 0 ? x.Num : x.Den) << "shift overflow";
        TWide m = p / q;
        if (m < (TWide(1) << 52)) {
            ++k;
            continue;
        }
        if (m >= (TWide(1) << 53)) {
            --k;
            continue;
        }
        const TWide twiceRest = 2 * (p - m * q);
        if (twiceRest > q || (twiceRest == q && (m & 1) != 0)) {
            ++m;
        }
        return std::ldexp(static_cast<double>(static_cast<std::uint64_t>(m)), -k);
    }
}

TEST(UnitRelations, NearestDoubleRoundsLikeTheHardware) {
    EXPECT_EQ(NearestDouble(1_r / 10_r), 0.1);
    EXPECT_EQ(NearestDouble(1_r / 3_r), 1.0 / 3);
    EXPECT_EQ(NearestDouble(Decimal("0.3048")), 0.3048);
    EXPECT_EQ(NearestDouble(1_r / 86400000_r), 1.0 / 86400000);
    EXPECT_EQ(NearestDouble(TRational::Of((TWide(1) << 53) + 1)), 0x1p53);     // a tie, to even
    EXPECT_EQ(NearestDouble(TRational::Of((TWide(1) << 53) + 3)), 0x1p53 + 4); // a tie, to even
    EXPECT_EQ(NearestDouble(TRational::Of((TWide(1) << 54) + 3)), 0x1p54 + 4); // above half
    EXPECT_EQ(NearestDouble(Ten(-12)), 1e-12);
    EXPECT_EQ(NearestDouble(Ten(22)), 1e22);
}

// The definitions. Base units: metre, square metre, cubic metre, gram, day;
// and for bits and bytes, the factor is the units per bit.
const TRational kInch = Decimal("0.0254"); // the international inch (1959)
const TRational kFoot = 12_r * kInch;
const TRational kYard = 3_r * kFoot;
const TRational kMile = 5280_r * kFoot;
const TRational kRod = Decimal("16.5") * kFoot;
const TRational kPoint = Decimal("0.013837") * kInch; // the printer's point
const TRational kAcre = 43560_r * Power(kFoot, 2);
const TRational kUsGallon = 231_r * Power(kInch, 3);
const TRational kUsFluidOunce = kUsGallon / 128_r;
const TRational kDryGallon = Decimal("268.8025") * Power(kInch, 3); // 1/8 of 2150.42 in³
const TRational kLiter = Ten(-3);
const TRational kUkGallon = Decimal("4.54609") * kLiter;
const TRational kPound = Decimal("453.59237"); // grams
const TRational kYear = Decimal("365.25");     // days: the Julian year
const TRational kByte = 8_r;                   // bits

struct TRelation {
    const char* Family;
    const char* Description;
    TRational Value;
};

const TRelation kRelations[] = {
    {"Distance", "Micromicrons", Ten(-12)},
    {"Distance", "Angstroms", Ten(-10)},
    {"Distance", "Millimicrons", Ten(-9)},
    {"Distance", "Microns", Ten(-6)},
    {"Distance", "Millimeters", Ten(-3)},
    {"Distance", "Centimeters", Ten(-2)},
    {"Distance", "Decimeters", Ten(-1)},
    {"Distance", "Meters", 1_r},
    {"Distance", "Decameters", Ten(1)},
    {"Distance", "Hectometers", Ten(2)},
    {"Distance", "Kilometers", Ten(3)},
    {"Distance", "Megameters", Ten(6)},
    {"Distance", "Gigameters", Ten(9)},
    {"Distance", "Inches", kInch},
    {"Distance", "Feet", kFoot},
    {"Distance", "Yards", kYard},
    {"Distance", "Miles", kMile},
    {"Distance", "NauticalMiles", 1852_r},
    {"Distance", "AstronomicalUnits", 149598_r * Ten(6)},
    // light in a tropical year of 1900, 31556925.9747 s
    {"Distance", "LightYears", 299792458_r * Decimal("31556925.9747")},
    {"Distance", "Cubits", 18_r * kInch},
    {"Distance", "Fathoms", 6_r * kFoot},
    {"Distance", "Furlongs", 660_r * kFoot},
    {"Distance", "Hands", 4_r * kInch},
    {"Distance", "Paces", 30_r * kInch},
    {"Distance", "Rods", kRod},
    {"Distance", "Chains", 66_r * kFoot},
    {"Distance", "Links", Decimal("0.66") * kFoot},
    {"Distance", "Picas", 12_r * kPoint},
    {"Distance", "Points", kPoint},
    {"Area", "SquareMillimeters", Ten(-6)},
    {"Area", "SquareCentimeters", Ten(-4)},
    {"Area", "SquareDecimeters", Ten(-2)},
    {"Area", "SquareMeters", 1_r},
    {"Area", "SquareDecameters", Ten(2)},
    {"Area", "SquareHectometers", Ten(4)},
    {"Area", "SquareKilometers", Ten(6)},
    {"Area", "SquareInches", Power(kInch, 2)},
    {"Area", "SquareFeet", Power(kFoot, 2)},
    {"Area", "SquareYards", Power(kYard, 2)},
    {"Area", "SquareMiles", Power(kMile, 2)},
    {"Area", "Acres", kAcre},
    {"Area", "Centares", 1_r},
    {"Area", "Ares", Ten(2)},
    {"Area", "Hectares", Ten(4)},
    {"Area", "SquareRods", Power(kRod, 2)},
    {"Volume", "CubicMillimeters", Ten(-9)},
    {"Volume", "CubicCentimeters", Ten(-6)},
    {"Volume", "CubicDecimeters", Ten(-3)},
    {"Volume", "CubicMeters", 1_r},
    {"Volume", "CubicDecameters", Ten(3)},
    {"Volume", "CubicHectometers", Ten(6)},
    {"Volume", "CubicKilometers", Ten(9)},
    {"Volume", "CubicInches", Power(kInch, 3)},
    {"Volume", "CubicFeet", Power(kFoot, 3)},
    {"Volume", "CubicYards", Power(kYard, 3)},
    {"Volume", "CubicMiles", Power(kMile, 3)},
    {"Volume", "MilliLiters", Ten(-3) * kLiter},
    {"Volume", "CentiLiters", Ten(-2) * kLiter},
    {"Volume", "DeciLiters", Ten(-1) * kLiter},
    {"Volume", "Liters", kLiter},
    {"Volume", "DecaLiters", Ten(1) * kLiter},
    {"Volume", "HectoLiters", Ten(2) * kLiter},
    {"Volume", "KiloLiters", Ten(3) * kLiter},
    {"Volume", "AcreFeet", kAcre* kFoot},
    {"Volume", "AcreInches", kAcre* kInch},
    {"Volume", "Cords", 128_r * Power(kFoot, 3)},
    {"Volume", "CordFeet", 16_r * Power(kFoot, 3)},
    {"Volume", "Decisteres", Ten(-1)},
    {"Volume", "Steres", 1_r},
    {"Volume", "Decasteres", Ten(1)},
    {"Volume", "FluidGallons", kUsGallon},
    {"Volume", "FluidQuarts", kUsGallon / 4_r},
    {"Volume", "FluidPints", kUsGallon / 8_r},
    {"Volume", "FluidCups", kUsGallon / 16_r},
    {"Volume", "FluidGills", kUsGallon / 32_r},
    {"Volume", "FluidOunces", kUsFluidOunce},
    {"Volume", "FluidTablespoons", kUsFluidOunce / 2_r},
    {"Volume", "FluidTeaspoons", kUsFluidOunce / 6_r},
    {"Volume", "DryGallons", kDryGallon},
    {"Volume", "DryQuarts", kDryGallon / 4_r},
    {"Volume", "DryPints", kDryGallon / 8_r},
    {"Volume", "DryPecks", 2_r * kDryGallon},
    {"Volume", "DryBuckets", 4_r * kDryGallon},
    {"Volume", "DryBushels", 8_r * kDryGallon},
    {"Volume", "UKGallons", kUkGallon},
    {"Volume", "UKPottle", kUkGallon / 2_r},
    {"Volume", "UKQuarts", kUkGallon / 4_r},
    {"Volume", "UKPints", kUkGallon / 8_r},
    {"Volume", "UKGill", kUkGallon / 32_r},
    {"Volume", "UKOunces", kUkGallon / 160_r},
    {"Volume", "UKPecks", 2_r * kUkGallon},
    {"Volume", "UKBuckets", 4_r * kUkGallon},
    {"Volume", "UKBushels", 8_r * kUkGallon},
    {"Mass", "Nanograms", Ten(-9)},
    {"Mass", "Micrograms", Ten(-6)},
    {"Mass", "Milligrams", Ten(-3)},
    {"Mass", "Centigrams", Ten(-2)},
    {"Mass", "Decigrams", Ten(-1)},
    {"Mass", "Grams", 1_r},
    {"Mass", "Decagrams", Ten(1)},
    {"Mass", "Hectograms", Ten(2)},
    {"Mass", "Kilograms", Ten(3)},
    {"Mass", "MetricTons", Ten(6)},
    {"Mass", "Drams", kPound / 256_r},
    {"Mass", "Grains", kPound / 7000_r},
    {"Mass", "Tons", 2000_r * kPound},
    {"Mass", "LongTons", 2240_r * kPound},
    {"Mass", "Ounces", kPound / 16_r},
    {"Mass", "Pounds", kPound},
    {"Mass", "Stones", 14_r * kPound},
    {"Temperature", "Celsius", 1_r},
    {"Time", "MilliSeconds", 1_r / 86400000_r},
    {"Time", "Seconds", 1_r / 86400_r},
    {"Time", "Minutes", 1_r / 1440_r},
    {"Time", "Hours", 1_r / 24_r},
    {"Time", "Days", 1_r},
    {"Time", "Weeks", 7_r},
    {"Time", "Fortnights", 14_r},
    {"Time", "Months", kYear / 12_r},
    {"Time", "Years", kYear},
    {"Time", "Decades", 10_r * kYear},
    {"Time", "Centuries", 100_r * kYear},
    {"Time", "Millennia", 1000_r * kYear},
    {"Time", "DateTime", 1_r},
    {"Bits and Bytes", "Bits", 1_r},
    {"Bits and Bytes", "Bytes", 1_r / kByte},
    {"Bits and Bytes", "KiloBits", 1_r / Power(1024_r, 1)},
    {"Bits and Bytes", "KiloBytes", 1_r / (kByte * Power(1024_r, 1))},
    {"Bits and Bytes", "MegaBits", 1_r / Power(1024_r, 2)},
    {"Bits and Bytes", "MegaBytes", 1_r / (kByte * Power(1024_r, 2))},
    {"Bits and Bytes", "GigaBits", 1_r / Power(1024_r, 3)},
    {"Bits and Bytes", "GigaBytes", 1_r / (kByte * Power(1024_r, 3))},
    {"Bits and Bytes", "TeraBits", 1_r / Power(1024_r, 4)},
    {"Bits and Bytes", "TeraBytes", 1_r / (kByte * Power(1024_r, 4))},
    {"Bits and Bytes", "PetaBits", 1_r / Power(1024_r, 5)},
    {"Bits and Bytes", "PetaBytes", 1_r / (kByte * Power(1024_r, 5))},
    {"Bits and Bytes", "ExaBits", 1_r / Power(1024_r, 6)},
    {"Bits and Bytes", "ExaBytes", 1_r / (kByte * Power(1024_r, 6))},
};

// Factor units without a rational definition: the parsec involves pi (the
// astronomical unit times 648000/pi), the currencies are fixed legal rates.
const std::set<std::string> kNotRational = {"Parsecs"};
constexpr const char* kRatesFamily = "Currency";

const TConvTypeFactor* FactorUnit(const TConvRegistry& registry, std::string_view family,
                                  std::string_view description) {
    for (const ConvFamilyId familyId : registry.ListFamilies()) {
        if (registry.FamilyDescription(familyId) != family) {
            continue;
        }
        for (const ConvTypeId id : registry.ListTypes(familyId)) {
            if (registry.TypeDescription(id) == description) {
                return dynamic_cast<const TConvTypeFactor*>(registry.TypeInfo(id));
            }
        }
    }
    return nullptr;
}

TEST(UnitRelations, EveryFactorIsTheNearestDoubleOfItsDefinition) {
    const TCatalogue catalogue;
    const TConvRegistry& registry = catalogue.Registry();
    for (const auto& relation : kRelations) {
        SCOPED_TRACE(std::string(relation.Family) + " / " + relation.Description);
        const TConvTypeFactor* unit = FactorUnit(registry, relation.Family, relation.Description);
        ASSERT_NE(unit, nullptr);
        const double expected = NearestDouble(relation.Value);
        EXPECT_EQ(unit->Factor, expected)
            << std::setprecision(17) << unit->Factor << " instead of " << expected;
    }
}

TEST(UnitRelations, EveryFactorUnitHasARelationOrAReasonWhyNot) {
    const TCatalogue catalogue;
    const TConvRegistry& registry = catalogue.Registry();
    std::set<std::string> related;
    for (const auto& relation : kRelations) {
        related.insert(std::string(relation.Family) + " / " + relation.Description);
    }
    for (const ConvFamilyId family : registry.ListFamilies()) {
        const std::string familyText = registry.FamilyDescription(family);
        for (const ConvTypeId id : registry.ListTypes(family)) {
            const std::string unit = registry.TypeDescription(id);
            if (dynamic_cast<const TConvTypeFactor*>(registry.TypeInfo(id)) == nullptr ||
                familyText == kRatesFamily || kNotRational.contains(unit)) {
                continue;
            }
            EXPECT_TRUE(related.contains(familyText + " / " + unit)) << familyText << " / " << unit;
        }
    }
}

} // namespace
} // namespace tv
