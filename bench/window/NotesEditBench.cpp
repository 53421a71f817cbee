// Opening and saving a 1 MiB notes file (result lines, UTF-8, CR LF) as the
// window does, against the floor of a bare QPlainTextEdit doing the same with
// Qt alone:
//  - open: DecodeNotesFile, a UTF-8 decoder that keeps a byte order mark, and
//    setPlainText; the floor is setPlainText(QString::fromUtf8(bytes));
//  - save: NotesDocumentText, the document's text in UTF-8 with CR LF line
//    breaks, which the window writes as it stands; the floor is
//    toPlainText().toUtf8().
//
//     build-bench/bench/window/window_notes_bench

#include "notes/NotesText.h"
#include "window/main/NotesDocument.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QStringDecoder>
#include <QTextDocument>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <string>

namespace {

std::string NotesFile() {
    std::string file;
    while (file.size() < (1 << 20)) {
        file += "1234.5678901234 SquareMillimeters \xC3\xA9\r\n";
    }
    return file;
}

void BM_OpenNotes(benchmark::State& state) {
    const std::string bytes = NotesFile();
    QPlainTextEdit memo;
    for (auto _ : state) {
        const tv::TNotesFileText text = tv::DecodeNotesFile(bytes);
        QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom);
        memo.setPlainText(
            decoder(QByteArrayView(text.Text.data(), static_cast<qsizetype>(text.Text.size()))));
    }
}

void BM_BareOpen(benchmark::State& state) {
    const std::string bytes = NotesFile();
    QPlainTextEdit memo;
    for (auto _ : state) {
        memo.setPlainText(QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size())));
    }
}

void BM_SaveNotes(benchmark::State& state) {
    QPlainTextEdit memo;
    memo.setPlainText(QString::fromStdString(tv::DecodeNotesFile(NotesFile()).Text));
    for (auto _ : state) {
        benchmark::DoNotOptimize(tv::NotesDocumentText(*memo.document()).data());
    }
}

void BM_BareSave(benchmark::State& state) {
    QPlainTextEdit memo;
    memo.setPlainText(QString::fromStdString(tv::DecodeNotesFile(NotesFile()).Text));
    for (auto _ : state) {
        benchmark::DoNotOptimize(memo.toPlainText().toUtf8().data());
    }
}

BENCHMARK(BM_OpenNotes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BareOpen)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SaveNotes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BareSave)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
