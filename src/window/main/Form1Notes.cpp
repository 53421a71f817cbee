// TForm1: the notes pad's commands. New, Open, Save and Save as work on the
// notes pad and CurrentFileName; Cut, Copy and Paste move text between the
// notes pad, the selected result line and the clipboard; a double-click on a
// result line collects it into the notes pad.
//
// The program never asks about unsaved notes; it asks only before Save writes
// over a file that was opened only up to a NUL byte. Errors (a file that cannot be
// opened or written, the clipboard) end the command and go to the default
// error box; the notes pad then keeps its text.

#include "platform/Dialogs.h"
#include "platform/Files.h"
#include "window/controls/ListBox.h"
#include "window/glue/Clipboard.h"
#include "window/glue/HandlerGuard.h"
#include "window/main/Form1.h"
#include "window/main/NotesDocument.h"
#include "window/main/NotesPaste.h"

#include <QAction>
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QToolButton>
#include <filesystem>

namespace tv {

namespace {

// Paths are bytes in the system's own form (UTF-8 on Linux, ANSI on Windows).
std::string LocalPath(const QString& name) {
    return QFile::encodeName(name).toStdString();
}

// Pastes the clipboard's plain text (`mode`: the clipboard, or the X
// selection of a middle click) at the notes pad's cursor. Qt's own paste
// reads the clipboard's data object, which crashes the text control when no
// program owns the X clipboard; the text alone is read safely, and an empty
// clipboard pastes nothing.
// A paste that would take the pad beyond what Open takes is refused with
// Open's message, and the pad keeps its text (NotesPaste.h).
void PasteText(QPlainTextEdit* memo, QClipboard::Mode mode) {
    const QString text = QGuiApplication::clipboard()->text(mode);
    if (text.isEmpty()) {
        return;
    }
    if (!PasteFitsNotes(*memo, text, TForm1::kNotesLimits)) {
        ShowDefaultErrorBox(ENotesCapacityError().what());
        return;
    }
    WrapForPaste(*memo, text);
    memo->insertPlainText(text);
    memo->ensureCursorVisible();
}

// The notes pad's keys: Shift+Enter starts a new line as Enter does, instead
// of Qt's soft line break, which no text file would show as one; the paste
// keys (Ctrl+V, Shift+Insert) paste through PasteText.
class TNotesKeys : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* memo = qobject_cast<QPlainTextEdit*>(watched);
        if (!memo || event->type() != QEvent::KeyPress) {
            return QObject::eventFilter(watched, event);
        }
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->matches(QKeySequence::Paste)) {
            if (!memo->isReadOnly()) {
                PasteText(memo, QClipboard::Clipboard);
            }
            return true;
        }
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        if (enter && key->modifiers() == Qt::ShiftModifier) {
            memo->textCursor().insertBlock();
            memo->ensureCursorVisible();
            return true;
        }
        return QObject::eventFilter(watched, event);
    }
};

// A middle click pastes the X selection where it points, as Qt would, but
// through PasteText.
class TNotesMiddleClick : public QObject {
public:
    TNotesMiddleClick(QPlainTextEdit* memo) : QObject(memo), memo_(memo) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const bool press = event->type() == QEvent::MouseButtonPress;
        const bool release = event->type() == QEvent::MouseButtonRelease;
        if ((press || release) && QGuiApplication::clipboard()->supportsSelection()) {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() == Qt::MiddleButton) {
                if (release && !memo_->isReadOnly()) {
                    memo_->setTextCursor(memo_->cursorForPosition(mouse->position().toPoint()));
                    PasteText(memo_, QClipboard::Selection);
                }
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QPlainTextEdit* memo_;
};

} // namespace

void TForm1::ConnectNotesEvents() {
    Wire(New1, &QAction::triggered, &TForm1::New1Click);
    Wire(tbNew, &QToolButton::clicked, &TForm1::New1Click);
    Wire(Open1, &QAction::triggered, &TForm1::Open1Click);
    Wire(tbOpen, &QToolButton::clicked, &TForm1::Open1Click);
    Wire(Save1, &QAction::triggered, &TForm1::Save1Click);
    Wire(tbSave, &QToolButton::clicked, &TForm1::Save1Click);
    Wire(Saveas1, &QAction::triggered, &TForm1::Saveas1Click);
    Wire(tbCut, &QToolButton::clicked, &TForm1::tbCutClick);
    Wire(Cut1, &QAction::triggered, &TForm1::tbCutClick);
    Wire(tbCopy, &QToolButton::clicked, &TForm1::mniCopyClick);
    Wire(Copy1, &QAction::triggered, &TForm1::mniCopyClick);
    Wire(mniCopy, &QAction::triggered, &TForm1::mniCopyClick);
    Wire(tbPaste, &QToolButton::clicked, &TForm1::tbPasteClick);
    Wire(Paste1, &QAction::triggered, &TForm1::tbPasteClick);
    Wire(ConvResults, &TListBox::DblClick, &TForm1::ConvResultsDblClick);
    Wire(PopupMenu1, &QMenu::aboutToShow, &TForm1::PopupMenu1Popup);
    Memo1->installEventFilter(new TNotesKeys(Memo1));
    Memo1->viewport()->installEventFilter(new TNotesMiddleClick(Memo1));
}

