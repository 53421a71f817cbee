#include "window/controls/LineDelegate.h"

#include <QApplication>
#include <QPainter>
#include <QProxyStyle>
#include <QStyle>
#include <QTextLayout>

namespace tv {

namespace {

const QStyle* StyleOf(const QStyleOptionViewItem& option) {
    return option.widget ? option.widget->style() : QApplication::style();
}

bool IsFusion(const QStyle* style) {
    if (const auto* proxy = qobject_cast<const QProxyStyle*>(style)) {
        style = proxy->baseStyle();
    }
    return style && style->name().compare(QLatin1String("fusion"), Qt::CaseInsensitive) == 0;
}

// A line of text only, whose text fills the whole line: the style's text
// rectangle is then the line's rectangle, measuring nothing.
bool IsPlainLine(const QStyleOptionViewItem& option) {
    const auto features = option.features & ~QStyleOptionViewItem::Alternate;
    return features == QStyleOptionViewItem::HasDisplay && option.showDecorationSelected &&
           (option.decorationPosition == QStyleOptionViewItem::Left ||
            option.decorationPosition == QStyleOptionViewItem::Right) &&
           !option.state.testFlag(QStyle::State_Editing) &&
           !option.text.contains(QChar::LineSeparator) && !option.text.contains(u'\n');
}

// The text's rectangle inside the line, as the style leaves a margin on both
// sides.
QRect TextRect(const QStyleOptionViewItem& option) {
    const int margin =
        StyleOf(option)->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, option.widget) + 1;
    return option.rect.adjusted(margin, 0, -margin, 0);
}

// Lays the line's text out in one line across `width` pixels, as the style
// lays it out; false when it does not fit and would end in an ellipsis.
bool LayOut(QTextLayout& layout, const QStyleOptionViewItem& option, int width) {
    QTextOption textOption;
    textOption.setWrapMode(QTextOption::ManualWrap);
    textOption.setTextDirection(option.direction);
    textOption.setAlignment(QStyle::visualAlignment(option.direction, option.displayAlignment));
    layout.setTextOption(textOption);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    if (line.isValid()) {
        line.setLineWidth(width);
        line.setPosition(QPointF(0, 0));
    }
    layout.endLayout();
    return line.isValid() && line.naturalTextWidth() <= width;
}

// Whether the delegate draws the line itself: then `layout` holds its text
// laid out and `textRect` is where the text goes.
bool LaidOutHere(const QStyleOptionViewItem& option, QTextLayout& layout, QRect& textRect) {
    if (!IsFusion(StyleOf(option)) || !IsPlainLine(option)) {
        return false;
    }
    textRect = TextRect(option);
    layout.setText(option.text);
    layout.setFont(option.font);
    return LayOut(layout, option, textRect.width());
}

QPalette::ColorGroup TextColorGroup(const QStyleOptionViewItem& option) {
    if (!option.state.testFlag(QStyle::State_Enabled)) {
        return QPalette::Disabled;
    }
    return option.state.testFlag(QStyle::State_Active) ? QPalette::Normal : QPalette::Inactive;
}

void DrawFocus(QPainter* painter, const QStyleOptionViewItem& option) {
    QStyleOptionFocusRect focus;
    focus.QStyleOption::operator=(option);
    focus.rect = option.rect;
    focus.state |= QStyle::State_KeyboardFocusChange | QStyle::State_Item;
    const auto group =
        option.state.testFlag(QStyle::State_Enabled) ? QPalette::Normal : QPalette::Disabled;
    focus.backgroundColor = option.palette.color(
        group,
        option.state.testFlag(QStyle::State_Selected) ? QPalette::Highlight : QPalette::Window);
    StyleOf(option)->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, painter, option.widget);
}

// Draws the line as the style draws an item: background, text, focus frame,
// clipped to the line; `layout` holds the text laid out by LaidOutHere.
void DrawLine(QPainter* painter, const QStyleOptionViewItem& option, const QTextLayout& layout,
              const QRect& textRect) {
    painter->save();
    painter->setClipRegion(painter->hasClipping() ? painter->clipRegion() & option.rect
                                                  : QRegion(option.rect));
    StyleOf(option)->drawPrimitive(QStyle::PE_PanelItemViewItem, &option, painter, option.widget);
    if (!option.text.isEmpty()) {
        painter->setPen(option.palette.color(TextColorGroup(option),
                                             option.state.testFlag(QStyle::State_Selected)
                                                 ? QPalette::HighlightedText
                                                 : QPalette::Text));
        const QRect placed = QStyle::alignedRect(Qt::LayoutDirectionAuto, option.displayAlignment,
                                                 layout.boundingRect().size().toSize(), textRect);
        layout.draw(painter, QPointF(textRect.x(), placed.top()));
    }
    if (option.state.testFlag(QStyle::State_HasFocus)) {
        DrawFocus(painter, option);
    }
    painter->restore();
}

} // namespace

TLineDelegate::TLineDelegate(int lineHeight, QObject* parent)
    : QStyledItemDelegate(parent), lineHeight_(lineHeight) {}

QSize TLineDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    return {QStyledItemDelegate::sizeHint(option, index).width(), lineHeight_};
}

void TLineDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const {
    QStyleOptionViewItem line = option;
    initStyleOption(&line, index);
    QTextLayout layout;
    QRect textRect;
    if (LaidOutHere(line, layout, textRect)) {
        DrawLine(painter, line, layout, textRect);
        return;
    }
    QStyledItemDelegate::paint(painter, option, index);
}

bool TLineDelegate::DrawsItself(const QStyleOptionViewItem& option) {
    QTextLayout layout;
    QRect textRect;
    return LaidOutHere(option, layout, textRect);
}

} // namespace tv
