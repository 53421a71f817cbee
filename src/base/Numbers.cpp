/*
 * Computes powers of ten by repeated squaring, inverting once for negative exponents.
 */
#include "base/Numbers.h"

namespace tv {

double PowerOfTen(int digits) {
    double result = 1;
    double square = 10;
    // For 5, binary 101: result takes 10, then 10^4, giving 10^5.
    for (int n = digits < 0 ? -digits : digits; n != 0; n >>= 1) {
        if (n & 1) {
            result *= square;
        }
        square *= square;
    }
    return digits < 0 ? 1 / result : result;
}

} // namespace tv
