// The lines of the window's lists look exactly as the style draws them,
// whether the delegate draws a line itself or leaves it to the style.

#include "window/controls/LineDelegate.h"

#include "WindowTest.h"
#include "window/controls/ListBox.h"

#include <QFont>
#include <QIcon>
#include <QProxyStyle>

namespace tv {
namespace {

// The same lines, every one drawn by the style.
class TStyleDrawnLines : public TLineDelegate {
public:
    using TLineDelegate::TLineDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        QStyledItemDelegate::paint(painter, option, index);
    }
};

struct TLinesCase {
    const char* name;
    QStringList lines;
    int selected; // -1: none
    bool focused; // the list has the keyboard focus
    bool enabled;
};

class TLineDelegateTest : public test::TWindowTest {
protected:
    TLineDelegateTest() {
        List.setFont(QFont("Arial", 16));
        List.resize(220, 130);
    }

    // The list as its own delegate draws it, then as the style draws it.
    std::pair<QImage, QImage> Drawn() {
        const QImage own = List.grab().toImage();
        List.setItemDelegate(new TStyleDrawnLines(18, &List));
        const QImage style = List.grab().toImage();
        return {own, style};
    }

    TListBox List{18};
};

TEST_F(TLineDelegateTest, LinesLookAsTheStyleDrawsThem) {
    const QStringList kLines{"1 Acres", "40.468564224 Ares", "gypsy jumps", ""};
    const TLinesCase kCases[] = {
        {"plain lines", kLines, -1, false, true},
        {"a selected line", kLines, 1, false, true},
        {"the keyboard on the selected line", kLines, 1, true, true},
        {"a selected empty line", kLines, 3, true, true},
        {"a disabled list", kLines, 0, false, false},
        {"lines too long for the list, which end in an ellipsis",
         {"4046856422.4 SquareMillimeters and more", "0.0040468564224 SquareKilometers"},
         0,
         true,
         true},
    };
    for (const TLinesCase& test : kCases) {
        SCOPED_TRACE(test.name);
        List.setItemDelegate(new TLineDelegate(18, &List));
        List.clear();
        List.addItems(test.lines);
        List.setEnabled(test.enabled);
        if (test.selected >= 0) {
            List.setCurrentRow(test.selected);
        }
        ASSERT_TRUE(test::ShowActive(&List));
        if (test.focused) {
            List.setFocus(Qt::TabFocusReason);
            ASSERT_TRUE(List.hasFocus());
        } else {
            List.clearFocus();
        }
        const auto [own, style] = Drawn();
        EXPECT_EQ(own, style);
    }
}

// Which lines the delegate draws itself; the rest is the style's. Under other
// styles than Fusion (the Windows styles) the style draws every line.
TEST_F(TLineDelegateTest, UnderFusionItDrawsPlainLinesThatFit) {
    const auto* proxy = qobject_cast<const QProxyStyle*>(QApplication::style());
    const QStyle* base = proxy ? proxy->baseStyle() : QApplication::style();
    if (base->name().compare("fusion", Qt::CaseInsensitive) != 0) {
        GTEST_SKIP() << "the style draws every line";
    }
    QStyleOptionViewItem plain;
    plain.initFrom(&List);
    plain.widget = &List;
    plain.rect = QRect(0, 0, 400, 18);
    plain.font = List.font();
    plain.features = QStyleOptionViewItem::HasDisplay;
    plain.showDecorationSelected = true;
    plain.displayAlignment = Qt::AlignLeft | Qt::AlignVCenter;
    plain.text = "40.468564224 Ares";
    const auto with = [&plain](auto change) {
        QStyleOptionViewItem option = plain;
        change(option);
        return option;
    };
    const std::pair<const char*, QStyleOptionViewItem> kLines[] = {
        {"a plain line", plain},
        {"an empty line", with([](auto& o) { o.text.clear(); })},
        {"a line too long", with([](auto& o) { o.rect.setWidth(40); })},
        {"two lines", with([](auto& o) { o.text += QChar::LineSeparator; })},
        {"a line with an icon",
         with([](auto& o) { o.features |= QStyleOptionViewItem::HasDecoration; })},
        {"a line with a check box",
         with([](auto& o) { o.features |= QStyleOptionViewItem::HasCheckIndicator; })},
        {"a line being edited", with([](auto& o) { o.state |= QStyle::State_Editing; })},
        {"a selection only behind the text",
         with([](auto& o) { o.showDecorationSelected = false; })},
    };
    const bool kDrawsItself[] = {true, true, false, false, false, false, false, false};
    for (size_t i = 0; i < std::size(kLines); ++i) {
        SCOPED_TRACE(kLines[i].first);
        EXPECT_EQ(TLineDelegate::DrawsItself(kLines[i].second), kDrawsItself[i]);
    }
}

} // namespace
} // namespace tv
