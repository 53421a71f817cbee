#pragma once
// What a paste into the notes pad may bring: no more than Open takes, and
// nothing that makes the edit control freeze.

#include "notes/NotesText.h"

class QPlainTextEdit;
class QString;

namespace tv {

// True when the notes pad keeps within `limits` once `pasted` replaces its
// selection: the bytes as saved in UTF-8 with CR LF line breaks (CR LF, a lone
// CR and a lone LF in `pasted` each start a line, as the pad takes them), the
// lines and the longest line, which joins the text before the caret and
// after the selection to the pasted text's first and last lines.
//
//     pad "ab|c" (caret after "b"), pasted "x\ny", LineLength 3  ->  true  ("abx", "yc")
//     the same with LineLength 2                                 ->  false
bool PasteFitsNotes(const QPlainTextEdit& memo, const QString& pasted,
                    const TNotesCapacity& limits);

// The edit control lays out a line without a blank to wrap at in time that
// grows with the square of its length when it wraps at word boundaries. A
// paste that holds a run of more than kLongestWrappedRun characters without a
// blank makes the notes pad wrap anywhere, which takes time in proportion to
// the length; New and Open wrap at word boundaries again (UseWordWrap).
inline constexpr int kLongestWrappedRun = 1024;
void WrapForPaste(QPlainTextEdit& memo, const QString& pasted);
void UseWordWrap(QPlainTextEdit& memo);

} // namespace tv
