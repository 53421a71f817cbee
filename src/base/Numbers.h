#pragma once
// Numbers the program computes the same way wherever it needs them.

namespace tv {

// 10^digits as a double: exact for 0 <= digits <= 22 (tens multiplied by
// squaring); for digits < 0 one division 1 / 10^-digits, so the double
// nearest 10^digits while 10^-digits is exact.
//
//     PowerOfTen(2) == 100     PowerOfTen(-2) == 0.01 (the double nearest)
double PowerOfTen(int digits);

} // namespace tv
