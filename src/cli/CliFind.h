#pragma once
// tallyvane-cli --find TEXT: the units that the window's Find unit field
// lists for TEXT, best first, one per line as "Kilometers — Distance".

#include "catalogue/ConvRegistry.h"

#include <cstdio>
#include <string_view>

namespace tv::cli {

// Returns the exit status: 0 when TEXT found a unit, 1 when none.
int RunFind(const TConvRegistry& registry, std::string_view text, std::FILE* out);

} // namespace tv::cli
