#pragma once
// Text cut into lines the way every reader of the program cuts it: CR LF,
// a lone CR and a lone LF each end a line; text after the last break is a
// last line; empty text has no lines.
//
//     "a\r\nb\rc\n\nd" -> "a", "b", "c", "", "d"
//     "a\r\r\n"        -> "a", ""       (CR, then the pair CR LF)
//     "a\n"            -> "a"           (no empty line after the last break)

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tv {

struct TLineSpan {
    std::size_t Start;  // offset of the line's first byte
    std::size_t Length; // of the line, without its break
    std::size_t End;    // offset just after the break (Start + Length at the end)

    bool HasBreak() const { return End > Start + Length; }
};

// The offset of the first CR or LF at or after `from`; text.size() when there
// is none. Eight bytes are tested at a time, so a long line costs about a
// cycle a byte.
std::size_t FindLineBreak(std::string_view text, std::size_t from);

// The line that begins at `start` (< text.size()); the next begins at End.
//
//     for (std::size_t at = 0; at < text.size();) {
//         const TLineSpan line = LineAt(text, at);
//         ...
//         at = line.End;
//     }
TLineSpan LineAt(std::string_view text, std::size_t start);

// Every line of `text`, as spans or as strings without their breaks.
std::vector<TLineSpan> SplitLineSpans(std::string_view text);
std::vector<std::string> SplitLines(std::string_view text);

} // namespace tv
