#include "catalogue/families/StdFamilies.h"

#include "catalogue/DateRoutines.h"

#include <span>

namespace tv::StdFamilies {

namespace {

// One row of a family table: a factor unit (Factor base units), or a unit with
// two conversion procedures when ToBase is set.
struct TUnitRow {
    const char* Description;
    double Factor;
    TConversionProc ToBase = nullptr;
    TConversionProc FromBase = nullptr;
};

constexpr TUnitRow Procs(const char* description, TConversionProc toBase,
                         TConversionProc fromBase) {
    return {description, 0, toBase, fromBase};
}

// Temperatures, with Celsius as the base. Each step rounds to a double in the
// order written.
double FahrenheitToCelsius(double x) {
    return (x - 32) * 5 / 9;
}
double CelsiusToFahrenheit(double x) {
    return x * 9 / 5 + 32;
}
double KelvinToCelsius(double x) {
    return x - 273.15;
}
double CelsiusToKelvin(double x) {
    return x + 273.15;
}
double RankineToCelsius(double x) {
    return FahrenheitToCelsius(x - 459.67);
}
double CelsiusToRankine(double x) {
    return CelsiusToFahrenheit(x) + 459.67;
}
double ReaumurToCelsius(double x) {
    return FahrenheitToCelsius(x * 9 / 4 + 32);
}
double CelsiusToReaumur(double x) {
    return (CelsiusToFahrenheit(x) - 32) * 4 / 9;
}

// Metres.
constexpr TUnitRow kDistance[] = {
    {"Micromicrons", 1e-12},
    {"Angstroms", 1e-10},
    {"Millimicrons", 1e-09},
    {"Microns", 1e-06},
    {"Millimeters", 0.001},
    {"Centimeters", 0.01},
    {"Decimeters", 0.1},
    {"Meters", 1},
    {"Decameters", 10},
    {"Hectometers", 100},
    {"Kilometers", 1000},
    {"Megameters", 1000000},
    {"Gigameters", 1000000000},
    {"Inches", 0.0254},                  // the international inch (1959)
    {"Feet", 0.3048},                    // 12 in
    {"Yards", 0.9144},                   // 3 ft
    {"Miles", 1609.344},                 // 5280 ft
    {"NauticalMiles", 1852},             // the international nautical mile
    {"AstronomicalUnits", 149598000000}, // 1.49598e11 m, rounded
    {"LightYears", 9460528404879358},    // c x the tropical year 1900, 31556925.9747 s
    {"Parsecs", 30856802484953068},      // the astronomical unit x 648000/pi
    {"Cubits", 0.4572},                  // 18 in
    {"Fathoms", 1.8288},                 // 6 ft
    {"Furlongs", 201.168},               // 660 ft
    {"Hands", 0.1016},                   // 4 in
    {"Paces", 0.762},                    // 2.5 ft
    {"Rods", 5.0292},                    // 16.5 ft
    {"Chains", 20.1168},                 // 66 ft
    {"Links", 0.201168},                 // 1/100 chain
    {"Picas", 0.0042175176},             // 12 points
    {"Points", 0.0003514598},            // the printer's point, 0.013837 in
};

// Square metres.
constexpr TUnitRow kArea[] = {
    {"SquareMillimeters", 1e-06},
    {"SquareCentimeters", 0.0001},
    {"SquareDecimeters", 0.01},
    {"SquareMeters", 1},
    {"SquareDecameters", 100},
    {"SquareHectometers", 10000},
    {"SquareKilometers", 1000000},
    {"SquareInches", 0.00064516},
    {"SquareFeet", 0.09290304},
    {"SquareYards", 0.83612736},
    {"SquareMiles", 2589988.110336}, // 1609.344 squared
    {"Acres", 4046.8564224},         // 43560 sq ft
    {"Centares", 1},
    {"Ares", 100},
    {"Hectares", 10000},
    {"SquareRods", 25.29285264}, // 16.5 ft squared
};

// Cubic metres.
constexpr TUnitRow kVolume[] = {
    {"CubicMillimeters", 1e-09},
    {"CubicCentimeters", 1e-06},
    {"CubicDecimeters", 0.001},
    {"CubicMeters", 1},
    {"CubicDecameters", 1000},
    {"CubicHectometers", 1000000},
    {"CubicKilometers", 1000000000},
    {"CubicInches", 1.6387064e-05},
    {"CubicFeet", 0.028316846592},
    {"CubicYards", 0.764554857984},
    {"CubicMiles", 4168181825.440579584}, // 1609.344 cubed
    {"MilliLiters", 1e-06},
    {"CentiLiters", 1e-05},
    {"DeciLiters", 0.0001},
    {"Liters", 0.001},
    {"DecaLiters", 0.01},
    {"HectoLiters", 0.1},
    {"KiloLiters", 1},
    {"AcreFeet", 1233.48183754752},  // 43560 cu ft
    {"AcreInches", 102.79015312896}, // 3630 cu ft
    {"Cords", 3.624556363776},       // 128 cu ft
    {"CordFeet", 0.453069545472},    // 16 cu ft
    {"Decisteres", 0.1},
    {"Steres", 1},
    {"Decasteres", 10},
    {"FluidGallons", 0.003785411784},         // the US gallon, 231 cu in
    {"FluidQuarts", 0.000946352946},          // 1/4 gallon
    {"FluidPints", 0.000473176473},           // 1/8 gallon
    {"FluidCups", 0.0002365882365},           // 1/16 gallon
    {"FluidGills", 0.00011829411825},         // 1/32 gallon
    {"FluidOunces", 2.95735295625e-05},       // 1/128 gallon
    {"FluidTablespoons", 1.478676478125e-05}, // 1/2 ounce
    {"FluidTeaspoons", 4.92892159375e-06},    // 1/6 ounce
    {"DryGallons", 0.00440488377086},         // 268.8025 cu in: 1/8 bushel of 2150.42 cu in
    {"DryQuarts", 0.001101220942715},         // 1/4 gallon
    {"DryPints", 0.0005506104713575},         // 1/8 gallon
    {"DryPecks", 0.00880976754172},           // 2 gallons
    {"DryBuckets", 0.01761953508344},         // 4 gallons
    {"DryBushels", 0.03523907016688},         // 8 gallons
    {"UKGallons", 0.00454609},                // the imperial gallon, 4.54609 l
    {"UKPottle", 0.002273045},                // 1/2 gallon
    {"UKQuarts", 0.0011365225},               // 1/4 gallon
    {"UKPints", 0.00056826125},               // 1/8 gallon
    {"UKGill", 0.0001420653125},              // 1/32 gallon
    {"UKOunces", 2.84130625e-05},             // 1/160 gallon
    {"UKPecks", 0.00909218},                  // 2 gallons
    {"UKBuckets", 0.01818436},                // 4 gallons
    {"UKBushels", 0.03636872},                // 8 gallons
};

// Grams. The pound is 453.59237 g exactly (1959): an ounce is 1/16 lb, a dram
// 1/16 oz, a grain 1/7000 lb, a stone 14 lb, a (short) ton 2000 lb, a long ton
// 2240 lb.
constexpr TUnitRow kMass[] = {
    {"Nanograms", 1e-09},    {"Micrograms", 1e-06},      {"Milligrams", 0.001},
    {"Centigrams", 0.01},    {"Decigrams", 0.1},         {"Grams", 1},
    {"Decagrams", 10},       {"Hectograms", 100},        {"Kilograms", 1000},
    {"MetricTons", 1000000}, {"Drams", 1.7718451953125}, {"Grains", 0.06479891},
    {"Tons", 907184.74},     {"LongTons", 1016046.9088}, {"Ounces", 28.349523125},
    {"Pounds", 453.59237},   {"Stones", 6350.29318},
};

const TUnitRow kTemperature[] = {
    {"Celsius", 1},
    Procs("Kelvin", KelvinToCelsius, CelsiusToKelvin),
    Procs("Fahrenheit", FahrenheitToCelsius, CelsiusToFahrenheit),
    Procs("Rankine", RankineToCelsius, CelsiusToRankine),
    Procs("Reaumur", ReaumurToCelsius, CelsiusToReaumur),
};

// Days. A year is the Julian year of 365.25 days, a month 1/12 of it.
const TUnitRow kTime[] = {
    {"MilliSeconds", 1.0 / 86400000},
    {"Seconds", 1.0 / 86400},
    {"Minutes", 1.0 / 1440},
    {"Hours", 1.0 / 24},
    {"Days", 1},
    {"Weeks", 7},
    {"Fortnights", 14},
    {"Months", 30.4375},
    {"Years", 365.25},
    {"Decades", 365.25 * 10},
    {"Centuries", 365.25 * 100},
    {"Millennia", 365.25 * 1000},
    {"DateTime", 1},
    Procs("JulianDate", JulianDateToBase, JulianDateFromBase),
    Procs("ModifiedJulianDate", ModifiedJulianDateToBase, ModifiedJulianDateFromBase),
};

struct TFamilyTable {
    const char* Description;
    std::span<const TUnitRow> Units;
};

const TFamilyTable kFamilies[] = {
    {"Distance", kDistance},       {"Area", kArea}, {"Volume", kVolume}, {"Mass", kMass},
    {"Temperature", kTemperature}, {"Time", kTime},
};

} // namespace

std::vector<ConvFamilyId> Initialize(TConvRegistry& registry) {
    std::vector<ConvFamilyId> families;
    for (const auto& table : kFamilies) {
        const ConvFamilyId family = registry.AddFamily(table.Description);
        families.push_back(family);
        for (const auto& unit : table.Units) {
            if (unit.ToBase) {
                registry.AddProcType(family, unit.Description, unit.ToBase, unit.FromBase);
            } else {
                registry.AddFactorType(family, unit.Description, unit.Factor);
            }
        }
    }
    return families;
}

void Finalize(TConvRegistry& registry, const std::vector<ConvFamilyId>& families) {
    for (const ConvFamilyId family : families) {
        registry.RemoveFamily(family);
    }
}

} // namespace tv::StdFamilies
