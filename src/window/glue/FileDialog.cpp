/*
 * Turns the notes pad's file dialog setup into a showing and back. The constructor splits the "|"
 * filter string into name and pattern pairs; Execute copies them, with the remembered name and
 * filter, into a TFileDialogRequest and passes it to the runner. RunQtFileDialog builds the Qt
 * filters through QtNameFilter and preselects the remembered filter and file. On success Execute
 * keeps the chosen names, with native separators, and the filter index for the next showing.
 */
#include "window/glue/FileDialog.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QRegularExpression>

namespace tv {

QString QtNameFilter(const QString& name, const QString& patterns) {
    // Matches one parenthesised group at the end, with its spaces: "HTML Files (*.htm, *.html)"
    // becomes "HTML Files".
    static const QRegularExpression ownPatterns(QStringLiteral("\\s*\\([^()]*\\)\\s*$"));
    QString shown = name;
    shown.remove(ownPatterns);
    // Empty parts are dropped, so "*.htm;;*.html" gives two patterns.
    QStringList qtPatterns = patterns.split(';', Qt::SkipEmptyParts);
    for (QString& pattern : qtPatterns) {
        pattern = pattern.trimmed();
        if (pattern == QLatin1String("*.*")) {
            pattern = QStringLiteral("*");
        }
    }
    return shown + QStringLiteral(" (") + qtPatterns.join(' ') + QStringLiteral(")");
}

bool RunQtFileDialog(QWidget* owner, TFileDialogRequest& request) {
    QFileDialog dialog(owner);
    QStringList nameFilters;
    for (qsizetype i = 0; i < request.FilterNames.size(); ++i) {
        // value(i) gives an empty string when there are fewer pattern lists than names.
        nameFilters.append(QtNameFilter(request.FilterNames[i], request.FilterPatterns.value(i)));
    }
    dialog.setNameFilters(nameFilters);
    dialog.setDefaultSuffix(request.DefaultExtension);
    // Either dialog takes any name typed. A name Open cannot read is reported
    // by Open, and Save later creates it; Save asks before replacing a file.
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setAcceptMode(request.Kind == TFileDialogKind::Save ? QFileDialog::AcceptSave
                                                               : QFileDialog::AcceptOpen);
    // An index outside the filters leaves Qt's own first filter selected.
    if (request.FilterIndex >= 0 && request.FilterIndex < nameFilters.size()) {
        dialog.selectNameFilter(nameFilters[request.FilterIndex]);
    }
    if (!request.FileName.isEmpty()) {
        const QFileInfo last(request.FileName);
        dialog.setDirectory(last.absolutePath());
        dialog.selectFile(last.fileName());
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return false;
    }
    request.Files = dialog.selectedFiles();
    // indexOf gives -1 for a filter not in the list; Execute turns that into 0.
    request.FilterIndex = static_cast<int>(nameFilters.indexOf(dialog.selectedNameFilter()));
    return true;
}

TFileDialog::TFileDialog(TFileDialogKind kind, const QString& filter,
                         const QString& defaultExtension)
    : kind_(kind), defaultExtension_(defaultExtension) {
    const QStringList parts = filter.split('|');
    // A trailing name without patterns is ignored: "A|*.a|B" gives one pair.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        filterNames_.append(parts[i]);
        filterPatterns_.append(parts[i + 1]);
    }
}

bool TFileDialog::Execute(QWidget* owner) {
    TFileDialogRequest request;
    request.Kind = kind_;
    request.FilterNames = filterNames_;
    request.FilterPatterns = filterPatterns_;
    request.DefaultExtension = defaultExtension_;
    request.FileName = fileName_;
    request.FilterIndex = filterIndex_;
    // A runner that reports success but returns no files counts as a cancel, and the remembered
    // name and filter stay as they were.
    if (!runner_(owner, request) || request.Files.isEmpty()) {
        return false;
    }
    // Names as the system writes them (C:\notes\a.txt on Windows, where
    // Qt's dialogs give C:/notes/a.txt), as messages show them.
    files_.clear();
    for (const QString& file : request.Files) {
        files_.append(QDir::toNativeSeparators(file));
    }
    fileName_ = files_.front();
    filterIndex_ = request.FilterIndex >= 0 ? request.FilterIndex : 0;
    return true;
}

} // namespace tv