void TForm1::New1Click(QObject*) {
    Memo1->clear();
    UseWordWrap(*Memo1);
    notesFile_.New();
}

void TForm1::Open1Click(QObject*) {
    if (!OpenDialog.Execute(this)) {
        return;
    }
    // Whatever the failure (a missing file, a pipe, a folder, a file too
    // large), the pad keeps its text and Save its file.
    LoadMemoFile(LocalPath(OpenDialog.Files().front()));
    UseWordWrap(*Memo1);
}

void TForm1::Save1Click(QObject* sender) {
    // No file yet, or one loaded only up to a NUL that the user would not
    // write over: Save as.
    const TSaveStep step = notesFile_.SaveStep();
    if (step == TSaveStep::AskName ||
        (step == TSaveStep::ConfirmOverCut && !ConfirmSaveOverCutFile())) {
        Saveas1Click(sender);
    } else {
        SaveMemoFile();
    }
}

void TForm1::Saveas1Click(QObject*) {
    if (!SaveDialog.Execute(this)) {
        return;
    }
    // The save dialog has asked before replacing an existing file.
    notesFile_.SaveAs(LocalPath(SaveDialog.FileName()));
    SaveMemoFile();
}

bool TForm1::ConfirmSaveOverCutFile() const {
    return platform::Dialogs().ConfirmYesNo(
        "The file \"" + CurrentFileName +
        "\" was opened only up to a NUL byte; saving over it loses everything after that "
        "byte.\nReplace it all the same? (No saves the notes under another name.)");
}

void TForm1::LoadMemoFile(const std::string& fileName) {
    // Too large a file is refused before it is read whole.
    std::error_code unknown;
    const auto size = std::filesystem::file_size(std::filesystem::path(fileName), unknown);
    if (!unknown && notesFile_.TooLargeToRead(size)) {
        throw ENotesCapacityError();
    }
    std::string text = platform::ReadWholeFile(fileName);
    notesFile_.Open(fileName, text);
    Memo1->setPlainText(NotesTextForEdit(text));
}

void TForm1::SaveMemoFile() {
    if (CurrentFileName.empty()) {
        return;
    }
    const TNotesSave save = notesFile_.PrepareSave(NotesDocumentText(*Memo1->document()));
    // Written to a new file that then takes the old one's place: a failed
    // save leaves the previous file whole.
    platform::WriteWholeFile(CurrentFileName, save.Bytes);
    notesFile_.Saved(save);
}

void TForm1::CutOrCopy(bool cut) {
    if (Memo1->hasFocus()) {
        cut ? Memo1->cut() : Memo1->copy();
    } else if (const int row = ConvResults->SelectedRow(); row >= 0) {
        PutTextOnClipboard(ConvResults->item(row)->text());
    }
}

void TForm1::tbCutClick(QObject*) {
    CutOrCopy(true);
}

void TForm1::mniCopyClick(QObject*) {
    CutOrCopy(false);
}

void TForm1::tbPasteClick(QObject*) {
    PasteText(Memo1, QClipboard::Clipboard);
}

void TForm1::ConvResultsDblClick(QObject*) {
    const int row = ConvResults->SelectedRow();
    if (row < 0) {
        return;
    }
    // Only the notes pad's last character decides the form of the addition.
    const QTextDocument* notes = Memo1->document();
    const int length = notes->characterCount() - 1; // without the closing separator
    std::string tail;
    if (length > 0) {
        const QChar last = notes->characterAt(length - 1);
        tail = last == QChar::ParagraphSeparator ? "\r\n" : "x";
    }
    const std::string added = CollectedText(tail, ConvResults->item(row)->text().toStdString());
    QTextCursor cursor(Memo1->document());
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(QString::fromStdString(added));
    Memo1->setTextCursor(cursor);
    Memo1->ensureCursorVisible();
}

void TForm1::PopupMenu1Popup(QObject*) {
    mniCopy->setEnabled(ConvResults->SelectedRow() >= 0);
}

} // namespace tv
