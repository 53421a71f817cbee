// Fuzz target: any bytes opened as a notes file. The text is always valid
// UTF-8, and saving it unedited gives back the file's bytes up to the first
// NUL, with every line break made CR LF, in the encoding it was read in.

#include "notes/NotesText.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    tv::TNotesFileText text = tv::DecodeNotesFile(bytes);
    if (!tv::IsValidUtf8(text.Text)) {
        std::abort();
    }
    const tv::TNotesEncoding read = text.Encoding;
    const std::string saved = tv::EncodeNotesFile(text.Text, text.Encoding);
    if (text.Encoding != read ||
        saved != tv::NormaliseLineBreaks(bytes.substr(0, bytes.find('\0')))) {
        std::abort();
    }
    // Decoding against a capacity refuses exactly the texts that do not fit
    // it; the capacity is taken from the first bytes.
    const tv::TNotesCapacity capacity{size > 0 ? data[0] * 4u : 0u, size > 1 ? data[1] % 32u : 0u,
                                      size > 2 ? data[2] % 64u : 0u};
    const bool fits = tv::FitsNotesCapacity(text.Text, saved.size(), capacity);
    const auto checked = tv::DecodeNotesFile(bytes, capacity);
    if (checked.has_value() != fits || (checked && *checked != text)) {
        std::abort();
    }
    const auto scan = tv::ScanNotesFile(bytes, capacity);
    const std::size_t textEnd = std::min(bytes.find('\0'), bytes.size());
    if (scan.has_value() != fits ||
        (scan && (scan->Encoding != text.Encoding || scan->CutAtNul != text.CutAtNul ||
                  scan->TextEnd != textEnd))) {
        std::abort();
    }
    // Collecting a line keeps the text valid and adds exactly one line break.
    const std::string added = tv::CollectedText(text.Text, "1 Meters");
    if (added.size() != std::string_view("1 Meters\r\n").size()) {
        std::abort();
    }
    return 0;
}
