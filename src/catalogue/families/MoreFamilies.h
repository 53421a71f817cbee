#pragma once
// The further families, registered only when asked for (TCatalogue::
// AddMoreFamilies): Speed, Pressure, Energy, Power, Angle, Force, Frequency,
// Acceleration, Density, Volume flow, Torque, Fuel economy, Temperature
// difference and Data rate. Their rows are in MoreUnitRows.cpp.

#include "catalogue/UnitRows.h"

#include <span>
#include <vector>

namespace tv::MoreFamilies {

// The rows of the further families, in registration order.
std::span<const TFamilyRows> Rows();

// Registers every further family with its units; returns their ids in order.
std::vector<ConvFamilyId> Initialize(TConvRegistry& registry);
void Finalize(TConvRegistry& registry, const std::vector<ConvFamilyId>& families);

} // namespace tv::MoreFamilies
