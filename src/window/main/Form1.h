#pragma once
// TForm1, the main window: value box, family tabs, unit list, result list,
// formatting options, notes pad, menus, tool bar and status bar.
//
// The window's state is a record, state_ (a TWindowState: the value text,
// the family and unit, the formatting choices, More Families), and the
// handlers update it and render from it. The value box's text, "Format
// result" and the three lists are mirrored into the record at every change,
// the user's or the code's, before any handler runs (BindState); the unit
// list's and the tabs' handlers write the unit and family themselves.
//
// How a keystroke becomes a result. The value box ConvValue is an editable
// combo box. Every change of its text (a key typed, a preset chosen, a step of
// the up-down control ConvValueIncDec written into it) emits editTextChanged:
// the record takes the text, and ConvValueChange renders. Render hands the
// record, the entries of the unit list ConvTypes with their unit ids (kept
// beside the list since ConvFamiliesChange filled it) and the system decimal
// separator to ResultInputsOf and ComputeResultList (the lines in one buffer
// with a row of data per line), the whole computation, which knows nothing of
// Qt; it keeps that list, puts its lines into ConvResults in one go and sets
// the copy commands from ResultCommandsOf. Qt paints the list once, when
// control is back in the event loop. The other triggers take the same road: a
// unit chosen in ConvTypes (ConvTypesClick), "Format result" ticked or cleared
// (ConvValueChange), a separator or digits choice made by the user
// (ComboBox1Change to ComboBox3Change), and a family tab chosen
// (ConvFamiliesChange refills the unit list, selects its first unit and runs
// ConvTypesClick). Lists filled and values set by code raise no handler, so
// each handler runs once per user action and never inside another by accident.
//
// Every handler is attached through Wire() and runs inside RunHandler
// (HandlerGuard.h): an error that leaves it is shown in the default error box
// and the window goes on.
//
// The window takes the conversion registry by reference. Beyond its controls
// it keeps the record state_, the system decimal separator, the notes pad's
// file (notesFile_, whose name is CurrentFileName), SettingsDir, and the two
// file dialogs' memories.
//
// The notes pad Memo1 collects result lines (a double-click on one) and is
// loaded from and saved to text files in the form NotesText.h describes;
// CurrentFileName is the file that Save writes to. Nothing of the notes is
// kept between runs. The settings file, tallyvane.ini in SettingsDir, keeps
// the window's place and size, the four formatting options, and the family
// and unit last chosen: read when the window is created, written when it
// closes.
//
// The class is spread over nine files: Form1.cpp (creation and the window's
// own events), Form1Layout.cpp (the controls), Form1Menus.cpp (menus, tool bar,
// status bar), Form1Handlers.cpp (the event wiring and the handlers of the
// result list's inputs), Form1Notes.cpp (the notes pad's commands),
// Form1Settings.cpp (SettingsDir and the settings file), Form1Access.cpp (the
// keyboard's ways into every part and what assistive technology reads),
// Form1Find.cpp (Find unit, and the family and unit kept between runs) and
// Form1Copy.cpp (Copy Number, Copy All Lines, Convert From This Unit).

#include "catalogue/ConvRegistry.h"
#include "notes/NotesFile.h"
#include "results/ResultLines.h"
#include "state/WindowState.h"
#include "window/glue/FileDialog.h"
#include "window/glue/HandlerGuard.h"

#include <QMainWindow>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QMenu;
class QMenuBar;
class QPlainTextEdit;
class QSplitter;
class QStatusBar;
class QToolBar;
class QToolButton;

namespace tv {

class TAboutBox1;
class TCatalogue;
class TFindUnitBox;
class TListBox;
class TTabbedPage;
class TUpDown;

class TForm1 : public QMainWindow {
    Q_OBJECT

public:
    // A window over a fixed registry: View > More Families stays disabled.
    explicit TForm1(const TConvRegistry& registry, QWidget* parent = nullptr);
    // A window over the program's catalogue, whose further families it
    // registers when More Families is turned on or Find unit is first used.
    explicit TForm1(TCatalogue& catalogue, QWidget* parent = nullptr);
    ~TForm1() override;

    // The about box that Help > About shows; the program entry creates it
    // right after the window. Without one, Help > About does nothing.
    void AttachAboutBox(TAboutBox1& aboutBox);

