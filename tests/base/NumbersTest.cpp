// Powers of ten: exact tens up to 10^22, the nearest double below 1.

#include "base/Numbers.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <iomanip>
#include <string>

namespace tv {
namespace {

TEST(Numbers, PowerOfTenIsTheNearestDoubleWhereTheTenIsExact) {
    for (int digits = -22; digits <= 22; ++digits) {
        // strtod gives the double nearest "1e<digits>", the reference.
        const double expected = std::strtod(("1e" + std::to_string(digits)).c_str(), nullptr);
        EXPECT_EQ(PowerOfTen(digits), expected)
            << "digits " << digits << ": " << std::setprecision(17) << PowerOfTen(digits);
    }
}

} // namespace
} // namespace tv
