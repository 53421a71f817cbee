#pragma once
// The notes pad's text as a notes file holds it.

#include <string>

class QPlainTextEdit;
class QTextDocument;

namespace tv {

// The text of `document` in UTF-8, its lines separated by CR LF. Line
// separators (U+2028) typed into a line stay as they are.
//
//     lines "1 Meters", "", "é"  ->  "1 Meters\r\n\r\n\xC3\xA9"
std::string NotesDocumentText(const QTextDocument& document);

// Replaces the text of `memo` by the notes text `utf8` (UTF-8, any line
// breaks), which it consumes. A byte order mark is text like any other: kept
// as a character, not taken as a mark.
void SetNotesText(QPlainTextEdit& memo, std::string utf8);

} // namespace tv
