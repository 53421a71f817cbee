// The eight families registered at start: Distance, Area, Volume, Mass,
// Temperature, Time (StdFamilies), Currency (EuroConv), Bits and Bytes
// (BitsConv). The further families are in MoreUnitRows.cpp.

#include "catalogue/UnitRows.h"

#include "catalogue/DateRoutines.h"
#include "catalogue/families/MoreFamilies.h"

#include <vector>

namespace tv {

namespace {

// Non-ASCII characters are spelled as UTF-8 bytes so that the table means the
// same whatever character set the compiler assumes for the source.
#define TV_DEG "\xC2\xB0"    // °
// Adjacent string literals join, so "mm" TV_SQUARE "|mm2|sq mm" forms one symbols string, whose
// alternatives are separated by |.
#define TV_SQUARE "\xC2\xB2" // ²
#define TV_CUBE "\xC2\xB3"   // ³
#define TV_MICRO "\xC2\xB5"  // µ

// A factor unit: its description, factor literal, exact definition, symbols,
// further names and source.
constexpr TUnitRow U(std::string_view description, double factor, std::string_view definition,
                     std::string_view symbols, std::string_view names = {},
                     std::string_view source = {}) {
    // A factor row holds the number of base units in one unit (Miles 1609.344 metres, Kelvin-free
    // families only). It gets the Factor rule, no conversion functions and 0 in the last field.
    // Its definition is passed on as text and is not evaluated in this file.
    return {description,       factor,  definition, symbols, names, source,
            TUnitRule::Factor, nullptr, nullptr,    0};
}

// Used where a unit is not a plain multiple of the base, so the value goes through the two
// functions instead of a factor.
constexpr TUnitRow Procs(std::string_view description, TConversionProc toBase,
                         TConversionProc fromBase, std::string_view symbols,
                         std::string_view names = {}, std::string_view source = {}) {
    // A proc row has factor 0 and an empty definition; only the function pointers describe its
    // conversion.
    return {description, 0, {}, symbols, names, source, TUnitRule::Procs, toBase, fromBase, 0};
}

// unitsPerEuro runs the other way from a U factor. GermanMarks 1.95583 means 1.95583 marks make
// one euro, whereas a U row would hold euros per mark.
constexpr TUnitRow Euro(std::string_view description, double unitsPerEuro, std::int8_t round,
                        std::string_view definition, std::string_view symbols,
                        std::string_view names = {}) {
    // Every Euro row gets the same source text and the PerEuro rule; round is stored as given in
    // the last field.
    return {description,        unitsPerEuro, definition, symbols, names, "irrevocable euro rate",
            TUnitRule::PerEuro, nullptr,      nullptr,    round};
}

constexpr TUnitRow FixedRate(std::string_view description, double eurosPerUnit,
                             std::string_view symbols, std::string_view names = {}) {
    // Every FixedRate row carries -2 in the last field, the same value the EUEuro row is given,
    // and has no definition text.
    return {description,
            eurosPerUnit,
            {},
            symbols,
            names,
            "a rate the program holds fixed",
            TUnitRule::FixedRate,
            nullptr,
            nullptr,
            -2};
}

// unitsPerBit runs against a U factor: KiloBits is 0x1p-10 because 1024 bits make one. Hexadecimal
// literals keep these powers of two exact as doubles.
constexpr TUnitRow Bits(std::string_view description, double unitsPerBit,
                        std::string_view definition, std::string_view symbols) {
    // Bits rows have no further names and no source, and use the PerBit rule with 0 in the last
    // field.
    return {description, unitsPerBit,       definition, symbols, {},
            {},          TUnitRule::PerBit, nullptr,    nullptr, 0};
}

// Temperatures, with Celsius as the base. Each step rounds to a double in the
// order written.
double FahrenheitToCelsius(double x) {
    // Multiplying before dividing keeps common values exact: 212 gives 180 * 5 = 900, and 900 / 9
    // = 100.
    return (x - 32) * 5 / 9;
}
double CelsiusToFahrenheit(double x) {
    // 100 gives 900 / 5 + 32 = 212, undoing FahrenheitToCelsius for that value.
    return x * 9 / 5 + 32;
}
double KelvinToCelsius(double x) {
    // Kelvin is Celsius shifted by 273.15, so 273.15 K gives 0 C.
    return x - 273.15;
}
double CelsiusToKelvin(double x) {
    // Adds back the constant KelvinToCelsius subtracts; 0 C gives 273.15 K.
    return x + 273.15;
}
double RankineToCelsius(double x) {
    // Rankine is Fahrenheit shifted by 459.67: 491.67 becomes 32 F and then 0 C.
    return FahrenheitToCelsius(x - 459.67);
}
double CelsiusToRankine(double x) {
    // 0 C gives 32 F, plus 459.67 = 491.67 Rankine.
    return CelsiusToFahrenheit(x) + 459.67;
}
double ReaumurToCelsius(double x) {
    // Goes through Fahrenheit: 80 degrees Reaumur gives 80 * 9 / 4 + 32 = 212 F, then 100 C.
    return FahrenheitToCelsius(x * 9 / 4 + 32);
}
double CelsiusToReaumur(double x) {
    // 100 C gives (212 - 32) * 4 / 9 = 720 / 9 = 80, the inverse of the step above.
    return (CelsiusToFahrenheit(x) - 32) * 4 / 9;
}

// Metres.
constexpr TUnitRow kDistance[] = {
    U("Micromicrons", 1e-12, "10^-12", "pm", "picometer"),
    U("Angstroms", 1e-10, "10^-10", "\xC3\x85"), // Å
    U("Millimicrons", 1e-09, "10^-9", "nm", "nanometer"),
    U("Microns", 1e-06, "10^-6", TV_MICRO "m|um", "micrometer"),
    U("Millimeters", 0.001, "10^-3", "mm"),
    U("Centimeters", 0.01, "10^-2", "cm"),
    U("Decimeters", 0.1, "10^-1", "dm"),
    U("Meters", 1, "1", "m"),
    U("Decameters", 10, "10", "dam"),
    U("Hectometers", 100, "100", "hm"),
    U("Kilometers", 1000, "1000", "km"),
    U("Megameters", 1000000, "10^6", "Mm"),
    U("Gigameters", 1000000000, "10^9", "Gm"),
    U("Inches", 0.0254, "0.0254", "in|\"", "", "the international inch (1959)"),
    U("Feet", 0.3048, "12 * Inches", "ft|'", "foot"),
    U("Yards", 0.9144, "3 * Feet", "yd"),
    U("Miles", 1609.344, "5280 * Feet", "mi"),
    U("NauticalMiles", 1852, "1852", "nmi", "", "the international nautical mile"),
    U("AstronomicalUnits", 149598000000, "149598 * 10^6", "AU", "", "1.49598e11 m, rounded"),
    U("LightYears", 9460528404879358.0, "299792458 * 31556925.9747", "ly", "",
      "light in the tropical year 1900, 31556925.9747 s"),
    U("Parsecs", 30856802484953068.0, "", "pc", "", "the astronomical unit x 648000/pi"),
    U("Cubits", 0.4572, "18 * Inches", ""),
    U("Fathoms", 1.8288, "6 * Feet", ""),
    U("Furlongs", 201.168, "660 * Feet", "fur"),
    U("Hands", 0.1016, "4 * Inches", ""),
    U("Paces", 0.762, "30 * Inches", ""),
    U("Rods", 5.0292, "16.5 * Feet", "rd"),
    U("Chains", 20.1168, "66 * Feet", "ch"),
    U("Links", 0.201168, "0.66 * Feet", ""),
    U("Picas", 0.0042175176, "12 * Points", ""),
    U("Points", 0.0003514598, "0.013837 * Inches", "", "", "the printer's point"),
};

// Square metres.
constexpr TUnitRow kArea[] = {
    U("SquareMillimeters", 1e-06, "10^-6", "mm" TV_SQUARE "|mm2|sq mm"),
    U("SquareCentimeters", 0.0001, "10^-4", "cm" TV_SQUARE "|cm2|sq cm"),
    U("SquareDecimeters", 0.01, "10^-2", "dm" TV_SQUARE "|dm2"),
    U("SquareMeters", 1, "1", "m" TV_SQUARE "|m2|sq m"),
    U("SquareDecameters", 100, "100", ""),
    U("SquareHectometers", 10000, "10^4", ""),
    U("SquareKilometers", 1000000, "10^6", "km" TV_SQUARE "|km2|sq km"),
    U("SquareInches", 0.00064516, "Inches^2", "in" TV_SQUARE "|in2|sq in"),
    U("SquareFeet", 0.09290304, "Feet^2", "ft" TV_SQUARE "|ft2|sq ft", "square foot"),
    U("SquareYards", 0.83612736, "Yards^2", "yd" TV_SQUARE "|yd2|sq yd"),
    U("SquareMiles", 2589988.110336, "Miles^2", "mi" TV_SQUARE "|mi2|sq mi"),
    U("Acres", 4046.8564224, "43560 * Feet^2", "ac"),
    U("Centares", 1, "1", "ca"),
    U("Ares", 100, "100", "a"),
    U("Hectares", 10000, "10^4", "ha"),
    U("SquareRods", 25.29285264, "Rods^2", ""),
};

// Cubic metres.
constexpr TUnitRow kVolume[] = {
    U("CubicMillimeters", 1e-09, "10^-9", "mm" TV_CUBE "|mm3"),
    U("CubicCentimeters", 1e-06, "10^-6", "cm" TV_CUBE "|cm3|cc"),
    U("CubicDecimeters", 0.001, "10^-3", "dm" TV_CUBE "|dm3"),
    U("CubicMeters", 1, "1", "m" TV_CUBE "|m3|cu m"),
    U("CubicDecameters", 1000, "10^3", ""),
    U("CubicHectometers", 1000000, "10^6", ""),
    U("CubicKilometers", 1000000000, "10^9", "km" TV_CUBE "|km3"),
    U("CubicInches", 1.6387064e-05, "Inches^3", "in" TV_CUBE "|in3|cu in"),
    U("CubicFeet", 0.028316846592, "Feet^3", "ft" TV_CUBE "|ft3|cu ft", "cubic foot"),
    U("CubicYards", 0.764554857984, "Yards^3", "yd" TV_CUBE "|yd3|cu yd"),
    U("CubicMiles", 4168181825.440579584, "Miles^3", "mi" TV_CUBE "|mi3"),
    U("MilliLiters", 1e-06, "10^-3 * Liters", "ml|mL"),
    U("CentiLiters", 1e-05, "10^-2 * Liters", "cl"),
    U("DeciLiters", 0.0001, "10^-1 * Liters", "dl"),
    U("Liters", 0.001, "10^-3", "L|l"),
    U("DecaLiters", 0.01, "10 * Liters", "dal"),
    U("HectoLiters", 0.1, "100 * Liters", "hl"),
    U("KiloLiters", 1, "1000 * Liters", "kl"),
    U("AcreFeet", 1233.48183754752, "Acres * Feet", "ac ft", "acre foot"),
    U("AcreInches", 102.79015312896, "Acres * Inches", "", "acre inch"),
    U("Cords", 3.624556363776, "128 * Feet^3", ""),
    U("CordFeet", 0.453069545472, "16 * Feet^3", "", "cord foot"),
    U("Decisteres", 0.1, "10^-1", ""),
    U("Steres", 1, "1", ""),
    U("Decasteres", 10, "10", ""),
    U("FluidGallons", 0.003785411784, "231 * Inches^3", "gal", "US gallon|gallon",
      "the US gallon, 231 cubic inches"),
    U("FluidQuarts", 0.000946352946, "FluidGallons / 4", "qt"),
    U("FluidPints", 0.000473176473, "FluidGallons / 8", "pt"),
    U("FluidCups", 0.0002365882365, "FluidGallons / 16", "cup"),
    U("FluidGills", 0.00011829411825, "FluidGallons / 32", "gi"),
    U("FluidOunces", 2.95735295625e-05, "FluidGallons / 128", "fl oz"),
    U("FluidTablespoons", 1.478676478125e-05, "FluidOunces / 2", "tbsp"),
    U("FluidTeaspoons", 4.92892159375e-06, "FluidOunces / 6", "tsp"),
    U("DryGallons", 0.00440488377086, "268.8025 * Inches^3", "", "",
      "1/8 of the bushel of 2150.42 cubic inches"),
    U("DryQuarts", 0.001101220942715, "DryGallons / 4", ""),
    U("DryPints", 0.0005506104713575, "DryGallons / 8", ""),
    U("DryPecks", 0.00880976754172, "2 * DryGallons", "pk"),
    U("DryBuckets", 0.01761953508344, "4 * DryGallons", ""),
    U("DryBushels", 0.03523907016688, "8 * DryGallons", "bu"),
    U("UKGallons", 0.00454609, "4.54609 * Liters", "imp gal", "imperial gallon",
      "the imperial gallon, 4.54609 litres"),
    U("UKPottle", 0.002273045, "UKGallons / 2", ""),
    U("UKQuarts", 0.0011365225, "UKGallons / 4", "imp qt"),
    U("UKPints", 0.00056826125, "UKGallons / 8", "imp pt"),
    U("UKGill", 0.0001420653125, "UKGallons / 32", ""),
    U("UKOunces", 2.84130625e-05, "UKGallons / 160", "imp fl oz"),
    U("UKPecks", 0.00909218, "2 * UKGallons", ""),
    U("UKBuckets", 0.01818436, "4 * UKGallons", ""),
    U("UKBushels", 0.03636872, "8 * UKGallons", ""),
};

// Grams.
constexpr TUnitRow kMass[] = {
    U("Nanograms", 1e-09, "10^-9", "ng"),
    U("Micrograms", 1e-06, "10^-6", TV_MICRO "g|ug|mcg"),
    U("Milligrams", 0.001, "10^-3", "mg"),
    U("Centigrams", 0.01, "10^-2", "cg"),
    U("Decigrams", 0.1, "10^-1", "dg"),
    U("Grams", 1, "1", "g"),
    U("Decagrams", 10, "10", "dag"),
    U("Hectograms", 100, "100", "hg"),
    U("Kilograms", 1000, "1000", "kg"),
    U("MetricTons", 1000000, "10^6", "t|tonne", "tonnes|metric ton"),
    U("Drams", 1.7718451953125, "Pounds / 256", "dr"),
    U("Grains", 0.06479891, "Pounds / 7000", "gr"),
    U("Tons", 907184.74, "2000 * Pounds", "ton", "short ton"),
    U("LongTons", 1016046.9088, "2240 * Pounds", "long ton"),
    U("Ounces", 28.349523125, "Pounds / 16", "oz"),
    U("Pounds", 453.59237, "453.59237", "lb|lbs", "", "the international pound (1959)"),
    U("Stones", 6350.29318, "14 * Pounds", "st"),
};

// Celsius is both the base and a factor-1 row. The other four scales are offset from it, so they
// use the conversion functions above, which are all written in terms of Celsius or Fahrenheit.
const TUnitRow kTemperature[] = {
    U("Celsius", 1, "1", TV_DEG "C|C|degC", "centigrade"),
    Procs("Kelvin", KelvinToCelsius, CelsiusToKelvin, "K", "kelvins"),
    Procs("Fahrenheit", FahrenheitToCelsius, CelsiusToFahrenheit, TV_DEG "F|F|degF"),
    Procs("Rankine", RankineToCelsius, CelsiusToRankine, TV_DEG "R|R"),
    Procs("Reaumur", ReaumurToCelsius, CelsiusToReaumur, TV_DEG "R\xC3\xA9|Re"), // °Ré
};

// Days. A year is the Julian year of 365.25 days, a month 1/12 of it.
const TUnitRow kTime[] = {
    U("MilliSeconds", 1.0 / 86400000, "1 / 86400000", "ms"),
    U("Seconds", 1.0 / 86400, "1 / 86400", "s|sec"),
    U("Minutes", 1.0 / 1440, "1 / 1440", "min"),
    U("Hours", 1.0 / 24, "1 / 24", "h|hr"),
    U("Days", 1, "1", "d"),
    U("Weeks", 7, "7", "wk"),
    U("Fortnights", 14, "14", ""),
    U("Months", 30.4375, "Years / 12", "mo"),
    U("Years", 365.25, "365.25", "yr", "", "the Julian year"),
    U("Decades", 365.25 * 10, "10 * Years", ""),
    U("Centuries", 365.25 * 100, "100 * Years", "", "century"),
    U("Millennia", 365.25 * 1000, "1000 * Years", "", "millennium"),
    U("DateTime", 1, "1", ""),
    Procs("JulianDate", JulianDateToBase, JulianDateFromBase, "JD"),
    Procs("ModifiedJulianDate", ModifiedJulianDateToBase, ModifiedJulianDateFromBase, "MJD"),
};

// The euro. The former national currencies are their irrevocable rates to
// the euro (1 January 1999; Greece 1 January 2001).
constexpr TUnitRow kCurrency[] = {
    Euro("EUEuro", 1, -2, "1", "EUR|\xE2\x82\xAC", "euro"), // €
    Euro("BelgianFrancs", 40.3399, 0, "1 / 40.3399", "BEF"),
    Euro("GermanMarks", 1.95583, -2, "1 / 1.95583", "DEM|DM"),
    Euro("GreekDrachmas", 340.75, 0, "1 / 340.75", "GRD"),
    Euro("SpanishPesetas", 166.386, 0, "1 / 166.386", "ESP"),
    Euro("FrenchFrancs", 6.55957, -2, "1 / 6.55957", "FRF"),
    Euro("IrishPounds", 0.787564, -2, "1 / 0.787564", "IEP"),
    Euro("ItalianLire", 1936.27, 0, "1 / 1936.27", "ITL"),
    Euro("LuxembourgFrancs", 40.3399, -2, "1 / 40.3399", "LUF"),
    Euro("DutchGuilders", 2.20371, -2, "1 / 2.20371", "NLG"),
    Euro("AustrianSchillings", 13.7603, -2, "1 / 13.7603", "ATS"),
    Euro("PortugueseEscudos", 200.482, -2, "1 / 200.482", "PTE"),
    Euro("FinnishMarks", 5.94573, 0, "1 / 5.94573", "FIM"),
    FixedRate("USDollars", 0.885541, "USD|$", "dollar"),
    FixedRate("BritishPounds", 1.141465, "GBP|\xC2\xA3", "pound sterling"), // £
    FixedRate("JapaneseYens", 0.008015, "JPY|\xC2\xA5", "yen"),             // ¥
};

// Bits, with binary multiples (a KiloByte is 1024 Bytes); the factor is the
// number of units that make one bit.
constexpr TUnitRow kBits[] = {
    Bits("Bytes", 0.125, "8", "B|byte"),
    Bits("Bits", 1, "1", "bit|b"),
    Bits("KiloBits", 0x1p-10, "1024", "kbit|Kibit|kb|Kb"),
    Bits("KiloBytes", 0x1p-13, "8 * 1024", "KB|KiB|kB"),
    Bits("MegaBits", 0x1p-20, "1024^2", "Mbit|Mibit|Mb"),
    Bits("MegaBytes", 0x1p-23, "8 * 1024^2", "MB|MiB"),
    Bits("GigaBits", 0x1p-30, "1024^3", "Gbit|Gibit|Gb"),
    Bits("GigaBytes", 0x1p-33, "8 * 1024^3", "GB|GiB"),
    Bits("TeraBits", 0x1p-40, "1024^4", "Tbit|Tibit|Tb"),
    Bits("TeraBytes", 0x1p-43, "8 * 1024^4", "TB|TiB"),
    Bits("PetaBits", 0x1p-50, "1024^5", "Pbit|Pibit|Pb"),
    Bits("PetaBytes", 0x1p-53, "8 * 1024^5", "PB|PiB"),
    Bits("ExaBits", 0x1p-60, "1024^6", "Ebit|Eibit|Eb"),
    Bits("ExaBytes", 0x1p-63, "8 * 1024^6", "EB|EiB"),
};

#undef TV_DEG
#undef TV_SQUARE
#undef TV_CUBE
#undef TV_MICRO

} // namespace

// The lambda builds the table once, on the first call, and keeps it in a function-local static.
// Every later call returns a span over the same vector, so pointers taken into it stay valid while
// the program runs.
std::span<const TFamilyRows> CatalogueFamilies() {
    static const auto families = [] {
        // The eight families of this file come first, in this order, followed by those of
        // MoreFamilies::Rows() in the order it gives them.
        std::vector<TFamilyRows> all = {
            {"Distance", TFamilyModule::Standard, kDistance},
            {"Area", TFamilyModule::Standard, kArea},
            {"Volume", TFamilyModule::Standard, kVolume},
            {"Mass", TFamilyModule::Standard, kMass},
            {"Temperature", TFamilyModule::Standard, kTemperature},
            {"Time", TFamilyModule::Standard, kTime},
            {"Currency", TFamilyModule::Currency, kCurrency},
            {"Bits and Bytes", TFamilyModule::Bits, kBits},
        };
        // push_back may move the elements, but only while the vector is being built, before any
        // caller can hold a pointer into it.
        for (const TFamilyRows& family : MoreFamilies::Rows()) {
            all.push_back(family);
        }
        return all;
    }();
    return families;
}

const TFamilyRows* FindFamilyRows(std::string_view family) {
    // A linear search in catalogue order comparing with ==. The first family with that description
    // wins, and an unknown name returns nullptr.
    for (const TFamilyRows& rows : CatalogueFamilies()) {
        if (rows.Description == family) {
            // Points into the static vector of CatalogueFamilies, so callers may keep it.
            return &rows;
        }
    }
    return nullptr;
}

const TUnitRow* FindUnitRow(std::string_view family, std::string_view description) {
    // An unknown family and an unknown unit both give nullptr, so a caller cannot tell which one
    // was missing.
    const TFamilyRows* rows = FindFamilyRows(family);
    if (rows) {
        // Searches the family's units in table order and returns the first row whose description
        // compares equal.
        for (const TUnitRow& row : rows->Units) {
            if (row.Description == description) {
                return &row;
            }
        }
    }
    return nullptr;
}

} // namespace tv
