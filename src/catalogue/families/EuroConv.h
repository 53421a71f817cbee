#pragma once
// The Currency family: the euro ("EUEuro", the base unit), twelve former
// national currencies fixed to it, and three currencies at fixed rates.
//
// Every conversion into a currency rounds the final amount once, to that
// currency's position (hundredths or whole units); the euro amount in between
// is never rounded:
//
//     100 GermanMarks -> 51.129188... EUR -> 51.13 EUEuro, 335.39 FrenchFrancs

#include "catalogue/ConvRegistry.h"

#include <cstdint>

namespace tv::EuroConv {

// Rounds x to a multiple of 10^digits; halves go up (towards +infinity):
//
//     RoundToDigits(681.5, 0)   == 682      RoundToDigits(-681.5, 0) == -681
//     RoundToDigits(0.125, -2)  == 0.12     (0.125 / 0.01 lies just below 12.5)
//     RoundToDigits(1.13, -2)   == 1.1300000000000001   (113 * 0.01 as a double)
//
// The quotient x / 10^digits is formed at 80-bit extended precision. It must
// lie within the signed 64-bit range, otherwise EInvalidOp is thrown (amounts
// from about 9.22e16 at position -2).
double RoundToDigits(double x, std::int8_t digits);

// Registers the family with its sixteen units and returns its id.
ConvFamilyId Initialize(TConvRegistry& registry);
void Finalize(TConvRegistry& registry, ConvFamilyId family);

// Adds a currency given in units per euro that rounds to `roundDigits`.
ConvTypeId AddEuroType(TConvRegistry& registry, ConvFamilyId family, const std::string& description,
                       std::int8_t roundDigits, double factor);

} // namespace tv::EuroConv
