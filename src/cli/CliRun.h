#pragma once
// Running tallyvane-cli once its command line is parsed.

#include "catalogue/ConvRegistry.h"
#include "cli/CliArguments.h"

#include <cstddef>
#include <cstdio>

namespace tv::cli {

struct TCliStreams {
    std::FILE* In;
    std::FILE* Out;
    std::FILE* Err;
};

// The longest line --stdin reads as a value text, without its line break:
// 1 MiB. A longer line is read through without being kept and gives
// "Cannot parse value", so memory stays flat whatever the input.
inline constexpr std::size_t kMaxStdinLineBytes = std::size_t{1} << 20;

// Returns the exit status: 0, 1 when any list ended in "Cannot parse value",
// 2 for an unknown unit or units of two families, kIoErrorStatus (3) when a
// read or write failed (cli/CliStreams.h). `localeDecimal` is used when
// the arguments name no system decimal separator.
int RunCli(const TConvRegistry& registry, const TCliArguments& arguments, char localeDecimal,
           const TCliStreams& streams);

} // namespace tv::cli