    // The controls, under their names in the window's layout.
    QMenuBar* MainMenu1;
    QMenu* File1;
    QAction* New1;
    QAction* Open1;
    QAction* Save1;
    QAction* Saveas1;
    QAction* Exit1;
    QMenu* Edit1;
    QAction* Cut1;
    QAction* Copy1;
    QAction* Paste1;
    // Edit > Go to Results: the keyboard's way into the result list, which
    // the Tab key skips; Alt+R (the label ResultsLabel's shortcut) does the same.
    QAction* GoToResults1;
    // View > More Families: the further families' tabs beside the eight.
    QMenu* View1;
    QAction* MoreFamilies1;
    QMenu* Help1;
    QAction* About1;
    QToolBar* ToolBar;
    QToolButton* tbNew;
    QToolButton* tbOpen;
    QToolButton* tbSave;
    QToolButton* tbCut;
    QToolButton* tbCopy;
    QToolButton* tbPaste;
    QStatusBar* StatusBar1;
    TTabbedPage* ConvFamilies;
    QWidget* Panel1;
    QComboBox* ConvValue;
    TUpDown* ConvValueIncDec;
    QCheckBox* CheckBox1;
    QLabel* Label1;
    QComboBox* ComboBox1;
    QLabel* Label2;
    QComboBox* ComboBox2;
    QLabel* Label4;
    QComboBox* ComboBox3;
    QSplitter* Splitter1;
    QSplitter* Splitter2;
    TListBox* ConvTypes;
    TListBox* ConvResults;
    // "&Units" and "&Results" above the two lists: their names and Alt+U, Alt+R.
    QLabel* UnitsLabel;
    QLabel* ResultsLabel;
    QPlainTextEdit* Memo1;
    QMenu* PopupMenu1;
    QAction* mniCopy;
    // Find a unit, copy a clean number, convert from a result line
    // (Form1Find.cpp, Form1Copy.cpp). The last three stand in the Edit menu
    // and in PopupMenu1 alike.
    TFindUnitBox* FindUnitBox;
    QAction* FindUnit1;
    QAction* CopyNumber1;
    QAction* CopyAllLines1;
    QAction* ConvertFrom1;
    TFileDialog OpenDialog{TFileDialogKind::Open,
                           "Text Files (*.txt)|*.txt|Text Projects (*.txp)|*.txp|All Files|*.*",
                           "txt"};
    TFileDialog SaveDialog{TFileDialogKind::Save,
                           "Text Files (*.txt)|*.txt|HTML Files (*.htm, *.html)|*.htm;*.html|"
                           "Zipped Files (*.zip)|*.zip|All Files|*.*",
                           "txt"};

    // The largest text file, in bytes, that Open loads into the notes pad.
    static constexpr long long kNotesCapacity = 32LL * 1024 * 1024;
    // The most text the notes pad takes: Open refuses a file whose text is
    // more, and Save refuses to write more, both with "Text exceeds memo
    // capacity", so that every file the pad writes opens again. Loading the
    // most takes about a second and a few hundred MB (bench/window).
    static constexpr TNotesCapacity kNotesLimits{kNotesCapacity, 262144, 65536};
    // The notes pad's file and its open and save rules (notes/NotesFile.h).
    TNotesFile notesFile_{kNotesLimits};
    // The file that Save writes to: empty at start, set by a successful Open
    // and by Save as to the name chosen, emptied by New.
    const std::string& CurrentFileName = notesFile_.Name();
    // The program's per-user folder, ending in a path separator: the shell's
    // "AppData" folder and "Tallyvane Pro". Set once by FormCreate; empty when
    // the shell names no such folder, and then no settings are kept.
    std::string SettingsDir;

    // Event handlers. Each takes the control that raised the event.
    //
    // SettingsDir and its folder, the window and application title, then
    // ReadSettings. An error of the shell folders skips the rest.
    void FormCreate(QObject* sender);
    // Writes the settings; an error keeps the window open.
    void FormClose(QObject* sender);
    // Fills the family tabs, sorted, selects the first and runs ConvFamiliesChange.
    void FormShow(QObject* sender);
    // The value box becomes as wide as the window's outer width minus 40.
    void FormResize(QObject* sender);
    // Refills the unit list for the selected tab, selects its first unit and
    // runs ConvTypesClick.
    void ConvFamiliesChange(QObject* sender);
    void ConvTypesClick(QObject* sender);
    // Recomputes the whole result list from the record (Render).
    void ConvValueChange(QObject* sender);
    void ComboBox1Change(QObject* sender);
    void ComboBox2Change(QObject* sender);
    void ComboBox3Change(QObject* sender);
    void Exit1Click(QObject* sender);
    // Shows the about box modally and returns when it is closed.
    void About1Click(QObject* sender);

    // The notes pad's commands (Form1Notes.cpp).
    void New1Click(QObject* sender);
    void Open1Click(QObject* sender);
    void Save1Click(QObject* sender);
    void Saveas1Click(QObject* sender);
    void tbCutClick(QObject* sender);
    void mniCopyClick(QObject* sender);
    void tbPasteClick(QObject* sender);
    void ConvResultsDblClick(QObject* sender);
    void PopupMenu1Popup(QObject* sender);

    // Find unit (Ctrl+F): the focus into the tool bar's search field.
    void FindUnit1Click(QObject* sender);
    // The selected result line's number, without grouping and unit.
    void CopyNumber1Click(QObject* sender);
    // Every result line, CR LF between them.
    void CopyAllLines1Click(QObject* sender);
    // The selected line's value at full precision into the value box, and
    // its unit as the selected unit.
    void ConvertFrom1Click(QObject* sender);

    // Switches to the family of `unit` (the tab by code, as the user would)
    // and selects the unit, keeping the value box's text; recomputes. A unit
    // of a further family turns More Families on.
    void SelectUnit(ConvTypeId unit);

