#pragma once
// The Find unit field of the tool bar: as the user types, a drop-down lists
// the units that match (UnitSearch.h), each as "Kilometers — Distance", best
// first. The best is highlighted; Down and Up move the highlight; Enter takes
// the highlighted unit, or the first one; a click takes the unit clicked.
// Escape closes the list and gives the focus back to the control that had it
// before the field (Cancelled); Escape with the list closed does the same.
// Enter on a text that finds no unit says so inside the field, at its right
// end, and keeps the text for mending; no box opens.
//
// The field and its list carry accessible names ("Find unit", "Matching
// units"), and the list is Qt's completer pop-up, which screen readers follow
// like any list.
//
// The search index and the drop-down are built when the field is first used,
// not with the window: most runs never search.

#include "catalogue/UnitSearch.h"

#include <QLineEdit>
#include <QPointer>
#include <functional>
#include <optional>
#include <vector>

class QCompleter;
class QLabel;
class QStringListModel;

namespace tv {

class TFindUnitBox : public QLineEdit {
    Q_OBJECT

public:
    TFindUnitBox(const TConvRegistry& registry, QWidget* parent = nullptr);

    // Runs `prepare` once, before the search index is first built (the
    // window registers the further families there).
    void BeforeFirstSearch(std::function<void()> prepare) { prepare_ = std::move(prepare); }

    // The units listed for the text now in the field, in the list's order.
    const std::vector<TUnitMatch>& Matches() const { return matches_; }
    // The drop-down list (built on first call), in the field's font.
    QWidget* Popup();
    // Puts the focus into the field with its text selected, remembering where
    // it was to give it back on Escape.
    void Enter();
    // Gives the focus back to where it was before the field had it.
    void Leave();
    // The note shown in the field after Enter found no unit ("No unit
    // matches"); hidden again by the next edit.
    QLabel* NoMatchNote() const { return noMatch_; }

signals:
    // The user chose a unit; the field is then empty again.
    void UnitChosen(ConvTypeId unit);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Refresh(const QString& text);
    void Choose(int row);
    // The completer and its pop-up, built on first call.
    QCompleter* Completer();
    // Hides the drop-down if it has been built.
    void HidePopup();
    // Shows or hides the note that Enter found no unit.
    void ShowNoMatch(bool show);

    const TConvRegistry& registry_;
    std::optional<TUnitIndex> index_;
    std::vector<TUnitMatch> matches_;
    QStringListModel* model_ = nullptr;
    QCompleter* completer_ = nullptr;
    QPointer<QWidget> previous_;
    std::function<void()> prepare_;
    const QString description_ = "Type part of a unit's name or a symbol such as km or \xC2\xB0"
                                 "F; Enter chooses the first match";
    QLabel* noMatch_ = nullptr;
};

} // namespace tv
