// The catalogue's factors against the definitions of the units, worked out
// here in exact rational arithmetic from the definition column of the units'
// rows: "12 * Inches", "Miles^2", "FluidGallons / 128", ... Each factor must be
// the double nearest the exact value, so a mistyped literal fails here. The
// rows are the only list of units: the registered catalogue is checked
// against them, in order.

#include "catalogue/Catalogue.h"
#include "catalogue/UnitRows.h"

#include <bit>
#include <cctype>
#include <cmath>
#include <gtest/gtest.h>
#include <iomanip>
#include <map>
#include <optional>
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
    friend TRational operator/(TRational a, TRational b) {
        EXPECT_NE(b.Num, TWide(0)) << "division by zero";
        return a * TRational{b.Den, b.Num};
    }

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
TRational Decimal(std::string_view text) {
    TWide num = 0;
    TWide den = 1;
    bool fraction = false;
    for (const char c : text) {
        if (c == '.') {
            fraction = true;
            continue;
        }
        num = num * 10 + static_cast<TWide>(c - '0');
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
    // Powers of two in the denominator only scale the result: taken out
    // first, they leave room in 128 bits for tiny values (1.602176634e-19).
    int twos = 0;
    while (x.Den % 2 == 0 && x.Den > 1) {
        x.Den /= 2;
        ++twos;
    }
    if (twos > 0) {
        return std::ldexp(NearestDouble(x), -twos);
    }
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

// Evaluates a definition: decimals, units' descriptions (their own
// definitions, in their own family's base unit), "*", "/", "^" with a whole
// exponent, and parentheses. Blanks are ignored. A fault fails the test.
class TDefinitionReader {
public:
    explicit TDefinitionReader(std::string_view text, int depth = 0) : text_(text), depth_(depth) {}

    TRational Read() {
        const TRational value = Product();
        Blanks();
        EXPECT_EQ(at_, text_.size()) << "unexpected text in \"" << text_ << '"';
        return value;
    }

private:
    TRational Product() {
        TRational value = Power();
        for (;;) {
            Blanks();
            if (Take('*')) {
                value = value * Power();
            } else if (Take('/')) {
                value = value / Power();
            } else {
                return value;
            }
        }
    }

    TRational Power() {
        const TRational base = Primary();
        Blanks();
        if (!Take('^')) {
            return base;
        }
        const bool negative = Take('-');
        int exponent = 0;
        while (at_ < text_.size() && std::isdigit(static_cast<unsigned char>(text_[at_]))) {
            exponent = exponent * 10 + (text_[at_++] - '0');
        }
        const TRational raised = tv::Power(base, exponent);
        return negative ? 1_r / raised : raised;
    }

    TRational Primary() {
        Blanks();
        if (Take('(')) {
            const TRational value = Product();
            Blanks();
            EXPECT_TRUE(Take(')')) << "missing ) in \"" << text_ << '"';
            return value;
        }
        const std::size_t start = at_;
        if (at_ < text_.size() && std::isalpha(static_cast<unsigned char>(text_[at_]))) {
            while (at_ < text_.size() && std::isalnum(static_cast<unsigned char>(text_[at_]))) {
                ++at_;
            }
            return Unit(text_.substr(start, at_ - start));
        }
        while (at_ < text_.size() &&
               (std::isdigit(static_cast<unsigned char>(text_[at_])) || text_[at_] == '.')) {
            ++at_;
        }
        EXPECT_LT(start, at_) << "no number at " << start << " in \"" << text_ << '"';
        return start < at_ ? Decimal(text_.substr(start, at_ - start)) : 1_r;
    }

    // A unit of any family, by description.
    TRational Unit(std::string_view description) const {
        EXPECT_LT(depth_, 8) << "definitions refer in a circle at " << description;
        for (const TFamilyRows& family : CatalogueFamilies()) {
            for (const TUnitRow& row : family.Units) {
                if (row.Description == description && !row.Definition.empty() && depth_ < 8) {
                    return TDefinitionReader(row.Definition, depth_ + 1).Read();
                }
            }
        }
        ADD_FAILURE() << "no unit with a definition named " << description;
        return 1_r;
    }

    void Blanks() {
        while (at_ < text_.size() && text_[at_] == ' ') {
            ++at_;
        }
    }
    bool Take(char c) {
        if (at_ < text_.size() && text_[at_] == c) {
            ++at_;
            return true;
        }
        return false;
    }

    std::string_view text_;
    std::size_t at_ = 0;
    int depth_;
};

TRational Define(std::string_view text) {
    return TDefinitionReader(text).Read();
}

TEST(UnitRelations, DefinitionsReadAsExactValues) {
    EXPECT_EQ(NearestDouble(Define("12 * 0.0254")), 0.3048);
    EXPECT_EQ(NearestDouble(Define("Miles^2")), 2589988.110336);
    EXPECT_EQ(NearestDouble(Define("10^-12")), 1e-12);
    EXPECT_EQ(NearestDouble(Define("1 / (2 * 3)")), 1.0 / 6);
    EXPECT_EQ(NearestDouble(Define("FluidGallons / 128")), 2.95735295625e-05);
}

// The factor a row's rule stores for a unit of exact size `size` base units.
double ExpectedFactor(const TUnitRow& row, TRational size) {
    const bool perUnit = row.Rule == TUnitRule::PerEuro || row.Rule == TUnitRule::PerBit;
    return NearestDouble(perUnit ? 1_r / size : size);
}

TEST(UnitRelations, EveryFactorIsTheNearestDoubleOfItsDefinition) {
    int checked = 0;
    for (const TFamilyRows& family : CatalogueFamilies()) {
        for (const TUnitRow& row : family.Units) {
            SCOPED_TRACE(std::string(family.Description) + " / " + std::string(row.Description));
            if (row.Rule == TUnitRule::Procs || row.Rule == TUnitRule::FixedRate) {
                EXPECT_TRUE(row.Definition.empty()) << "procedures have no factor to check";
                continue;
            }
            if (row.Definition.empty()) {
                // The parsec and the radian involve pi: the source says so.
                EXPECT_FALSE(row.Source.empty()) << "a factor without definition needs a source";
                continue;
            }
            const double expected = ExpectedFactor(row, Define(row.Definition));
            EXPECT_EQ(row.Factor, expected)
                << std::setprecision(17) << row.Factor << " instead of " << expected;
            ++checked;
        }
    }
    EXPECT_GT(checked, 0);
}

// The registry holds the rows' units, family by family in their order, with
// the rows' factors, and nothing else.
TEST(UnitRelations, TheRegistryHoldsTheRowsInOrder) {
    for (const bool more : {false, true}) {
        SCOPED_TRACE(more ? "with the further families" : "the eight");
        const TCatalogue catalogue(more);
        const TConvRegistry& registry = catalogue.Registry();
        const auto families = registry.ListFamilies();
        std::size_t index = 0;
        for (const TFamilyRows& rows : CatalogueFamilies()) {
            if (rows.Module == TFamilyModule::More && !more) {
                continue;
            }
            ASSERT_LT(index, families.size());
            const ConvFamilyId family = families[index++];
            EXPECT_EQ(registry.FamilyDescription(family), rows.Description);
            EXPECT_EQ(catalogue.IsMoreFamily(family), rows.Module == TFamilyModule::More);
            const auto units = registry.ListTypes(family);
            ASSERT_EQ(units.size(), rows.Units.size()) << rows.Description;
            for (std::size_t i = 0; i < units.size(); ++i) {
                const TUnitRow& row = rows.Units[i];
                const TConvTypeInfo* unit = registry.TypeInfo(units[i]);
                EXPECT_EQ(unit->DescriptionText, row.Description);
                const auto* factorUnit = dynamic_cast<const TConvTypeFactor*>(unit);
                const bool procs = row.Rule == TUnitRule::Procs || row.Rule == TUnitRule::FixedRate;
                EXPECT_EQ(dynamic_cast<const TConvTypeProcs*>(unit) != nullptr, procs)
                    << row.Description;
                if (!procs) {
                    ASSERT_NE(factorUnit, nullptr) << row.Description;
                    EXPECT_EQ(factorUnit->Factor, row.Factor) << row.Description;
                }
            }
        }
        EXPECT_EQ(index, families.size());
    }
}

} // namespace
} // namespace tv
