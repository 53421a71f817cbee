#pragma once
// The six standard families: Distance, Area, Volume, Mass, Temperature, Time.
//
// Initialize registers them, each followed by its units, in the order of
// their rows (UnitRows.cpp); Finalize removes them again. Base units: Meters,
// SquareMeters, CubicMeters, Grams, Celsius, Days.

#include "catalogue/ConvRegistry.h"
#include "catalogue/UnitRows.h"

#include <vector>

namespace tv::StdFamilies {

// Returns the six family ids, in registration order.
std::vector<ConvFamilyId> Initialize(TConvRegistry& registry);
// Removes the families given, in that order.
void Finalize(TConvRegistry& registry, const std::vector<ConvFamilyId>& families);

// Registers the families of `module` from their rows, each followed by its
// units; returns their ids in order. Knows the rules Factor, Procs and
// Reciprocal.
std::vector<ConvFamilyId> RegisterRows(TConvRegistry& registry, TFamilyModule module);

} // namespace tv::StdFamilies
