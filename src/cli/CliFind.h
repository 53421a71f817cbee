#pragma once
// tallyvane-cli --find TEXT: the units that the window's Find unit field
// lists for TEXT, best first, one per line as "Kilometers — Distance".

#include "catalogue/ConvRegistry.h"
#include "cli/CliStreams.h"

#include <string_view>

namespace tv::cli {

// Writes the matches to `out`. Returns 0 when TEXT found a unit, 1 when none.
int RunFind(const TConvRegistry& registry, std::string_view text, TOutput& out);

} // namespace tv::cli
