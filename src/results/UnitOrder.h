#pragma once
// The order in which the window shows families and units: by description,
// ignoring the case of A to Z (equal descriptions keep registration order).
// The family tabs read Area, Bits and Bytes, Currency, Distance, Mass,
// Temperature, Time, Volume; each unit list starts with its alphabetically
// first unit.

#include "catalogue/ConvRegistry.h"
#include "results/ResultLines.h"

#include <vector>

namespace tv {

struct TFamilyEntry {
    std::string Description;
    ConvFamilyId FamilyId = 0;
};

std::vector<TFamilyEntry> SortedFamilies(const TConvRegistry& registry);
std::vector<TUnitEntry> SortedUnits(const TConvRegistry& registry, ConvFamilyId family);

} // namespace tv
