// The general format takes its 15 digits in one pass where that is sure to
// give what the rule's two roundings give (18 correctly rounded digits, then
// halves up at the 15th), and does the two roundings otherwise. These tests
// hold FormatGeneral against a model of the rule built here from
// std::to_chars digits: the 18 digits directly (precision 17), or the exact
// decimal expansion (precision 800; every double's expansion is shorter),
// rounded to 18 digits halves to even.

#include "results/NumberText.h"

#include <bit>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <iomanip>
#include <random>
#include <string>
#include <vector>

namespace tv {
namespace {

// Rounds the decimal digits `d` (most significant first) to `keep` digits:
// halves up, or halves to even when `halvesToEven`. Returns true when a carry
// ran out of the first digit (the digits are then "1" followed by zeros).
bool RoundDigits(std::string& d, std::size_t keep, bool halvesToEven) {
    if (d.size() <= keep) {
        return false;
    }
    const std::string dropped = d.substr(keep);
    d.resize(keep);
    bool up = dropped[0] > '5';
    if (dropped[0] == '5') {
        const bool exactHalf = dropped.find_first_not_of('0', 1) == std::string::npos;
        up = !halvesToEven || !exactHalf || (d.back() - '0') % 2 == 1;
    }
    if (!up) {
        return false;
    }
    for (std::size_t i = keep; i-- > 0;) {
        if (d[i] != '9') {
            ++d[i];
            return false;
        }
        d[i] = '0';
    }
    d.insert(d.begin(), '1');
    d.pop_back();
    return true;
}

// The general format of `value` by the rule, from to_chars digits of the
// given precision.
std::string ModelGeneral(double value, int precision) {
    if (value == 0) {
        return "0";
    }
    std::vector<char> text(precision + 16);
    const auto end = std::to_chars(text.data(), text.data() + text.size(), std::fabs(value),
                                   std::chars_format::scientific, precision)
                         .ptr;
    std::string digits;
    const char* p = text.data();
    for (; *p != 'e'; ++p) {
        if (*p != '.') {
            digits += *p;
        }
    }
    int e =
        std::stoi(std::string(p + 1, static_cast<const char*>(end))) + 1; // value = 0.digits * 10^e
    e += RoundDigits(digits, 18, true) ? 1 : 0;
    e += RoundDigits(digits, 15, false) ? 1 : 0;
    digits.erase(digits.find_last_not_of('0') + 1);
    const int k = static_cast<int>(digits.size());
    std::string out = std::signbit(value) ? "-" : "";
    if (e >= -3 && e <= 15) {
        if (e >= 1) {
            out += digits.substr(0, std::min(k, e)) + std::string(std::max(0, e - k), '0');
            out += k > e ? "." + digits.substr(e) : "";
        } else {
            out += "0." + std::string(-e, '0') + digits;
        }
    } else {
        out += digits.substr(0, 1) + (k > 1 ? "." + digits.substr(1) : "") + "E" +
               std::to_string(e - 1);
    }
    return out;
}

void ExpectModel(const std::vector<double>& values, int precision) {
    int failures = 0;
    for (const double v : values) {
        const std::string expected = ModelGeneral(v, precision);
        const std::string actual = FormatGeneral(v, '.');
        if (actual != expected && ++failures <= 10) {
            ADD_FAILURE() << std::setprecision(17) << v << " (" << std::hexfloat << v
                          << "): " << actual << " instead of " << expected;
        }
    }
    EXPECT_EQ(failures, 0);
}

// Doubles whose digits after the 15th lie near the step at ...4995 and at
// exact halves, where one pass and two roundings part, plus their neighbours.
std::vector<double> NearTheSteps(std::mt19937_64& random, int count) {
    const char* tails[] = {"4995", "49949999", "49950001", "5",    "50000001", "49999999", "4994",
                           "4996", "49",       "50",       "500",  "499",      "4999",     "5001",
                           "45",   "55",       "0",        "9999", "99949999", "9995"};
    std::uniform_int_distribution<std::uint64_t> fifteen(100000000000000, 999999999999999);
    std::uniform_int_distribution<int> exponent(-320, 305);
    std::vector<double> values;
    for (int i = 0; i < count; ++i) {
        for (const char* tail : tails) {
            const std::string text =
                std::to_string(fifteen(random)) + tail + "e" + std::to_string(exponent(random));
            double v = 0;
            std::from_chars(text.data(), text.data() + text.size(), v);
            values.push_back(v);
            values.push_back(std::nextafter(v, 0.0));
            values.push_back(std::nextafter(v, DBL_MAX));
        }
    }
    return values;
}

// Finite doubles of every exponent, subnormals included, both signs.
std::vector<double> RandomDoubles(std::mt19937_64& random, int count) {
    std::vector<double> values;
    while (static_cast<int>(values.size()) < count) {
        const double v = std::bit_cast<double>(random());
        if (std::isfinite(v)) {
            values.push_back(v);
        }
    }
    return values;
}

// Values like converted amounts: a few digits times a factor.
std::vector<double> Conversions(std::mt19937_64& random, int count) {
    const double factors[] = {0.3048, 1.609344, 0.45359237, 3.785411784e-3, 1 / 3.0, 1e-9, 1e12};
    std::uniform_int_distribution<int> typed(0, 999999);
    std::vector<double> values;
    for (int i = 0; i < count; ++i) {
        const double amount = typed(random) / 100.0;
        for (const double factor : factors) {
            values.push_back(amount * factor);
            values.push_back(amount / factor);
        }
    }
    return values;
}

TEST(GeneralDigits, MatchTheRuleOnEighteenDigits) {
    std::mt19937_64 random(15);
    ExpectModel(RandomDoubles(random, 300000), 17);
    ExpectModel(Conversions(random, 20000), 17);
    ExpectModel(NearTheSteps(random, 5000), 17);
}

TEST(GeneralDigits, MatchTheRuleOnTheExactExpansion) {
    std::mt19937_64 random(1015);
    ExpectModel(RandomDoubles(random, 4000), 800);
    ExpectModel(NearTheSteps(random, 300), 800);
    ExpectModel({5e-324, DBL_MIN, std::nextafter(DBL_MIN, 0.0), DBL_MAX, 1e15,
                 std::nextafter(1e15, 0.0), 999999999999999.5, 0.1, 1.0 / 3},
                800);
}

} // namespace
} // namespace tv
