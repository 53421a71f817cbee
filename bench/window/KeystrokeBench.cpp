// One keystroke on the Volume tab, offscreen: the key goes into the value
// box, the window recomputes the 48 result lines, refills the result list and
// paints it. The floors, each with a list of the same size and font:
//  - BareListRefill: a bare QListWidget refilled with the same 48 lines and
//    painted (with variants: an update bracket, uniform item sizes);
//  - BareKeystroke: the same key into a bare editable combo box of the same
//    size whose change signal refills a bare QListWidget with ready-made lines.
//    A list cleared and refilled paints before its items are laid out, so
//    that paint draws no line at all: a floor for the list's own work only;
//  - BareKeystrokeLinesInPlace: the same, but the change signal puts the new
//    texts into the list's existing rows, so that each paint draws the visible
//    lines, as the window's result list does: the floor of a keystroke whose
//    lines the user sees.
// Each benchmark counts the paints of its list per iteration ("paints") and
// the lines drawn ("lines_drawn"); the keystroke also counts the paints of
// the family tab control ("frame_paints").
//
// BM_KeystrokeFindUnit is one keystroke in the Find unit field: "m" -> "mi"
// -> "m" ..., each searching the catalogue and refilling and painting the
// drop-down (about 60 and 20 matching units). BM_KeystrokeFindNothing is the
// same without a drop-down ("zz" -> "zzz" -> "zz": no match): the search and
// the field alone.
//
//     build-window/bench/window/window_keystroke_bench

#include "catalogue/Catalogue.h"
#include "window/controls/FindUnitBox.h"
#include "window/controls/ListBox.h"
#include "window/controls/MultiRowTabBar.h"
#include "window/controls/TabbedPage.h"
#include "window/glue/Application.h"
#include "window/main/Form1.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QListWidget>
#include <QStyledItemDelegate>
#include <QTest>
#include <array>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <memory>

namespace {

// Counts the paint events of one widget.
class TPaintCounter : public QObject {
public:
    explicit TPaintCounter(QWidget* widget) { widget->installEventFilter(this); }
    long long Paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        Paints += event->type() == QEvent::Paint ? 1 : 0;
        return false;
    }
};

// Counts the rows a list draws.
class TCountingDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    mutable long long Drawn = 0;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        ++Drawn;
        QStyledItemDelegate::paint(painter, option, index);
    }
};

struct TWorld {
    tv::TCatalogue Catalogue;
    tv::TForm1 Form{Catalogue.Registry()};
    // Two sets of lines as the window shows them on the Volume tab: for
    // "1234.5" and "1234.56".
    std::array<QStringList, 2> Lines;

    TWorld() {
        Form.resize(1085, 713);
        Form.show();
        if (!QTest::qWaitForWindowExposed(&Form)) {
            std::abort();
        }
        tv::TMultiRowTabBar* tabs = Form.ConvFamilies->TabBar();
        for (int i = 0; i < tabs->Count(); ++i) {
            if (tabs->TabText(i) == "Volume") {
                tabs->SelectByUser(i);
            }
        }
        for (const char* value : {"1234.5", "1234.56"}) {
            Form.ConvValue->setEditText(value);
            QStringList& lines = Lines[Lines[0].isEmpty() ? 0 : 1];
            for (int row = 0; row < Form.ConvResults->count(); ++row) {
                lines.append(Form.ConvResults->item(row)->text());
            }
        }
        QCoreApplication::processEvents();
    }
};

// Owned by main, which ends it before the application object.
TWorld* world = nullptr;

TWorld& World() {
    return *world;
}

