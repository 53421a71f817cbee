/*
 * Parses the command line into TCliArguments in one pass. ParseArguments reads options from the
 * front and splits "--name=value" forms. It hands options that take a value to ApplyValueOption
 * and sets flags for the rest. It stops at "--" or at the first argument that is no option, or
 * returns early with an error text. Everything from that point on becomes Positional, and
 * CheckPositional checks its count against the command. A later option overwrites an earlier one,
 * so the last --decimals or command option wins.
 */
#include "cli/CliArguments.h"

#include <charconv>
#include <optional>
#include <string>

namespace tv::cli {

const char* const kUsage =
    "Usage: tallyvane-cli [OPTIONS] VALUE UNIT\n"
    "       tallyvane-cli [OPTIONS] VALUE FROM TO\n"
    "       tallyvane-cli [OPTIONS] --stdin UNIT\n"
    "       tallyvane-cli [OPTIONS] --stdin FROM TO\n"
    "       tallyvane-cli --find TEXT\n"
    "       tallyvane-cli --list [--all] | --help | --version\n"
    "\n"
    "Converts VALUE, an amount of UNIT (or FROM), into every unit of its family\n"
    "(or into TO) and prints one line per unit, exactly as the Tallyvane Pro\n"
    "window lists them. Units are named by symbol, letter case first (mm, Mm,\n"
    "km), or by name, ignoring letter case (Miles, mile, kilometre); --find shows\n"
    "which unit a text names: the first it lists. Every family converts, the\n"
    "further ones too (Speed, Pressure, Energy, ...).\n"
    "\n"
    "Options:\n"
    "  --format              write results with fixed decimals (\"Format result\")\n"
    "  --thousands none|space  digit grouping of formatted results (default none)\n"
    "  --decimal .|,         decimal separator of formatted results (default .)\n"
    "  --decimals N          decimals of formatted results, 1 to 21 (default 10)\n"
    "  --system-decimal C    decimal separator for reading values and for\n"
    "                        unformatted results: one punctuation character\n"
    "                        (default: the locale's)\n"
    "  --stdin               read value texts from standard input, one per line;\n"
    "                        with UNIT, an empty line follows each block\n"
    "  --number-only         print each line's number only, without digit grouping\n"
    "                        and unit\n"
    "  --strict              a value text that is not a number is an error (exit 1)\n"
    "                        instead of the value 0\n"
    "  --find TEXT           list the units whose description or symbol TEXT\n"
    "                        finds, one per line with its family (exit 1: none)\n"
    "  --list                list the eight families of the window and their units\n"
    "  --all                 with --list: every family, the further ones too\n"
    "  --                    end of options; what follows is VALUE and units\n"
    "\n"
    "Exit status: 0 success, 1 some value could not be converted\n"
    "(\"Cannot parse value\", or with --strict not a number), 2 a bad command line\n"
    "or unknown unit, 3 a read or\n"
    "write error (full disk, closed or broken output, unreadable input), told on\n"
    "standard error.\n";

// The usage names the range and the default of --decimals.
static_assert(kMinDecimals == 1 && kMaxDecimals == 21 && TResultFormat().Decimals == 10);

namespace {

// Takes only a string that from_chars reads to its end and that lies from kMinDecimals to
// kMaxDecimals. "10" gives 10, while "10x", "+5", "", "0" and a number too large for int give
// nullopt.
std::optional<int> ParseDecimals(const std::string& text) {
    int n = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
    // Without the end check, "12abc" would be read as 12, since from_chars stops at the first
    // character that is not a digit.
    if (ec != std::errc() || end != text.data() + text.size() || n < kMinDecimals ||
        n > kMaxDecimals) {
        return std::nullopt;
    }
    return n;
}

// Applies an option that takes a value; returns an error text or "".
std::string ApplyValueOption(TCliArguments& a, const std::string& name, const std::string& value) {
    if (name == "--thousands") {
        if (value != "none" && value != "space") {
            return "--thousands takes none or space, not \"" + value + "\"";
        }
        // Only "none" and "space" get this far, so anything but "space" means no grouping.
        a.Format.Grouping = value == "space" ? TGrouping::Space : TGrouping::None;
    } else if (name == "--decimal") {
        if (value != "." && value != ",") {
            return "--decimal takes . or , not \"" + value + "\"";
        }
        // The value is exactly "." or "," here, so its one character is the separator.
        a.Format.DecimalSeparator = value[0];
    } else if (name == "--decimals") {
        const auto n = ParseDecimals(value);
        if (!n) {
            return "--decimals takes a whole number from " + std::to_string(kMinDecimals) + " to " +
                   std::to_string(kMaxDecimals) + ", not \"" + value + "\"";
        }
        a.Format.Decimals = *n;
    } else if (name == "--find") {
        // --find is a command like --list or --help, so whichever of them comes last on the line
        // decides what runs.
        a.Command = TCommand::Find;
        a.FindText = value;
    } else {
        // Only --system-decimal reaches this branch, because TakesValue lets just these five names
        // through to ApplyValueOption.
        if (!IsDecimalSeparatorText(value)) {
            return "--system-decimal takes one punctuation character such as . or , not \"" +
                   value + "\"";
        }
        a.SystemDecimalSeparator = value[0];
    }
    // An empty text means success, and the caller stores it as the parse error unchanged.
    return {};
}

// These names take a value, either after "=" in the same argument or as the whole next argument.
bool TakesValue(const std::string& name) {
    return name == "--thousands" || name == "--decimal" || name == "--decimals" ||
           name == "--system-decimal" || name == "--find";
}

std::string CheckPositional(const TCliArguments& a) {
    if (a.ListAll && a.Command != TCommand::List) {
        return "--all goes with --list";
    }
    const std::size_t n = a.Positional.size();
    // Find, List, Help and Version take no positional arguments; any stray one is named in the
    // error.
    if (a.Command != TCommand::Convert) {
        return n == 0 ? "" : "unexpected argument \"" + a.Positional[0] + "\"";
    }
    // Without --stdin the first positional argument is VALUE and the rest are units. "5 km mi"
    // gives 2 units, "--stdin km" gives 1, and "5" alone gives 0 and is refused.
    const std::size_t units = a.ReadStdin ? n : (n == 0 ? 0 : n - 1);
    if ((!a.ReadStdin && n == 0) || units < 1 || units > 2) {
        return a.ReadStdin ? "--stdin needs UNIT or FROM TO"
                           : "expected VALUE UNIT or VALUE FROM TO";
    }
    return {};
}

} // namespace

TParseResult ParseArguments(const std::vector<std::string>& args) {
    TParseResult result;
    TCliArguments& a = result.Arguments;
    std::size_t i = 0;
    for (; i < args.size(); ++i) {
        std::string name = args[i];
        if (name == "--") {
            ++i;
            break;
        }
        // Only "--" names and "-h" are options. "-5", "-1e3", a lone "-" and any other single-dash
        // text such as "-x" end the options and start the positional arguments.
        if (name.size() < 2 || name[0] != '-' || (name[1] != '-' && name != "-h")) {
            break; // a value such as "-5", or the first positional argument
        }
        std::optional<std::string> inlineValue;
        // The split is at the first "=", so "--find=a=b" searches for "a=b", and "--strict=1" is
        // caught below as a flag given a value.
        if (const auto eq = name.find('='); eq != std::string::npos) {
            inlineValue = name.substr(eq + 1);
            name.resize(eq);
        }
        if (TakesValue(name)) {
            // A value option at the very end of the line, such as a trailing "--find", has nothing
            // to take.
            if (!inlineValue && i + 1 >= args.size()) {
                result.Error = name + " needs a value";
                return result;
            }
            // With no inline value the next argument is always consumed, even when it starts with
            // "-", so "--find -h" searches for "-h".
            result.Error = ApplyValueOption(a, name, inlineValue ? *inlineValue : args[++i]);
            if (!result.Error.empty()) {
                return result;
            }
            continue;
        }
        if (inlineValue) {
            result.Error = name + " takes no value";
            return result;
        }
        if (name == "--format") {
            a.Format.Style = TNumberStyle::Picture;
        } else if (name == "--number-only") {
            a.NumberOnly = true;
        } else if (name == "--stdin") {
            a.ReadStdin = true;
        } else if (name == "--strict") {
            a.Strict = true;
        } else if (name == "--list") {
            a.Command = TCommand::List;
        } else if (name == "--all") {
            a.ListAll = true;
        } else if (name == "--help" || name == "-h") {
            a.Command = TCommand::Help;
        } else if (name == "--version") {
            a.Command = TCommand::Version;
        } else {
            result.Error = "unknown option " + name + " (see --help)";
            return result;
        }
    }
    // Here i points past "--", at the first non-option, or at the end when every argument was an
    // option.
    a.Positional.assign(args.begin() + static_cast<std::ptrdiff_t>(i), args.end());
    // The arguments are filled in even when this sets an error, and the caller must check Error
    // first.
    result.Error = CheckPositional(a);
    return result;
}

} // namespace tv::cli
