// Opening and saving notes files as the window does, against the floor of a
// bare QPlainTextEdit doing the same with Qt alone:
//  - open: ScanNotesFile against the notes pad's capacity, NotesTextForEdit
//    and setPlainText, as File > Open runs them for a UTF-8 file; the floor
//    is setPlainText(QString::fromUtf8(bytes));
//  - save: NotesDocumentText, the document's text in UTF-8 with CR LF line
//    breaks, which the window writes as it stands; the floor is
//    toPlainText().toUtf8().
// Open is measured on each shape the pad takes, all within its capacity:
//   ResultLines  collected result lines, UTF-8, CR LF (1 MiB)
//   Prose        paragraphs of words a few hundred bytes long, an accented
//                letter now and then, LF, a blank line between them (4 MiB)
//   LongLines    lines of 64 KiB of words, CR LF (4 MiB)
//   LineLimit    the most lines the pad takes, each a short result line, LF
//
//     build-bench/bench/window/window_notes_bench
//     build-bench/bench/window/window_notes_bench --once Prose ours
// The second form opens the file once, ours or the floor, inside
// NotesOpenOnce, for valgrind --tool=callgrind --toggle-collect='*NotesOpenOnce*'.

#include "notes/NotesText.h"
#include "window/main/Form1.h"
#include "window/main/NotesDocument.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

namespace {

constexpr std::size_t kShapeBytes = 4 << 20;

std::string Repeated(const std::string& piece, std::size_t bytes) {
    std::string file;
    file.reserve(bytes + piece.size());
    while (file.size() < bytes) {
        file += piece;
    }
    return file;
}

std::string ResultLines(std::size_t bytes) {
    return Repeated("1234.5678901234 SquareMillimeters \xC3\xA9\r\n", bytes);
}

std::string Paragraph(std::size_t bytes) {
    static const char* const kWords[] = {"the",         "value", "of",       "a",  "unit",
                                         "caf\xC3\xA9", "is",    "measured", "in", "metres"};
    std::string line;
    for (std::size_t i = 0; line.size() < bytes; ++i) {
        line += kWords[(i * 7 + i / 3) % 10];
        line += ' ';
    }
    line.resize(bytes);
    while (static_cast<unsigned char>(line.back()) >= 0x80) {
        line.pop_back(); // no character cut in two
    }
    return line;
}

std::string Shape(const std::string& shape) {
    if (shape == "Prose") {
        return Repeated(Paragraph(500) + "\n\n", kShapeBytes);
    }
    if (shape == "LongLines") {
        return Repeated(Paragraph(tv::TForm1::kNotesLimits.LineLength) + "\r\n", kShapeBytes);
    }
    if (shape == "LineLimit") {
        std::string file;
        for (std::size_t line = 1; line < tv::TForm1::kNotesLimits.Lines; ++line) {
            file += "12.5 Meters\n";
        }
        return file;
    }
    return ResultLines(1 << 20);
}

void OpenAsTheWindowDoes(QPlainTextEdit& memo, const std::string& bytes) {
    const auto scan = tv::ScanNotesFile(bytes, tv::TForm1::kNotesLimits);
    if (!scan || scan->Encoding != tv::TNotesEncoding::Utf8) {
        std::abort(); // every shape fits, in UTF-8
    }
    memo.setPlainText(tv::NotesTextForEdit(std::string_view(bytes).substr(0, scan->TextEnd)));
}

void OpenBare(QPlainTextEdit& memo, const std::string& bytes) {
    memo.setPlainText(QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size())));
}

void BM_OpenNotes(benchmark::State& state, const char* shape) {
    const std::string bytes = Shape(shape);
    QPlainTextEdit memo;
    for (auto _ : state) {
        OpenAsTheWindowDoes(memo, bytes);
    }
}

void BM_BareOpen(benchmark::State& state, const char* shape) {
    const std::string bytes = Shape(shape);
    QPlainTextEdit memo;
    for (auto _ : state) {
        OpenBare(memo, bytes);
    }
}

void BM_SaveNotes(benchmark::State& state) {
    QPlainTextEdit memo;
    memo.setPlainText(QString::fromStdString(tv::DecodeNotesFile(ResultLines(1 << 20)).Text));
    for (auto _ : state) {
        benchmark::DoNotOptimize(tv::NotesDocumentText(*memo.document()).data());
    }
}

void BM_BareSave(benchmark::State& state) {
    QPlainTextEdit memo;
    memo.setPlainText(QString::fromStdString(tv::DecodeNotesFile(ResultLines(1 << 20)).Text));
    for (auto _ : state) {
        benchmark::DoNotOptimize(memo.toPlainText().toUtf8().data());
    }
}

#define NOTES_SHAPE(shape)                                                                         \
    BENCHMARK_CAPTURE(BM_OpenNotes, shape, #shape)->Unit(benchmark::kMillisecond);                 \
    BENCHMARK_CAPTURE(BM_BareOpen, shape, #shape)->Unit(benchmark::kMillisecond)

NOTES_SHAPE(ResultLines);
NOTES_SHAPE(Prose);
NOTES_SHAPE(LongLines);
NOTES_SHAPE(LineLimit);
BENCHMARK(BM_SaveNotes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BareSave)->Unit(benchmark::kMicrosecond);

} // namespace

// Not inlined, so that callgrind can count from its entry to its return.
extern "C" __attribute__((noinline)) void NotesOpenOnce(QPlainTextEdit& memo,
                                                        const std::string& bytes, bool ours) {
    ours ? OpenAsTheWindowDoes(memo, bytes) : OpenBare(memo, bytes);
}

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication application(argc, argv);
    if (argc == 4 && std::strcmp(argv[1], "--once") == 0) {
        const std::string bytes = Shape(argv[2]);
        QPlainTextEdit memo;
        NotesOpenOnce(memo, bytes, std::strcmp(argv[3], "ours") == 0);
        return 0;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
