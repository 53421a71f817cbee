// The further families, one row per unit (UnitRows.h says what a row holds).
// Base units are those of the SI. Definitions follow NIST SP 811 (2008,
// appendix B), the SI Brochure (9th edition, 2019), the international yard
// and pound of 1959 and ISO 80000 / IEC 80000-13 (binary prefixes).

#include "catalogue/families/MoreFamilies.h"

namespace tv::MoreFamilies {

namespace {

// These macros put UTF-8 bytes into neighbouring string literals, which the compiler joins, so
// TV_DEG "|deg" is one Symbols literal with two entries. FoldForSearch folds only A to Z, so a
// symbol with such bytes matches typed text only when the same bytes are typed. Most of these rows
// therefore also list an ASCII spelling. The macros are undefined after the tables, so they reach
// no further code in this file.
#define TV_DEG "\xC2\xB0"    // °
// Used for squared seconds in Acceleration, where each such symbol is paired with a plain "2"
// spelling, so "m/s2" finds the same unit as the form with the superscript.
#define TV_SQUARE "\xC2\xB2" // ²
// Used in Density and Volume flow, again beside a spelling with "3"; GramsPerCubicCentimeter also
// lists "g/cc" and "g/mL".
#define TV_CUBE "\xC2\xB3"   // ³
// Used only in the temperature difference rows. DeltaKelvin, DeltaCelsius and DeltaFahrenheit also
// have a short ASCII symbol such as "dK", while DeltaRankine's only ASCII symbol is "delta degR",
// stored without blanks as "deltadegR".
#define TV_DELTA "\xCE\x94"  // Δ
// Used in the torque rows and FootPounds, beside a spelling with a blank. The index stores symbols
// without blanks, so "N m" is kept as "Nm", the same as the row's own "Nm". Both symbol entries
// point to one unit, and Lookup's tie rule ignores repeats of the same unit.
#define TV_DOT "\xC2\xB7"    // ·

// A factor unit: its description, factor literal, exact definition, symbols,
// further names and source.
constexpr TUnitRow U(std::string_view description, double factor, std::string_view definition,
                     std::string_view symbols, std::string_view names = {},
                     std::string_view source = {}) {
    // Under this rule one unit is Factor base units, so converting into the base multiplies: 36
    // KilometersPerHour times 0.2777777777777778 gives 10 MetersPerSecond. The procedures are null
    // and RoundDigits is 0 because the rule uses neither. Radians and Milliradians leave
    // Definition empty because their size involves pi. SpeedOfLight and Gals leave Symbols empty,
    // so the index finds them by name alone.
    return {description,       factor,  definition, symbols, names, source,
            TUnitRule::Factor, nullptr, nullptr,    0};
}

// Unlike U, this builder takes names and source without defaults, although either may be passed
// empty.
constexpr TUnitRow Reciprocal(std::string_view description, double factor,
                              std::string_view definition, std::string_view symbols,
                              std::string_view names, std::string_view source) {
    // The base value is Factor divided by the value, in both directions: 20 KilometersPerLiter
    // gives 100 / 20 = 5 LitersPer100Kilometers, and 100 / 5 gives back 20. MilesPerGallon's
    // factor follows from its definition. GallonsPerMinute implies a gallon of 3.785411784 litres,
    // and MilesPerHour implies a mile of 1.609344 km. So the factor is 100 * 3.785411784 /
    // 1.609344 = 235.2145833…, and 30 mpg is about 7.84 L/100 km.
    return {description,           factor,  definition, symbols, names, source,
            TUnitRule::Reciprocal, nullptr, nullptr,    0};
}

// Metres per second.
constexpr TUnitRow kSpeed[] = {
    U("MetersPerSecond", 1, "1", "m/s", "meter per second"),
    U("KilometersPerHour", 0.2777777777777778, "1000 / 3600", "km/h|kph|kmh"),
    U("KilometersPerSecond", 1000, "1000", "km/s"),
    U("MilesPerHour", 0.44704, "Miles / 3600", "mph|mi/h"),
    U("FeetPerSecond", 0.3048, "Feet", "ft/s|fps"),
    U("InchesPerSecond", 0.0254, "Inches", "in/s|ips"),
    U("Knots", 0.5144444444444445, "NauticalMiles / 3600", "kn|kt", "",
      "one nautical mile (1852 m) per hour"),
    // Not "c": that stays Celsius's, ignoring letter case.
    U("SpeedOfLight", 299792458, "299792458", "", "", "SI Brochure: exact by definition"),
};

// Pascals.
constexpr TUnitRow kPressure[] = {
    U("Pascals", 1, "1", "Pa"),
    U("Hectopascals", 100, "100", "hPa"),
    U("Kilopascals", 1000, "1000", "kPa"),
    U("Megapascals", 1000000, "10^6", "MPa"),
    U("Bars", 100000, "10^5", "bar"),
    U("Millibars", 100, "100", "mbar"),
    U("Atmospheres", 101325, "101325", "atm", "", "the standard atmosphere (SI Brochure)"),
    U("TechnicalAtmospheres", 98066.5, "9.80665 * 10^4", "at", "", "1 kgf/cm2 (NIST SP 811)"),
    U("Torrs", 133.32236842105263, "101325 / 760", "Torr", "", "1/760 standard atmosphere"),
    U("MillimetersOfMercury", 133.322387415, "133.322387415", "mmHg", "",
      "conventional, 13.5951 g/cm3 under standard gravity (NIST SP 811)"),
    U("InchesOfMercury", 3386.388640341, "25.4 * MillimetersOfMercury", "inHg"),
    U("PoundsPerSquareInch", 6894.757293168362, "PoundsForce / SquareInches", "psi|lbf/in2", "",
      "pound-force per square inch"),
    U("PoundsPerSquareFoot", 47.880258980335846, "PoundsForce / SquareFeet", "psf|lbf/ft2"),
};

// Joules.
constexpr TUnitRow kEnergy[] = {
    U("Joules", 1, "1", "J"),
    U("Kilojoules", 1000, "1000", "kJ"),
    U("Megajoules", 1000000, "10^6", "MJ"),
    U("WattHours", 3600, "3600", "Wh"),
    U("KilowattHours", 3600000, "3600 * 1000", "kWh"),
    U("Calories", 4.184, "4.184", "cal", "", "the thermochemical calorie (NIST SP 811)"),
    U("Kilocalories", 4184, "1000 * Calories", "kcal|Cal", "food calorie"),
    U("InternationalTableCalories", 4.1868, "4.1868", "cal_IT", "",
      "the International Table calorie (NIST SP 811)"),
    U("BritishThermalUnits", 1055.05585262, "1055.05585262", "BTU|Btu", "",
      "the International Table Btu (NIST SP 811)"),
    U("Therms", 105480400, "105480400", "thm", "", "the US therm (NIST SP 811)"),
    U("Electronvolts", 1.602176634e-19, "1.602176634 * 10^-19", "eV", "",
      "SI Brochure: exact since 2019"),
    U("Ergs", 1e-07, "10^-7", "erg"),
    U("FootPounds", 1.3558179483314004, "Feet * PoundsForce", "ft lbf|ft" TV_DOT "lbf",
      "foot-pound"),
};

// Watts.
constexpr TUnitRow kPower[] = {
    U("Watts", 1, "1", "W"),
    U("Milliwatts", 0.001, "10^-3", "mW"),
    U("Kilowatts", 1000, "1000", "kW"),
    U("Megawatts", 1000000, "10^6", "MW"),
    U("Gigawatts", 1000000000, "10^9", "GW"),
    U("Horsepower", 745.6998715822702, "550 * FootPounds", "hp", "",
      "mechanical: 550 ft lbf/s (NIST SP 811)"),
    U("MetricHorsepower", 735.49875, "75 * KilogramsForce", "PS|CV", "",
      "75 kgf m/s (NIST SP 811)"),
    U("BTUsPerHour", 0.2930710701722222, "BritishThermalUnits / 3600", "BTU/h|Btu/h"),
    U("TonsOfRefrigeration", 3516.8528420666667, "12000 * BritishThermalUnits / 3600", "TR",
      "ton of refrigeration", "12000 Btu per hour (NIST SP 811)"),
};

// Degrees: the degree is the base, so that the sexagesimal units are exact.
constexpr TUnitRow kAngle[] = {
    U("Degrees", 1, "1", TV_DEG "|deg"),
    U("ArcMinutes", 0.016666666666666666, "1 / 60", "arcmin|\xE2\x80\xB2"),    // ′
    U("ArcSeconds", 0.0002777777777777778, "1 / 3600", "arcsec|\xE2\x80\xB3"), // ″
    U("Radians", 57.29577951308232, "", "rad", "", "180/pi degrees, the nearest double"),
    U("Milliradians", 0.05729577951308232, "", "mrad", "", "0.18/pi degrees"),
    U("Gradians", 0.9, "0.9", "gon|grad", "grade", "1/400 turn"),
    U("Turns", 360, "360", "rev", "revolution"),
};

// Newtons.
constexpr TUnitRow kForce[] = {
    U("Newtons", 1, "1", "N"),
    U("Kilonewtons", 1000, "1000", "kN"),
    U("Dynes", 1e-05, "10^-5", "dyn"),
    U("KilogramsForce", 9.80665, "9.80665", "kgf|kp", "kilopond",
      "a kilogram under standard gravity, 9.80665 m/s2 (SI Brochure)"),
    U("PoundsForce", 4.4482216152605, "Pounds / 1000 * KilogramsForce", "lbf", "",
      "the 1959 pound under standard gravity (NIST SP 811)"),
    U("OuncesForce", 0.2780138509537812, "PoundsForce / 16", "ozf"),
    U("Poundals", 0.138254954376, "Pounds / 1000 * Feet", "pdl", "", "1 lb ft/s2"),
};

// Hertz.
constexpr TUnitRow kFrequency[] = {
    U("Hertz", 1, "1", "Hz", "cycles per second"),
    U("Kilohertz", 1000, "1000", "kHz"),
    U("Megahertz", 1000000, "10^6", "MHz"),
    U("Gigahertz", 1000000000, "10^9", "GHz"),
    U("RevolutionsPerMinute", 0.016666666666666666, "1 / 60", "rpm|r/min"),
    U("RevolutionsPerSecond", 1, "1", "rps|r/s"),
};

// Metres per second squared.
constexpr TUnitRow kAcceleration[] = {
    U("MetersPerSecondSquared", 1, "1", "m/s" TV_SQUARE "|m/s2"),
    // Not "Gal": "GAL" would then be this rather than the gallon.
    U("Gals", 0.01, "10^-2", "", "", "1 cm/s2"),
    U("FeetPerSecondSquared", 0.3048, "Feet", "ft/s" TV_SQUARE "|ft/s2"),
    U("InchesPerSecondSquared", 0.0254, "Inches", "in/s" TV_SQUARE "|in/s2"),
    U("StandardGravity", 9.80665, "9.80665", "gn|g0", "g-force", "SI Brochure (CGPM 1901)"),
};

// Kilograms per cubic metre.
constexpr TUnitRow kDensity[] = {
    U("KilogramsPerCubicMeter", 1, "1", "kg/m" TV_CUBE "|kg/m3"),
    U("GramsPerCubicCentimeter", 1000, "1000", "g/cm" TV_CUBE "|g/cm3|g/cc|g/mL|g/ml"),
    U("GramsPerLiter", 1, "1", "g/L|g/l"),
    U("KilogramsPerLiter", 1000, "1000", "kg/L|kg/l"),
    U("PoundsPerCubicFoot", 16.018463373960138, "Pounds / 1000 / CubicFeet",
      "lb/ft" TV_CUBE "|lb/ft3"),
    U("PoundsPerCubicInch", 27679.90471020312, "Pounds / 1000 / CubicInches",
      "lb/in" TV_CUBE "|lb/in3"),
    U("PoundsPerGallon", 119.82642731689663, "Pounds / 1000 / FluidGallons", "lb/gal", "",
      "per US gallon"),
};

// Cubic metres per second.
constexpr TUnitRow kVolumeFlow[] = {
    U("CubicMetersPerSecond", 1, "1", "m" TV_CUBE "/s|m3/s"),
    U("CubicMetersPerHour", 0.0002777777777777778, "1 / 3600", "m" TV_CUBE "/h|m3/h"),
    U("LitersPerSecond", 0.001, "Liters", "L/s|l/s"),
    U("LitersPerMinute", 1.6666666666666667e-05, "Liters / 60", "L/min|l/min|lpm"),
    U("LitersPerHour", 2.7777777777777776e-07, "Liters / 3600", "L/h|l/h"),
    U("CubicFeetPerSecond", 0.028316846592, "CubicFeet", "ft" TV_CUBE "/s|ft3/s|cfs"),
    U("CubicFeetPerMinute", 0.0004719474432, "CubicFeet / 60", "ft" TV_CUBE "/min|ft3/min|cfm"),
    U("GallonsPerMinute", 6.30901964e-05, "FluidGallons / 60", "gpm|gal/min", "", "US gallons"),
    U("UKGallonsPerMinute", 7.576816666666667e-05, "UKGallons / 60", "imp gal/min"),
};

// Newton metres.
constexpr TUnitRow kTorque[] = {
    U("NewtonMeters", 1, "1", "N m|N" TV_DOT "m|Nm"),
    U("NewtonCentimeters", 0.01, "10^-2", "N cm|N" TV_DOT "cm|Ncm"),
    U("KilonewtonMeters", 1000, "1000", "kN m|kN" TV_DOT "m|kNm"),
    U("KilogramForceMeters", 9.80665, "KilogramsForce", "kgf m|kgf" TV_DOT "m"),
    U("PoundForceFeet", 1.3558179483314004, "PoundsForce * Feet", "lbf ft|lbf" TV_DOT "ft"),
    U("PoundForceInches", 0.1129848290276167, "PoundsForce * Inches", "lbf in|lbf" TV_DOT "in"),
    U("OunceForceInches", 0.0070615518142260435, "OuncesForce * Inches", "ozf in|ozf" TV_DOT "in"),
    U("DyneCentimeters", 1e-07, "10^-7", "dyn cm|dyn" TV_DOT "cm"),
};

// Litres per 100 kilometres. The other units are reciprocal: their values
// grow as the consumption falls, and 0 of them is no finite consumption.
constexpr TUnitRow kFuelEconomy[] = {
    U("LitersPer100Kilometers", 1, "1", "L/100 km|l/100 km", "litres per hundred kilometres"),
    Reciprocal("KilometersPerLiter", 100, "100", "km/L|km/l|kmpl", "", "100 / (L/100 km)"),
    Reciprocal("MilesPerGallon", 235.21458333333334, "100 * FluidGallons * 1000 / (Miles / 1000)",
               "mpg|mpg US|mi/gal", "miles per US gallon",
               "miles per US gallon (231 cubic inches)"),
    Reciprocal("MilesPerUKGallon", 282.48093633182214, "100 * UKGallons * 1000 / (Miles / 1000)",
               "mpg UK|mpg imp", "miles per imperial gallon",
               "miles per imperial gallon (4.54609 litres)"),
};

// Kelvins. Differences only: a step of 1 °C is a step of 1 K, whatever the
// temperature.
constexpr TUnitRow kTemperatureDifference[] = {
    U("DeltaKelvin", 1, "1", TV_DELTA "K|dK", "kelvin difference"),
    U("DeltaCelsius", 1, "1", TV_DELTA TV_DEG "C|dC|delta degC", "Celsius degree"),
    U("DeltaFahrenheit", 0.5555555555555556, "5 / 9", TV_DELTA TV_DEG "F|dF|delta degF",
      "Fahrenheit degree"),
    U("DeltaRankine", 0.5555555555555556, "5 / 9", TV_DELTA TV_DEG "R|delta degR",
      "Rankine degree"),
};

// Bits per second; decimal prefixes (k = 1000) and binary ones (Ki = 1024) are
// separate units (IEC 80000-13).
constexpr TUnitRow kDataRate[] = {
    U("BitsPerSecond", 1, "1", "bit/s|bps"),
    U("KilobitsPerSecond", 1000, "1000", "kbit/s|kbps|kb/s"),
    U("MegabitsPerSecond", 1000000, "10^6", "Mbit/s|Mbps|Mb/s"),
    U("GigabitsPerSecond", 1000000000, "10^9", "Gbit/s|Gbps|Gb/s"),
    U("TerabitsPerSecond", 1000000000000, "10^12", "Tbit/s|Tbps|Tb/s"),
    U("KibibitsPerSecond", 1024, "1024", "Kibit/s"),
    U("MebibitsPerSecond", 1048576, "1024^2", "Mibit/s"),
    U("GibibitsPerSecond", 1073741824, "1024^3", "Gibit/s"),
    U("BytesPerSecond", 8, "8", "B/s|Bps"),
    U("KilobytesPerSecond", 8000, "8 * 1000", "kB/s"),
    U("MegabytesPerSecond", 8000000, "8 * 10^6", "MB/s"),
    U("GigabytesPerSecond", 8000000000, "8 * 10^9", "GB/s"),
    U("TerabytesPerSecond", 8000000000000, "8 * 10^12", "TB/s"),
    U("KibibytesPerSecond", 8192, "8 * 1024", "KiB/s"),
    U("MebibytesPerSecond", 8388608, "8 * 1024^2", "MiB/s"),
    U("GibibytesPerSecond", 8589934592, "8 * 1024^3", "GiB/s"),
};

#undef TV_DEG
#undef TV_SQUARE
#undef TV_CUBE
#undef TV_DELTA
#undef TV_DOT

// The further families register in this array's order, from Speed to Data rate; the search index
// sorts them by description instead. Every entry carries TFamilyModule::More, the tag that
// Initialize passes to StdFamilies::RegisterRows. Each span views a constexpr array, so the rows
// last for the whole program.
constexpr TFamilyRows kMoreFamilies[] = {
    {"Speed", TFamilyModule::More, kSpeed},
    {"Pressure", TFamilyModule::More, kPressure},
    {"Energy", TFamilyModule::More, kEnergy},
    {"Power", TFamilyModule::More, kPower},
    {"Angle", TFamilyModule::More, kAngle},
    {"Force", TFamilyModule::More, kForce},
    {"Frequency", TFamilyModule::More, kFrequency},
    {"Acceleration", TFamilyModule::More, kAcceleration},
    {"Density", TFamilyModule::More, kDensity},
    {"Volume flow", TFamilyModule::More, kVolumeFlow},
    {"Torque", TFamilyModule::More, kTorque},
    {"Fuel economy", TFamilyModule::More, kFuelEconomy},
    {"Temperature difference", TFamilyModule::More, kTemperatureDifference},
    {"Data rate", TFamilyModule::More, kDataRate},
};

} // namespace

// The span views the static array, so callers may keep it for as long as the program runs; it
// covers the fourteen further families.
std::span<const TFamilyRows> Rows() {
    return kMoreFamilies;
}

} // namespace tv::MoreFamilies
