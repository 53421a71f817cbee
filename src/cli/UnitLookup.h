#pragma once
// Finding units by the names users type: the catalogue's one lookup
// (TUnitIndex::FindByName, UnitSearch.h), which --find lists first too.

#include "catalogue/ConvRegistry.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tv::cli {

// The unit of each name, in order (TUnitIndex::FindByName), the index built
// once for them all; nullopt for a name that names no unit.
std::vector<std::optional<ConvTypeId>> FindUnits(const TConvRegistry& registry,
                                                 const std::vector<std::string>& names);

// Up to `count` unit descriptions closest to `name` by edit distance (ignoring
// case), nearest first.
std::vector<std::string> ClosestUnitNames(const TConvRegistry& registry, std::string_view name,
                                          std::size_t count = 3);

} // namespace tv::cli