void Settle() {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

void BM_KeystrokeVolumeTab(benchmark::State& state) {
    tv::TForm1& form = World().Form;
    TPaintCounter paints(form.ConvResults->viewport());
    TPaintCounter framePaints(form.ConvFamilies);
    QAbstractItemDelegate* delegate = form.ConvResults->itemDelegate();
    TCountingDelegate counting;
    form.ConvResults->setItemDelegate(&counting);
    if (form.ConvResults->count() != 48) {
        state.SkipWithError("the Volume tab does not show 48 lines");
        return;
    }
    bool typed = false;
    for (auto _ : state) {
        // "1234.5" -> "1234.56" -> "1234.5" ...
        QTest::keyClick(form.ConvValue, typed ? Qt::Key_Backspace : Qt::Key_6);
        typed = !typed;
        Settle();
    }
    state.counters["paints"] =
        benchmark::Counter(static_cast<double>(paints.Paints), benchmark::Counter::kAvgIterations);
    state.counters["frame_paints"] = benchmark::Counter(static_cast<double>(framePaints.Paints),
                                                        benchmark::Counter::kAvgIterations);
    state.counters["lines_drawn"] =
        benchmark::Counter(static_cast<double>(counting.Drawn), benchmark::Counter::kAvgIterations);
    form.ConvResults->setItemDelegate(delegate);
}

void BM_KeystrokeFindUnit(benchmark::State& state) {
    tv::TForm1& form = World().Form;
    form.FindUnit1->trigger();
    QTest::keyClicks(form.FindUnitBox, "m");
    Settle();
    QWidget* popup = form.FindUnitBox->Popup();
    if (!popup->isVisible()) {
        state.SkipWithError("the drop-down did not open");
        return;
    }
    auto* list = qobject_cast<QAbstractItemView*>(popup);
    TPaintCounter paints(list->viewport());
    bool typed = false;
    for (auto _ : state) {
        QTest::keyClick(form.FindUnitBox, typed ? Qt::Key_Backspace : Qt::Key_I);
        typed = !typed;
        Settle();
    }
    state.counters["paints"] =
        benchmark::Counter(static_cast<double>(paints.Paints), benchmark::Counter::kAvgIterations);
    state.counters["matches"] = static_cast<double>(form.FindUnitBox->Matches().size());
    QTest::keyClick(form.FindUnitBox, Qt::Key_Escape);
    Settle();
}

// A bare editable combo box above a bare list: each change of the text
// refills the list with ready-made lines.
enum class TBareFill { Refill, InPlace };

void BareKeystroke(benchmark::State& state, bool uniformSizes, TBareFill fill = TBareFill::Refill) {
    const tv::TForm1& form = World().Form;
    QWidget window;
    auto* value = new QComboBox(&window);
    value->setEditable(true);
    value->setFont(form.ConvValue->font());
    value->setGeometry(0, 0, form.ConvValue->width(), form.ConvValue->height());
    value->setEditText("1234.5");
    auto* list = new QListWidget(&window);
    list->setFont(form.ConvResults->font());
    list->setGeometry(0, 40, form.ConvResults->width(), form.ConvResults->height());
    list->setUniformItemSizes(uniformSizes);
    int set = 0;
    TCountingDelegate counting;
    list->setItemDelegate(&counting);
    list->addItems(World().Lines[1]);
    QObject::connect(value, &QComboBox::editTextChanged, list, [&] {
        const QStringList& lines = World().Lines[static_cast<std::size_t>(set)];
        if (fill == TBareFill::InPlace) {
            for (int row = 0; row < list->count(); ++row) {
                list->item(row)->setText(lines[row]);
            }
        } else {
            list->clear();
            list->addItems(lines);
        }
        set = 1 - set;
    });
    window.resize(form.ConvValue->width(), 40 + form.ConvResults->height());
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) {
        state.SkipWithError("the bare window was not shown");
        return;
    }
    Settle();
    TPaintCounter paints(list->viewport());
    counting.Drawn = 0;
    bool typed = false;
    for (auto _ : state) {
        QTest::keyClick(value, typed ? Qt::Key_Backspace : Qt::Key_6);
        typed = !typed;
        Settle();
    }
    state.counters["paints"] =
        benchmark::Counter(static_cast<double>(paints.Paints), benchmark::Counter::kAvgIterations);
    state.counters["lines_drawn"] =
        benchmark::Counter(static_cast<double>(counting.Drawn), benchmark::Counter::kAvgIterations);
    list->setItemDelegate(nullptr);
}

void BM_BareKeystroke(benchmark::State& state) {
    BareKeystroke(state, false);
}
void BM_BareKeystrokeUniformSizes(benchmark::State& state) {
    BareKeystroke(state, true);
}
void BM_BareKeystrokeLinesInPlace(benchmark::State& state) {
    BareKeystroke(state, true, TBareFill::InPlace);
}

enum class TRefill { ClearAndAdd, UpdatesBracket, UniformSizes };

void BareListRefill(benchmark::State& state, TRefill refill) {
    const tv::TForm1& form = World().Form;
    auto list = std::make_unique<QListWidget>();
    list->setFont(form.ConvResults->font());
    list->resize(form.ConvResults->size());
    list->setUniformItemSizes(refill == TRefill::UniformSizes);
    list->show();
    if (!QTest::qWaitForWindowExposed(list.get())) {
        state.SkipWithError("the bare list was not shown");
        return;
    }
    Settle();
    TPaintCounter paints(list->viewport());
    int set = 0;
    for (auto _ : state) {
        if (refill == TRefill::UpdatesBracket) {
            list->setUpdatesEnabled(false);
        }
        list->clear();
        list->addItems(World().Lines[static_cast<std::size_t>(set)]);
        if (refill == TRefill::UpdatesBracket) {
            list->setUpdatesEnabled(true);
        }
        set = 1 - set;
        Settle();
    }
    state.counters["paints"] =
        benchmark::Counter(static_cast<double>(paints.Paints), benchmark::Counter::kAvgIterations);
}

void BM_BareListRefill(benchmark::State& state) {
    BareListRefill(state, TRefill::ClearAndAdd);
}
void BM_BareListRefillUpdatesBracket(benchmark::State& state) {
    BareListRefill(state, TRefill::UpdatesBracket);
}
void BM_BareListRefillUniformSizes(benchmark::State& state) {
    BareListRefill(state, TRefill::UniformSizes);
}

BENCHMARK(BM_KeystrokeVolumeTab)->Unit(benchmark::kMicrosecond);
void BM_KeystrokeFindNothing(benchmark::State& state) {
    // Each keystroke searches the catalogue and repaints the field only.
    tv::TForm1& form = World().Form;
    form.FindUnit1->trigger();
    QTest::keyClicks(form.FindUnitBox, "zz");
    Settle();
    bool typed = false;
    for (auto _ : state) {
        QTest::keyClick(form.FindUnitBox, typed ? Qt::Key_Backspace : Qt::Key_Z);
        typed = !typed;
        Settle();
    }
    QTest::keyClick(form.FindUnitBox, Qt::Key_Escape);
}
BENCHMARK(BM_KeystrokeFindNothing)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_KeystrokeFindUnit)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BareKeystroke)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BareKeystrokeUniformSizes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BareKeystrokeLinesInPlace)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BareListRefill)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BareListRefillUpdatesBracket)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BareListRefillUniformSizes)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    tv::TApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    {
        TWorld theWorld;
        world = &theWorld;
        benchmark::RunSpecifiedBenchmarks();
        world = nullptr;
    }
    benchmark::Shutdown();
    return 0;
}
