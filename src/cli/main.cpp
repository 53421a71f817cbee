// tallyvane-cli: the result list of Tallyvane Pro for scripts and batch work.

#include "base/Version.h"
#include "catalogue/Catalogue.h"
#include "cli/CliArguments.h"
#include "cli/CliFind.h"
#include "cli/CliRun.h"
#include "cli/CliStreams.h"
#include "results/ResultFormat.h"
#include "results/UnitOrder.h"

#include <clocale>
#include <cstdio>
#include <exception>
#include <new>
#include <string>

namespace {

// The decimal point of the user's locale, taken as the window takes it.
char LocaleDecimalSeparator() {
    std::setlocale(LC_NUMERIC, "");
    const char* point = std::localeconv()->decimal_point;
    const char separator = tv::DecimalSeparatorOf(point ? point : "");
    std::setlocale(LC_NUMERIC, "C");
    return separator;
}

// The eight families of the window; with `all`, the further ones too.
void PrintList(const tv::TCatalogue& catalogue, bool all, tv::cli::TOutput& out) {
    const tv::TConvRegistry& registry = catalogue.Registry();
    for (const auto& family : tv::SortedFamilies(registry)) {
        if (!all && catalogue.IsMoreFamily(family.FamilyId)) {
            continue;
        }
        out.Line(family.Description);
        for (const auto& unit : tv::SortedUnits(registry, family.FamilyId)) {
            out.Line("  " + unit.Description);
        }
    }
}

// Prints what `print` writes on standard output; the exit status.
template <typename TPrint>
int Print(TPrint print) {
    tv::cli::TIoStatus io;
    {
        tv::cli::TOutput out(stdout, io);
        print(out);
    }
    return io.Report(stderr, 0);
}

} // namespace

int main(int argc, char** argv) {
    try {
        const auto parsed = tv::cli::ParseArguments({argv + 1, argv + argc});
        if (!parsed.Error.empty()) {
            std::fprintf(stderr, "tallyvane-cli: %s\n", parsed.Error.c_str());
            return 2;
        }
        // Every family: the command line converts the further ones too.
        const tv::TCatalogue catalogue(true);
        switch (parsed.Arguments.Command) {
        case tv::cli::TCommand::Help:
            return Print([](tv::cli::TOutput& out) { out.Text() += tv::cli::kUsage; });
        case tv::cli::TCommand::Version:
            return Print([](tv::cli::TOutput& out) {
                out.Line("tallyvane-cli " + std::string(tv::kProductVersion));
            });
        case tv::cli::TCommand::Find: {
            int status = 0;
            const int written = Print([&](tv::cli::TOutput& out) {
                status = tv::cli::RunFind(catalogue.Registry(), parsed.Arguments.FindText, out);
            });
            return written != 0 ? written : status;
        }
        case tv::cli::TCommand::List:
            return Print([&](tv::cli::TOutput& out) {
                PrintList(catalogue, parsed.Arguments.ListAll, out);
            });
        case tv::cli::TCommand::Convert:
            break;
        }
        return tv::cli::RunCli(catalogue.Registry(), parsed.Arguments, LocaleDecimalSeparator(),
                               {stdin, stdout, stderr});
    } catch (const std::bad_alloc&) {
        // Not the command line's fault: the status of a failed read or write.
        std::fputs("tallyvane-cli: out of memory\n", stderr);
        return tv::cli::kIoErrorStatus;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "tallyvane-cli: %s\n", error.what());
        return 2;
    }
}
