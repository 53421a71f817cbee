// Pasting the longest line the notes pad takes (TForm1::kNotesLimits: 65,536
// bytes without a blank to wrap at) into the window's empty notes pad, up to
// the painted pad, against a bare QPlainTextEdit of the same size pasting the
// same text with Qt alone, which wraps at word boundaries and lays such a
// line out in time that grows with the square of its length. The paste must
// cost at most 100 ms (scripts/bench).
//
//     build/bench/window/window_notes_paste_bench

#include "catalogue/Catalogue.h"
#include "window/glue/Application.h"
#include "window/main/Form1.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QTest>
#include <benchmark/benchmark.h>
#include <cstdlib>

namespace {

QString LongestLine() {
    return QString(static_cast<qsizetype>(tv::TForm1::kNotesLimits.LineLength), QChar('q'));
}

void BM_PasteLongestLine(benchmark::State& state) {
    const tv::TCatalogue catalogue;
    tv::TForm1 form(catalogue.Registry());
    form.show();
    if (!QTest::qWaitForWindowExposed(&form)) {
        state.SkipWithError("no window");
        return;
    }
    QGuiApplication::clipboard()->setText(LongestLine());
    for (auto _ : state) {
        state.PauseTiming();
        form.New1->trigger();
        QCoreApplication::processEvents();
        state.ResumeTiming();
        form.Paste1->trigger();
        form.Memo1->repaint();
        QCoreApplication::processEvents();
    }
    state.counters["blocks"] = form.Memo1->blockCount();
}

void BM_BarePasteLongestLine(benchmark::State& state) {
    QPlainTextEdit memo;
    {
        const tv::TCatalogue catalogue;
        tv::TForm1 form(catalogue.Registry()); // for the size of its notes pad
        form.show();
        if (!QTest::qWaitForWindowExposed(&form)) {
            state.SkipWithError("no window");
            return;
        }
        memo.resize(form.Memo1->size());
    }
    memo.show();
    if (!QTest::qWaitForWindowExposed(&memo)) {
        state.SkipWithError("no window");
        return;
    }
    const QString text = LongestLine();
    for (auto _ : state) {
        state.PauseTiming();
        memo.clear();
        QCoreApplication::processEvents();
        state.ResumeTiming();
        memo.insertPlainText(text);
        memo.repaint();
        QCoreApplication::processEvents();
    }
}

BENCHMARK(BM_PasteLongestLine)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BarePasteLongestLine)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    tv::TApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
