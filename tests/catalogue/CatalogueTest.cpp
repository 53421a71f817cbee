// The program's catalogue: families, orders, and conversions with exact
// double results, including the currency rounding and the Julian dates.

#include "catalogue/Catalogue.h"

#include "catalogue/DateRoutines.h"
#include "catalogue/Errors.h"
#include "catalogue/families/BitsConv.h"
#include "catalogue/families/EuroConv.h"
#include "catalogue/families/StdFamilies.h"
#include "support/Hermetic.h"

#include <cmath>
#include <gtest/gtest.h>

namespace tv {
namespace {

using test::ErrorText;

// Fixture over one TCatalogue. registry refers into catalogue, so it must stay declared after
// catalogue, because members initialise in declaration order.
class CatalogueTest : public testing::Test {
protected:
    // Finds a unit id by its description, scanning every family in order; the first match wins. An
    // unknown name records a non-fatal failure and returns 0, and the registry treats id 0 as an
    // illegal type.
    ConvTypeId Unit(const std::string& description) const {
        for (const ConvFamilyId family : registry.ListFamilies()) {
            for (const ConvTypeId id : registry.ListTypes(family)) {
                if (registry.TypeDescription(id) == description) {
                    return id;
                }
            }
        }
        ADD_FAILURE() << "no unit " << description;
        return 0;
    }
    // Looks both units up by name on every call, so a misspelt name is reported through Unit.
    double Convert(double value, const std::string& from, const std::string& to) const {
        return registry.ConvertValue(value, Unit(from), Unit(to));
    }

