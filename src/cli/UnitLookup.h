#pragma once
// Finding units by the names users type: descriptions, ignoring letter case,
// and the symbols of UnitSymbols.h.

#include "catalogue/ConvRegistry.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tv::cli {

// The unit whose description equals `name` ignoring case, searched in the
// window's tab order; else the unit of the symbol `name` (TUnitIndex::FindByName).
std::optional<ConvTypeId> FindUnit(const TConvRegistry& registry, std::string_view name);

// Up to `count` unit descriptions closest to `name` by edit distance (ignoring
// case), nearest first.
std::vector<std::string> ClosestUnitNames(const TConvRegistry& registry, std::string_view name,
                                          std::size_t count = 3);

} // namespace tv::cli
