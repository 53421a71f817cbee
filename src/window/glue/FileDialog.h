#pragma once
// The open and save dialogs of the notes pad: TFileDialog holds what one
// dialog is set up with (its filters, default extension, whether it opens or
// saves) and what it remembers between showings, the full file name and the
// filter last chosen in it. Each showing starts from that memory: no name and
// the first filter the first time, never a name from elsewhere.
//
// The dialog itself is a runner: by default a Qt file dialog, in tests a
// function that answers like a user would.
//
//     TFileDialog open(TFileDialogKind::Open, "Text Files (*.txt)|*.txt|All Files|*.*", "txt");
//     if (open.Execute(this)) Load(open.FileName());

#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

namespace tv {

enum class TFileDialogKind { Open, Save };

// One showing of a dialog: what it starts with, and what the user chose.
struct TFileDialogRequest {
    TFileDialogKind Kind = TFileDialogKind::Open;
    // Pairs of a shown name and its patterns, as set up: {"Text Files (*.txt)", "*.txt"}.
    QStringList FilterNames;
    QStringList FilterPatterns;
    QString DefaultExtension;
    QString FileName;    // the full name last chosen in this dialog, empty the first time
    int FilterIndex = 0; // in and out: the filter, counted from 0
    QStringList Files;   // out: every name chosen, full paths; the first counts
};

// Shows the dialog for `request` over `owner` and fills in the user's choice;
// false when the user cancels.
using TFileDialogRunner = std::function<bool(QWidget* owner, TFileDialogRequest& request)>;

// The runner that shows a Qt file dialog.
bool RunQtFileDialog(QWidget* owner, TFileDialogRequest& request);

// A name filter as the Qt dialog shows it: the shown name with its own
// parenthesised patterns replaced by the real ones, and "*.*" as "*", which
// on Linux also matches names without a dot.
//     QtNameFilter("HTML Files (*.htm, *.html)", "*.htm;*.html") == "HTML Files (*.htm *.html)"
//     QtNameFilter("All Files", "*.*") == "All Files (*)"
QString QtNameFilter(const QString& name, const QString& patterns);

class TFileDialog {
public:
    // `filter` is a list of shown names and patterns separated by "|".
    TFileDialog(TFileDialogKind kind, const QString& filter, const QString& defaultExtension);

    // Shows the dialog; true when the user chose a name, which FileName() and
    // Files() then give, with the system's separators, and the next showing
    // starts from.
    bool Execute(QWidget* owner);

    QString FileName() const { return fileName_; }
    QStringList Files() const { return files_; }

    // Replaces the Qt dialog (for tests).
    void SetRunner(TFileDialogRunner runner) { runner_ = std::move(runner); }

private:
    TFileDialogKind kind_;
    QStringList filterNames_;
    QStringList filterPatterns_;
    QString defaultExtension_;
    QString fileName_;
    QStringList files_;
    int filterIndex_ = 0;
    TFileDialogRunner runner_ = RunQtFileDialog;
};

} // namespace tv