    // View > More Families ticked or cleared: the tabs are filled again, the
    // family and unit chosen kept where their tab stays.
    void MoreFamilies1Click(QObject* sender);

    // Keyboard and assistive technology (Form1Access.cpp).
    //
    // Moves the focus into the result list, with its current line selected
    // when no line is.
    void GoToResults1Click(QObject* sender);

signals:
    // ConvValueChange has put a new set of lines into ConvResults.
    void ResultsChanged();

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    QMenu* createPopupMenu() override;

    // Attaches `handler` to `signal` of `sender`; the handler runs inside
    // RunHandler and receives `sender`.
    template <class TSender, class TSignal>
    void Wire(TSender* sender, TSignal signal, void (TForm1::*handler)(QObject*)) {
        connect(sender, signal, this,
                [this, sender, handler] { RunHandler([&] { (this->*handler)(sender); }); });
    }

private:
    TForm1(const TConvRegistry& registry, TCatalogue* catalogue, QWidget* parent);

    void BuildLayout();
    void BuildPanel();
    void BuildBands();
    void BuildMenus();
    void BuildToolBar();
    void BuildPopupMenu();
    void BuildStatusBar();
    void SetTabOrder();
    void SetAccessibleNames();
    void PlaceOptions();
    void ConnectEvents();
    // The record follows the value box, "Format result" and the three lists
    // at every change of theirs.
    void BindState();
    void ConnectNotesEvents();
    void BuildFindAndCopy();
    void ConnectFindAndCopyEvents();
    // Whether the family has a tab: the eight always, the further ones with
    // More Families on.
    bool ShowsFamily(ConvFamilyId family) const;
    // Fills the family tabs, sorted, the first selected; raises no event.
    void FillFamilyTabs();
    // Ticks or clears More Families by code and fills the tabs again when
    // they were filled.
    void SetMoreFamilies(bool on);
    // The family tab and unit kept in the settings, selected once at the
    // first showing; missing or unknown ones leave the first tab's first unit.
    void RestoreFamilyAndUnit();
    // The selected result line's row when it is the line of a unit.
    const TResultRow* SelectedUnitLine() const;
    // Copy Number, Convert From This Unit and Copy All Lines enabled exactly
    // when they have a line to act on (ResultCommandsOf).
    void UpdateCopyCommands();
    void BuildAccess();
    void ConnectAccessEvents();

    // The notes pad (Form1Notes.cpp).
    void SaveMemoFile();
    // Save over a file that was loaded only up to a NUL: true when the user
    // agrees to replace it.
    bool ConfirmSaveOverCutFile() const;
    void LoadMemoFile(const std::string& fileName);
    void CutOrCopy(bool cut);

    // The settings file (Form1Settings.cpp).
    std::string SettingsFileName() const;
    void ReadSettings();
    void WriteSettings();
    // The record with the window's outer bounds.
    TWindowState GatheredState() const;
    // Places the window and sets the record and the options' controls from
    // `state`; the family and unit are chosen at the first showing.
    void ApplyState(const TWindowState& state);
    // Asked after the settings could not be written at close: true when the
    // user would close the window without them.
    bool CloseWithoutSettings();
    // Moves and sizes the window to the outer bounds given, made no larger
    // than the available area of the screen where its top-left corner (else
    // its middle, else the primary screen) is, and moved to lie inside it.
    void PlaceOnScreen(std::int32_t left, std::int32_t top, std::int32_t width,
                       std::int32_t height);
    void ApplyOuterSize(int width, int height);
    void SettleOuterSize();

    const std::vector<TUnitEntry>& UnitEntries();
    std::vector<TUnitEntry> ListedUnitEntries() const;
    // Computes the result list from the record and shows it.
    void Render();
    // Puts the lines of results_ into ConvResults; `unitRow` is the selected
    // unit's row.
    void ShowResultLines(int unitRow);

    const TConvRegistry& registry_;
    // The catalogue behind registry_, for its further families; nullptr for
    // a window over a fixed registry.
    TCatalogue* catalogue_ = nullptr;
    // The window's state, which the handlers update and Render shows. Its
    // bounds are filled in only when the settings are written: the window's
    // place is the window system's. Its MoreFamilies is set once the file had
    // the key or the user turned More Families on or off, so that a file
    // that never had it stays without it.
    TWindowState state_;
    TAboutBox1* aboutBox_ = nullptr;
    char systemDecimalSeparator_ = '.';
    // The entries of ConvTypes, top to bottom, set with them by
    // ConvFamiliesChange so that a keystroke does not read them back.
    std::vector<TUnitEntry> unitEntries_;
    // What ConvResults shows, as data, and the format it was written in: the
    // copy commands and Convert From read these, never the lines' text.
    TResultList results_;
    TResultFormat resultsFormat_;
    // An outer size read from the settings before the window had a frame:
    // applied once the window manager has framed the window.
    std::optional<QSize> pendingOuterSize_;
    // The "Family" and "Unit" read from the settings, until the first showing.
    std::optional<std::pair<std::string, std::string>> restoredPlace_;
};

} // namespace tv
