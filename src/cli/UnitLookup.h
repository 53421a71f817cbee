#pragma once
// Finding units by the names users type: the catalogue's one lookup
// (TUnitIndex::FindByName, UnitSearch.h), which --find lists first too.

#include "catalogue/ConvRegistry.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tv::cli {

// The unit that `name` names: TUnitIndex::FindByName.
std::optional<ConvTypeId> FindUnit(const TConvRegistry& registry, std::string_view name);

// Up to `count` unit descriptions closest to `name` by edit distance (ignoring
// case), nearest first.
std::vector<std::string> ClosestUnitNames(const TConvRegistry& registry, std::string_view name,
                                          std::size_t count = 3);

} // namespace tv::cli
