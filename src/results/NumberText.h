#pragma once
// Numbers as the user types them and as the result list writes them.
//
// Nothing here reads the process locale: every separator is an argument.
//
// Reading. ReadNumber accepts, in order: blanks (code 32 only), an optional
// "+" or "-", digits, optionally the decimal separator and digits (digits and
// separator together at least one character), optionally "E"/"e" with an
// optional sign and digits (none means 0; digits are taken only while the
// exponent read so far is below 500), blanks, and the end of the text.
//
//     ReadNumber(" 2.5e3 ", '.') == 2500      ReadNumber(".", '.') == 0
//     ReadNumber("1e", '.')      == 1         ReadNumber("-", '.')  -> nullopt
//     ReadNumber("1,5", '.')     -> nullopt   ReadNumber("1,5", ',') == 1.5
//     ReadNumber("1e5000", '.')  -> nullopt   (a digit is left over at 500)
//
// The value is formed at 80-bit extended precision: the digits, fraction
// digits included, are accumulated as x = x * 10 + digit, each step rounded to
// a 64-bit significand (halves to even); x is then multiplied by the exact
// power of ten that the exponent less the number of fraction digits gives,
// and rounded once to the extended format (halves to even, subnormals
// included); the sign comes last. So up to 19 significant digits the value is
// the correctly rounded one. The rounding is done with integers: the value
// does not depend on the FPU's modes or on the C library. Magnitudes beyond
// the extended range (about 1.19e4932) are unreadable; tiny ones become 0.
//
//     "31730505228326750209": x rounds to 31730505228326750208 at the 20th digit
//
// General format (FormatGeneral): 15 significant digits taken from the value's
// correctly rounded 18 digits (halves up), trailing zeros dropped; fixed
// notation for 1e-4 <= |x| < 1e15, otherwise "E" notation without "+":
//
//     1234.5 -> "1234.5"   1.0/3 -> "0.333333333333333"   0.00001 -> "1E-5"
//     1e15 -> "1E15"       123456789012345678 -> "1.23456789012346E17"
//
// Picture format (FormatPicture): the picture "#,##0." followed by n zeros asks
// for grouping and exactly n decimals, rounded halves away from zero from the
// 18 correctly rounded digits; beyond them every place is "0". Values of 1e18
// and more, and an empty picture, use the general format instead:
//
//     1234567.891, "#,##0.00", ' ', '.' -> "1 234 567.89"
//     0.125, "#,##0.00"                -> "0.13"     1.005 -> "1.00"
//     -0.004, "#,##0.00"               -> "0.00"     -0.006 -> "-0.01"

#include <optional>
#include <string>
#include <string_view>

namespace tv {

std::optional<long double> ReadNumber(std::string_view text, char decimalSeparator);

// The value as a double; EOverflow when its magnitude is beyond the double
// range, 0 or a subnormal when it is below.
double NarrowToDouble(long double value);

std::string FormatGeneral(double value, char decimalSeparator);
void AppendGeneral(std::string& out, double value, char decimalSeparator);

// `thousands` is the grouping character, or nullopt for no grouping at all.
std::string FormatPicture(double value, std::string_view picture, std::optional<char> thousands,
                          char decimalSeparator);
void AppendPicture(std::string& out, double value, std::string_view picture,
                   std::optional<char> thousands, char decimalSeparator);

} // namespace tv
