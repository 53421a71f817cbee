#pragma once
// The notes pad's text files, as bytes in and bytes out, and the rule by which
// a result line is collected into the pad. Standard library only.
//
// Inside the program the notes are UTF-8 text whose line breaks are CR LF.
// A file is read whole, up to its first NUL byte (the notes pad holds no NUL;
// a file cut so is marked, see CutAtNul), and every line break in it, CR LF, a lone CR or a lone
// LF, becomes CR LF. Nothing else is changed: a byte order mark stays as a character, and no
// encoding is guessed beyond this one rule:
//   - a file that is valid UTF-8 is read as UTF-8 and saved as UTF-8;
//   - any other file is read as Windows-1252, every byte one character (the
//     five bytes that code page leaves undefined become the control
//     characters U+0081, U+008D, U+008F, U+0090 and U+009D), and is saved back
//     in Windows-1252, so that opening and saving such a file changes no byte
//     the user did not edit;
//   - unless the user has added a character that Windows-1252 cannot hold:
//     then the whole file is saved as UTF-8 rather than lose that character.
//
//     DecodeNotesFile("a\nb")      -> {"a\r\nb", Utf8}
//     DecodeNotesFile("caf\xE9")   -> {"caf\xC3\xA9", Windows1252}   (é)
//     EncodeNotesFile("caf\xC3\xA9", Windows1252) -> "caf\xE9"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace tv {

enum class TNotesEncoding { Utf8, Windows1252 };

struct TNotesFileText {
    std::string Text; // UTF-8, CR LF line breaks
    TNotesEncoding Encoding = TNotesEncoding::Utf8;
    // The file goes on after a NUL byte that the text stops at: saving the
    // text over the file would drop those bytes.
    bool CutAtNul = false;
    bool operator==(const TNotesFileText&) const = default;
};

// How much text the notes pad takes. The edit control keeps every line as a
// block of its own and lays out a line that has no blank to break at in time
// that grows with the square of its length, so the lines and the longest line
// are bounded as well as the bytes.
struct TNotesCapacity {
    std::size_t Bytes = 0;      // of the file the text is saved as
    std::size_t Lines = 0;      // line breaks plus one
    std::size_t LineLength = 0; // bytes of UTF-8 between two line breaks
};

// True when `bytes` is well-formed UTF-8: shortest forms only, no surrogates,
// nothing above U+10FFFF.
bool IsValidUtf8(std::string_view bytes);

// `text` with every CR LF, lone CR and lone LF turned into CR LF.
std::string NormaliseLineBreaks(std::string_view text);

// The notes pad's text for the bytes of a file (see above).
TNotesFileText DecodeNotesFile(std::string_view bytes);

// The notes pad's text for the bytes of a file, as DecodeNotesFile(bytes)
// gives it, when that text fits `capacity` (as FitsNotesCapacity tells, with
// the bytes it saves as); nullopt when it does not. The bytes are read in one
// pass that finds the line breaks, counts the lines, checks the limits and
// decodes: a file over the limits is refused where the pass crosses one,
// without decoding the rest, and one whose bytes up to its first NUL are more
// than capacity.Bytes before the pass begins. A file that is not UTF-8 is
// read a second time, as Windows-1252.
std::optional<TNotesFileText> DecodeNotesFile(std::string_view bytes,
                                              const TNotesCapacity& capacity);

// What opening a file needs to know of its bytes before it shows them.
struct TNotesFileScan {
    TNotesEncoding Encoding = TNotesEncoding::Utf8;
    bool CutAtNul = false;
    std::size_t TextEnd = 0; // the text is bytes[0, TextEnd): up to the first NUL
    bool operator==(const TNotesFileScan&) const = default;
};

// The same pass as DecodeNotesFile(bytes, capacity), writing nothing: the
// encoding, where the text ends and whether it fits. A UTF-8 file's text is
// then its bytes up to TextEnd with their line breaks as they stand, for an
// edit control that takes CR LF, a lone CR and a lone LF alike as one break.
//
//     ScanNotesFile("a\nb\0c", big) -> {Utf8, true, 3}
//     ScanNotesFile("caf\xE9", big)  -> {Windows1252, false, 4}
std::optional<TNotesFileScan> ScanNotesFile(std::string_view bytes, const TNotesCapacity& capacity);

// True when `text` (UTF-8, CR LF line breaks), saved as `savedBytes` bytes,
// fits `capacity`. Text that fits saves to a file that opens again.
//
//     FitsNotesCapacity("a\r\nbc", 5, {5, 2, 2})  -> true
//     FitsNotesCapacity("a\r\nbc", 5, {5, 1, 2})  -> false   (2 lines)
//     FitsNotesCapacity("a\r\nbc", 5, {5, 2, 1})  -> false   ("bc" is 2 long)
bool FitsNotesCapacity(std::string_view text, std::size_t savedBytes,
                       const TNotesCapacity& capacity);

// `utf8` in Windows-1252; nullopt when a character has no place there.
std::optional<std::string> EncodeWindows1252(std::string_view utf8);

// The bytes to save for the notes pad's text `utf8`, in `encoding`. When
// Windows-1252 cannot hold the text, it is saved as UTF-8 and `encoding`
// becomes Utf8, which later saves keep.
std::string EncodeNotesFile(std::string_view utf8, TNotesEncoding& encoding);

// What collecting `line` appends to a notes pad holding `notes`: the line and
// CR LF when the pad is empty or ends with a line break, otherwise CR LF and
// the line, so that the new last line has no break after it.
//
//     CollectedText("", "1 Meters")      -> "1 Meters\r\n"
//     CollectedText("word", "1 Meters")  -> "\r\n1 Meters"
std::string CollectedText(std::string_view notes, std::string_view line);

} // namespace tv
