#pragma once
// The command line of tallyvane-cli.
//
//     tallyvane-cli [OPTIONS] VALUE UNIT        every unit of UNIT's family
//     tallyvane-cli [OPTIONS] VALUE FROM TO     the line of TO only
//     tallyvane-cli [OPTIONS] --stdin UNIT      one value text per input line
//     tallyvane-cli [OPTIONS] --stdin FROM TO
//     tallyvane-cli --find TEXT                 the units that TEXT finds
//     tallyvane-cli --list [--all] | --help | --version
//
// Options come first. "--" ends them; without it, an argument that starts with
// a single "-" and is no option ("-5", "-1e3") is the first positional one.
// Units are named by description or by symbol ("Miles" or "mi").

#include "results/ResultFormat.h"

#include <string>
#include <vector>

namespace tv::cli {

enum class TCommand { Convert, Find, List, Help, Version };

struct TCliArguments {
    TCommand Command = TCommand::Convert;
    bool ReadStdin = false;
    // --format, --thousands, --decimal, --decimals; its system separator is
    // set by RunCli from SystemDecimalSeparator or the locale.
    TResultFormat Format;
    char SystemDecimalSeparator = 0; // 0: take the locale's
    bool NumberOnly = false;         // --number-only: the numbers without grouping and unit
    bool Strict = false;             // --strict: a value text that is no number is an error
    bool ListAll = false;            // --list --all: the further families too
    std::string FindText;            // --find TEXT
    std::vector<std::string> Positional;
};

struct TParseResult {
    TCliArguments Arguments;
    std::string Error; // empty when the command line is good
};

TParseResult ParseArguments(const std::vector<std::string>& args);

extern const char* const kUsage;

} // namespace tv::cli
