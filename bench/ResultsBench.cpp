// The cost of one keystroke's computation: the Volume family's 48 result lines,
// and its parts. The floors: the same 48 values written with std::to_chars
// (15 significant digits) and the unit names into one buffer, and formatting
// them with "%.17e"; for reading, std::from_chars of the same number.

#include "catalogue/Catalogue.h"
#include "results/NumberText.h"
#include "results/ResultLines.h"
#include "results/UnitOrder.h"

#include <benchmark/benchmark.h>
#include <charconv>
#include <cstdio>
#include <string>

namespace {

// Fixture for the Volume family benchmarks. It holds the catalogue, family 3's units in sorted
// order, inputs that select unit 20 with the text "1234.5678", and that value converted into each
// unit for the floors to format.
struct TVolume {
    tv::TCatalogue Catalogue;
    // Catalogue is declared before Units, so it is constructed first and Units can read its
    // registry in a member initializer. Reordering these fields would read an unbuilt catalogue.
    std::vector<tv::TUnitEntry> Units = tv::SortedUnits(Catalogue.Registry(), 3);
    tv::TResultInputs Inputs;
    std::vector<double> Values;

    TVolume() {
        Inputs.ValueText = "1234.5678";
        Inputs.Units = Units;
        // Units must hold at least 21 entries, because both this index and Units[20] in the loop
        // below rely on it.
        Inputs.SelectedIndex = 20;
        for (const auto& unit : Units) {
            // Values[i] is 1234.5678 converted from unit 20 into Units[i]. The floors format these
            // without calling the registry again.
            Values.push_back(
                Catalogue.Registry().ConvertValue(1234.5678, Units[20].TypeId, unit.TypeId));
        }
    }
};

// A function-local static is built once, on the first call, so every benchmark shares one
// catalogue and one set of values.
const TVolume& Volume() {
    static const TVolume volume;
    return volume;
}

void ComputeVolumeLines(benchmark::State& state, bool format) {
    // Copied, so each run can set its own Format without changing the shared fixture.
    tv::TResultInputs inputs = Volume().Inputs;
    // The picture form asks for ten decimals with blank-grouped thousands; the general form asks
    // for neither.
    inputs.Format = format ? tv::TResultFormat::Picture(10, tv::TGrouping::Space)
                           : tv::TResultFormat::General();
    for (auto _ : state) {
        benchmark::DoNotOptimize(tv::ComputeResultLines(Volume().Catalogue.Registry(), inputs));
    }
}

void BM_ComputeResultLinesGeneral(benchmark::State& state) {
    ComputeVolumeLines(state, false);
}
void BM_ComputeResultLinesPicture(benchmark::State& state) {
    ComputeVolumeLines(state, true);
}

// The all-units batch path: the same lines straight into one buffer.
void BM_AppendResultLinesGeneral(benchmark::State& state) {
    const tv::TResultInputs inputs = Volume().Inputs;
    std::string out;
    for (auto _ : state) {
        // clear() keeps the string's capacity, so after the first iteration the appends measure
        // formatting, not reallocation.
        out.clear();
        benchmark::DoNotOptimize(tv::AppendResultLines(out, Volume().Catalogue.Registry(), inputs));
        benchmark::DoNotOptimize(out.data());
    }
}

void BM_FloorToCharsLines48(benchmark::State& state) {
    std::string out;
    // 32 chars is enough for 15 significant digits in general form, including the sign, point and
    // exponent.
    char text[32];
    for (auto _ : state) {
        out.clear();
        const std::vector<tv::TUnitEntry>& units = Volume().Units;
        for (std::size_t i = 0; i < units.size(); ++i) {
            out.append(text, std::to_chars(text, text + sizeof text, Volume().Values[i],
                                           std::chars_format::general, 15)
                                 .ptr);
            out += ' ';
            out += units[i].Description;
            out += '\n';
        }
        benchmark::DoNotOptimize(out.data());
    }
}

void BM_FloorFromChars(benchmark::State& state) {
    // The whole text parses, giving 1.2345678.
    const std::string_view text = "1234.5678e-3";
    for (auto _ : state) {
        double value = 0;
        benchmark::DoNotOptimize(std::from_chars(text.data(), text.data() + text.size(), value));
        benchmark::DoNotOptimize(value);
    }
}

void BM_ReadNumber(benchmark::State& state) {
    for (auto _ : state) {
        // Unlike the floor, the text has blanks around it and names '.' as the decimal separator.
        benchmark::DoNotOptimize(tv::ReadNumber(" 1234.5678e-3 ", '.'));
    }
}

// Texts past the 64-bit accumulator: 40 significant digits with a large
// exponent, and a thousand digits.
void BM_ReadNumber40Digits(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            tv::ReadNumber("-3.141592653589793238462643383279502884197e-250", '.'));
    }
}

void BM_ReadNumber1000Digits(benchmark::State& state) {
    // This builds "0." followed by 1000 digits cycling 1 to 9, so the text reads 0.123456789123...
    std::string text = "0.";
    for (int i = 0; i < 1000; ++i) {
        text += static_cast<char>('1' + i % 9);
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(tv::ReadNumber(text, '.'));
    }
}

void BM_FormatGeneral48(benchmark::State& state) {
    std::string out;
    for (auto _ : state) {
        for (const double v : Volume().Values) {
            // Each value is formatted into an emptied buffer, so the timing is of one value at a
            // time.
            out.clear();
            tv::AppendGeneral(out, v, '.');
            benchmark::DoNotOptimize(out.data());
        }
    }
}

void BM_FormatPicture48(benchmark::State& state) {
    std::string out;
    for (auto _ : state) {
        for (const double v : Volume().Values) {
            out.clear();
            // The picture has ten places after the point and groups by blank; the last two
            // arguments are the group and decimal characters.
            tv::AppendPicture(out, v, "#,##0.0000000000", ' ', '.');
            benchmark::DoNotOptimize(out.data());
        }
    }
}

void BM_FloorSnprintf17e48(benchmark::State& state) {
    // "%.17e" needs at most 25 chars plus the terminator, such as "-1.23456789012345678e-300".
    char text[40];
    for (auto _ : state) {
        for (const double v : Volume().Values) {
            benchmark::DoNotOptimize(std::snprintf(text, sizeof text, "%.17e", v));
        }
    }
}

// Benchmarks run in registration order, so this first one builds Volume() before any timed loop
// that calls it.
BENCHMARK(BM_ComputeResultLinesGeneral);
BENCHMARK(BM_ComputeResultLinesPicture);
BENCHMARK(BM_AppendResultLinesGeneral);
BENCHMARK(BM_FloorToCharsLines48);
BENCHMARK(BM_ReadNumber);
BENCHMARK(BM_ReadNumber40Digits);
BENCHMARK(BM_ReadNumber1000Digits);
BENCHMARK(BM_FloorFromChars);
BENCHMARK(BM_FormatGeneral48);
BENCHMARK(BM_FormatPicture48);
BENCHMARK(BM_FloorSnprintf17e48);

} // namespace

BENCHMARK_MAIN();
