#pragma once
// The notes pad's text as a notes file holds it.

#include <QString>
#include <string>
#include <string_view>

class QTextDocument;

namespace tv {

// The text of `document` in UTF-8, its lines separated by CR LF. Line
// separators (U+2028) typed into a line stay as they are.
//
//     lines "1 Meters", "", "é"  ->  "1 Meters\r\n\r\n\xC3\xA9"
std::string NotesDocumentText(const QTextDocument& document);

// The notes text `utf8` (any line breaks: the edit control takes CR LF, a
// lone CR and a lone LF alike as one) as the edit control takes it. A byte
// order mark is text like any other: kept as a character, not taken as a mark.
QString NotesTextForEdit(std::string_view utf8);

} // namespace tv
