// tallyvane-cli: the result list of Tallyvane Pro for scripts and batch work.

#include "base/Version.h"
#include "catalogue/Catalogue.h"
#include "cli/CliArguments.h"
#include "cli/CliFind.h"
#include "cli/CliRun.h"
#include "results/UnitOrder.h"

#include <clocale>
#include <cstdio>
#include <cstring>
#include <exception>

namespace {

// The decimal point of the user's locale, "." when it is not one character.
char LocaleDecimalSeparator() {
    std::setlocale(LC_NUMERIC, "");
    const char* point = std::localeconv()->decimal_point;
    const char separator = point && std::strlen(point) == 1 ? point[0] : '.';
    std::setlocale(LC_NUMERIC, "C");
    return separator;
}

void PrintList(const tv::TConvRegistry& registry) {
    for (const auto& family : tv::SortedFamilies(registry)) {
        std::printf("%s\n", family.Description.c_str());
        for (const auto& unit : tv::SortedUnits(registry, family.FamilyId)) {
            std::printf("  %s\n", unit.Description.c_str());
        }
    }
}

} // namespace

int main(int argc, char** argv) {
    try {
        const auto parsed = tv::cli::ParseArguments({argv + 1, argv + argc});
        if (!parsed.Error.empty()) {
            std::fprintf(stderr, "tallyvane-cli: %s\n", parsed.Error.c_str());
            return 2;
        }
        const tv::TCatalogue catalogue;
        switch (parsed.Arguments.Command) {
        case tv::cli::TCommand::Help:
            std::fputs(tv::cli::kUsage, stdout);
            return 0;
        case tv::cli::TCommand::Version:
            std::printf("tallyvane-cli %.*s\n", static_cast<int>(tv::kProductVersion.size()),
                        tv::kProductVersion.data());
            return 0;
        case tv::cli::TCommand::Find:
            return tv::cli::RunFind(catalogue.Registry(), parsed.Arguments.FindText, stdout);
        case tv::cli::TCommand::List:
            PrintList(catalogue.Registry());
            return 0;
        case tv::cli::TCommand::Convert:
            break;
        }
        return tv::cli::RunCli(catalogue.Registry(), parsed.Arguments, LocaleDecimalSeparator(),
                               {stdin, stdout, stderr});
    } catch (const std::exception& error) {
        std::fprintf(stderr, "tallyvane-cli: %s\n", error.what());
        return 2;
    }
}
