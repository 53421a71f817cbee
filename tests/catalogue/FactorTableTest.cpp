// Every unit of the catalogue, in registration order, with its factor as the
// decimal definition it is given by. A factor must be exactly the double
// nearest that decimal (or that quotient, for "1/N"); "procs" marks units
// converted by procedures. This table pins the order and the literals;
// UnitRelationsTest.cpp checks the literals against the units' definitions.

#include "catalogue/Catalogue.h"

#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>
#include <map>
#include <string>

namespace tv {
namespace {

// One row per unit: its family's description, its own description, and its factor written as a
// decimal literal, as "1/N", as a hexadecimal power of two, or as "procs".
struct TUnitDefinition {
    const char* Family;
    const char* Description;
    const char* Factor;
};

// The test pairs the n-th row of a family with the n-th type ListTypes returns. Rows must
// therefore follow registration order, and moving a row on only one side fails. In Currency and
// Bits and Bytes the factor counts units per base unit: 1.95583 marks to the euro, 0.125 bytes to
// the bit. Elsewhere it counts base units per unit, as in 1000 meters to the kilometer.
constexpr TUnitDefinition kUnits[] = {
    {"Distance", "Micromicrons", "1e-12"},
    {"Distance", "Angstroms", "1e-10"},
    {"Distance", "Millimicrons", "1e-09"},
    {"Distance", "Microns", "1e-06"},
    {"Distance", "Millimeters", "0.001"},
    {"Distance", "Centimeters", "0.01"},
    {"Distance", "Decimeters", "0.1"},
    {"Distance", "Meters", "1"},
    {"Distance", "Decameters", "10"},
    {"Distance", "Hectometers", "100"},
    {"Distance", "Kilometers", "1000"},
    {"Distance", "Megameters", "1000000"},
    {"Distance", "Gigameters", "1000000000"},
    {"Distance", "Inches", "0.0254"},
    {"Distance", "Feet", "0.3048"},
    {"Distance", "Yards", "0.9144"},
    {"Distance", "Miles", "1609.344"},
    {"Distance", "NauticalMiles", "1852"},
    {"Distance", "AstronomicalUnits", "149598000000"},
    {"Distance", "LightYears", "9460528404879358"},
    {"Distance", "Parsecs", "30856802484953068"},
    {"Distance", "Cubits", "0.4572"},
    {"Distance", "Fathoms", "1.8288"},
    {"Distance", "Furlongs", "201.168"},
    {"Distance", "Hands", "0.1016"},
    {"Distance", "Paces", "0.762"},
    {"Distance", "Rods", "5.0292"},
    {"Distance", "Chains", "20.1168"},
    {"Distance", "Links", "0.201168"},
    {"Distance", "Picas", "0.0042175176"},
    {"Distance", "Points", "0.0003514598"},
    {"Area", "SquareMillimeters", "1e-06"},
    {"Area", "SquareCentimeters", "0.0001"},
    {"Area", "SquareDecimeters", "0.01"},
    {"Area", "SquareMeters", "1"},
    {"Area", "SquareDecameters", "100"},
    {"Area", "SquareHectometers", "10000"},
    {"Area", "SquareKilometers", "1000000"},
    {"Area", "SquareInches", "0.00064516"},
    {"Area", "SquareFeet", "0.09290304"},
    {"Area", "SquareYards", "0.83612736"},
    {"Area", "SquareMiles", "2589988.110336"},
    {"Area", "Acres", "4046.8564224"},
    {"Area", "Centares", "1"},
    {"Area", "Ares", "100"},
    {"Area", "Hectares", "10000"},
    {"Area", "SquareRods", "25.29285264"},
    {"Volume", "CubicMillimeters", "1e-09"},
    {"Volume", "CubicCentimeters", "1e-06"},
    {"Volume", "CubicDecimeters", "0.001"},
    {"Volume", "CubicMeters", "1"},
    {"Volume", "CubicDecameters", "1000"},
    {"Volume", "CubicHectometers", "1000000"},
    {"Volume", "CubicKilometers", "1000000000"},
    {"Volume", "CubicInches", "1.6387064e-05"},
    {"Volume", "CubicFeet", "0.028316846592"},
    {"Volume", "CubicYards", "0.764554857984"},
    {"Volume", "CubicMiles", "4168181825.440579584"},
    {"Volume", "MilliLiters", "1e-06"},
    {"Volume", "CentiLiters", "1e-05"},
    {"Volume", "DeciLiters", "0.0001"},
    {"Volume", "Liters", "0.001"},
    {"Volume", "DecaLiters", "0.01"},
    {"Volume", "HectoLiters", "0.1"},
    {"Volume", "KiloLiters", "1"},
    {"Volume", "AcreFeet", "1233.48183754752"},
    {"Volume", "AcreInches", "102.79015312896"},
    {"Volume", "Cords", "3.624556363776"},
    {"Volume", "CordFeet", "0.453069545472"},
    {"Volume", "Decisteres", "0.1"},
    {"Volume", "Steres", "1"},
    {"Volume", "Decasteres", "10"},
    {"Volume", "FluidGallons", "0.003785411784"},
    {"Volume", "FluidQuarts", "0.000946352946"},
    {"Volume", "FluidPints", "0.000473176473"},
    {"Volume", "FluidCups", "0.0002365882365"},
    {"Volume", "FluidGills", "0.00011829411825"},
    {"Volume", "FluidOunces", "2.95735295625e-05"},
    {"Volume", "FluidTablespoons", "1.478676478125e-05"},
    {"Volume", "FluidTeaspoons", "4.92892159375e-06"},
    {"Volume", "DryGallons", "0.00440488377086"},
    {"Volume", "DryQuarts", "0.001101220942715"},
    {"Volume", "DryPints", "0.0005506104713575"},
    {"Volume", "DryPecks", "0.00880976754172"},
    {"Volume", "DryBuckets", "0.01761953508344"},
    {"Volume", "DryBushels", "0.03523907016688"},
    {"Volume", "UKGallons", "0.00454609"},
    {"Volume", "UKPottle", "0.002273045"},
    {"Volume", "UKQuarts", "0.0011365225"},
    {"Volume", "UKPints", "0.00056826125"},
    {"Volume", "UKGill", "0.0001420653125"},
    {"Volume", "UKOunces", "2.84130625e-05"},
    {"Volume", "UKPecks", "0.00909218"},
    {"Volume", "UKBuckets", "0.01818436"},
    {"Volume", "UKBushels", "0.03636872"},
    {"Mass", "Nanograms", "1e-09"},
    {"Mass", "Micrograms", "1e-06"},
    {"Mass", "Milligrams", "0.001"},
    {"Mass", "Centigrams", "0.01"},
    {"Mass", "Decigrams", "0.1"},
    {"Mass", "Grams", "1"},
    {"Mass", "Decagrams", "10"},
    {"Mass", "Hectograms", "100"},
    {"Mass", "Kilograms", "1000"},
    {"Mass", "MetricTons", "1000000"},
    {"Mass", "Drams", "1.7718451953125"},
    {"Mass", "Grains", "0.06479891"},
    {"Mass", "Tons", "907184.74"},
    {"Mass", "LongTons", "1016046.9088"},
    {"Mass", "Ounces", "28.349523125"},
    {"Mass", "Pounds", "453.59237"},
    {"Mass", "Stones", "6350.29318"},
    {"Temperature", "Celsius", "1"},
    {"Temperature", "Kelvin", "procs"},
    {"Temperature", "Fahrenheit", "procs"},
    {"Temperature", "Rankine", "procs"},
    {"Temperature", "Reaumur", "procs"},
    {"Time", "MilliSeconds", "1/86400000"},
    {"Time", "Seconds", "1/86400"},
    {"Time", "Minutes", "1/1440"},
    {"Time", "Hours", "1/24"},
    {"Time", "Days", "1"},
    {"Time", "Weeks", "7"},
    {"Time", "Fortnights", "14"},
    {"Time", "Months", "30.4375"},
    {"Time", "Years", "365.25"},
    {"Time", "Decades", "3652.5"},
    {"Time", "Centuries", "36525"},
    {"Time", "Millennia", "365250"},
    {"Time", "DateTime", "1"},
    {"Time", "JulianDate", "procs"},
    {"Time", "ModifiedJulianDate", "procs"},
    {"Currency", "EUEuro", "1"},
    {"Currency", "BelgianFrancs", "40.3399"},
    {"Currency", "GermanMarks", "1.95583"},
    {"Currency", "GreekDrachmas", "340.75"},
    {"Currency", "SpanishPesetas", "166.386"},
    {"Currency", "FrenchFrancs", "6.55957"},
    {"Currency", "IrishPounds", "0.787564"},
    {"Currency", "ItalianLire", "1936.27"},
    {"Currency", "LuxembourgFrancs", "40.3399"},
    {"Currency", "DutchGuilders", "2.20371"},
    {"Currency", "AustrianSchillings", "13.7603"},
    {"Currency", "PortugueseEscudos", "200.482"},
    {"Currency", "FinnishMarks", "5.94573"},
    {"Currency", "USDollars", "procs"},
    {"Currency", "BritishPounds", "procs"},
    {"Currency", "JapaneseYens", "procs"},
    {"Bits and Bytes", "Bytes", "0.125"},
    {"Bits and Bytes", "Bits", "1"},
    {"Bits and Bytes", "KiloBits", "0x1p-10"},
    {"Bits and Bytes", "KiloBytes", "0x1p-13"},
    {"Bits and Bytes", "MegaBits", "0x1p-20"},
    {"Bits and Bytes", "MegaBytes", "0x1p-23"},
    {"Bits and Bytes", "GigaBits", "0x1p-30"},
    {"Bits and Bytes", "GigaBytes", "0x1p-33"},
    {"Bits and Bytes", "TeraBits", "0x1p-40"},
    {"Bits and Bytes", "TeraBytes", "0x1p-43"},
    {"Bits and Bytes", "PetaBits", "0x1p-50"},
    {"Bits and Bytes", "PetaBytes", "0x1p-53"},
    {"Bits and Bytes", "ExaBits", "0x1p-60"},
    {"Bits and Bytes", "ExaBytes", "0x1p-63"},
};

// "1/N" becomes 1.0 divided by strtod's N. Whole N like 86400000 are exact doubles, and the
// division rounds once, so the result is the double nearest 1/N; "1/24" gives 1.0 / 24. Every
// other text, including hexadecimal literals such as "0x1p-10", goes straight to strtod, which
// reads hexadecimal floating literals exactly.
double NearestDouble(const char* definition) {
    if (definition[0] == '1' && definition[1] == '/') {
        return 1.0 / std::strtod(definition + 2, nullptr);
    }
    return std::strtod(definition, nullptr);
}

// The total count across all families must equal the table's size first. An extra or missing unit
// then fails even when every row it does contain matches.
TEST(FactorTable, EveryUnitInOrderWithItsExactFactor) {
    const TCatalogue catalogue;
    const TConvRegistry& registry = catalogue.Registry();
    // nextIndex counts, per family description, how many rows of that family have been seen so
    // far. That count is each row's position in ListTypes.
    std::map<std::string, std::size_t> nextIndex;
    std::size_t total = 0;
    for (const ConvFamilyId family : registry.ListFamilies()) {
        total += registry.ListTypes(family).size();
    }
    EXPECT_EQ(total, std::size(kUnits));

    for (const auto& row : kUnits) {
        SCOPED_TRACE(std::string(row.Family) + " / " + row.Description);
        // If two families shared a description, the last one listed would win. A 0 left here means
        // no family matched, and the fatal ASSERT_NE ends the test.
        ConvFamilyId family = 0;
        for (const ConvFamilyId id : registry.ListFamilies()) {
            if (registry.FamilyDescription(id) == row.Family) {
                family = id;
            }
        }
        ASSERT_NE(family, 0);
        const auto types = registry.ListTypes(family);
        const std::size_t index = nextIndex[row.Family]++;
        // Checks the index before types[index] is read. A family with fewer registered units than
        // rows fails here instead of reading past the vector.
        ASSERT_LT(index, types.size());
        const TConvTypeInfo* unit = registry.TypeInfo(types[index]);
        EXPECT_EQ(unit->DescriptionText, row.Description);
        // "procs" rows only need a TConvTypeProcs. Every other row must be a TConvTypeFactor whose
        // factor equals the nearest double exactly; "0.0254" must be the double strtod gives for
        // that text, not one ulp away.
        if (std::strcmp(row.Factor, "procs") == 0) {
            EXPECT_NE(dynamic_cast<const TConvTypeProcs*>(unit), nullptr);
        } else {
            const auto* factorUnit = dynamic_cast<const TConvTypeFactor*>(unit);
            ASSERT_NE(factorUnit, nullptr);
            EXPECT_EQ(factorUnit->Factor, NearestDouble(row.Factor));
        }
    }
}

} // namespace
} // namespace tv
