#pragma once
// The six standard families: Distance, Area, Volume, Mass, Temperature, Time.
//
// Initialize registers them, each followed by its units, in the order of the
// tables in StdFamilies.cpp (132 units); Finalize removes them again. Base
// units: Meters, SquareMeters, CubicMeters, Grams, Celsius, Days.

#include "catalogue/ConvRegistry.h"

#include <vector>

namespace tv::StdFamilies {

// Returns the six family ids, in registration order.
std::vector<ConvFamilyId> Initialize(TConvRegistry& registry);
// Removes the families Distance to Time, in that order.
void Finalize(TConvRegistry& registry, const std::vector<ConvFamilyId>& families);

} // namespace tv::StdFamilies
