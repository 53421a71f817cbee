#include "window/main/NotesPaste.h"

#include <QPlainTextEdit>
#include <QString>
#include <QTextBlock>
#include <QTextCursor>
#include <string>

namespace tv {

bool PasteFitsNotes(const QPlainTextEdit& memo, const QString& pasted,
                    const TNotesCapacity& limits) {
    const QTextCursor cursor = memo.textCursor();
    QString text = memo.document()->toRawText();
    const qsizetype from = cursor.selectionStart();
    text.replace(from, cursor.selectionEnd() - from, pasted);
    // The document separates its lines with U+2029; the pasted text with
    // CR LF, CR or LF. All become CR LF, as in the file Save writes.
    text.replace(QChar::ParagraphSeparator, QChar('\n'));
    const QByteArray utf8 = text.toUtf8();
    const std::string saved = NormaliseLineBreaks(
        std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())));
    return FitsNotesCapacity(saved, saved.size(), limits);
}

void WrapForPaste(QPlainTextEdit& memo, const QString& pasted) {
    int run = 0;
    for (const QChar c : pasted) {
        run = c == QChar(' ') || c == QChar('\t') || c == QChar('\r') || c == QChar('\n') ? 0
                                                                                          : run + 1;
        if (run > kLongestWrappedRun) {
            memo.setWordWrapMode(QTextOption::WrapAnywhere);
            return;
        }
    }
}

void UseWordWrap(QPlainTextEdit& memo) {
    memo.setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
}

} // namespace tv
