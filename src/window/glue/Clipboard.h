#pragma once
// The clipboard's plain text, as the notes pad's commands use it.

#include <QString>
#include <stdexcept>

namespace tv {

// The clipboard could not be taken: "Cannot open clipboard".
class EClipboardError : public std::runtime_error {
public:
    EClipboardError() : std::runtime_error("Cannot open clipboard") {}
};

// Replaces the clipboard's content with the plain text `text`. Throws
// EClipboardError when there is no clipboard or it did not take the text
// (another program holding it open on Windows).
void PutTextOnClipboard(const QString& text);

} // namespace tv