    TCatalogue catalogue;
    const TConvRegistry& registry = catalogue.Registry();
};

// Families get ids 1 to 8 in registration order. Index 5 is Time and index 7 is Bits and Bytes;
// the first and last units checked there pin both ends of their unit lists.
TEST_F(CatalogueTest, FamiliesInRegistrationOrder) {
    const std::vector<std::string> expected = {"Distance",    "Area", "Volume",   "Mass",
                                               "Temperature", "Time", "Currency", "Bits and Bytes"};
    const auto families = registry.ListFamilies();
    ASSERT_EQ(families.size(), expected.size());
    for (std::size_t i = 0; i < families.size(); ++i) {
        EXPECT_EQ(families[i], i + 1);
        EXPECT_EQ(registry.FamilyDescription(families[i]), expected[i]);
    }
    const auto time = registry.ListTypes(families[5]);
    EXPECT_EQ(registry.TypeDescription(time.front()), "MilliSeconds");
    EXPECT_EQ(registry.TypeDescription(time.back()), "ModifiedJulianDate");
    EXPECT_EQ(registry.TypeDescription(registry.ListTypes(families[7]).front()), "Bytes");
}

// One row of the exact-conversion table: Value in From units must convert to exactly Expected in
// To units.
struct TConversion {
    double Value;
    const char* From;
    const char* To;
    double Expected;
};

// Expected values are the exact doubles the conversion must give; currency
// results are n * 0.01 as doubles (1.1300000000000001 is 113 hundredths).
constexpr TConversion kConversions[] = {
    {1, "Kilometers", "Meters", 1000},
    {1, "Miles", "Kilometers", 1.609344},
    {1, "Years", "Days", 365.25},
    {1, "Months", "Days", 30.4375},
    {1, "Days", "Hours", 24},
    {1, "Decades", "Years", 10},
    {100, "Celsius", "Kelvin", 373.15},
    {100, "Celsius", "Fahrenheit", 212},
    {100, "Celsius", "Rankine", 671.67000000000007},
    {100, "Celsius", "Reaumur", 80},
    {80, "Reaumur", "Celsius", 100},
    {-40, "Celsius", "Fahrenheit", -40},
    {0, "Kelvin", "Celsius", -273.15},
    {212, "Fahrenheit", "Celsius", 100},
    {0, "DateTime", "JulianDate", 2415018.5},
    {0, "DateTime", "ModifiedJulianDate", 15018},
    {2415018.5, "JulianDate", "DateTime", 0},
    {2451544.5, "JulianDate", "DateTime", 36526},
    {51544, "ModifiedJulianDate", "DateTime", 36526},
    {0.999999999, "DateTime", "JulianDate", 2415020.499999999},
    {-0.25, "DateTime", "JulianDate", 2415018.25},
    {100, "GermanMarks", "EUEuro", 51.13},
    {100, "GermanMarks", "FrenchFrancs", 335.39},
    {1, "EUEuro", "ItalianLire", 1936},
    {1, "EUEuro", "GermanMarks", 1.96},
    {1, "EUEuro", "BelgianFrancs", 40},
    {1, "EUEuro", "LuxembourgFrancs", 40.34},
    {1.234, "EUEuro", "EUEuro", 1.23},
    {0.125, "EUEuro", "EUEuro", 0.12},
    {2, "EUEuro", "GreekDrachmas", 682},
    {-2, "EUEuro", "GreekDrachmas", -681},
    {-1, "EUEuro", "GreekDrachmas", -341},
    {-10, "EUEuro", "GermanMarks", -19.56},
    {100, "USDollars", "EUEuro", 88.55},
    {1, "EUEuro", "USDollars", 1.1300000000000001},
    {1, "EUEuro", "BritishPounds", 0.88},
    {1, "EUEuro", "JapaneseYens", 124.77},
    {1, "USDollars", "BritishPounds", 0.78},
    {1, "USDollars", "USDollars", 1},
    {1e16, "EUEuro", "EUEuro", 1e16},
    {1, "Bytes", "Bits", 8},
    {1, "Bits", "Bytes", 0.125},
    {1, "KiloBytes", "Bytes", 1024},
    {1, "KiloBytes", "Bits", 8192},
    {1, "KiloBits", "Bytes", 128},
    {1, "MegaBytes", "KiloBytes", 1024},
    {1, "ExaBytes", "Bits", 9223372036854775808.0},
    {1, "ExaBytes", "Bytes", 1152921504606846976.0},
    {1, "Bits", "ExaBytes", 0x1p-63},
};

// EXPECT_EQ compares the doubles exactly, with no tolerance. A changed factor literal or a
// different order of arithmetic that moves a result by one ulp fails here.
TEST_F(CatalogueTest, ConversionsGiveExactDoubles) {
    for (const auto& c : kConversions) {
        SCOPED_TRACE(testing::Message() << c.Value << " " << c.From << " -> " << c.To);
        EXPECT_EQ(Convert(c.Value, c.From, c.To), c.Expected);
    }
}

// A null Message accepts any error text that mentions "Julian"; those rows lie at or beyond the
// ends of the DateTime range. The two EXPECT_THROW checks at the end pin the exception class of
// two Julian failures, which the text comparison does not show.
TEST_F(CatalogueTest, ConversionErrorsCarryTheirMessages) {
    struct TCase {
        double Value;
        const char* From;
        const char* To;
        const char* Message;
    };
    // The 1e17 EUEuro row fails inside the currency rounding: 1e17 at two decimals is 1e19
    // hundredths. The table above shows that 1e16 still converts.
    const TCase cases[] = {
        {1, "Meters", "Celsius", "Incompatible conversion types [Meters, Celsius]"},
        {10, "JulianDate", "DateTime", "10.00 Julian cannot be represented as a DateTime"},
        {1.75, "JulianDate", "JulianDate", "1.75 Julian cannot be represented as a DateTime"},
        {5373485.5, "JulianDate", "Days", "5373485.50 Julian cannot be represented as a DateTime"},
        {-2400001, "ModifiedJulianDate", "Days",
         "-0.50 Julian cannot be represented as a DateTime"},
        {1e300, "JulianDate", "Days", nullptr}, // any EConvertError, no undefined behaviour
        {2958466, "DateTime", "JulianDate", nullptr},
        {-693594, "Days", "ModifiedJulianDate", nullptr},
        {1e17, "EUEuro", "EUEuro", "Invalid floating point operation"},
        {1e300, "Parsecs", "Micromicrons", "Floating point overflow"},
        {1e308, "Celsius", "Fahrenheit", "Floating point overflow"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Value << " " << c.From << " -> " << c.To);
        const std::string message = ErrorText([&] { Convert(c.Value, c.From, c.To); });
        if (c.Message) {
            EXPECT_EQ(message, c.Message);
        } else {
            EXPECT_NE(message.find("Julian"), std::string::npos) << message;
        }
    }
    EXPECT_THROW(Convert(10, "JulianDate", "Days"), EConvertError);
    EXPECT_THROW(Convert(2958466, "DateTime", "JulianDate"), EConvertError);
}

// Adding 2415018.5 must give the Julian date exactly, and converting back must return the same
// serial. The .5 and .75 fractions check that the time of day survives both directions unchanged.
TEST_F(CatalogueTest, JulianDatesRoundTripThroughTheCalendar) {
    // First and last days of the calendar, a leap day, and a time of day.
    const double dateTimes[] = {-693593, -693593 + 0.5, -36522, 59, 60, 36526.75, 2958465};
    for (const double d : dateTimes) {
        SCOPED_TRACE(d);
        const double julian = Convert(d, "DateTime", "JulianDate");
        EXPECT_EQ(julian, d + 2415018.5);
        EXPECT_EQ(Convert(julian, "JulianDate", "DateTime"), d);
    }
}

// Serial 0 is 1899-12-30 and 1900-03-01 is serial 61. IsValidDate confirms that 1900 has no
// February 29 while 2000, a multiple of 400, has one, and that year 10000 lies outside the
// calendar.
TEST(DateRoutines, SerialsAndCalendarDatesAgree) {
    struct TCase {
        TCalendarDate Date;
        std::int64_t Serial;
    };
    const TCase cases[] = {{{1899, 12, 30}, 0},  {{2000, 1, 1}, 36526},
                           {{1, 1, 1}, -693593}, {{9999, 12, 31}, 2958465},
                           {{1900, 3, 1}, 61},   {{2024, 2, 29}, 45351}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Serial);
        EXPECT_EQ(EncodeDateSerial(c.Date), c.Serial);
        const TCalendarDate back = DecodeDateSerial(c.Serial);
        EXPECT_EQ(back.Year, c.Date.Year);
        EXPECT_EQ(back.Month, c.Date.Month);
        EXPECT_EQ(back.Day, c.Date.Day);
    }
    EXPECT_FALSE(IsValidDate({1900, 2, 29}));
    EXPECT_TRUE(IsValidDate({2000, 2, 29}));
    EXPECT_FALSE(IsValidDate({10000, 1, 1}));
}

// Digits is the power of ten to round at: -2 keeps hundredths, 0 keeps whole units, and 2 rounds
// to hundreds (12345 gives 12300). 681.5 gives 682 and -681.5 gives -681. -0.004 gives negative
// zero, which EXPECT_EQ counts as equal to 0.0.
TEST(RoundToDigits, HalvesGoUpAndTheQuotientIsExtended) {
    struct TCase {
        double X;
        int Digits;
        double Expected;
    };
    const TCase cases[] = {
        {681.5, 0, 682},   {-681.5, 0, -681},   {0.125, -2, 0.12}, {1.13, -2, 1.1300000000000001},
        {1.234, -2, 1.23}, {-0.004, -2, -0.0},  {12345, 2, 12300}, {-0.5, 0, 0},
        {1e16, -2, 1e16},  {9.2e18, 0, 9.2e18}, {0, -2, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.X << " at " << c.Digits);
        EXPECT_EQ(EuroConv::RoundToDigits(c.X, static_cast<std::int8_t>(c.Digits)), c.Expected);
    }
    // 1e17 at two decimals is 1e19 hundredths, and 9.3e18 at zero decimals exceeds 2^63 (about
    // 9.22e18). In the table above, 1e16 (1e18 hundredths) and 9.2e18 stay below that and still
    // round. Infinity and NaN are refused the same way.
    for (const double x : {1e17, -1e17, 9.3e18, double(INFINITY), double(NAN)}) {
        SCOPED_TRACE(x);
        EXPECT_THROW(EuroConv::RoundToDigits(x, x == 9.3e18 ? 0 : -2), EInvalidOp);
    }
}

// Builds the registry module by module in place of TCatalogue, giving 16 currency units and 14
// bits-and-bytes units. Finalizing in reverse order must leave exactly the family list that
// StdFamilies::Initialize returned. The removed ids then print as bracketed hex: type 133 is
// "[$00000085]" and family 7 is "[$00000007]". Adding a unit to the removed currency family throws
// EConversionError.
TEST(CatalogueModules, FinalizingAModuleRemovesOnlyItsFamily) {
    TConvRegistry registry;
    const auto standard = StdFamilies::Initialize(registry);
    const ConvFamilyId currency = EuroConv::Initialize(registry);
    const ConvFamilyId bits = BitsConv::Initialize(registry);
    const ConvTypeId euro = registry.ListTypes(currency).front();
    EXPECT_EQ(registry.ListTypes(currency).size(), 16u);
    EXPECT_EQ(registry.ListTypes(bits).size(), 14u);

    BitsConv::Finalize(registry, bits);
    EuroConv::Finalize(registry, currency);
    EXPECT_EQ(registry.ListFamilies(), standard);
    EXPECT_EQ(registry.TypeDescription(euro), "[$00000085]");
    EXPECT_EQ(registry.FamilyDescription(currency), "[$00000007]");
    EXPECT_THROW(EuroConv::AddEuroType(registry, currency, "Stray", -2, 1), EConversionError);
    // Finalizing the standard families last must leave the registry with no families.
    StdFamilies::Finalize(registry, standard);
    EXPECT_TRUE(registry.ListFamilies().empty());
}

} // namespace
} // namespace tv
