#pragma once
// The "Bits and Bytes" family: bits and bytes with binary multiples from kilo
// (2^10) to exa (2^60). The base unit is the bit. All factors are powers of two,
// so conversions are exact while results stay within the double range:
//
//     1 ExaBytes -> 9223372036854775808 Bits (2^63)
//     1 Bits     -> 2^-63 ExaBytes

#include "catalogue/ConvRegistry.h"

#include <cstdint>

namespace tv::BitsConv {

ConvFamilyId Initialize(TConvRegistry& registry);
void Finalize(TConvRegistry& registry, ConvFamilyId family);

// Adds a unit given as how many of it make one bit (0.125 for Bytes).
// `roundDigits` is stored with the unit and never used by its conversions.
ConvTypeId AddBitsType(TConvRegistry& registry, ConvFamilyId family, const std::string& description,
                       std::int8_t roundDigits, double factor);

} // namespace tv::BitsConv
