#pragma once
// Running tallyvane-cli once its command line is parsed.

#include "catalogue/ConvRegistry.h"
#include "cli/CliArguments.h"

#include <cstdio>

namespace tv::cli {

struct TCliStreams {
    std::FILE* In;
    std::FILE* Out;
    std::FILE* Err;
};

// Returns the exit status: 0, 1 when any list ended in "Cannot parse value",
// 2 for an unknown unit or units of two families, kIoErrorStatus (3) when a
// read or write failed (cli/CliStreams.h). `localeDecimal` is used when
// the arguments name no system decimal separator.
int RunCli(const TConvRegistry& registry, const TCliArguments& arguments, char localeDecimal,
           const TCliStreams& streams);

} // namespace tv::cli
