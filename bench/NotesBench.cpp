// Notes files as bytes: decoding a 1 MiB file of result lines (UTF-8 with LF
// line breaks, and Windows-1252) and encoding it for saving, against the
// floor of copying the same bytes once.

#include "notes/NotesText.h"

#include <benchmark/benchmark.h>
#include <string>

namespace {

// Result lines with LF line breaks, about `bytes` long; `high` puts one
// character above ASCII in each line (as a byte of its own in Windows-1252).
std::string ResultLinesFile(std::size_t bytes, const char* high) {
    std::string file;
    while (file.size() < bytes) {
        file += "1234.5678901234 SquareMillimeters ";
        file += high;
        file += '\n';
    }
    return file;
}

void BM_CopyFloor(benchmark::State& state) {
    const std::string file = ResultLinesFile(1 << 20, "\xC3\xA9");
    for (auto _ : state) {
        std::string copy(file);
        benchmark::DoNotOptimize(copy.data());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(file.size()));
}
BENCHMARK(BM_CopyFloor);

void BM_DecodeUtf8(benchmark::State& state) {
    const std::string file = ResultLinesFile(1 << 20, "\xC3\xA9");
    for (auto _ : state) {
        benchmark::DoNotOptimize(tv::DecodeNotesFile(file).Text.data());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(file.size()));
}
BENCHMARK(BM_DecodeUtf8);

void BM_DecodeWindows1252(benchmark::State& state) {
    const std::string file = ResultLinesFile(1 << 20, "\xE9");
    for (auto _ : state) {
        benchmark::DoNotOptimize(tv::DecodeNotesFile(file).Text.data());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(file.size()));
}
BENCHMARK(BM_DecodeWindows1252);

void BM_EncodeWindows1252(benchmark::State& state) {
    const std::string text = tv::DecodeNotesFile(ResultLinesFile(1 << 20, "\xE9")).Text;
    for (auto _ : state) {
        tv::TNotesEncoding encoding = tv::TNotesEncoding::Windows1252;
        benchmark::DoNotOptimize(tv::EncodeNotesFile(text, encoding).data());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_EncodeWindows1252);

} // namespace

BENCHMARK_MAIN();
